// The figures a scan gives as numbers: the very values its row lines show,
// and block extremes that hold every row of the block, within two floats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "chart_schedules.h"

namespace {

using chart_testing::beginSchedules;
// Rows per block: row r lies in block r / K, and the ranges around K below cross from the first
// block into the second.
constexpr std::int64_t K = calc::ScheduleScan::kCheckpointEvery;

// Splitting at white space drops the column padding. The first word is the row's number, so figure
// i stands at index i + 1.
std::vector<std::string> figuresOfLine(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> figures;
    for (std::string word; words >> word;) figures.push_back(word);
    return figures;
}

TEST(ScheduleFigures, AreTheValuesTheRowLinesShow) {
    const auto s = beginSchedules("10", "4.9");        // 120 rows
    const auto longer = beginSchedules("500", "0.6");  // 6000 rows: three checkpoint blocks
    const calc::NumberText numbers;
    for (const auto& scan : {s.left, s.right, longer.left, longer.right}) {
        // The first range starts at the schedule's beginning, the second straddles a block
        // boundary and the third ends at the last row of the longer schedule. Ranges past the end
        // of the 120-row schedules are skipped.
        for (auto [first, end] : {std::pair<std::int64_t, std::int64_t>{0, 120}, {K - 3, K + 3}, {5990, 6000}}) {
            if (end > scan->rowCount()) continue;
            std::int64_t expected = first;
            scan->readFigures(first, end, [&](std::int64_t row, const calc::RowNumbers& f) {
                // Counting along shows that rows arrive in order with none left out or repeated;
                // the check after the read shows that the last one was reached.
                EXPECT_EQ(row, expected++);
                const auto texts = figuresOfLine(scan->rowLine(row));
                EXPECT_EQ(texts.at(0), std::to_string(row + 1));
                const long double values[] = {f.payment, f.interest, f.cumulativeInterest, f.remaining, f.fund};
                for (int i = 0; i < 5; ++i) {
                    // The number is formatted afresh and its leading spaces are cut, since the
                    // words of the line have lost theirs. Comparing text means that both sides
                    // have gone through rounding to two decimals.
                    const std::string text = numbers.fixed(calc::Ext(values[i]), 8, 2);
                    EXPECT_EQ(text.substr(text.find_first_not_of(' ')), texts.at(i + 1))
                        << "row " << row << " figure " << i;
                }
                return true;
            });
            EXPECT_EQ(expected, end);
        }
    }
}

TEST(ScheduleFigures, ReadingStopsWhenAskedAndAtTheScannedRows) {
    const auto s = beginSchedules("178956970.5833333", "0.0012", 3 * K);  // 2^31 - 1 months, partly scanned
    ASSERT_EQ(s.left->monthCount(), 2147483647);
    ASSERT_FALSE(s.left->finished());
    std::int64_t read = 0;
    // The fourth row is delivered and counted before its callback returns false, so four rows are
    // read and not three.
    s.left->readFigures(10, 20, [&](std::int64_t, const calc::RowNumbers&) { return ++read < 4; });
    EXPECT_EQ(read, 4);
    read = 0;
    // Asking up to the full term must stop at the scanned rows, leaving just the last five.
    s.left->readFigures(s.left->rowCount() - 5, s.left->monthCount(), [&](std::int64_t, const calc::RowNumbers&) {
        ++read;
        return true;
    });
    EXPECT_EQ(read, 5);
}

TEST(BlockExtremes, HoldEveryRowOfTheBlockWithinTwoFloats) {
    const auto s = beginSchedules("178956970.5833333", "0.0012", 4 * K);
    const auto shortTerm = beginSchedules("700", "5.4");  // 8400 rows at a real rate: steep curves
    for (const auto& scan : {s.left, s.right, shortTerm.left, shortTerm.right}) {
        // Only whole blocks are compared; the tail of the 8400-row schedules is left out.
        for (std::int64_t block = 0; (block + 1) * K <= scan->rowCount(); ++block) {
            long double low[3], high[3];
            // NaN marks that no row has been taken yet. Every comparison with it is false, so the
            // negated tests below accept the first row's value as both low and high.
            for (int i = 0; i < 3; ++i) low[i] = high[i] = std::numeric_limits<long double>::quiet_NaN();
            scan->readFigures(block * K, (block + 1) * K, [&](std::int64_t, const calc::RowNumbers& row) {
                for (int i = 0; i < 3; ++i) {
                    const long double v = calc::drawnValue(row, static_cast<calc::Drawn>(i));
                    if (!(v >= low[i])) low[i] = v;
                    if (!(v <= high[i])) high[i] = v;
                }
                return true;
            });
            const calc::DrawnExtremes& e = scan->drawnExtremes().block(block);
            for (int i = 0; i < 3; ++i) {
                // The stored low may not lie above the true one, or a row would fall outside its
                // block.
                EXPECT_LE(e.low[i], low[i]) << "block " << block << " figure " << i;
                // Two float steps up from the stored low must pass the true low, which keeps the
                // bound tight as well as correct. The high is tested the same way, in the opposite
                // direction.
                EXPECT_GT(std::nextafter(std::nextafter(e.low[i], INFINITY), INFINITY), low[i])
                    << "block " << block << " figure " << i;
                EXPECT_GE(e.high[i], high[i]) << "block " << block << " figure " << i;
                EXPECT_LT(std::nextafter(std::nextafter(e.high[i], -INFINITY), -INFINITY), high[i])
                    << "block " << block << " figure " << i;
            }
        }
    }
}

TEST(BlockExtremes, EachGroupHoldsItsBlocks) {
    const auto s = beginSchedules("178956970.5833333", "0.0012", 3 * 65536);  // 96 blocks: one whole group
    for (const auto& scan : {s.left, s.right}) {
        const calc::BlockExtremes& extremes = scan->drawnExtremes();
        calc::DrawnExtremes blocks = calc::DrawnExtremes::empty();
        // Rebuilds the first group from its own blocks; the scan is long enough for that group to
        // be complete.
        for (std::int64_t b = 0; b < calc::BlockExtremes::kGroupBlocks; ++b) blocks.take(extremes.block(b));
        for (int i = 0; i < calc::kDrawnCount; ++i) {
            // Equality is exact here: merging only picks among bounds already stored as block
            // extremes, so no further rounding allowance is due.
            EXPECT_EQ(extremes.group(0).low[i], blocks.low[i]);
            EXPECT_EQ(extremes.group(0).high[i], blocks.high[i]);
        }
    }
}

}  // namespace
