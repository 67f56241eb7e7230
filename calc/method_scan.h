#pragma once
// A schedule scan for one repayment method. The method says what a row does to
// the run's state in two halves: the figures up to the row's line, and what
// follows the line (the early-payoff test, the next row's quantities), because
// a fault in the first half keeps the row out of the pane and one in the
// second half does not.
#include <algorithm>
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
          extremes_(monthCount()),
          next_(method_.start) {}

protected:
    void scanSlice(std::int64_t first, std::int64_t last, std::int64_t& shown, Payoff& payoff,
                   Widest& widest) override {
        State state = next_;
        for (std::int64_t row = first; row <= last; ++row) {
            const auto since = static_cast<std::uint64_t>(row - 1);
            if (since % kCheckpointEvery == 0) checkpoints_.get()[since / kCheckpointEvery] = state;
            const auto period = static_cast<std::int32_t>(row);
            const RowFigures figures = method_.lineFigures(state, period);
            shown = row;
            extremes_.take(row - 1, figures);
            widest.take(0, figures.payment);
            widest.take(1, figures.interest);
            widest.take(2, figures.cumulativeInterest);
            widest.take(3, figures.remaining);
            widest.take(4, figures.fund);
            method_.afterLine(state, period, figures, payoff);
            next_ = state;
        }
    }

    std::string formatRow(std::int64_t period) const override {
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        // Rows read in order step from the last one; any other row from the
        // checkpoint before it.
        const std::int64_t checkpoint = (period - 1) / kCheckpointEvery;
        const std::int64_t checkpointRow = checkpoint * kCheckpointEvery + 1;
        if (cachedRow_ > period || cachedRow_ < checkpointRow) {
            cachedRow_ = checkpointRow;
            cached_ = checkpoints_.get()[checkpoint];
        }
        Payoff ignored = payoffAlreadyFound();
        for (; cachedRow_ < period; ++cachedRow_) {
            const auto row = static_cast<std::int32_t>(cachedRow_);
            method_.afterLine(cached_, row, method_.lineFigures(cached_, row), ignored);
        }
        State state = cached_;
        const auto row = static_cast<std::int32_t>(period);
        LineBuffer buffer;
        return std::string(lineOf(buffer, row, method_.lineFigures(state, row)));
    }

public:
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override {
        end = std::min(end, rowCount());
        if (first >= end) return;
        const std::int64_t checkpoint = first / kCheckpointEvery;
        State state = checkpoints_.get()[checkpoint];
        Payoff ignored = payoffAlreadyFound();
        LineBuffer buffer;
        for (std::int64_t row = checkpoint * kCheckpointEvery + 1;; ++row) {
            const auto period = static_cast<std::int32_t>(row);
            const RowFigures f = method_.lineFigures(state, period);
            if (row > first) {
                take(lineOf(buffer, period, f));
                if (row == end) return;
            }
            method_.afterLine(state, period, f, ignored);
        }
    }

    void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const override {
        end = std::min(end, rowCount());
        if (first >= end) return;
        const std::int64_t checkpoint = first / kCheckpointEvery;
        State state = checkpoints_.get()[checkpoint];
        Payoff ignored{1, {}};
        for (std::int64_t row = checkpoint * kCheckpointEvery + 1;; ++row) {
            const auto period = static_cast<std::int32_t>(row);
            const RowFigures f = method_.lineFigures(state, period);
            if (row > first && (!take(row - 1, RowNumbers::of(f)) || row == end)) return;
            method_.afterLine(state, period, f, ignored);
        }
    }

    const BlockExtremes& drawnExtremes() const override { return extremes_; }

private:
    // Rows read again must not look for the early payoff: a payoff found
    // already (the period says where, any will do) makes each row's test pass
    // it by, so reading a row costs no more than formatting it.
    static Payoff payoffAlreadyFound() { return Payoff{1, {}}; }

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
    BlockExtremes extremes_;
    State next_;  // the state before the next row to scan

    mutable std::mutex cacheMutex_;
    mutable std::int64_t cachedRow_ = 0;  // cached_ is the state before this row; 0: nothing cached
    mutable State cached_{};
};

}  // namespace calc
