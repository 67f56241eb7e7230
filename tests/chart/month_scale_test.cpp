// The month <-> pixel mapping round trips: a row's column holds the row's
// middle, and the row read back at that column is the row itself wherever a
// column is no wider than a month; wider columns read back a row they cover.
// At 12 and 2^31 - 1 months, over the whole term, zoomed and panned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/month_scale.h"

namespace {

using chart::MonthScale;

struct View {
    double months;  // the term
    double start, span;
    int width;
};

const View kViews[] = {
    {12, 0, 12, 730},                  // the whole of a year: many columns a month
    {12, 2.25, 3, 730},                // zoomed in and panned
    {12, 0, 12, 7},                    // columns wider than a month
    {2147483647, 0, 2147483647, 730},  // the whole longest term
    {2147483647, 1e9 + 0.5, 3, 730},   // zoomed to a few months far in
    {2147483647, 2147483644, 3, 730},  // at the very end
    {2147483647, 123456789.25, 500, 730},
    {2147483647, 7e8, 1e6, 731},
};

std::vector<std::int64_t> rowsIn(const View& v) {
    std::vector<std::int64_t> rows;
    const auto first = static_cast<std::int64_t>(std::floor(v.start));
    const auto end = std::min(static_cast<std::int64_t>(std::ceil(v.start + v.span)), std::int64_t(v.months));
    const std::int64_t step = std::max<std::int64_t>((end - first) / 97, 1);
    for (std::int64_t row = first; row < end; row += step) rows.push_back(row);
    rows.push_back(end - 1);
    return rows;
}

TEST(MonthScale, RowToColumnToRowComesBack) {
    for (const View& v : kViews) {
        SCOPED_TRACE(testing::Message() << v.start << " + " << v.span << " over " << v.width);
        const MonthScale scale(v.start, v.span, v.width);
        for (std::int64_t row : rowsIn(v)) {
            const int column = scale.columnOfRow(row);
            const double middle = static_cast<double>(row) + 0.5;
            if (middle < v.start || middle >= v.start + v.span) {
                EXPECT_EQ(column, -1) << row;
                continue;
            }
            ASSERT_GE(column, 0) << row;
            ASSERT_LT(column, v.width) << row;
            // The column's months hold the row's middle.
            EXPECT_LE(scale.edge(column), middle) << row;
            EXPECT_GT(scale.edge(column + 1), middle) << row;
            const std::int64_t back = scale.rowAtColumn(column);
            if (v.span <= v.width) {
                EXPECT_EQ(back, row) << "column " << column;
            } else {
                // A column of several rows reads back one of its own.
                EXPECT_GE(back, static_cast<std::int64_t>(std::floor(scale.edge(column)))) << row;
                EXPECT_LT(back, static_cast<std::int64_t>(std::ceil(scale.edge(column + 1)))) << row;
                EXPECT_EQ(scale.columnOfRow(back), column) << row;
            }
        }
    }
}

TEST(MonthScale, ColumnToMonthToColumnComesBack) {
    for (const View& v : kViews) {
        SCOPED_TRACE(testing::Message() << v.start << " + " << v.span << " over " << v.width);
        const MonthScale scale(v.start, v.span, v.width);
        EXPECT_EQ(scale.edge(0), v.start);
        EXPECT_NEAR(scale.edge(v.width), v.start + v.span, 1e-6 * v.span);
        for (int x = 0; x <= v.width; x += std::max(v.width / 50, 1)) {
            EXPECT_EQ(scale.xOf(scale.monthAt(x)), x);
            EXPECT_NEAR(scale.monthAt(x), scale.edge(x), 1e-6);
        }
    }
}

}  // namespace
