// Each pixel column's band holds the figures of every row it covers, is never
// wider than the blocks around those rows, and once sharp is exactly their
// extremes: at a few months, at a term of blocks with a tail, and over a
// two-billion-month schedule scanned only in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/column_bands.h"
#include "chart_schedules.h"

namespace {

using chart::BlockSummary;
using chart::ColumnBands;

// The summary lives only for this call, while the bands are read and sharpened after it returns,
// so the bands cannot depend on it later. The scan is passed as a shared pointer, since sharpening
// has to read rows again.
void layOut(ColumnBands& bands, const std::shared_ptr<calc::ScheduleScan>& scan, double start, double span, int width) {
    BlockSummary summary;
    // The update has to come before the layout, because a new summary has taken in none of the
    // scan's blocks.
    summary.update(*scan);
    bands.layout(scan, summary, chart::MonthScale(start, span, width));
}
using chart_testing::beginSchedules;
// Rows per block, 2048: the last test here counts 160 blocks in 5 * 65536 rows.
constexpr std::int64_t K = calc::ScheduleScan::kCheckpointEvery;

// The tests' reference: it takes the rows one by one and never looks at the stored block extremes,
// so it can be held against them. The range is half open and clipped to the scanned rows, because
// callers round up to whole blocks: 25200 rows round up to 26624.
calc::DrawnExtremes extremesOf(const calc::ScheduleScan& scan, std::int64_t first, std::int64_t end) {
    calc::DrawnExtremes e = calc::DrawnExtremes::empty();
    scan.readFigures(std::max<std::int64_t>(first, 0), std::min(end, scan.rowCount()),
                     [&](std::int64_t, const calc::RowNumbers& row) {
                         e.take(row);
                         // Returning true asks for the next row; false would end the reading
                         // early.
                         return true;
                     });
    return e;
}

// Both comparisons let equal bounds pass, which is what allows two calls with swapped arguments to
// test for equality.
bool holds(const calc::DrawnExtremes& band, const calc::DrawnExtremes& inner) {
    for (int i = 0; i < calc::kDrawnCount; ++i)
        if (band.low[i] > inner.low[i] || band.high[i] < inner.high[i]) return false;
    return true;
}

// The scan's block extremes may lie one float further out than the rows' own.
calc::DrawnExtremes widenedByAFloat(calc::DrawnExtremes e) {
    for (int i = 0; i < calc::kDrawnCount; ++i) {
        e.low[i] = std::nextafter(e.low[i], -INFINITY);
        e.high[i] = std::nextafter(e.high[i], INFINITY);
    }
    return e;
}

// If each holds the other, no bound can differ.
bool same(const calc::DrawnExtremes& a, const calc::DrawnExtremes& b) { return holds(a, b) && holds(b, a); }

// Every `stride`-th row lies in the band of the column that holds its middle.
void expectRowsInTheirColumns(const calc::ScheduleScan& scan, const ColumnBands& bands, std::int64_t stride) {
    // Counted so that the check cannot pass by skipping every row.
    std::int64_t checked = 0;
    scan.readFigures(0, scan.rowCount(), [&](std::int64_t row, const calc::RowNumbers& figures) {
        // The stride thins out the checks only; every row is still read, and true keeps the
        // reading going.
        if (row % stride != 0) return true;
        // A negative column means that the row's middle lies outside the view, as for rows before
        // a zoomed start.
        const int column = bands.columnOfRow(row);
        if (column < 0) return true;
        calc::DrawnExtremes own = calc::DrawnExtremes::empty();
        own.take(figures);
        EXPECT_TRUE(holds(bands.band(column), own)) << "row " << row << " column " << column;
        EXPECT_LE(bands.first(column), row);
        EXPECT_GT(bands.end(column), row);
        ++checked;
        return true;
    });
    EXPECT_GT(checked, 0);
}

// With 360 columns for 12 months a row spans 30 columns, so column 59 shows row 59 / 30 = 1. Each
// band must be that single row's own figures, exact straight after the layout without any
// sharpening.
TEST(ColumnBands, TwelveMonthsSpreadOneRowOverManyColumns) {
    const auto s = beginSchedules("1", "4.9");
    for (const auto& scan : {s.left, s.right}) {
        ColumnBands bands;
        layOut(bands, scan, 0, 12, 360);
        ASSERT_TRUE(bands.sharp());
        for (int c = 0; c < 360; ++c) {
            EXPECT_EQ(bands.first(c), c / 30) << c;
            EXPECT_EQ(bands.end(c), c / 30 + 1) << c;
            EXPECT_TRUE(same(bands.band(c), extremesOf(*scan, c / 30, c / 30 + 1))) << c;
            EXPECT_EQ(bands.rowAtColumn(c), c / 30);
        }
        // The row's middle decides its column: 0.5 * 30 = 15 for the first row and 11.5 * 30 = 345
        // for the last.
        EXPECT_EQ(bands.columnOfRow(0), 15);
        EXPECT_EQ(bands.columnOfRow(11), 345);
    }
}

TEST(ColumnBands, WholeBlocksHoldEveryRowAndReachNoFurtherThanTheBlocksAround) {
    const auto finished = beginSchedules("2100", "4.9");  // 25200 rows: twelve blocks and a tail
    // Only 393216 rows of the term are scanned. Spread over 120 columns that is 3276.8 rows each;
    // over the whole term a column covers about 3.4 million months, so every scanned row falls
    // into column 0 and the other columns stay empty.
    const auto partial = beginSchedules("178956970.5833333", "0.0012", 6 * 65536);
    struct Case {
        std::shared_ptr<calc::ScheduleScan> scan;
        double start, span;
        int width;
    };
    const Case cases[] = {
        {finished.left, 0, 25200, 4},       {finished.right, 10.5, 25000, 3},
        {partial.left, 0, 393216, 120},     {partial.right, 0, 393216, 120},
        {partial.left, 1000.5, 360000, 97}, {partial.right, 0, 2147483647, 640},  // all scanned rows in one column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.span << " over " << c.width);
        ColumnBands bands;
        layOut(bands, c.scan, c.start, c.span, c.width);
        EXPECT_TRUE(bands.sharp());  // a column covers at least a block
        // 61 shares no factor with the block size, so the checked rows fall at varying offsets
        // within their blocks.
        expectRowsInTheirColumns(*c.scan, bands, 61);
        for (int column = 0; column < c.width; ++column) {
            // Columns past the last scanned row have no rows, and their bands must say so rather
            // than keep any figures.
            if (bands.first(column) >= bands.end(column)) {
                EXPECT_TRUE(bands.band(column).isEmpty());
                continue;
            }
            // Rounds the column's rows outwards to whole blocks: rows 6300 to 12600 become 6144 to
            // 14336.
            const std::int64_t from = bands.first(column) / K * K;
            const std::int64_t to = (bands.end(column) + K - 1) / K * K;
            // The upper limit on the band's width; the row check above is the lower one. Together
            // they pin the band between its rows and the blocks around them.
            EXPECT_TRUE(holds(widenedByAFloat(extremesOf(*c.scan, from, to)), bands.band(column)))
                << "column " << column;
        }
    }
}

// A column covers about 333 rows, far fewer than a block, so the layout can only give block-wide
// bands, and sharpening has to read the rows themselves.
TEST(ColumnBands, NarrowerColumnsAreSharpenedToTheirOwnRows) {
    const auto partial = beginSchedules("178956970.5833333", "0.0012", 2 * 65536);
    for (const auto& scan : {partial.left, partial.right}) {
        ColumnBands bands;
        layOut(bands, scan, 5000.25, 100000, 300);  // a third of a block per column
        ASSERT_FALSE(bands.sharp());
        expectRowsInTheirColumns(*scan, bands, 7);  // widened to blocks, still holding every row
        int slices = 0;
        while (!bands.sharpen(10000)) ++slices;
        // The view spans 100000 rows and a call may read 10000, so at least ten calls are needed.
        // The last one returns true and is not counted, which leaves nine. Fewer would mean that a
        // call overran its budget.
        EXPECT_GE(slices, 9);
        expectRowsInTheirColumns(*scan, bands, 7);
        // Once sharp, the bands are compared without the one-float allowance, since they now come
        // from rows and not from block extremes.
        for (int column = 0; column < 300; ++column)
            EXPECT_TRUE(same(bands.band(column), extremesOf(*scan, bands.first(column), bands.end(column))))
                << "column " << column;
    }
}

}  // namespace

