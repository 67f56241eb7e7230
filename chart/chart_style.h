#pragma once
// The chart's look by name: colours, alphas, pens and gaps, so that the
// painter says what it draws rather than how. Includes Qt's colours only.
#include <QColor>

namespace chart::style {

// The series' own colours, in the order the window adds them.
inline QColor blue() { return {31, 95, 191}; }
inline QColor orange() { return {214, 96, 30}; }
// A plan's series, each beside its panel's: a colour of its own.
inline QColor green() { return {34, 139, 84}; }
inline QColor purple() { return {142, 68, 173}; }
// A series' interest: a darker shade of its colour.
inline QColor interestOf(const QColor& colour) { return QColor(colour.darker(170).rgb()); }

inline QColor background() { return Qt::white; }
inline QColor legendText() { return Qt::black; }
inline QColor noteText() { return {90, 90, 90}; }  // the legend's line on how to read the chart
inline QColor axisText() { return {60, 60, 60}; }  // titles, tick labels and tick marks
inline QColor amountGridLine() { return {228, 228, 228}; }
inline QColor monthGridLine() { return {236, 236, 236}; }
inline QColor plotFrame() { return {120, 120, 120}; }
inline QColor pointerGuide() { return {0, 0, 0, 110}; }  // the dashed line at the pointed month

// Under both series' curves the areas are translucent, so each shows through.
constexpr int kPrincipalAreaAlpha = 60;
constexpr int kInterestAreaAlpha = 90;
constexpr int kPaymentPen = 1;    // pixels of the payment and interest curves
constexpr int kRemainingPen = 2;  // pixels of the remaining-principal curve

constexpr int kTickGap = 90;      // least pixels between month ticks
constexpr int kAmountTicks = 4;   // about this many ticks up each value axis
constexpr int kTickMark = 3;      // pixels of a month tick below the plot
constexpr int kSwatchWidth = 14;  // a series' colour in its legend entry
constexpr int kSwatchText = 20;   // from the swatch's left edge to the entry's text
constexpr int kLabelGap = 6;      // between an amount label and its plot

}  // namespace chart::style
