#pragma once
// The chart without widgets: its series (each a schedule read as figures,
// with its own look and legend), the view window of months over them and its
// clamps, the pixel columns laid out over a plot's width and sharpened an
// idle step at a time, and the month the pointer or the keyboard is on.
// Includes calc/figure_rows.h (never the window's fields) and Qt's value
// types; nothing of Qt Widgets.
//
// Adding a series is one call: addSeries() with its look, then setRows()
// whenever its schedule changes. Series are drawn, read out and described in
// the order they were added; a chart's owner keeps the ids it was given.
#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "calc/figure_rows.h"
#include "chart/column_bands.h"
#include "chart/month_scale.h"

namespace chart {

// The summary texts a series' legend entry shows, as the program shows them
// elsewhere.
struct ChartLegend {
    QString totalInterest;  // as the total-interest field shows it
    QString totalRate;      // " %" included
};

// How a series is named and drawn.
struct SeriesLook {
    QString name;   // the method: "等额本息"; in the read-out and the description
    QString label;  // the legend's: the name and where it comes from, "等额本息（左）"
    QColor colour;  // payment and remaining principal; the interest takes a darker shade of it
};

// One schedule on the chart.
struct Series {
    SeriesLook look;
    std::shared_ptr<const calc::FigureRows> rows;  // nullptr: nothing to draw
    ChartLegend legend;
    ColumnBands bands;             // as last laid out
    mutable BlockSummary summary;  // the axes reach every row read so far
};

using SeriesId = int;

class ChartModel {
public:
    // A series without rows; its id is its place among the series (0, 1, ...).
    SeriesId addSeries(SeriesLook look);
    int seriesCount() const { return static_cast<int>(series_.size()); }
    const Series& series(SeriesId id) const { return series_[static_cast<std::size_t>(id)]; }
    // A series' schedule (nullptr: none) and legend; the view returns to the whole term.
    void setRows(SeriesId id, std::shared_ptr<const calc::FigureRows> rows, ChartLegend legend);
    // Schedules have more rows, or have completed: a view of the whole term takes them in.
    void rowsGrew();

    // The months shown: [viewStart, viewStart + viewSpan), from 0.
    double viewStart() const { return start_; }
    double viewSpan() const { return span_; }
    bool showsWholeTerm() const { return wholeTerm_; }
    // The longest series' months (at least 1).
    double totalMonths() const;
    static constexpr double kLeastSpan = 3;  // months in the closest view
    // Clamped to the term, and to kLeastSpan months at the closest.
    void setView(double start, double span);
    void showWholeTerm() { setView(0, totalMonths()); }
    // Scales the span by `factor`, keeping `month` where it is on the plot.
    void zoomAround(double month, double factor);
    MonthScale scale(int width) const { return {start_, span_, width}; }

    // What the user's gestures do to the view, over a plot `width` columns wide:
    // the wheel zooms 0.8 a notch around the month at column `x`; a drag from
    // beginDrag() moves the months under the pointer with it; the keys Home,
    // Escape and 0 show the whole term, + and = zoom in, - out around the
    // middle, the arrows pan a tenth of the view. key() is false for a key it
    // has no use for.
    void wheelAt(double x, int width, double notches);
    void beginDrag() { dragStart_ = start_; }
    void dragBy(double dx, int width);
    bool key(int key);

    // The drawn figures' extremes over every row read so far, of every series.
    calc::DrawnExtremes extremes() const;

    // Lays out every series' columns over `width`, unless nothing they show
    // has changed; true when some still wait for sharpening steps.
    bool layOut(int width);
    // One idle step: each series' columns take kSharpenSlice more rows; true when all are sharp.
    bool sharpenStep();
    // Lays out and sharpens completely: what is saved and copied.
    void layOutSharp(int width);
    static constexpr std::int64_t kSharpenSlice = 32768;  // rows per series per idle step

    // The month the pointer or the keyboard is on (-1: none).
    std::int64_t pointedRow() const { return pointedRow_; }
    void pointAt(std::int64_t row) { pointedRow_ = row; }
    // Points at the row in column `x` of a plot `width` columns wide (none
    // outside it, nor past every series' rows).
    void pointAtColumn(int x, int width);
    // Some series has row `row` now.
    bool hasRow(std::int64_t row) const;

private:
    std::vector<Series> series_;
    double start_ = 0, span_ = 1;
    bool wholeTerm_ = true;
    std::int64_t pointedRow_ = -1;
    double dragStart_ = 0;
    // What the columns were laid out for.
    bool dirty_ = true;
    int laidOutWidth_ = -1;
    double laidOutStart_ = -1, laidOutSpan_ = -1;
    std::vector<std::int64_t> laidOutRows_;
};

}  // namespace chart
