#pragma once
// The chart window's link to the main window: the panes' menu entry
// "还款图表…" opens it (or raises it) with both panels' schedules as its two
// series, and an open chart follows the panels' runs: a run that writes a
// pane gives its series that run's scan and legend, a growing scan redraws
// what is scanned so far, and a completed run redraws it whole. Here too is
// what the chart asks of the window: where to save its picture, and the boxes
// that say why it could not.
#include <QObject>
#include <functional>
#include <memory>

#include "app/handler_boundary.h"
#include "calc/fields.h"
#include "chart/chart_model.h"

class QAction;
class QWidget;

namespace chart {
class ChartWindow;
}

namespace app {

class PaneSchedules;
class ScheduleRunner;

// The chart's series of a panel: the left panel's is the first, the right's the second.
chart::SeriesId chartSeriesOf(calc::Pane pane);

// A panel's legend as its summary fields show it: total interest and total
// rate (Edit5 and Edit14 for the left panel, Edit23 and Edit29 for the right).
chart::ChartLegend legendOf(const calc::FieldAccess& fields, calc::Pane pane);

class ChartLink final : public QObject {
    Q_OBJECT

public:
    ChartLink(QWidget& window, const calc::FieldAccess& fields, const PaneSchedules& schedules,
              ScheduleRunner& leftRuns, ScheduleRunner& rightRuns, Boundary boundary);

    // A new menu entry that opens the chart, owned by the window.
    QAction* makeAction();

    // A panel's plan of prepayments and rate changes, drawn over the panel's
    // own schedule as one more series from the first plan on; an open chart
    // takes it at once, one opened later when it opens.
    void setPlan(calc::Pane pane, std::shared_ptr<const calc::FigureRows> months, chart::ChartLegend legend);
    // The chart's series of a panel's plan; -1 while the chart has none.
    chart::SeriesId planSeriesOf(calc::Pane pane) const;

private:
    void open();
    chart::ChartWindow* makeChart();
    void giveSchedule(calc::Pane pane);
    void save(chart::ChartWindow& chart, const QString& suffix);

    struct Plan {
        std::shared_ptr<const calc::FigureRows> months;
        chart::ChartLegend legend;
        chart::SeriesId series = -1;
    };
    void givePlan(chart::ChartWindow& chart, calc::Pane pane);

    QWidget& window_;
    const calc::FieldAccess& fields_;
    const PaneSchedules& schedules_;
    Boundary boundary_;
    Plan plans_[2];
};

}  // namespace app
