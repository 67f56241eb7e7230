#include "axis_ticks.h"

#include <cmath>

namespace chart {

namespace {

// The smallest step of whole months from 1, 2, 3, 6 months, then 1, 2, 5
// times a power of ten years, that keeps ticks `minGap` pixels apart.
double monthStep(double span, int width, int minGap) {
    const double monthsPerPixel = span / std::max(width, 1);
    const double least = monthsPerPixel * minGap;
    for (double months : {1.0, 2.0, 3.0, 6.0})
        if (months >= least) return months;
    for (double years = 1;; years *= 10)
        for (double factor : {1.0, 2.0, 5.0})
            if (years * factor * 12 >= least) return years * factor * 12;
}

// A whole count in short form only where that form is exact, so that the
// ticks of a close view far along the term read apart: 5000万, 1.5亿, but
// 2147483641.
QString countText(double count) {
    const double magnitude = std::abs(count);
    if ((magnitude >= 1e8 && std::fmod(magnitude, 1e6) == 0) ||
        (magnitude >= 1e4 && magnitude < 1e8 && std::fmod(magnitude, 1e2) == 0))
        return shortNumber(count);
    return magnitude >= 1e4 ? QString::number(static_cast<long long>(count)) : shortNumber(count);
}

}  // namespace

std::vector<Tick> monthTicks(double start, double span, int width, int minGap) {
    const double step = monthStep(span, width, minGap);
    std::vector<Tick> ticks;
    for (double at = std::ceil(start / step) * step; at <= start + span; at += step)
        ticks.push_back({at, step < 12 ? countText(at) : countText(at / 12) + QStringLiteral("年")});
    return ticks;
}

QString monthAxisTitle(double span, int width, int minGap) {
    return monthStep(span, width, minGap) < 12 ? QStringLiteral("期数（月）") : QStringLiteral("还款时间（年）");
}

double roundTop(double value) {
    if (!(value > 0) || !std::isfinite(value)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double factor : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
        if (factor * power >= value) return factor * power;
    return 10 * power;
}

std::vector<Tick> amountTicks(double low, double high, int count) {
    // Of about `count` steps, the count whose step is 1, 2, 2.5 or 5 times a power of ten.
    const auto round = [](double step) {
        const double power = std::pow(10.0, std::floor(std::log10(step)));
        for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
            if (std::abs(step - factor * power) <= 1e-9 * step) return true;
        return false;
    };
    int steps = std::max(count, 1);
    for (int candidate : {count, count + 1, count - 1, count + 2, count - 2})
        if (candidate >= 2 && high > low && round((high - low) / candidate)) {
            steps = candidate;
            break;
        }
    std::vector<Tick> ticks;
    const double step = (high - low) / steps;
    for (int i = 0; i <= steps; ++i) ticks.push_back({low + step * i, shortNumber(low + step * i)});
    return ticks;
}

QString shortNumber(double value) {
    const double magnitude = std::abs(value);
    const auto compact = [](double v) {
        QString text = QString::number(v, 'f', 2);
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
        return text;
    };
    if (magnitude >= 1e12) return QString::number(value, 'g', 3);
    if (magnitude >= 1e8) return compact(value / 1e8) + QStringLiteral("亿");
    if (magnitude >= 1e4) return compact(value / 1e4) + QStringLiteral("万");
    return compact(value);
}

}  // namespace chart
