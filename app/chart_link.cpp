/*
 * Feeds an open chart window from the two panels' runs and plans, looking it up afresh at each
 * signal instead of keeping a pointer to it. Schedules are not stored here: with no chart their
 * changes are passed over, and opening hands both over anew. Plans are kept in plans_, so one set
 * before the chart exists is drawn when makeChart builds it. Work started by a run or by the user
 * goes through boundary_, the main window's dispatch.
 */
#include "app/chart_link.h"

#include <QAction>
#include <QFileDialog>

#include "app/message_boxes.h"
#include "app/pane_schedules.h"
#include "app/panel_facts.h"
#include "app/schedule_runner.h"
#include "calc/schedule_scan.h"
#include "chart/chart_style.h"
#include "chart/chart_window.h"

namespace app {

// The cast relies on makeChart adding the panels' series before any plan's and in index order, so
// that panel 0 is the first series and panel 1 the second.
chart::SeriesId chartSeriesOf(calc::Pane pane) { return static_cast<chart::SeriesId>(panelFacts(pane).index); }

chart::ChartLegend legendOf(const calc::FieldAccess& fields, calc::Pane pane) {
    const PanelFacts& panel = panelFacts(pane);
    return {QString::fromStdString(fields.text(panel.legend[0])), QString::fromStdString(fields.text(panel.legend[1]))};
}

ChartLink::ChartLink(QWidget& window, const calc::FieldAccess& fields, const PaneSchedules& schedules,
                     ScheduleRunner& leftRuns, ScheduleRunner& rightRuns, Boundary boundary)
    : QObject(&window), window_(window), fields_(fields), schedules_(schedules), boundary_(std::move(boundary)) {
    // A chart that was never opened costs the runs nothing.
    connect(&schedules_, &PaneSchedules::changed, this, [this](calc::Pane pane) {
        // giveSchedule uses the chart without a check of its own, so this test has to come before
        // it.
        if (chart::chartOf(&window_)) boundary_([&] { giveSchedule(pane); });
    });
    for (ScheduleRunner* runs : {&leftRuns, &rightRuns}) {
        connect(runs, &ScheduleRunner::rowsGrew, this, [this] {
            if (chart::ChartWindow* chart = chart::chartOf(&window_)) boundary_([&] { chart->rowsGrew(); });
        });
        connect(runs, &ScheduleRunner::settled, this, [this](bool completed) {
            chart::ChartWindow* chart = chart::chartOf(&window_);
            if (chart && completed) boundary_([&] { chart->runCompleted(); });
        });
    }
}

QAction* ChartLink::makeAction() {
    auto* action = new QAction(QStringLiteral("还款图表…"), &window_);
    connect(action, &QAction::triggered, this, [this] { boundary_([this] { open(); }); });
    return action;
}

void ChartLink::open() {
    if (!chart::chartOf(&window_)) makeChart();
    chart::showChart(&window_);
    // Changes signalled while there was no chart were dropped, so both schedules are handed over
    // here; a chart already open simply gets the current ones again.
    for (calc::Pane pane : kPanes) giveSchedule(pane);
}

chart::ChartWindow* ChartLink::makeChart() {
    auto* chart = new chart::ChartWindow(&window_);
    for (calc::Pane pane : kPanes) {
        const PanelFacts& panel = panelFacts(pane);
        chart->addSeries({panel.methodName(), panel.seriesLabel(), panel.colour()});
    }
    connect(&chart->view(), &chart::ChartView::saveAsked, this,
            [this, chart](const QString& suffix) { boundary_([&] { save(*chart, suffix); }); });
    connect(&chart->view(), &chart::ChartView::failed, this,
            [chart](const QString& message) { showChartBox(chart, ChartBoxKind::CouldNotDraw, message); });
    // Series ids belong to one chart window. An id left from an earlier window would make givePlan
    // skip addSeries and set rows on a series this chart has not added, so all are cleared before
    // a plan is given.
    for (Plan& plan : plans_) plan.series = -1;
    for (calc::Pane pane : kPanes)
        if (plans_[panelFacts(pane).index].months) givePlan(*chart, pane);
    return chart;
}

void ChartLink::setPlan(calc::Pane pane, std::shared_ptr<const calc::FigureRows> months, chart::ChartLegend legend) {
    Plan& plan = plans_[panelFacts(pane).index];
    plan.months = std::move(months);
    plan.legend = std::move(legend);
    if (chart::ChartWindow* chart = chart::chartOf(&window_)) {
        givePlan(*chart, pane);
        chart->runCompleted();
    }
}

chart::SeriesId ChartLink::planSeriesOf(calc::Pane pane) const { return plans_[panelFacts(pane).index].series; }

// A pane's first plan adds the series; later ones replace the rows under the same id. That id is
// whatever addSeries returns and cannot be worked out from the panel, so the plan keeps it.
void ChartLink::givePlan(chart::ChartWindow& chart, calc::Pane pane) {
    Plan& plan = plans_[panelFacts(pane).index];
    if (plan.series < 0) {
        const PanelFacts& panel = panelFacts(pane);
        plan.series = chart.addSeries({panel.planSeriesName(), panel.planSeriesLabel(), panel.planColour()});
    }
    chart.setRows(plan.series, plan.months, plan.legend);
}

void ChartLink::giveSchedule(calc::Pane pane) {
    // The chart reads figures from the scan's checkpoints; rows that are not a
    // scan's (none, in the window) leave the panel without a chart.
    auto scan = std::dynamic_pointer_cast<const calc::ScheduleScan>(schedules_.schedule(pane).rows);
    chart::chartOf(&window_)->setRows(chartSeriesOf(pane), std::move(scan), legendOf(fields_, pane));
}

// Just the exact suffix "png" chooses PNG; anything else is saved as SVG. An empty path means the
// dialog was cancelled and ends the save without a message.
void ChartLink::save(chart::ChartWindow& chart, const QString& suffix) {
    const bool png = suffix == QLatin1String("png");
    const QString path =
        QFileDialog::getSaveFileName(&chart, QStringLiteral("保存图表"), QStringLiteral("还款图表.") + suffix,
                                     png ? QStringLiteral("PNG 图片 (*.png)") : QStringLiteral("SVG 图片 (*.svg)"));
    if (path.isEmpty()) return;
    if (!(png ? chart.view().savePng(path) : chart.view().saveSvg(path)))
        showChartBox(&chart, ChartBoxKind::CouldNotSave, QStringLiteral("无法保存图表：%1").arg(path));
}

}  // namespace app
