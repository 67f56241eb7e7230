#pragma once
// The plan as a stepper of the row engine (calc/row_scan.h): a row is a
// month, its state the plan's terms and running figures (so a month's terms
// come from the checkpoint before it, and a month with events is stepped
// again by the same rules), the events of a month are announced just before
// its row, and the scan keeps the plan's totals.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "plan.h"
#include "plan_rules.h"

namespace calc::plan {

// The table index of each event that can apply (1 <= month <= months), in
// the order they do: by month, a month's rate changes before its
// prepayments, each group in table order.
std::vector<std::size_t> eventApplyOrder(const std::vector<PlanEvent>& events, std::int32_t months);

class Stepper {
public:
    struct State {
        Terms terms;
        Running running;
        std::uint32_t nextMonth = 0;  // the next of the months with events
    };
    struct Notes {
        std::vector<Payout> paid;    // what the month's events paid, in the order they apply
        std::size_t firstEvent = 0;  // the order position of the month's first event
        bool last = false;           // the loan ends with the month
    };
    struct Tally {
        Dbl totalPaid, totalPrepaid;  // stored after each addition
        Ext paymentAfterEvent;        // the payment of the first month after the last month with events
        bool takePayment = true;      // the next month without events gives it
    };

    // `ordered`: the events that apply, in the order they do (by month, a
    // month's rate changes before its prepayments).
    Stepper(const PlanLoan& loan, std::vector<PlanEvent> ordered, const NumberText& numbers);
    Stepper(Stepper&&) = default;
    Stepper(const Stepper&) = delete;  // its events are pointed at
    Stepper& operator=(const Stepper&) = delete;

    // The state before month 1, once begin() has set it: the loan's own
    // terms. begin() throws the panels' faults.
    State start;
    void begin(const PlanLoan& loan);

    // In the header: the engine's loop steps every month through it.
    RowFigures lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const;
    bool afterLine(State&, std::int32_t, const RowFigures&, const Notes& notes, Tally*) const { return notes.last; }
    // The line announcing event j (its order position) before its month's row.
    std::string announcement(std::size_t j, const Notes& notes) const;

    // The month of each event, in the order they apply.
    std::vector<std::int32_t> eventMonths() const;
    // Whether month k, the next month from `s`, has events of this plan.
    bool hasEventsIn(const State& s, std::int32_t k) const {
        return s.nextMonth < months_.size() && months_[s.nextMonth] == k;
    }
    // The first month with events; 0 without events.
    std::int32_t firstEventMonth() const { return months_.empty() ? 0 : months_.front(); }
    // Month k of the loan's own schedule, without events, from `running`.
    void originalMonth(Running& running, std::int32_t k) const;

private:
    NumberText numbers_;
    Rules rules_;
    std::vector<PlanEvent> ordered_;
    std::vector<const PlanEvent*> pointers_;  // into ordered_, as the rules take them
    std::vector<std::int32_t> months_;        // the months with events, ascending
    std::vector<std::size_t> monthStart_;     // order position of each such month's first event, and the end
};

inline RowFigures Stepper::lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const {
    notes.last = false;
    if (s.nextMonth < months_.size() && months_[s.nextMonth] == k) {
        const std::size_t first = monthStart_[s.nextMonth], end = monthStart_[s.nextMonth + 1];
        ++s.nextMonth;
        notes.firstEvent = first;
        notes.paid.assign(end - first, Payout{});
        const RowFigures row = rules_.eventMonth(
            numbers_, s.terms, s.running, k, std::span<const PlanEvent* const>(pointers_.data() + first, end - first),
            notes.paid.data(), notes.last);
        if (tally) {
            tally->totalPaid = store(tally->totalPaid + row.payment);
            for (const Payout& paid : notes.paid) {
                tally->totalPaid = store(tally->totalPaid + paid.amount);
                tally->totalPrepaid = store(tally->totalPrepaid + paid.amount);
            }
            tally->paymentAfterEvent = Ext(0);
            tally->takePayment = true;
        }
        return row;
    }
    const RowFigures row = rules_.month(s.terms, s.running, k, notes.last);
    if (tally) {
        tally->totalPaid = store(tally->totalPaid + row.payment);
        if (tally->takePayment) {
            tally->paymentAfterEvent = row.payment;
            tally->takePayment = false;
        }
    }
    return row;
}

}  // namespace calc::plan
