#pragma once
// The row-by-row part of a panel's run. The fields and header lines are
// written as the run starts; the rows are then scanned (calc/row_scan.h) with
// the same checked arithmetic as a run that appends them, to find the first
// early-payoff row and any fault a row meets. What only a panel's run has is
// here: its pane, its early-payoff fields and their test's result, and the
// run's end (the fields, the error box's fault or the reminder's tick).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "fields.h"
#include "number_text.h"
#include "reminder.h"
#include "row_scan.h"

namespace calc {

// A panel's provident fund, as its rows accumulate it. The fund texts cannot
// change within a run, so they are read once, as the first row reads them (a
// run without rows reads none); a text that is not a number fails the first
// row, where a row-by-row reading would have failed.
struct PanelFund {
    Ext once, monthly;
    std::exception_ptr error;

    static PanelFund read(const FieldAccess& fields, const NumberText& numbers, std::int32_t months, Field once,
                          Field monthly);
    // Row k's fund: (monthly × k) + once, stored.
    Dbl at(std::int32_t k) const {
        if (k == 1 && error) std::rethrow_exception(error);
        return store(monthly * k + once);
    }
};

class ScheduleScan : public RowScanBase {
public:
    // Early payoff: the first passing row and the accumulated interest there.
    struct Payoff {
        std::int32_t period = 0;  // 0: no row has passed
        Dbl interest;
    };

    // A row has passed the early-payoff test; published with the slice that
    // holds it, so the payoff is known long before a long scan finishes.
    bool payoffFound() const { return payoffFound_.load(std::memory_order_acquire); }
    // On the window's side: writes the early-payoff fields once a row has
    // passed; nothing before. A later row that fails keeps them.
    void writePayoff(FieldAccess& fields) const;

    // Once finished, on the window's side: writes the early-payoff fields when
    // a row passed, then raises the fault a row met, or else ticks the reminder.
    void finish(FieldAccess& fields, SupportReminder& reminder) const;
    // Once finished: a row met a fault, so finish() ends the run in its error
    // box and the run is not a completed one.
    bool faulted() const { return static_cast<bool>(fault()); }

    Pane pane() const { return pane_; }

protected:
    ScheduleScan(Pane pane, const NumberText& numbers, std::int32_t months, Dbl loan, const Field (&payoffFields)[3]);

    // The payoff the scan has found so far (the stepper's tally).
    virtual const Payoff& payoff() const = 0;

private:
    void sliceScanned() override;

    const Pane pane_;
    const Dbl loan_;
    const Field payoffFields_[3];
    std::atomic<bool> payoffFound_{false};  // payoff() no longer changes
};

// A panel's scan over its method's rows: `Method` is the stepper, its Tally
// the payoff.
template <class Method>
class MethodScan final : public RowScan<Method, ScheduleScan> {
public:
    MethodScan(Pane pane, const NumberText& numbers, std::int32_t months, Dbl loan, const Field (&payoffFields)[3],
               Method method)
        : RowScan<Method, ScheduleScan>(std::move(method), pane, numbers, months, loan, payoffFields) {}

private:
    const ScheduleScan::Payoff& payoff() const override { return this->tally(); }
};

}  // namespace calc
