#pragma once
// A schedule scan for one repayment method. The method says what a row does to
// the run's state in two halves: the figures up to the row's line, and what
// follows the line (the early-payoff test, the next row's quantities), because
// a fault in the first half keeps the row out of the pane and one in the
// second half does not. Every row read again (a line, a row's figures, the
// drawn extremes of a block) is stepped from the checkpoint before it by one
// loop, stepRows.
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>

#include "schedule_figures.h"
#include "schedule_lines.h"
#include "schedule_scan.h"

namespace calc {

template <class Method>
class MethodScan final : public ScheduleScan {
public:
    using State = typename Method::State;

    MethodScan(Pane pane, const NumberText& numbers, std::int32_t months, Dbl loan, const Field (&payoffFields)[3],
               Method method)
        : ScheduleScan(pane, numbers, months, loan, payoffFields[0], payoffFields[1], payoffFields[2]),
          method_(std::move(method)),
          checkpoints_(static_cast<State*>(::operator new(
              sizeof(State) * static_cast<std::size_t>((monthCount() + kCheckpointEvery - 1) / kCheckpointEvery)))),
          next_(method_.start),
          extremes_(monthCount()) {}

protected:
    void scanSlice(std::int64_t first, std::int64_t last, std::int64_t& shown, Payoff& payoff,
                   Widest& widest) override {
        // Slices start on a block's first row, so the scan's own blocks go on
        // from those stepped again here.
        const bool keepExtremes = keepingDrawnExtremes();
        if (keepExtremes) keepBlocks((first - 1) / kCheckpointEvery);
        State state = next_;
        for (std::int64_t row = first; row <= last; ++row) {
            const auto since = static_cast<std::uint64_t>(row - 1);
            if (since % kCheckpointEvery == 0) checkpoints_.get()[since / kCheckpointEvery] = state;
            const auto period = static_cast<std::int32_t>(row);
            const RowFigures figures = method_.lineFigures(state, period);
            shown = row;
            if (keepExtremes) takeExtremes(row - 1, figures);
            widest.take(figures);
            method_.afterLine(state, period, figures, payoff);
            next_ = state;
        }
    }

    std::string formatRow(std::int64_t period) const override {
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        // Rows read in order step on from the last one; any other row from
        // the checkpoint before it.
        const std::int64_t index = period - 1;
        if (cachedIndex_ > index || cachedIndex_ < index / kCheckpointEvery * kCheckpointEvery) {
            cachedIndex_ = index / kCheckpointEvery * kCheckpointEvery;
            cached_ = checkpoints_.get()[index / kCheckpointEvery];
        }
        stepRows(cached_, cachedIndex_, index, index,
                 [](std::int64_t, std::int32_t, const RowFigures&) { return true; });
        cachedIndex_ = index;
        State state = cached_;
        const auto row = static_cast<std::int32_t>(period);
        LineBuffer buffer;
        return std::string(lineOf(buffer, row, method_.lineFigures(state, row)));
    }

public:
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override {
        LineBuffer buffer;
        readRows(first, end, [&](std::int64_t, std::int32_t period, const RowFigures& f) {
            take(lineOf(buffer, period, f));
            return true;
        });
    }

    void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const override {
        readRows(first, end,
                 [&](std::int64_t index, std::int32_t, const RowFigures& f) { return take(index, RowNumbers::of(f)); });
    }

    // A worker's scan has kept every block it passed; the blocks a keystroke
    // scanned are stepped again here, once, when a chart first asks.
    const BlockExtremes& drawnExtremes() const override {
        const std::int64_t wanted = rowCount() / kCheckpointEvery;
        if (blocksKept_.load(std::memory_order_acquire) < wanted) keepBlocks(wanted);
        return extremes_;
    }

private:
    // Rows read again must not look for the early payoff: a payoff found
    // already (the period says where, any will do) makes each row's test pass
    // it by, so reading a row costs no more than formatting it.
    static Payoff payoffAlreadyFound() { return Payoff{1, {}}; }

