#pragma once
// The one mapping between the chart's months and a plot's pixel columns: a
// view window of months [start, start + span) laid over `width` columns.
// Months run from 0; row i (period i + 1) covers [i, i + 1). Column c covers
// [start + c * span / width, start + (c + 1) * span / width). Every place
// that turns a month into a pixel or a pixel into a month goes through here.
// Includes nothing but the standard library.
#include <cstdint>

namespace chart {

class MonthScale {
public:
    MonthScale() = default;
    MonthScale(double start, double span, int width);

    double start() const { return start_; }
    double span() const { return span_; }
    int width() const { return width_; }
    double monthsPerColumn() const { return span_ / columns(); }

    // The month at `x` columns from the plot's left edge (fractions allowed).
    double monthAt(double x) const { return start_ + x * monthsPerColumn(); }
    // The x of a month from the plot's left edge, to the nearest pixel.
    int xOf(double month) const;
    // The column whose interval holds the middle of row `row`, or -1.
    int columnOfRow(std::int64_t row) const;
    // The row whose interval holds the middle of column `column`.
    std::int64_t rowAtColumn(int column) const;
    // Column `column`'s left edge in months (column `width` gives the right
    // edge); an edge a rounding error away from a whole month is that month,
    // so a column's rows do not take in a neighbour it only touches.
    double edge(int column) const;

private:
    double columns() const { return width_ > 0 ? width_ : 1; }

    double start_ = 0, span_ = 1;
    int width_ = 0;
};

}  // namespace chart
