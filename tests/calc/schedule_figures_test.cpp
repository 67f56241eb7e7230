// The figures a scan gives as numbers: the very values its row lines show,
// and block extremes that hold every row of the block, within two floats,
// whether the scan kept them or they were stepped again when asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

#include "calc/panels.h"
#include "recording_fields.h"

namespace {

constexpr std::int64_t K = calc::ScheduleScan::kCheckpointEvery;

struct Schedules {
    std::shared_ptr<calc::ScheduleScan> left, right;
};

// Both panels' runs of a loan over `years` at `annualPercent` (a small rate
// keeps the growth factor in range at long terms), begun, not scanned.
Schedules begunSchedules(const std::string& years, const std::string& annualPercent) {
    testing_support::RecordingFields fields =
        testing_support::withInputs("270000", years, annualPercent, "30000", "600");
    const calc::NumberText numbers;
    return {calc::beginEqualInstallment(fields, numbers), calc::beginEqualPrincipal(fields, numbers)};
}

// The same, each scanned until it has at least `rows` rows (all by default).
Schedules beginSchedules(const std::string& years, const std::string& annualPercent, std::int64_t rows = INT64_MAX) {
    Schedules s = begunSchedules(years, annualPercent);
    for (const auto& scan : {s.left, s.right}) scan->scan([&] { return scan->rowCount() < rows; });
    return s;
}

void expectSameBlocks(const calc::BlockExtremes& kept, const calc::BlockExtremes& stepped, std::int64_t blocks) {
    for (std::int64_t b = 0; b < blocks; ++b) {
        for (int i = 0; i < calc::kDrawnCount; ++i) {
            EXPECT_EQ(kept.block(b).low[i], stepped.block(b).low[i]) << "block " << b << " figure " << i;
            EXPECT_EQ(kept.block(b).high[i], stepped.block(b).high[i]) << "block " << b << " figure " << i;
        }
    }
    for (std::int64_t g = 0; g < blocks / calc::BlockExtremes::kGroupBlocks; ++g) {
        for (int i = 0; i < calc::kDrawnCount; ++i) {
            EXPECT_EQ(kept.group(g).low[i], stepped.group(g).low[i]) << "group " << g << " figure " << i;
            EXPECT_EQ(kept.group(g).high[i], stepped.group(g).high[i]) << "group " << g << " figure " << i;
        }
    }
}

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
        for (auto [first, end] : {std::pair<std::int64_t, std::int64_t>{0, 120}, {K - 3, K + 3}, {5990, 6000}}) {
            if (end > scan->rowCount()) continue;
            std::int64_t expected = first;
            scan->readFigures(first, end, [&](std::int64_t row, const calc::RowNumbers& f) {
                EXPECT_EQ(row, expected++);
                const auto texts = figuresOfLine(scan->rowLine(row));
                EXPECT_EQ(texts.at(0), std::to_string(row + 1));
                const long double values[] = {f.payment, f.interest, f.cumulativeInterest, f.remaining, f.fund};
                for (int i = 0; i < 5; ++i) {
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
    s.left->readFigures(10, 20, [&](std::int64_t, const calc::RowNumbers&) { return ++read < 4; });
    EXPECT_EQ(read, 4);
    read = 0;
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
        for (std::int64_t block = 0; (block + 1) * K <= scan->rowCount(); ++block) {
            long double low[3], high[3];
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
                EXPECT_LE(e.low[i], low[i]) << "block " << block << " figure " << i;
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
        for (std::int64_t b = 0; b < calc::BlockExtremes::kGroupBlocks; ++b) blocks.take(extremes.block(b));
        for (int i = 0; i < calc::kDrawnCount; ++i) {
            EXPECT_EQ(extremes.group(0).low[i], blocks.low[i]);
            EXPECT_EQ(extremes.group(0).high[i], blocks.high[i]);
        }
    }
}

// A worker's scan keeps the extremes from its first slice on, after the
// keystroke's slices that did not; a chart may have asked in between. Either
// way each block and group is what stepping the rows again gives.
TEST(BlockExtremes, KeptByTheScanEqualThoseSteppedWhenAsked) {
    const std::string years = "178956970.5833333", rate = "0.0012";  // 2^31 - 1 months
    const std::int64_t rows = 3 * 65536;                             // 96 blocks: one whole group
    const Schedules stepped = beginSchedules(years, rate, rows);
    for (const bool askedBefore : {false, true}) {
        const Schedules kept = begunSchedules(years, rate);
        for (const auto& [scan, twin] : {std::pair{kept.left, stepped.left}, {kept.right, stepped.right}}) {
            scan->scan([&] { return scan->rowCount() < 2 * 16384; });  // the keystroke's share
            if (askedBefore) scan->drawnExtremes();
            scan->keepDrawnExtremes();
            scan->scan([&] { return scan->rowCount() < rows; });
            ASSERT_EQ(scan->rowCount(), twin->rowCount());
            expectSameBlocks(scan->drawnExtremes(), twin->drawnExtremes(), rows / K);
        }
    }
}

// A chart asks from the window's thread while the worker scans on.
TEST(BlockExtremes, AskedForWhileAWorkerKeepsThem) {
    const std::string years = "178956970.5833333", rate = "0.0012";
    const std::int64_t rows = 4 * 65536;
    const Schedules stepped = beginSchedules(years, rate, rows);
    const Schedules kept = begunSchedules(years, rate);
    kept.left->scan([&] { return kept.left->rowCount() < 16384; });
    std::thread worker([&] {
        kept.left->keepDrawnExtremes();
        kept.left->scan([&] { return kept.left->rowCount() < rows; });
    });
    for (std::int64_t seen = 0; seen < rows;) {
        seen = kept.left->rowCount();
        const calc::BlockExtremes& extremes = kept.left->drawnExtremes();
        expectSameBlocks(extremes, stepped.left->drawnExtremes(), seen / K);
    }
    worker.join();
}

}  // namespace