    // Steps `state`, the state before row `index` (from 0), on through the
    // rows before `end`; from `first` on each row is handed to
    // take(index, period, figures), which returns whether to go on. With
    // nothing handed over (first == end) `state` is left before row `end`.
    template <class Take>
    void stepRows(State& state, std::int64_t index, std::int64_t first, std::int64_t end, Take&& take) const {
        Payoff ignored = payoffAlreadyFound();
        for (; index < end; ++index) {
            const auto period = static_cast<std::int32_t>(index + 1);
            const RowFigures f = method_.lineFigures(state, period);
            if (index >= first && (!take(index, period, f) || index + 1 == end)) return;
            method_.afterLine(state, period, f, ignored);
        }
    }

    // Rows first .. end - 1 of those scanned, from the checkpoint before `first`.
    template <class Take>
    void readRows(std::int64_t first, std::int64_t end, Take&& take) const {
        end = std::min(end, rowCount());
        if (first >= end) return;
        State state = checkpoints_.get()[first / kCheckpointEvery];
        stepRows(state, first / kCheckpointEvery * kCheckpointEvery, first, end, take);
    }

    // The drawn extremes of blocks up to `blocks` (whole blocks of scanned
    // rows), from the first one not kept yet.
    void keepBlocks(std::int64_t blocks) const {
        const std::lock_guard<std::mutex> lock(extremesMutex_);
        const std::int64_t kept = blocksKept_.load(std::memory_order_relaxed);
        if (kept >= blocks) return;
        readRows(kept * kCheckpointEvery, blocks * kCheckpointEvery,
                 [&](std::int64_t index, std::int32_t, const RowFigures& f) {
                     takeExtremes(index, f);
                     return true;
                 });
    }
    void takeExtremes(std::int64_t index, const RowFigures& figures) const {
        extremes_.take(index, figures);
        if ((index + 1) % kCheckpointEvery == 0)
            blocksKept_.store((index + 1) / kCheckpointEvery, std::memory_order_release);
    }

    // A row line is written into a buffer on the stack; only a separator too
    // long for it (no regional setting has one) takes the allocating way.
    struct LineBuffer {
        char bytes[lines::kMaxRowLength];
        std::string spill;
    };
    std::string_view lineOf(LineBuffer& buffer, std::int32_t period, const RowFigures& f) const {
        if (numbers_.decimalSeparator().size() <= NumberText::kMaxSeparatorBytes)
            return {buffer.bytes, lines::rowTo(buffer.bytes, numbers_, period, f.payment, f.interest,
                                               f.cumulativeInterest, f.remaining, f.fund)};
        buffer.spill = lines::row(numbers_, period, f.payment, f.interest, f.cumulativeInterest, f.remaining, f.fund);
        return buffer.spill;
    }

    // Raw storage, written as the scan reaches each checkpoint: a keystroke
    // does not pay for zeroing megabytes it may never use.
    struct FreeStorage {
        void operator()(State* checkpoints) const { ::operator delete(checkpoints); }
    };
    static_assert(std::is_trivially_copyable_v<State> && std::is_trivially_destructible_v<State>);

    const Method method_;
    const std::unique_ptr<State, FreeStorage> checkpoints_;
    State next_;  // the state before the next row to scan

    // Filled in block by block, in order: by the scan while it keeps them,
    // else under the mutex when a chart asks. Once the scan keeps them it
    // has stepped every block published before, so a chart asks no more.
    mutable BlockExtremes extremes_;
    mutable std::atomic<std::int64_t> blocksKept_{0};
    mutable std::mutex extremesMutex_;

    mutable std::mutex cacheMutex_;
    mutable std::int64_t cachedIndex_ = -1;  // cached_ is the state before this row (from 0); -1: nothing cached
    mutable State cached_{};
};

}  // namespace calc
