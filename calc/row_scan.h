#pragma once
// The engine of every schedule's scan. A stepper says what one row does to its
// state; the engine scans the rows in slices (from a worker thread for a long
// term), keeps a checkpoint of the stepper's state every kCheckpointEvery rows,
// publishes the rows with a bound on their lines' length and width (the widest
// figure of each named column so far), keeps the drawn extremes of each block
// (as it goes when a worker's scan asks, else stepped once when a chart first
// asks), and reads any row again from the checkpoint before it: its line, its
// figures, or the lines a stepper announces before it (AnnouncedLines).
//
// A stepper is a value with
//   State  (trivially copyable: the checkpoints), Notes (what a row leaves for
//   its announcements and the rest of its step), Tally (what only the scan
//   keeps: a panel's early payoff, a plan's totals), `State start`, and
//   RowFigures lineFigures(State&, std::int32_t row, Notes&, Tally*) const:
//     the row's figures, up to its line; a fault here keeps the row out;
//   bool afterLine(State&, std::int32_t row, const RowFigures&, const Notes&,
//     Tally*) const: what follows the line; a fault here keeps the row in;
//     true when the schedule ends with this row;
//   and, when it announces lines, std::string announcement(std::size_t,
//     const Notes&) const: the line of announcement j, its row just stepped.
// The Tally is null when a row is read again: only the scan keeps one.
//
// Threads: scan() from one thread at a time; rows below rowCount() may be read
// from any thread meanwhile.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "announced_lines.h"
#include "figure_rows.h"
#include "number_text.h"
#include "scan_job.h"
#include "schedule_figures.h"
#include "schedule_lines.h"

namespace calc {

class RowScanBase : public FigureRows, public ScanJob {
public:
    static constexpr std::int64_t kCheckpointEvery = 2048;
    static_assert(BlockExtremes::kBlockRows == kCheckpointEvery, "a block of drawn extremes is a checkpoint's rows");
    // Rows between two publications, and between two asks whether to go on:
    // small enough that a keystroke's share of the scan (8 ms) ends within a
    // few milliseconds of its time and a cancelled scan stops as soon, large
    // enough that publishing costs nothing.
    static constexpr std::int64_t kSliceRows = 1 << 14;

    // The figures of a row line, in its order.
    enum class FigureColumn { Payment, Interest, CumulativeInterest, Remaining, Fund };
    static constexpr int kFigureColumns = 5;
    // The largest magnitude of each figure of the rows so far, and which
    // figures were negative: enough to bound the length of every row line.
    // Taken at every row, so compared without the x87 unit: for the finite
    // values a row holds, the 80-bit format's exponent and then its
    // significand, read as integers, order the magnitudes.
    struct Widest {
        std::uint16_t exponent[kFigureColumns] = {};
        std::uint64_t significand[kFigureColumns] = {};
        bool negative[kFigureColumns] = {};

        void take(FigureColumn column, const Ext& value) {
            static_assert(sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64);
            const auto c = static_cast<int>(column);
            std::uint64_t bits;
            std::uint16_t signAndExponent;
            const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
            std::memcpy(&bits, bytes, sizeof bits);
            std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
            const std::uint16_t e = signAndExponent & 0x7fff;
            // Below zero: the sign, and not zero itself.
            negative[c] = negative[c] || ((signAndExponent & 0x8000) != 0 && (e != 0 || bits != 0));
            if (e > exponent[c] || (e == exponent[c] && bits > significand[c])) {
                exponent[c] = e;
                significand[c] = bits;
            }
        }
        void take(const RowFigures& row) {
            take(FigureColumn::Payment, row.payment);
            take(FigureColumn::Interest, row.interest);
            take(FigureColumn::CumulativeInterest, row.cumulativeInterest);
            take(FigureColumn::Remaining, row.remaining);
            take(FigureColumn::Fund, row.fund);
        }
        long double magnitude(int column) const {
            long double value = 0;
            auto* bytes = reinterpret_cast<unsigned char*>(&value);
            std::memcpy(bytes, &significand[column], sizeof significand[column]);
            std::memcpy(bytes + 8, &exponent[column], sizeof exponent[column]);
            return value;
        }
    };

    // ScanJob. A fault a row meets, whatever it is, ends the scan: fault().
    bool scan(const std::function<bool()>& keepGoing = {}) override;
    bool finished() const final { return finished_.load(std::memory_order_acquire); }
    // Rows decided so far, the faulty row excluded.
    std::int64_t rowsScanned() const final { return published_.load(std::memory_order_acquire); }
    // The rows to decide: the month count, or 0 when it is not positive; once
    // a stepper has ended the schedule early, its last row.
    std::int64_t monthCount() const final;
    void keepDrawnExtremes() final { keepDrawnExtremes_ = true; }

