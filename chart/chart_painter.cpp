/*
 * Paints the chart from a model already laid out and a geometry already computed. paintChart()
 * works from back to front: background, legend, axes with their grid lines, frames, translucent
 * areas, then curves. Grid lines and figures go through the same value mapping, and one month
 * scale serves both plots. The pointer guide is a separate call, to be made after paintChart(),
 * whose background would cover it.
 */
#include "chart/chart_painter.h"

#include <QPainter>

#include "chart/axis_ticks.h"
#include "chart/band_shapes.h"
#include "chart/chart_style.h"
#include "chart/chart_texts.h"

namespace chart {

namespace {

using calc::Drawn;

int figure(Drawn d) { return static_cast<int>(d); }

}  // namespace

ChartPainter::ChartPainter(QPainter& painter, const QFont& font, const ChartModel& model, const Geometry& geometry)
    : p_(painter),
      font_(font),
      line_(QFontMetrics(font).height()),
      model_(model),
      g_(geometry),
      scale_(model.scale(geometry.payment.width())) {}

void ChartPainter::paintChart(QSize size) {
    p_.setFont(font_);
    // Shapes here are whole-pixel rectangles and straight lines; smoothing would blur their edges.
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.fillRect(QRect(QPoint(0, 0), size), style::background());
    paintLegend();
    paintValueAxis(g_.payment, QStringLiteral("每月还款（元）"), g_.paymentLow, g_.paymentHigh);
    paintValueAxis(g_.remaining, QStringLiteral("剩余本金（元）"), g_.remainingLow, g_.remainingHigh);
    paintMonthTicks();
    // The frames under the figures: a curve along an edge stays in sight.
    paintFrames();
    paintAreas();
    paintCurves();
}

// One line per series in its colour, then how to read the plots.
void ChartPainter::paintLegend() {
    const int count = model_.seriesCount();
    for (SeriesId id = 0; id < count; ++id) {
        const QRect row(g_.legend.left(), g_.legend.top() + id * line_, g_.legend.width(), line_);
        // The swatch is inset by two pixels above and below, so swatches of neighbouring series do
        // not touch: a 16-pixel line gets a 12-pixel swatch.
        p_.fillRect(QRect(row.left(), row.top() + 2, style::kSwatchWidth, line_ - 4), model_.series(id).look.colour);
        p_.setPen(style::legendText());
        p_.drawText(row.adjusted(style::kSwatchText, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    legendText(model_, id));
    }
    p_.setPen(style::noteText());
    // The note takes the line after the last series, so the geometry's legend needs one line more
    // than there are series.
    p_.drawText(QRect(g_.legend.left(), g_.legend.top() + count * line_, g_.legend.width(), line_),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("上图浅色为本金、深色为利息；下图为剩余本金"));
}

// A plot's title, and its round amounts up the side with their grid lines.
void ChartPainter::paintValueAxis(const QRect& plot, const QString& title, double low, double high) {
    p_.setPen(style::axisText());
    p_.drawText(QRect(plot.left(), plot.top() - line_ - 2, plot.width(), line_), Qt::AlignLeft | Qt::AlignBottom,
                title);
    for (const Tick& tick : amountTicks(low, high, style::kAmountTicks)) {
        // Placed by the mapping the curves use, with the same low and high, so a curve at a tick's
        // amount runs along its grid line.
        const int y = Geometry::yOf(plot, low, high, tick.at);
        p_.setPen(style::amountGridLine());
        p_.drawLine(plot.left(), y, plot.right(), y);
        p_.setPen(style::axisText());
        // The label's box is centred on the grid line and starts at the widget's left edge, using
        // the margin geometryOf() sized for a wide amount.
        p_.drawText(QRect(0, y - line_ / 2, plot.left() - style::kLabelGap, line_), Qt::AlignRight | Qt::AlignVCenter,
                    tick.label);
    }
}

// Month ticks through both plots, labelled under the lower one.
void ChartPainter::paintMonthTicks() {
    const int gap = style::kTickGap;
    for (const Tick& tick : monthTicks(scale_.start(), scale_.span(), scale_.width(), gap)) {
        const int x = g_.payment.left() + scale_.xOf(tick.at);
        p_.setPen(style::monthGridLine());
        p_.drawLine(x, g_.payment.top(), x, g_.payment.bottom());
        p_.drawLine(x, g_.remaining.top(), x, g_.remaining.bottom());
        p_.setPen(style::axisText());
        p_.drawLine(x, g_.remaining.bottom(), x, g_.remaining.bottom() + style::kTickMark);
        // The box is as wide as the least distance between ticks, so neighbouring labels have room
        // of their own.
        p_.drawText(QRect(x - gap / 2, g_.monthAxis.top() + 2, gap, line_), Qt::AlignCenter, tick.label);
    }
    // Given the same span, width and gap as the ticks, so the title names the unit they are
    // labelled in.
    p_.drawText(QRect(g_.monthAxis.left(), g_.monthAxis.top() + line_ + 4, g_.monthAxis.width(), line_),
                Qt::AlignCenter, monthAxisTitle(scale_.span(), scale_.width(), gap));
}

void ChartPainter::paintFrames() {
    p_.setPen(style::plotFrame());
    p_.setBrush(Qt::NoBrush);
    // With a one-pixel pen, drawRect() reaches one pixel past the rectangle's right and bottom;
    // the adjustment keeps the frame inside the plot.
    p_.drawRect(g_.payment.adjusted(0, 0, -1, -1));
    p_.drawRect(g_.remaining.adjusted(0, 0, -1, -1));
}

// Every series' areas first, translucent, so no series hides another's.
void ChartPainter::paintAreas() {
    const Geometry& g = g_;
    const YOf payY = [&g](double v) { return g.yOfPayment(v); };
    // Zero is within the axis range, so this is its true row: the plot's bottom unless some
    // payment or interest is negative.
    const int zeroY = g.yOfPayment(0);
    for (SeriesId id = 0; id < model_.seriesCount(); ++id) {
        const Series& series = model_.series(id);
        QColor principal = series.look.colour, interest = style::interestOf(series.look.colour);
        principal.setAlpha(style::kPrincipalAreaAlpha);
        interest.setAlpha(style::kInterestAreaAlpha);
        // The payment area is filled from zero and the interest area laid over it, so the light
        // part left showing is the principal: a payment of 5000 with 3000 of interest leaves 2000
        // light. Swapping the two calls would tint the interest with the principal's colour.
        drawBandArea(p_, series.bands, g.payment, figure(Drawn::Payment), zeroY, principal, payY);
        drawBandArea(p_, series.bands, g.payment, figure(Drawn::Interest), zeroY, interest, payY);
    }
}

void ChartPainter::paintCurves() {
    const Geometry& g = g_;
    const YOf payY = [&g](double v) { return g.yOfPayment(v); };
    const YOf remainingY = [&g](double v) { return g.yOfRemaining(v); };
    // Runs after the areas of all series are down, so no fill covers a curve. Where curves meet,
    // the later series lies on top, and within a series the interest lies over the payment.
    for (SeriesId id = 0; id < model_.seriesCount(); ++id) {
        const Series& series = model_.series(id);
        const QColor colour = series.look.colour, interest = style::interestOf(colour);
        drawBandCurve(p_, series.bands, g.payment, figure(Drawn::Payment), style::kPaymentPen, colour, payY);
        drawBandCurve(p_, series.bands, g.remaining, figure(Drawn::Remaining), style::kRemainingPen, colour,
                      remainingY);
        drawBandCurve(p_, series.bands, g.payment, figure(Drawn::Interest), style::kPaymentPen, interest, payY);
    }
}

void ChartPainter::paintPointerGuide() {
    const std::int64_t row = model_.pointedRow();
    if (row < 0) return;
    // The column of the first series that has its bands laid out over the plot.
    int column = -1;
    // A negative column means this series cannot place the row, so the next one is asked; the
    // search stops at the first that can.
    for (SeriesId id = 0; id < model_.seriesCount() && column < 0; ++id)
        column = model_.series(id).bands.columnOfRow(row);
    if (column < 0) return;
    p_.setPen(QPen(style::pointerGuide(), 1, Qt::DashLine));
    // One line from the top of the upper plot to the bottom of the lower, across the gap, ties the
    // month's figures together.
    p_.drawLine(g_.payment.left() + column, g_.payment.top(), g_.payment.left() + column, g_.remaining.bottom());
}

}  // namespace chart
