#pragma once
// Where the chart's parts go at a size: the legend, the payment and the
// remaining-principal plots, the month axis, and the value range of each
// plot, rounded for its ticks. Computed once per layout from the font and the
// figures' extremes, with no side effects. Includes Qt Gui and calc's figures.
#include <QFontMetrics>
#include <QRect>
#include <QSize>

#include "calc/schedule_figures.h"

namespace chart {

struct Geometry {
    QRect legend, payment, remaining, monthAxis;
    double paymentLow = 0, paymentHigh = 1, remainingLow = 0, remainingHigh = 1;

    int yOfPayment(double value) const { return yOf(payment, paymentLow, paymentHigh, value); }
    int yOfRemaining(double value) const { return yOf(remaining, remainingLow, remainingHigh, value); }
    // The row of `value` on a plot from `low` (its bottom) to `high` (its top), clamped to it.
    static int yOf(const QRect& plot, double low, double high, double value);
};

// The geometry at `size` for a legend of `legendLines` lines and figures
// within `extremes` (zero always in range).
Geometry geometryOf(QSize size, const QFontMetrics& metrics, int legendLines, const calc::DrawnExtremes& extremes);

}  // namespace chart
