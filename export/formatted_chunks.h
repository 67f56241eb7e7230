#pragma once
// A long export's rows made into CSV records a chunk at a time by a few
// formatting threads, and handed to the one thread that writes them, in
// order. Each chunk is read from the checkpoint before it, so each is
// formatted on its own; a ring
// of a few buffers between the two sides bounds the memory whatever the
// length, and a formatter waits while the writer is behind.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/schedule_rows.h"

namespace exporting {

// Starts a thread running `body`, as std::thread does (and throws
// std::system_error as it does when the system gives no thread). Tests put in
// one that fails.
using StartThread = std::function<std::thread(std::function<void()> body)>;

// What is thrown when a thread of the export cannot be started; what() is
// the system's reason.
class ThreadNotStarted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `start` when it is set, std::thread otherwise; throws ThreadNotStarted.
std::thread startThread(const StartThread& start, std::function<void()> body);

// Formatting threads for this machine: one per core, at least one.
int formattingThreads();

class FormattedChunks {
public:
    // Starts `threads` formatters over rows 0 .. rowCount - 1 of `rows`,
    // `rowsPerChunk` rows a chunk (a whole number of checkpoint spans).
    // Throws ThreadNotStarted, after stopping the ones that did start.
    FormattedChunks(const calc::ScheduleRows& rows, std::int64_t rowCount, std::int64_t rowsPerChunk, int threads,
                    const StartThread& start = {});
    // Stops the formatters, wherever they are, and waits for them.
    ~FormattedChunks();
    FormattedChunks(const FormattedChunks&) = delete;
    FormattedChunks& operator=(const FormattedChunks&) = delete;

    // The records of the next chunk in order, valid until the next call;
    // false when every chunk has been taken. Waits for the chunk; rethrows
    // what ended a formatter (std::bad_alloc, or any other exception).
    bool next(std::string_view& records);

private:
    struct Slot {
        std::string buffer;  // keeps its size from chunk to chunk
        std::size_t used = 0;
        std::int64_t chunk = -1;  // the chunk the buffer holds, once formatted
    };

    void format();
    void formatChunk(std::int64_t chunk, Slot& slot) const;
    void stop();

    const calc::ScheduleRows& rows_;
    const std::int64_t rowCount_;
    const std::int64_t rowsPerChunk_;
    const std::int64_t chunkCount_;

    std::mutex mutex_;
    std::condition_variable chunkReady_;  // a slot was filled, or a formatter failed
    std::condition_variable slotFreed_;   // the writer gave a slot back, or all stop
    std::vector<Slot> slots_;
    std::int64_t nextToFormat_ = 0;
    std::int64_t released_ = 0;  // the chunks before it are written, their slots free
    bool holding_ = false;       // the writer has chunk released_
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
};

}  // namespace exporting
