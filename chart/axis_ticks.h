#pragma once
// Tick marks for the chart's axes: months or years along the term at any
// length, and round amounts up the figures' axes, with short Chinese labels.
// Includes Qt Core's strings and the standard library.
#include <QString>
#include <vector>

namespace chart {

struct Tick {
    double at;  // months from the start, or an amount
    QString label;
};

// Ticks at whole months or years within [start, start + span) months, at
// least `minGap` pixels apart over `width` pixels.
std::vector<Tick> monthTicks(double start, double span, int width, int minGap);
// The title that goes with those ticks: months for steps under a year.
QString monthAxisTitle(double span, int width, int minGap);

// A round top for an axis that must reach `value` (1, 1.5, 2, 2.5, 3, 4, 5,
// 6 or 8 times a power of ten), and about `count` ticks from `low` to `high`
// at a round step.
double roundTop(double value);
std::vector<Tick> amountTicks(double low, double high, int count);

// A count or amount in few characters: 950, 1.2万, 3亿, 2.1e+12.
QString shortNumber(double value);

}  // namespace chart
