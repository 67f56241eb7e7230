// The formatting threads of a long export: chunks handed out in order
// whatever thread formatted them, and what happens when a thread cannot
// start or a formatter fails.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <system_error>

#include "calc/schedule_scan.h"
#include "export/csv_records.h"
#include "export/formatted_chunks.h"
#include "exported_runs.h"

namespace {

using export_testing::FailingRows;
using export_testing::runOf;

// The text to expect, made in one pass on the calling thread. It uses the same appendRowRecord as
// the export, so a difference points to how chunks are divided or ordered.
std::string recordsOf(const calc::ScheduleRows& rows) {
    std::string all;
    rows.readLines(0, rows.rowCount(), [&](std::string_view line) { exporting::appendRowRecord(all, line); });
    return all;
}

TEST(FormattedChunks, ChunksComeInOrderWhateverThreadFormattedThem) {
    // 60,000 rows in chunks of one checkpoint span: 30 chunks, the last one
    // short, over more formatters than slots can hold at once.
    const auto run = runOf(calc::Pane::Memo2, ".", "270000", "5000", "3.87", "1000", "10");
    const std::string expected = recordsOf(*run.rows);
    // One formatter has nothing to race with; two and five can finish chunks out of turn.
    for (const int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        exporting::FormattedChunks chunks(*run.rows, run.rows->rowCount(), calc::ScheduleScan::kCheckpointEvery,
                                          threads);
        std::string all;
        int count = 0;
        for (std::string_view records; chunks.next(records); ++count) all += records;
        EXPECT_EQ(count, 30);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two texts
        // of 60,000 records.
        EXPECT_TRUE(all == expected) << "the chunks' records differ from the rows'";
    }
}

TEST(FormattedChunks, AThreadThatCannotStartStopsTheOnesThatDidAndSaysWhy) {
    const auto run = runOf(calc::Pane::Memo1, ".", "270000", "3000", "3.87");
    // With 1 no thread is running when the start fails; with 2 and 3 one or two already are. The
    // constructor has to join those before it throws, because destroying a joinable std::thread
    // ends the program.
    for (const int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        std::atomic<int> starts{0};
        const exporting::StartThread start = [&](std::function<void()> body) {
            if (++starts == failing)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        };
        try {
            exporting::FormattedChunks chunks(*run.rows, run.rows->rowCount(), calc::ScheduleScan::kCheckpointEvery, 3,
                                              start);
            ADD_FAILURE() << "no thread failed to start";
        } catch (const exporting::ThreadNotStarted& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::make_error_code(std::errc::resource_unavailable_try_again).message());
        }
        // No further start is tried after the one that failed.
        EXPECT_EQ(starts.load(), failing);
    }
}

TEST(FormattedChunks, AFormattersFailureReachesTheWriterAndStopsTheOthers) {
    const auto run = runOf(calc::Pane::Memo1, ".", "270000", "3000", "3.87");  // 36,000 rows
    struct Case {
        const char* name;
        std::int64_t failAt;
        std::function<void()> fail;
        const char* what;
    };
    // Row 5 fails before a chunk can be complete; row 30,000 fails after many chunks may have been
    // handed out.
    const Case cases[] = {
        {"out of memory in the first chunk", 5, [] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"any other fault further on", 30'000, [] { throw std::runtime_error("checkpoint lost"); }, "checkpoint lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FailingRows rows(*run.rows, c.failAt, c.fail);
        // Declared after rows and so destroyed first, which matters because its threads read from
        // rows.
        exporting::FormattedChunks chunks(rows, rows.rowCount(), calc::ScheduleScan::kCheckpointEvery, 2);
        std::int64_t handed = 0;
        try {
            for (std::string_view records; chunks.next(records);) ++handed;
            ADD_FAILURE() << "the failure was not seen";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.what);
        }
        // The chunks handed out cover the rows from 0 up to this product, so it may not pass the
        // failing row. For row 5 that means none at all, as a single chunk is already longer.
        EXPECT_LE(handed * calc::ScheduleScan::kCheckpointEvery, c.failAt) << "a chunk past the fault was handed out";
    }
}

}  // namespace