    // The rows, a line each.
    std::int64_t rowCount() const final { return published_.load(std::memory_order_acquire); }
    std::string rowLine(std::int64_t index) const final;
    std::int64_t maxRowLength() const final { return maxRowLength_.load(std::memory_order_acquire); }
    std::string rowCharacters() const final { return "0123456789 -E" + numbers_.decimalSeparator(); }
    // Knows each column's layout: blanks stay blanks and the separator keeps
    // its place, so only the digits and signs are taken at their widest.
    double maxRowWidth(const Advance& advance) const final;

    // The schedule's lines: each row's line after the lines announced before
    // it. Without announcements, the rows themselves.
    const ScheduleRows& lines() const { return announced_.empty() ? static_cast<const ScheduleRows&>(*this) : lines_; }
    const AnnouncedLines& announced() const { return announced_; }

    // Once finished: the fault a row met, if any.
    const std::exception_ptr& fault() const { return fault_; }

protected:
    RowScanBase(const NumberText& numbers, std::int64_t months, AnnouncedLines announced = {});

    // Scans rows first .. last (from 1); `shown` follows each row as its line
    // would have been appended. Returns true when the schedule ends with row
    // `shown` before its month count. A fault propagates.
    virtual bool scanRows(std::int64_t first, std::int64_t last, std::int64_t& shown, Widest& widest) = 0;
    // The line of row `row` (from 1), and the lines first .. end - 1 of the
    // schedule's lines, all scanned.
    virtual std::string formatRow(std::int64_t row) const = 0;
    virtual std::string formatLine(std::int64_t line) const = 0;
    virtual void readScheduleLines(std::int64_t first, std::int64_t end,
                                   const std::function<void(std::string_view)>& take) const = 0;
    // After each slice, just before it is published, on the scanning thread.
    virtual void sliceScanned() {}

    bool keepingDrawnExtremes() const { return keepDrawnExtremes_; }
    std::int64_t months() const { return months_; }

    const NumberText numbers_;  // a copy: a later change of separator does not reach this scan's lines

private:
    // The lines with the announcements among the rows.
    class Lines final : public ScheduleRows {
    public:
        explicit Lines(const RowScanBase& scan) : scan_(scan) {}
        std::int64_t rowCount() const override { return scan_.announced_.linesThrough(scan_.rowCount()); }
        std::string rowLine(std::int64_t index) const override;
        void readLines(std::int64_t first, std::int64_t end,
                       const std::function<void(std::string_view line)>& take) const override;
        std::int64_t maxRowLength() const override;
        std::string rowCharacters() const override { return scan_.rowCharacters() + scan_.announced_.characters(); }
        double maxRowWidth(const Advance& advance) const override;

    private:
        const RowScanBase& scan_;
    };

    void publish(std::int64_t rows);

    const std::int64_t months_;
    const AnnouncedLines announced_;
    const Lines lines_;

    std::atomic<std::int64_t> published_{0};
    std::atomic<std::int64_t> maxRowLength_{0};
    std::atomic<std::int64_t> figureLengths_[kFigureColumns] = {};  // the longest text of each figure so far
    std::atomic<bool> figureNegative_[kFigureColumns] = {};
    std::atomic<bool> finished_{false};
    std::atomic<bool> endedEarly_{false};
    std::exception_ptr fault_;
    Widest widest_;
    bool keepDrawnExtremes_ = false;  // the scanning thread's own
};

// The engine over one stepper. `Run` is what the schedule's owner adds to it
// (a panel's run: its pane, payoff fields and finish); it derives from
// RowScanBase and takes the arguments given after the stepper.
template <class Stepper, class Run = RowScanBase>
class RowScan : public Run {
    static_assert(std::is_base_of_v<RowScanBase, Run>);

public:
    using State = typename Stepper::State;
    using Notes = typename Stepper::Notes;
    using Tally = typename Stepper::Tally;
    using Base = RowScanBase;

    template <class... RunArguments>
    explicit RowScan(Stepper stepper, RunArguments&&... run)
        : Run(std::forward<RunArguments>(run)...),
          stepper_(std::move(stepper)),
          checkpoints_(static_cast<State*>(
              ::operator new(sizeof(State) * static_cast<std::size_t>((this->months() + kEvery - 1) / kEvery)))),
          next_(stepper_.start),
          extremes_(this->months()) {}

