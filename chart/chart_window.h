#pragma once
// The chart's own window, "还款图表": non-modal, one per main window, opened
// or raised from the panes' context menus. It follows the panels: a new run
// gives it the run's scan and legend, a growing scan redraws what is scanned
// so far, and a completed run redraws it whole.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "calc/fields.h"
#include "calc/schedule_scan.h"
#include "chart/chart_view.h"

namespace chart {

class ChartWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ChartWindow(QWidget* parent = nullptr);

    // A panel's schedule: the run's scan (nullptr when the pane shows no
    // schedule) and the summary fields' texts its legend shows.
    void setSchedule(calc::Pane pane, std::shared_ptr<const calc::ScheduleScan> scan, ChartLegend legend);
    // A scan has published more rows.
    void rowsGrew();
    // A run has completed (or stopped at a fault): drawn again from its rows.
    void runCompleted();

    ChartView& view() { return *view_; }
    QLabel& readOutLabel() { return *readOut_; }
    // The read-out as text: a heading line, then one line per panel.
    static QString readOutText(const ReadOut& readOut);

private:
    void showReadOut(const ReadOut& readOut);

    ChartView* view_;
    QLabel* readOut_;
};

// A panel's legend as its summary fields show it: total interest and total
// rate (Edit5 and Edit14 for the left panel, Edit23 and Edit29 for the right).
ChartLegend legendOf(const calc::FieldAccess& fields, calc::Pane pane);

// Opens the chart window of `mainWindow`, or raises it when it is open. The
// window is a child window of `mainWindow` (closing it hides it; it keeps its
// schedules and goes when the main window goes).
ChartWindow* showChart(QWidget* mainWindow);
// The chart window of `mainWindow` if one was made, else nullptr: where runs
// send their schedules, rows and completions.
ChartWindow* chartOf(QWidget* mainWindow);

}  // namespace chart
