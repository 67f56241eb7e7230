#include "app/chart_link.h"

#include <QAction>

#include "app/pane_schedules.h"
#include "app/schedule_runner.h"
#include "chart/chart_window.h"

namespace app {

ChartLink::ChartLink(QWidget& window, const calc::FieldAccess& fields, const PaneSchedules& schedules,
                     ScheduleRunner& leftRuns, ScheduleRunner& rightRuns, Boundary boundary)
    : QObject(&window), window_(window), fields_(fields), schedules_(schedules), boundary_(std::move(boundary)) {
    // A chart that was never opened costs the runs nothing.
    connect(&schedules_, &PaneSchedules::changed, this, [this](calc::Pane pane) {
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
    chart::showChart(&window_);
    giveSchedule(calc::Pane::Memo1);
    giveSchedule(calc::Pane::Memo2);
}

void ChartLink::giveSchedule(calc::Pane pane) {
    // The chart reads figures from the scan's checkpoints; rows that are not a
    // scan's (none, in the window) leave the panel without a chart.
    auto scan = std::dynamic_pointer_cast<const calc::ScheduleScan>(schedules_.schedule(pane).rows);
    chart::chartOf(&window_)->setSchedule(pane, std::move(scan), chart::legendOf(fields_, pane));
}

}  // namespace app
