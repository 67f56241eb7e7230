#pragma once
// A schedule written to a CSV file at any length: the rows are formatted a
// chunk at a time from the scan's checkpoints and streamed, never held at
// once. The file is written beside the target under a temporary name and
// takes the target's place only when complete, so a cancel, a full disk, a
// write error or a failure on one of its threads leaves no partial file and
// the old file as it was.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/schedule_rows.h"
#include "calc/schedule_scan.h"
#include "export/csv_records.h"
#include "export/formatted_chunks.h"

class QIODevice;

namespace exporting {

// A file larger than this is announced with its size and written only when
// the user agrees.
inline constexpr std::int64_t kConfirmAboveBytes = 100'000'000;

// Lines formatted and written at a time: a whole number of checkpoint spans.
// A panel's lines are its rows, so its chunks start at checkpoints and none
// steps over rows it does not write; a plan's lines are its months and the
// event lines among them, so its chunks start between checkpoints and each
// steps from the checkpoint before its first month. Either way each chunk is
// formatted on its own.
inline constexpr std::int64_t kRowsPerChunk = 16384;
static_assert(kRowsPerChunk % calc::ScheduleScan::kCheckpointEvery == 0, "a chunk starts at a checkpoint");

// The file's size: the head exactly, the rows from the mean length of rows
// spread over the schedule (all of them when they are few).
std::int64_t estimateCsvBytes(const std::vector<std::string>& lines, const calc::ScheduleRows* rows);
// The same with a summary above the head (a plan's).
std::int64_t estimateCsvBytes(const std::vector<std::string>& lines, const LeadingSummary& leading,
                              const calc::ScheduleRows* rows);

// A size as the messages show it: "532 字节", "48.2 KB", "1.3 GB" (powers of 1000).
QString sizeText(std::int64_t bytes);

// The refusal when the target's free space is below the estimate; an empty
// text when it fits or the free space is unknown (negative).
QString spaceRefusal(std::int64_t estimate, std::int64_t available);

// The question asked before a file over kConfirmAboveBytes is written.
QString largeFileQuestion(std::int64_t estimate);

// What the user is told when a thread of the export cannot be started.
QString threadRefusal(const QString& target, const ThreadNotStarted& error);

struct CsvWriteResult {
    enum class Outcome { Written, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString message;  // what the user is told of a failure
    std::int64_t bytes = 0;
};

// After every chunk: rows written so far and all rows; false cancels.
using CsvProgress = std::function<bool(std::int64_t rowsWritten, std::int64_t rowsTotal)>;
// Writes to the temporary file as QIODevice::write does (bytes written, or -1).
// Tests put in one that fails part-way.
using CsvWrite = std::function<qint64(QIODevice& file, const char* data, qint64 size)>;

// Writes the head made of `lines` and the rows now in `rows` (it may be
// null) to `target`. Safe to run in a worker thread: it touches no widget,
// and the rows may be read from any thread. The calling thread writes; the
// rows are formatted by threads started once per export (`start` starts
// them). Nothing escapes: every failure, on any of those threads, is a
// Failed result with its message, the old file kept and no partial one left.
CsvWriteResult writeCsvFile(const QString& target, const std::vector<std::string>& lines,
                            const calc::ScheduleRows* rows, const CsvProgress& progress = {},
                            const CsvWrite& write = {}, const StartThread& start = {});
// The same with a summary above the head (a plan's; see csvHead).
CsvWriteResult writeCsvFile(const QString& target, const std::vector<std::string>& lines, const LeadingSummary& leading,
                            const calc::ScheduleRows* rows, const CsvProgress& progress = {},
                            const CsvWrite& write = {}, const StartThread& start = {});

}  // namespace exporting
