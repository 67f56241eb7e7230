#pragma once
// The chart window's link to the main window: the panes' menu entry
// "还款图表…" opens it (or raises it) with both panels' schedules, and an open
// chart follows the panels' runs: a run that writes a pane gives it that run's
// scan and legend, a growing scan redraws what is scanned so far, and a
// completed run redraws it whole.
#include <QObject>
#include <functional>

#include "calc/fields.h"

class QAction;
class QWidget;

namespace app {

class PaneSchedules;
class ScheduleRunner;

class ChartLink final : public QObject {
    Q_OBJECT

public:
    using Boundary = std::function<void(const std::function<void()>& handler)>;

    ChartLink(QWidget& window, const calc::FieldAccess& fields, const PaneSchedules& schedules,
              ScheduleRunner& leftRuns, ScheduleRunner& rightRuns, Boundary boundary);

    // A new menu entry that opens the chart, owned by the window.
    QAction* makeAction();

private:
    void open();
    void giveSchedule(calc::Pane pane);

    QWidget& window_;
    const calc::FieldAccess& fields_;
    const PaneSchedules& schedules_;
    Boundary boundary_;
};

}  // namespace app
