/*
 * Formats rows on several threads and hands the chunks to one writer in row order. Formatters
 * claim chunk numbers in turn and fill the ring slot at chunk modulo slot count; next() waits for
 * the slot of chunk released_ and gives it back on the following call. mutex_ guards the counters,
 * flags and slot ownership, but formatting itself runs unlocked.
 */
#include "export/formatted_chunks.h"

#include <algorithm>
#include <system_error>

#include "export/csv_records.h"

namespace exporting {

namespace {

// Slots per formatter: one being formatted, one formatted and waiting.
constexpr int kSlotsPerThread = 2;
// More formatters than this gain nothing: the disk is the limit by then.
constexpr int kMostThreads = 8;

}  // namespace

std::thread startThread(const StartThread& start, std::function<void()> body) {
    try {
        return start ? start(std::move(body)) : std::thread(std::move(body));
    } catch (const std::system_error& error) {
        throw ThreadNotStarted(error.what());
    }
}

int formattingThreads() {
    // The standard lets this be 0 when the count is unknown; the clamp then gives one thread.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

FormattedChunks::FormattedChunks(const calc::ScheduleRows& rows, std::int64_t rowCount, std::int64_t rowsPerChunk,
                                 int threads, const StartThread& start)
    : rows_(rows),
      rowCount_(rowCount),
      rowsPerChunk_(rowsPerChunk),
      chunkCount_((rowCount + rowsPerChunk - 1) / rowsPerChunk) {
    // No more threads than chunks: 40000 rows at 16384 a chunk make 3 chunks, so at most 3
    // threads.
    threads = static_cast<int>(std::clamp<std::int64_t>(chunkCount_, 0, std::max(threads, 1)));
    slots_.resize(static_cast<std::size_t>(kSlotsPerThread * std::max(threads, 1)));
    // Reserved first so that push_back cannot throw with a running thread in hand; destroying a
    // joinable std::thread ends the program.
    threads_.reserve(static_cast<std::size_t>(threads));
    try {
        for (int i = 0; i < threads; ++i) threads_.push_back(startThread(start, [this] { format(); }));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the started threads are
        // joined here.
        stop();
        throw;
    }
}

FormattedChunks::~FormattedChunks() { stop(); }

void FormattedChunks::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    slotFreed_.notify_all();
    // Joined without the mutex, which formatters need to finish; one in the middle of a chunk
    // completes it first.
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

// A formatter's loop: take the next chunk, wait until its slot is free, fill
// it. Whatever ends a formatter early stops the others and reaches the writer.
void FormattedChunks::format() {
    try {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_ && nextToFormat_ < chunkCount_) {
            const std::int64_t chunk = nextToFormat_++;
            const auto slotCount = static_cast<std::int64_t>(slots_.size());
            // With 4 slots and released_ at 2, chunks 2 to 5 may be filled; chunk 6 would
            // overwrite chunk 2's slot.
            slotFreed_.wait(lock, [&] { return stopping_ || chunk < released_ + slotCount; });
            if (stopping_) return;
            Slot& slot = slots_[static_cast<std::size_t>(chunk % slotCount)];
            lock.unlock();
            formatChunk(chunk, slot);
            lock.lock();
            // Set under the lock only after the buffer is full, as this is what lets the writer
            // read it.
            slot.chunk = chunk;
            chunkReady_.notify_all();
        }
    } catch (...) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            stopping_ = true;
        }
        chunkReady_.notify_all();
        slotFreed_.notify_all();
    }
}

void FormattedChunks::formatChunk(std::int64_t chunk, Slot& slot) const {
    const std::int64_t first = chunk * rowsPerChunk_;
    const std::int64_t end = std::min(rowCount_, first + rowsPerChunk_);
    std::string& buffer = slot.buffer;
    std::size_t used = 0;
    rows_.readLines(first, end, [&](std::string_view line) {
        // Doubling keeps resizes rare, and the added room makes the line fit even when the buffer
        // is empty.
        if (buffer.size() - used < rowRecordRoom(line)) buffer.resize(2 * buffer.size() + rowRecordRoom(line));
        used = static_cast<std::size_t>(putLineRecord(buffer.data() + used, line) - buffer.data());
    });
    slot.used = used;
}

bool FormattedChunks::next(std::string_view& records) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (holding_) {
        ++released_;
        holding_ = false;
        slotFreed_.notify_all();
    }
    if (released_ >= chunkCount_) return false;
    Slot& slot = slots_[static_cast<std::size_t>(released_ % static_cast<std::int64_t>(slots_.size()))];
    chunkReady_.wait(lock, [&] { return failure_ || stopping_ || slot.chunk == released_; });
    // A failure comes before any chunk already formatted, so the writer stops at once.
    if (failure_) std::rethrow_exception(failure_);
    if (slot.chunk != released_) return false;  // stopped
    holding_ = true;
    records = std::string_view(slot.buffer).substr(0, slot.used);
    return true;
}

}  // namespace exporting