    const Stepper& stepper() const { return stepper_; }
    // What the scan kept as it went; read once finished (or once a
    // publication says the part read no longer changes).
    const Tally& tally() const { return tally_; }
    // Once finished without a fault: the state after the last row.
    const State& lastState() const { return next_; }
    // The state before row `row` (from 1; at most one past the rows scanned),
    // stepped from the checkpoint before it.
    State stateBefore(std::int64_t row) const {
        State state = checkpoints_.get()[(row - 1) / kEvery];
        stepRows(state, (row - 1) / kEvery * kEvery, row - 1, row - 1, [](std::int64_t, const Step&) { return true; });
        return state;
    }

    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override {
        LineBuffer buffer;
        readRows(first, end, [&](std::int64_t index, const Step& row) {
            take(lineOf(buffer, index + 1, row.figures));
            return true;
        });
    }

    void readFigures(std::int64_t first, std::int64_t end, const FigureRows::FigureReader& take) const override {
        readRows(first, end,
                 [&](std::int64_t index, const Step& row) { return take(index, RowNumbers::of(row.figures)); });
    }

    // A worker's scan has kept every block it passed; the blocks a keystroke
    // scanned are stepped again here, once, when a chart first asks.
    const BlockExtremes& drawnExtremes() const override {
        const std::int64_t wanted = this->rowCount() / kEvery;
        if (blocksKept_.load(std::memory_order_acquire) < wanted) keepBlocks(wanted);
        return extremes_;
    }

protected:
    bool scanRows(std::int64_t first, std::int64_t last, std::int64_t& shown, Base::Widest& widest) override {
        // Slices start on a block's first row, so the scan's own blocks go on
        // from those stepped again here.
        const bool keepExtremes = this->keepingDrawnExtremes();
        if (keepExtremes) keepBlocks((first - 1) / kEvery);
        // Local copies the loop keeps to itself, given back once a slice (a
        // fault ends the scan, and nothing reads the state after one).
        State state = next_;
        Base::Widest wide = widest;
        Notes notes{};
        try {
            for (std::int64_t row = first; row <= last; ++row) {
                const auto since = static_cast<std::uint64_t>(row - 1);
                if (since % kEvery == 0) checkpoints_.get()[since / kEvery] = state;
                const auto period = static_cast<std::int32_t>(row);
                const RowFigures figures = stepper_.lineFigures(state, period, notes, &tally_);
                shown = row;
                if (keepExtremes) takeExtremes(row - 1, figures);
                wide.take(figures);
                if (stepper_.afterLine(state, period, figures, notes, &tally_)) {
                    next_ = state;
                    widest = wide;
                    return true;
                }
            }
        } catch (...) {
            widest = wide;  // the rows shown, the faulty one among them when its line came first
            throw;
        }
        next_ = state;
        widest = wide;
        return false;
    }

    std::string formatRow(std::int64_t row) const override {
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        State state = cachedBefore(row);
        Notes notes{};
        LineBuffer buffer;
        return std::string(
            lineOf(buffer, row, stepper_.lineFigures(state, static_cast<std::int32_t>(row), notes, nullptr)));
    }

    std::string formatLine(std::int64_t line) const override {
        const AnnouncedLines::Line at = this->announced().lineAt(line);
        const std::lock_guard<std::mutex> lock(cacheMutex_);
        State state = cachedBefore(at.row);
        Notes notes{};
        const RowFigures figures = stepper_.lineFigures(state, static_cast<std::int32_t>(at.row), notes, nullptr);
        if (at.announcement) return announcement(static_cast<std::size_t>(*at.announcement), notes);
        LineBuffer buffer;
        return std::string(lineOf(buffer, at.row, figures));
    }

    void readScheduleLines(std::int64_t first, std::int64_t end,
                           const std::function<void(std::string_view)>& take) const override {
        const AnnouncedLines& announced = this->announced();
        const std::int64_t startRow = announced.lineAt(first).row;
        std::int64_t next = announced.firstFrom(startRow);
        LineBuffer buffer;
        readRows(startRow - 1, this->rowCount(), [&](std::int64_t index, const Step& row) {
            const std::int64_t period = index + 1;
            // Each line before the row's own is one of its announcements.
            for (const std::int64_t ofRow = announced.firstFrom(period + 1); next < ofRow; ++next) {
                const std::int64_t line = period - 1 + next;
                if (line >= end) return false;
                if (line >= first) take(announcement(static_cast<std::size_t>(next), row.notes));
            }
            const std::int64_t line = period - 1 + next;
            if (line >= end) return false;
            if (line >= first) take(lineOf(buffer, period, row.figures));
            return line + 1 < end;
        });
    }

private:
    static constexpr std::int64_t kEvery = RowScanBase::kCheckpointEvery;

