// The chart's model without a widget: the view window and its clamps, what
// the wheel, a drag and the keys do to it, the month a column points at, and
// more series than two, each with its own rows and legend.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>
#include <cmath>
#include <memory>

#include "chart/chart_model.h"
#include "chart/chart_texts.h"
#include "fake_figure_rows.h"

namespace {

using chart::ChartModel;
using chart_testing::FakeFigureRows;

// A model of one series of `months` months, all readable.
struct OneSeries {
    explicit OneSeries(std::int64_t months) {
        model.addSeries({QStringLiteral("甲"), QStringLiteral("甲（左）"), Qt::blue});
        // With as many rows as months and the scan finished, the limits in these tests come from
        // the term alone and not from rows still to come. Series 0 is the one just added.
        model.setRows(0, std::make_shared<FakeFigureRows>(months, months, true), {});
    }
    ChartModel model;
};

TEST(ChartModel, ViewsAreClampedToTheTermAndToTheLeastSpan) {
    OneSeries s(360);
    EXPECT_TRUE(s.model.showsWholeTerm());
    EXPECT_EQ(s.model.viewStart(), 0);
    EXPECT_EQ(s.model.viewSpan(), 360);
    struct Case {
        double start, span, wantStart, wantSpan;
    };
    // The span is clamped before the start: 358.5 + 0.5 first widens to the least span of 3, and
    // only then is the start pulled back to 360 - 3 = 357. In the same way 355 + 12 starts at 348,
    // and 10 + 500 becomes the whole term.
    const Case cases[] = {
        {100, 12, 100, 12}, {-5, 12, 0, 12},   {355, 12, 348, 12},
        {10, 1, 10, 3},     {10, 500, 0, 360}, {358.5, 0.5, 357, 3},
    };
    for (const Case& c : cases) {
        s.model.setView(c.start, c.span);
        EXPECT_EQ(s.model.viewStart(), c.wantStart) << c.start << " + " << c.span;
        EXPECT_EQ(s.model.viewSpan(), c.wantSpan) << c.start << " + " << c.span;
        EXPECT_EQ(s.model.showsWholeTerm(), c.wantSpan == 360);
    }
    // A term shorter than the least span is shown whole.
    OneSeries two(2);
    // The term wins over the least span: 2 months cannot fill a span of 3, so the span is 2.
    two.model.setView(0, 1);
    EXPECT_EQ(two.model.viewSpan(), 2);
}

TEST(ChartModel, TheWheelZoomsAroundTheMonthUnderThePointer) {
    OneSeries s(360);
    const int width = 700;
    // The plot's left edge, a quarter of the way and the last column.
    for (double x : {0.0, 175.0, 699.0}) {
        s.model.showWholeTerm();
        s.model.setView(60, 240);
        const double month = 60 + x * 240 / width;  // the month under the pointer, before
        // One notch in multiplies the span by 0.8. At x = 175 the month is 120; the span goes from
        // 240 to 192 and the start from 60 to 120 - 48 = 72.
        s.model.wheelAt(x, width, 1);
        EXPECT_NEAR(s.model.viewSpan(), 240 * 0.8, 1e-9);
        EXPECT_NEAR(s.model.viewStart() + x * s.model.viewSpan() / width, month, 1e-9) << x;
        // Two notches out divide by 0.8 twice, 192 / 0.64 = 300. From a start of 60 that still
        // just fits in 360 months at each of the three columns, so no clamp shifts the month under
        // the pointer.
        s.model.wheelAt(x, width, -2);
        EXPECT_NEAR(s.model.viewSpan(), 240 * 0.8 / 0.64, 1e-9);
        EXPECT_NEAR(s.model.viewStart() + x * s.model.viewSpan() / width, month, 1e-9) << x;
    }
    s.model.wheelAt(350, width, 100);
    EXPECT_EQ(s.model.viewSpan(), ChartModel::kLeastSpan);
    s.model.wheelAt(350, width, -100);
    EXPECT_TRUE(s.model.showsWholeTerm());
}

TEST(ChartModel, ADragMovesTheMonthsWithThePointer) {
    OneSeries s(360);
    s.model.setView(100, 70);
    s.model.beginDrag();
    s.model.dragBy(-350, 700);  // half the plot to the left: half the view later
    EXPECT_DOUBLE_EQ(s.model.viewStart(), 135);
    // The distance counts from beginDrag, not from the last call: 200 of 700 pixels is 20 months,
    // so the start is 100 - 20 = 80 and not 135 - 20.
    s.model.dragBy(200, 700);  // from where the drag began
    EXPECT_DOUBLE_EQ(s.model.viewStart(), 80);
    // 7000 pixels would put the start at -600; it stops at 0 and the span stays 70, so a drag
    // never zooms.
    s.model.dragBy(7000, 700);
    EXPECT_EQ(s.model.viewStart(), 0);
    EXPECT_EQ(s.model.viewSpan(), 70);
}

TEST(ChartModel, KeysZoomAroundTheMiddleAndReturnToTheWholeTerm) {
    OneSeries s(360);
    struct Case {
        int key;
        double wantStart, wantSpan;
    };
    // The view 92 + 120 has its middle at 152. Plus gives a span of 120 * 0.8 = 96 from 152 - 48 =
    // 104; minus gives 120 / 0.8 = 150 from 152 - 75 = 77.
    const Case cases[] = {
        {Qt::Key_Home, 0, 360},  {Qt::Key_Escape, 0, 360}, {Qt::Key_0, 0, 360},
        {Qt::Key_Plus, 104, 96}, {Qt::Key_Equal, 104, 96}, {Qt::Key_Minus, 77, 150},
    };
    for (const Case& c : cases) {
        s.model.setView(92, 120);
        EXPECT_TRUE(s.model.key(c.key)) << c.key;
        EXPECT_DOUBLE_EQ(s.model.viewStart(), c.wantStart) << c.key;
        EXPECT_DOUBLE_EQ(s.model.viewSpan(), c.wantSpan) << c.key;
    }
    s.model.setView(92, 120);
    // A key the model has no use for returns false and leaves the view as it was.
    EXPECT_FALSE(s.model.key(Qt::Key_A));
    EXPECT_EQ(s.model.viewStart(), 92);
}

TEST(ChartModel, AColumnPointsAtTheRowUnderItsMiddleWhileSomeSeriesHasIt) {
    ChartModel model;
    model.addSeries({QStringLiteral("甲"), QStringLiteral("甲"), Qt::blue});
    model.setRows(0, std::make_shared<FakeFigureRows>(120, 40, false), {});  // 40 of 120 rows so far
    const int width = 600;                                                   // 5 columns a month
    struct Case {
        int x;
        std::int64_t row;
    };
    // The middle of column 4 is 4.5 / 5 = 0.9, still row 0; column 199 is 39.9, row 39. Column 200
    // points at row 40, which is within the term but not yet there, so it gives -1 like the
    // columns outside the plot.
    for (const Case& c : {Case{0, 0}, {4, 0}, {5, 1}, {199, 39}, {200, -1}, {-1, -1}, {600, -1}}) {
        model.pointAtColumn(c.x, width);
        EXPECT_EQ(model.pointedRow(), c.row) << c.x;
    }
}

TEST(ChartModel, TakesMoreSeriesThanTwoEachWithItsOwnRowsAndLegend) {
    ChartModel model;
    const QColor colours[] = {Qt::blue, Qt::red, Qt::darkGreen};
    const QString names[] = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(model.addSeries({names[i], names[i] + QStringLiteral("方案"), colours[i]}), i);
    // Series 1 gets no rows on purpose: it must keep its place in the legend, the summary and the
    // read-out. The term is then that of the longest series, 480.
    model.setRows(0, std::make_shared<FakeFigureRows>(12, 12, true), {QStringLiteral("10.00"), QStringLiteral("1 %")});
    model.setRows(2, std::make_shared<FakeFigureRows>(480, 480, true),
                  {QStringLiteral("30.00"), QStringLiteral("3 %")});
    EXPECT_EQ(model.seriesCount(), 3);
    EXPECT_EQ(model.totalMonths(), 480);
    // The highest remaining principal is the longest series' first row.
    EXPECT_NEAR(model.extremes().high[static_cast<int>(calc::Drawn::Remaining)], 48000, 1e-3);
    // 480 months over 240 columns are two months a column, so the longest series reaches column
    // 239, while the series without rows has bands that are empty.
    model.layOutSharp(240);
    EXPECT_EQ(model.series(0).bands.width(), 240);
    EXPECT_TRUE(model.series(1).bands.band(0).isEmpty());
    EXPECT_FALSE(model.series(2).bands.band(239).isEmpty());
    EXPECT_TRUE(chart::legendText(model, 0).contains(QStringLiteral("甲方案  利息总额：10.00 元  总利率：1 %")));
    EXPECT_EQ(chart::legendText(model, 1), QStringLiteral("乙方案：无还款明细"));
    const QString summary = chart::summaryText(model);
    EXPECT_TRUE(summary.startsWith(QStringLiteral("甲方案与乙方案与丙方案3种还款方式"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("丙：期限 480 个月（40 年），利息总额 30.00 元")))
        << summary.toStdString();
    // Rows count from 0 and the printed month from 1, so row 20 reads "21". The first series ends
    // at row 11 and has an empty entry; figures keeps one entry for each series, so the index is
    // still the series id.
    model.pointAt(20);
    const chart::ReadOut out = chart::readOutOf(model);
    ASSERT_EQ(out.figures.size(), 3u);
    EXPECT_TRUE(out.figures[0].isEmpty());
    EXPECT_EQ(out.figures[2].front(), QStringLiteral("21"));
}

}  // namespace
