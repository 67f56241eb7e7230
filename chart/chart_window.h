#pragma once
// The chart's own window, "还款图表": non-modal, one per main window, the
// chart above and the read-out of the pointed month below. Its owner adds
// the series and gives them their schedules as runs go; a growing scan
// redraws what is scanned so far, and a completed run redraws it whole.
// Includes Qt Widgets and the chart's view.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "chart/chart_view.h"

namespace chart {

class ChartWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ChartWindow(QWidget* parent = nullptr);

    SeriesId addSeries(SeriesLook look);
    // A series' schedule (nullptr when there is none to draw) and the
    // summary texts its legend shows.
    void setRows(SeriesId id, std::shared_ptr<const calc::FigureRows> rows, ChartLegend legend);
    // A scan has published more rows.
    void rowsGrew();
    // A run has completed (or stopped at a fault): drawn again from its rows.
    void runCompleted();

    ChartView& view() { return *view_; }
    ChartModel& model() { return view_->model(); }
    QLabel& readOutLabel() { return *readOut_; }

private:
    void showReadOut(const ReadOut& readOut);

    ChartView* view_;
    QLabel* readOut_;
};

// Opens the chart window of `mainWindow`, or raises it when it is open. The
// window is a child window of `mainWindow` (closing it hides it; it keeps its
// schedules and goes when the main window goes).
ChartWindow* showChart(QWidget* mainWindow);
// The chart window of `mainWindow` if one was made, else nullptr: where runs
// send their schedules, rows and completions.
ChartWindow* chartOf(QWidget* mainWindow);

}  // namespace chart