    // A row read again: its figures, and the notes its step left.
    struct Step {
        RowFigures figures;
        const Notes& notes;
    };

    std::string announcement(std::size_t j, const Notes& notes) const {
        if constexpr (requires(const Stepper& s) { s.announcement(j, notes); })
            return stepper_.announcement(j, notes);
        else
            return {};  // a stepper that announces nothing is never asked
    }

    // Steps `state`, the state before row `index` (from 0), on through the
    // rows before `end`; from `first` on each row is handed to
    // take(index, step), which returns whether to go on. With nothing handed
    // over (first == end) `state` is left before row `end`.
    template <class Take>
    void stepRows(State& state, std::int64_t index, std::int64_t first, std::int64_t end, Take&& take) const {
        Notes notes{};
        for (; index < end; ++index) {
            const auto period = static_cast<std::int32_t>(index + 1);
            const RowFigures figures = stepper_.lineFigures(state, period, notes, nullptr);
            if (index >= first && (!take(index, Step{figures, notes}) || index + 1 == end)) return;
            stepper_.afterLine(state, period, figures, notes, nullptr);
        }
    }

    // Rows first .. end - 1 of those scanned, from the checkpoint before `first`.
    template <class Take>
    void readRows(std::int64_t first, std::int64_t end, Take&& take) const {
        end = std::min(end, this->rowCount());
        if (first < 0 || first >= end) return;
        State state = checkpoints_.get()[first / kEvery];
        stepRows(state, first / kEvery * kEvery, first, end, take);
    }

    // The state before row `row`: rows read in order step on from the last
    // one, any other from the checkpoint before it. Under the cache's lock.
    const State& cachedBefore(std::int64_t row) const {
        const std::int64_t index = row - 1;
        if (cachedIndex_ > index || cachedIndex_ < index / kEvery * kEvery) {
            cachedIndex_ = index / kEvery * kEvery;
            cached_ = checkpoints_.get()[index / kEvery];
        }
        stepRows(cached_, cachedIndex_, index, index, [](std::int64_t, const Step&) { return true; });
        cachedIndex_ = index;
        return cached_;
    }

    // The drawn extremes of blocks up to `blocks` (whole blocks of scanned
    // rows), from the first one not kept yet.
    void keepBlocks(std::int64_t blocks) const {
        const std::lock_guard<std::mutex> lock(extremesMutex_);
        const std::int64_t kept = blocksKept_.load(std::memory_order_relaxed);
        if (kept >= blocks) return;
        readRows(kept * kEvery, blocks * kEvery, [&](std::int64_t index, const Step& row) {
            takeExtremes(index, row.figures);
            return true;
        });
    }
    void takeExtremes(std::int64_t index, const RowFigures& figures) const {
        extremes_.take(index, figures);
        if ((index + 1) % kEvery == 0) blocksKept_.store((index + 1) / kEvery, std::memory_order_release);
    }

    // A row line is written into a buffer on the stack; only a separator too
    // long for it (no regional setting has one) takes the allocating way.
    struct LineBuffer {
        char bytes[lines::kMaxRowLength];
        std::string spill;
    };
    std::string_view lineOf(LineBuffer& buffer, std::int64_t row, const RowFigures& f) const {
        const auto period = static_cast<std::int32_t>(row);
        const NumberText& numbers = this->numbers_;
        if (numbers.decimalSeparator().size() <= NumberText::kMaxSeparatorBytes)
            return {buffer.bytes, lines::rowTo(buffer.bytes, numbers, period, f.payment, f.interest,
                                               f.cumulativeInterest, f.remaining, f.fund)};
        buffer.spill = lines::row(numbers, period, f.payment, f.interest, f.cumulativeInterest, f.remaining, f.fund);
        return buffer.spill;
    }

    // Raw storage, written as the scan reaches each checkpoint: a keystroke
    // does not pay for zeroing megabytes it may never use.
    struct FreeStorage {
        void operator()(State* checkpoints) const { ::operator delete(checkpoints); }
    };
    static_assert(std::is_trivially_copyable_v<State> && std::is_trivially_destructible_v<State>);

    const Stepper stepper_;
    const std::unique_ptr<State, FreeStorage> checkpoints_;
    State next_;  // the state before the next slice's first row
    Tally tally_{};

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
