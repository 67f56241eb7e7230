/*
 * Holds the view window over the series and decides when their columns must be laid out again.
 * Gestures all end in setView(), which clamps the window; layOut() then compares view, width and
 * row counts with those of the last layout and rebuilds the bands only on a difference. Rebuilt
 * bands may be coarse, and sharpenStep() refines them a slice at a time.
 */
#include "chart/chart_model.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <cmath>

namespace chart {

SeriesId ChartModel::addSeries(SeriesLook look) {
    Series series;
    series.look = std::move(look);
    series_.push_back(std::move(series));
    // Kept parallel to series_; -1 means not laid out yet and differs from any row count.
    laidOutRows_.push_back(-1);
    dirty_ = true;
    return seriesCount() - 1;
}

void ChartModel::setRows(SeriesId id, std::shared_ptr<const calc::FigureRows> rows, ChartLegend legend) {
    Series& series = series_[static_cast<std::size_t>(id)];
    series.rows = std::move(rows);
    series.legend = std::move(legend);
    // Summary and bands describe the old rows, so both start afresh. The id is not checked: it
    // must come from addSeries().
    series.summary = BlockSummary();
    series.bands = ColumnBands();
    dirty_ = true;
    showWholeTerm();
}

void ChartModel::rowsGrew() {
    if (wholeTerm_) showWholeTerm();
}

double ChartModel::totalMonths() const {
    double months = 0;
    for (const Series& series : series_)
        if (series.rows) months = std::max(months, static_cast<double>(series.rows->monthCount()));
    return std::max(months, 1.0);
}

void ChartModel::setView(double start, double span) {
    const double total = totalMonths();
    // The inner min keeps the clamp's bounds in order for a short term: with 2 months in all, the
    // least span is 2, not 3.
    span_ = std::clamp(span, std::min(kLeastSpan, total), total);
    // Needs the span settled first: of 360 months, a span of 12 allows a start of 348 at most.
    start_ = std::clamp(start, 0.0, total - span_);
    wholeTerm_ = span_ >= total;
}

void ChartModel::zoomAround(double month, double factor) {
    // Clamped before the start is worked out, or zooming at a limit would slide the view. From
    // start 0 and span 100, a factor of 0.8 around month 25 gives span 80 and start 5, with the
    // month still a quarter of the way across.
    const double span = std::clamp(span_ * factor, std::min(kLeastSpan, totalMonths()), totalMonths());
    setView(month - (month - start_) * span / span_, span);
}

void ChartModel::wheelAt(double x, int width, double notches) {
    const MonthScale at = scale(width);
    zoomAround(at.monthAt(std::clamp<double>(x, 0, width)), std::pow(0.8, notches));
}

// Measured from the view at beginDrag(), so dx is the whole distance dragged, not the last move.
// Dragging right shows earlier months.
void ChartModel::dragBy(double dx, int width) { setView(dragStart_ - dx * scale(width).monthsPerColumn(), span_); }

bool ChartModel::key(int key) {
    const double middle = start_ + span_ / 2;
    switch (key) {
        case Qt::Key_Home:
        case Qt::Key_Escape:
        case Qt::Key_0:
            showWholeTerm();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoomAround(middle, 0.8);
            return true;
        case Qt::Key_Minus:
            zoomAround(middle, 1.25);
            return true;
        case Qt::Key_Left:
            setView(start_ - span_ / 10, span_);
            return true;
        case Qt::Key_Right:
            setView(start_ + span_ / 10, span_);
            return true;
        default:
            return false;
    }
}

calc::DrawnExtremes ChartModel::extremes() const {
    calc::DrawnExtremes all = calc::DrawnExtremes::empty();
    for (const Series& series : series_) {
        if (!series.rows) continue;
        // The summary is mutable so that this const method can bring it up to date.
        series.summary.update(*series.rows);
        all.take(series.summary.whole());
    }
    return all;
}

bool ChartModel::layOut(int width) {
    extremes();  // brings every summary up to the rows scanned now
    // Rows scanned since the last layout change nothing while they lie past
    // the view: a zoomed view stays sharp while the scan goes on.
    bool newRowsInView = false;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const std::int64_t rows = series_[i].rows ? series_[i].summary.rows() : 0;
        // The old count is the index of the first new row. With 2048 rows laid out and a view
        // ending at month 12, further rows leave the columns alone.
        newRowsInView = newRowsInView || (rows != laidOutRows_[i] && laidOutRows_[i] < start_ + span_);
    }
    if (!dirty_ && !newRowsInView && laidOutWidth_ == width && laidOutStart_ == start_ && laidOutSpan_ == span_)
        return false;
    bool sharp = true;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        Series& series = series_[i];
        series.bands.layout(series.rows, series.summary, scale(width));
        sharp = sharp && series.bands.sharp();
        laidOutRows_[i] = series.rows ? series.summary.rows() : 0;
    }
    laidOutWidth_ = width;
    laidOutStart_ = start_;
    laidOutSpan_ = span_;
    dirty_ = false;
    return !sharp;
}

bool ChartModel::sharpenStep() {
    bool sharp = true;
    // sharpen() stands left of the && so that each series gets its slice even after another has
    // reported unfinished columns.
    for (Series& series : series_) sharp = series.bands.sharpen(kSharpenSlice) && sharp;
    return sharp;
}

void ChartModel::layOutSharp(int width) {
    layOut(width);
    for (Series& series : series_)
        while (!series.bands.sharpen(1 << 20)) {
        }
}

void ChartModel::pointAtColumn(int x, int width) {
    const std::int64_t row = x >= 0 && x < width ? scale(width).rowAtColumn(x) : -1;
    // A column outside the plot gives row -1, which hasRow() refuses, so both cases clear the
    // pointed row.
    pointedRow_ = hasRow(row) ? row : -1;
}

bool ChartModel::hasRow(std::int64_t row) const {
    return row >= 0 && std::any_of(series_.begin(), series_.end(), [row](const Series& series) {
               // Asks the schedule's present row count, not the summary's, so rows published since
               // the last layout count too.
               return series.rows && row < series.rows->rowCount();
           });
}

}  // namespace chart