namespace {

// One summary is updated at 96 blocks and again at 160, the other once at the end; both must
// agree, so nothing may be lost or left stale when an update resumes.
TEST(BlockSummary, GroupsAndBlocksAgreeWithEveryBlockAsTheScanGrows) {
    const auto s = beginSchedules("178956970.5833333", "0.0012", 3 * 65536);
    BlockSummary growing;
    growing.update(*s.left);
    s.left->scan([&] { return s.left->rowCount() < 5 * 65536; });
    growing.update(*s.left);
    BlockSummary fresh;
    fresh.update(*s.left);
    const std::int64_t blocks = s.left->rowCount() / K;
    ASSERT_EQ(blocks, 160);
    const calc::DrawnExtremes rows = extremesOf(*s.left, 0, s.left->rowCount());
    EXPECT_TRUE(holds(growing.whole(), rows));
    EXPECT_TRUE(holds(widenedByAFloat(rows), growing.whole()));
    EXPECT_TRUE(same(fresh.whole(), growing.whole()));
    // The ranges cover the whole scan, a start and an end inside larger groups, a single block, an
    // empty range and one running past the last block.
    for (auto [first, end] : {std::pair<std::int64_t, std::int64_t>{0, 160},
                              {0, 64},
                              {1, 129},
                              {63, 65},
                              {70, 71},
                              {100, 100},
                              {150, 200}}) {
        calc::DrawnExtremes expected = calc::DrawnExtremes::empty();
        // Merges block by block as the reference, stopping at block 160, so the range 150 to 200
        // must give the same as 150 to 160.
        for (std::int64_t b = first; b < std::min(end, blocks); ++b) expected.take(s.left->drawnExtremes().block(b));
        EXPECT_TRUE(same(growing.blocks(*s.left, first, end), expected)) << first << " .. " << end;
    }
}

}  // namespace
