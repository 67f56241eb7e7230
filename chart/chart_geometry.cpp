/*
 * Stacks the legend, payment plot, remaining-principal plot and month axis from top to bottom,
 * with margins taken from the font. It then rounds the figures' extremes to axis ends that yOf()
 * maps to pixel rows.
 */
#include "chart/chart_geometry.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "chart/axis_ticks.h"

namespace chart {

namespace {

using calc::Drawn;

int figure(Drawn d) { return static_cast<int>(d); }

// An axis end that reaches `value`, round enough for its ticks.
double axisEnd(double value) { return roundTop(std::min(value, 1e300)); }
// Rounds the magnitude, then restores the sign: -130 gives -150.
double axisBottom(double low) { return low < 0 ? -axisEnd(-low) : 0; }

void setValueRanges(Geometry& g, const calc::DrawnExtremes& extremes) {
    double low[calc::kDrawnCount], high[calc::kDrawnCount];
    for (int i = 0; i < calc::kDrawnCount; ++i) {
        low[i] = std::min<double>(0, extremes.low[i]);
        high[i] = std::max<double>(0, extremes.high[i]);
        // A figure a rounding below zero (the last remaining principal) is zero on the axis.
        if (low[i] < 0 && -low[i] < high[i] * 1e-6) low[i] = 0;
    }
    // Payment and interest share the upper plot, so its range has to hold both.
    g.paymentHigh = axisEnd(std::max(high[figure(Drawn::Payment)], high[figure(Drawn::Interest)]));
    g.paymentLow = axisBottom(std::min(low[figure(Drawn::Payment)], low[figure(Drawn::Interest)]));
    g.remainingHigh = axisEnd(high[figure(Drawn::Remaining)]);
    g.remainingLow = axisBottom(low[figure(Drawn::Remaining)]);
}

}  // namespace

int Geometry::yOf(const QRect& plot, double low, double high, double value) {
    // The division needs high > low. setValueRanges keeps this: tops are positive, since roundTop
    // gives 1 for zero, and bottoms are zero or less.
    const double share = std::clamp((value - low) / (high - low), 0.0, 1.0);
    // The factor is height - 1 because QRect's bottom() is its last row: at height 100, a share of
    // 1 lands 99 rows up, on the top row.
    return plot.bottom() - static_cast<int>(std::lround(share * (plot.height() - 1)));
}

Geometry geometryOf(QSize size, const QFontMetrics& metrics, int legendLines, const calc::DrawnExtremes& extremes) {
    const int line = metrics.height();
    Geometry g;
    const int left = metrics.horizontalAdvance(QStringLiteral("-888.88万")) + 12;
    const int right = 16;
    const int width = std::max(size.width() - left - right, 1);
    g.legend = QRect(8, 6, size.width() - 16, legendLines * line);
    const int top = g.legend.bottom() + 8 + line;
    const int bottom = size.height() - 2 * line - 12;
    const int gap = line + 12;
    const int plots = std::max(bottom - top - gap, 20);
    const int paymentHeight = plots * 58 / 100;
    g.payment = QRect(left, top, width, paymentHeight);
    // Takes what the integer division left, so no pixel is lost: 301 rows split into 174 and 127.
    g.remaining = QRect(left, top + paymentHeight + gap, width, plots - paymentHeight);
    g.monthAxis = QRect(left, g.remaining.bottom() + 4, width, 2 * line + 4);
    setValueRanges(g, extremes);
    return g;
}

}  // namespace chart
