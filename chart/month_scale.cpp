/*
 * Converts between months and pixel columns in both directions; most conversions divide or
 * multiply by columns(), which is at least 1 even when the width is 0.
 */
#include "chart/month_scale.h"

#include <cmath>

namespace chart {

MonthScale::MonthScale(double start, double span, int width) : start_(start), span_(span), width_(width) {}

int MonthScale::xOf(double month) const { return static_cast<int>(std::lround((month - start_) * columns() / span_)); }

int MonthScale::columnOfRow(std::int64_t row) const {
    // Uses the row's middle: with start 0, span 12 and width 120, row 3 gives 3.5 * 120 / 12,
    // column 35.
    const double column = std::floor((static_cast<double>(row) + 0.5 - start_) * width_ / span_);
    return column >= 0 && column < width_ ? static_cast<int>(column) : -1;
}

std::int64_t MonthScale::rowAtColumn(int column) const {
    return static_cast<std::int64_t>(std::floor(start_ + span_ * (column + 0.5) / columns()));
}

double MonthScale::edge(int column) const {
    const double month = start_ + span_ * column / columns();
    const double whole = std::round(month);
    return std::abs(month - whole) < 1e-6 ? whole : month;
}

}  // namespace chart
