#pragma once
// The row-by-row part of a run. The fields and header lines are written as the
// run starts; the rows are then scanned with the same checked arithmetic as a
// run that appends them, to find the first early-payoff row and any fault a
// row meets. The scan keeps the run's constants and a checkpoint of its state
// every kCheckpointEvery rows, so any row's line can be formatted again on its
// own, and it can be continued in slices, from another thread if it is long.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "fields.h"
#include "figure_rows.h"
#include "number_text.h"
#include "reminder.h"
#include "scan_job.h"

namespace calc {

class ScheduleScan : public FigureRows, public ScanJob {
public:
    // Early payoff: the first passing row and the accumulated interest there.
    struct Payoff {
        std::int32_t period = 0;  // 0: no row has passed
        Dbl interest;
    };
    // The figures of a row line, in its order.
    enum class FigureColumn { Payment, Interest, CumulativeInterest, Remaining, Fund };
    static constexpr int kFigureColumns = 5;
    // The largest magnitude of each figure of the rows so far, and which
    // figures were negative: enough to bound the length of every row line.
    struct Widest {
        long double magnitude[kFigureColumns] = {};
        bool negative[kFigureColumns] = {};
        void take(FigureColumn column, Ext value) {
            const auto c = static_cast<int>(column);
            const long double v = value.value();
            const long double m = v < 0 ? -v : v;
            if (m > magnitude[c]) magnitude[c] = m;
            negative[c] = negative[c] || v < 0;
        }
        void take(const RowFigures& row) {
            take(FigureColumn::Payment, row.payment);
            take(FigureColumn::Interest, row.interest);
            take(FigureColumn::CumulativeInterest, row.cumulativeInterest);
            take(FigureColumn::Remaining, row.remaining);
            take(FigureColumn::Fund, row.fund);
        }
    };

    static constexpr std::int64_t kCheckpointEvery = 2048;
    // Rows between two publications, and between two asks whether to go on:
    // small enough that a keystroke's share of the scan (8 ms) ends within a
    // few milliseconds of its time and a cancelled scan stops as soon, large
    // enough that publishing costs nothing.
    static constexpr std::int64_t kSliceRows = 1 << 14;
    static_assert(BlockExtremes::kBlockRows == kCheckpointEvery, "a block of drawn extremes is a checkpoint's rows");

    // Rows the scan has to decide: the month count, or 0 when it is not positive.
    std::int64_t monthCount() const final { return months_; }
    // Rows decided so far, the faulty row excluded; rowCount() lags behind it
    // by at most one slice.
    std::int64_t rowsScanned() const override { return scanned_.load(std::memory_order_acquire); }
    // Every row is decided, or a row met a fault.
    bool finished() const final { return finished_.load(std::memory_order_acquire); }

    // Scans on. After every slice of rows it publishes them and asks
    // `keepGoing` whether to go on. Returns finished().
    bool scan(const std::function<bool()>& keepGoing = {}) override;

    // A row has passed the early-payoff test; published with the slice that
    // holds it, so the payoff is known long before a long scan finishes.
    bool payoffFound() const { return payoffFound_.load(std::memory_order_acquire); }
    // On the window's side: writes the early-payoff fields once a row has
    // passed; nothing before. A later row that fails keeps them.
    void writePayoff(FieldAccess& fields) const;

    // Once finished, on the window's side: writes the early-payoff fields when
    // a row passed, then raises the fault a row met, or else ticks the reminder.
    void finish(FieldAccess& fields, SupportReminder& reminder) const;

    Pane pane() const { return pane_; }

    // From the next slice on, the scan keeps the drawn extremes of its blocks
    // as it goes; called by the thread that scans, before scan(). A long
    // scan's worker asks for it, so that a chart of two billion rows finds
    // them kept; a keystroke's scan leaves them to be stepped from its rows
    // when a chart first asks for them.
    void keepDrawnExtremes() override { keepDrawnExtremes_ = true; }

    // ScheduleRows.
    std::int64_t rowCount() const final { return published_.load(std::memory_order_acquire); }
    std::string rowLine(std::int64_t index) const final;
    std::int64_t maxRowLength() const final { return maxRowLength_.load(std::memory_order_acquire); }
    std::string rowCharacters() const final;
    // Knows each column's layout: blanks stay blanks and the separator keeps
    // its place, so only the digits and signs are taken at their widest.
    double maxRowWidth(const Advance& advance) const final;

protected:
    ScheduleScan(Pane pane, const NumberText& numbers, std::int32_t months, Dbl loan, Field payoffPeriod,
                 Field payoffInterest, Field payoffPercent);

    // Scans rows first .. last (from 1), storing checkpoints and the payoff as
    // it goes; `shown` follows each row as its line would have been appended.
    // A fault propagates.
    virtual void scanSlice(std::int64_t first, std::int64_t last, std::int64_t& shown, Payoff& payoff,
                           Widest& widest) = 0;
    // The line of row `period` (from 1), which has been scanned.
    virtual std::string formatRow(std::int64_t period) const = 0;

    bool keepingDrawnExtremes() const { return keepDrawnExtremes_; }

    const NumberText numbers_;  // a copy: a later change of separator does not reach this run's rows

private:
    void publish(std::int64_t rows);

    const Pane pane_;
    const std::int64_t months_;
    const Dbl loan_;
    const Field payoffFields_[3];

    std::atomic<std::int64_t> scanned_{0};
    std::atomic<std::int64_t> published_{0};
    std::atomic<std::int64_t> maxRowLength_{0};
    std::atomic<std::int64_t> figureLengths_[kFigureColumns] = {};  // the longest text of each figure so far
    std::atomic<bool> figureNegative_[kFigureColumns] = {};
    std::atomic<bool> finished_{false};
    std::atomic<bool> payoffFound_{false};  // payoff_ no longer changes
    Payoff payoff_;
    std::exception_ptr fault_;
    Widest widest_;
    bool keepDrawnExtremes_ = false;  // the scanning thread's own
};

}  // namespace calc
