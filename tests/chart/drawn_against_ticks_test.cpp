// The remaining-principal curve is drawn where the axes' own labels put each
// row: a row's month read off the month ticks' labels and positions, its
// remaining principal off the amount grid's labels and lines, both found in
// the picture, never through the chart's scale. At 12 and 360 months, whole,
// zoomed and panned.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/axis_ticks.h"
#include "chart/chart_style.h"
#include "chart/chart_view.h"
#include "chart_schedules.h"

namespace {

using calc::Pane;
using chart_testing::beginSchedules;
using chart_testing::seriesOf;

// A tick label's number: "30", "5年" (in months: 60), "1.5万", "2亿".
double labelValue(QString label, bool months) {
    double scale = 1;
    if (months && label.endsWith(u'年')) {
        scale = 12;
        label.chop(1);
    }
    if (label.endsWith(u'万')) {
        scale *= 1e4;
        label.chop(1);
    } else if (label.endsWith(u'亿')) {
        scale *= 1e8;
        label.chop(1);
    }
    bool ok = false;
    const double value = label.toDouble(&ok);
    EXPECT_TRUE(ok) << label.toStdString();
    return value * scale;
}

// A straight line through two (value, pixel) marks.
struct Line {
    double value0, pixel0, value1, pixel1;
    double at(double value) const { return pixel0 + (value - value0) * (pixel1 - pixel0) / (value1 - value0); }
};

// The month ticks: where the marks under the lower plot are, and what their labels say.
Line monthLine(const QImage& image, const chart::Geometry& g, const chart::ChartModel& model) {
    std::vector<int> xs;
    const int y = g.remaining.bottom() + 2;
    // The last tick may mark the view's end, a pixel past the plot.
    for (int x = g.remaining.left(); x <= g.remaining.right() + 1; ++x)
        if (image.pixel(x, y) == chart::style::axisText().rgb()) xs.push_back(x);
    const auto ticks =
        chart::monthTicks(model.viewStart(), model.viewSpan(), g.payment.width(), chart::style::kTickGap);
    EXPECT_EQ(xs.size(), ticks.size());
    EXPECT_GE(xs.size(), 2u);
    if (xs.size() < 2 || xs.size() != ticks.size()) return {0, 0, 1, 1};
    return {labelValue(ticks.front().label, true), double(xs.front()), labelValue(ticks.back().label, true),
            double(xs.back())};
}

// The amount grid of the lower plot: its lines inside the frame, and their labels.
Line amountLine(const QImage& image, const chart::Geometry& g) {
    std::vector<int> ys;  // from the bottom up
    for (int y = g.remaining.bottom() - 1; y > g.remaining.top(); --y) {
        int grid = 0;
        for (int x = g.remaining.left(); x <= g.remaining.right(); ++x)
            grid += image.pixel(x, y) == chart::style::amountGridLine().rgb();
        if (grid > g.remaining.width() / 2) ys.push_back(y);
    }
    // Lines at the plot's ends lie under its frame.
    std::vector<double> inside;
    for (const chart::Tick& tick : chart::amountTicks(g.remainingLow, g.remainingHigh, chart::style::kAmountTicks))
        if (tick.at > g.remainingLow && tick.at < g.remainingHigh) inside.push_back(labelValue(tick.label, false));
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(ys.size(), inside.size());
    EXPECT_GE(ys.size(), 2u);
    if (ys.size() < 2 || ys.size() != inside.size()) return {0, 0, 1, 1};
    return {inside.front(), double(ys.front()), inside.back(), double(ys.back())};
}

TEST(DrawnAgainstTicks, EachRowsRemainingPrincipalLiesWhereTheLabelsPutIt) {
    struct Case {
        const char* years;
        double start, span;  // span 0: the whole term
    };
    const Case cases[] = {{"1", 0, 0}, {"1", 2.5, 5}, {"1", 6.25, 4}, {"30", 0, 0}, {"30", 100.25, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.years << " years, " << c.start << " + " << c.span);
        const auto s = beginSchedules(c.years, "4.9");
        for (Pane pane : {Pane::Memo1, Pane::Memo2}) {
            chart::ChartView view;
            view.resize(820, 560);
            chart_testing::addPanelSeries(view);
            const auto& scan = pane == Pane::Memo1 ? s.left : s.right;
            view.setRows(seriesOf(pane), scan, chart_testing::legendOf(s, pane));
            if (c.span > 0) view.setView(c.start, c.span);
            const QImage image = view.image(view.size());
            const chart::Geometry g = view.geometry(view.size());
            const Line months = monthLine(image, g, view.model()), amounts = amountLine(image, g);
            const QColor colour = view.model().series(seriesOf(pane)).look.colour;
            const double start = view.model().viewStart(), end = start + view.model().viewSpan();
            const std::int64_t step = std::max<std::int64_t>(static_cast<std::int64_t>(end - start) / 40, 1);
            for (auto row = static_cast<std::int64_t>(std::ceil(start - 0.5)); row + 0.5 < end; row += step) {
                calc::RowNumbers figures;
                scan->readFigures(row, row + 1, [&](std::int64_t, const calc::RowNumbers& f) {
                    figures = f;
                    return true;
                });
                const int x = static_cast<int>(std::lround(months.at(static_cast<double>(row) + 0.5)));
                const int y = static_cast<int>(std::lround(amounts.at(static_cast<double>(figures.remaining))));
                bool drawn = false;
                for (int at = y - 2; at <= y + 2 && !drawn; ++at) drawn = image.pixel(x, at) == colour.rgb();
                EXPECT_TRUE(drawn) << "row " << row << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
