#pragma once
// The plan as a stepper of the row engine (calc/row_scan.h): a row is a
// month, its state the plan's terms and running figures (so a month's terms
// come from the checkpoint before it, and a month with events is stepped
// again by the same rules), the events of a month (a repeat's occurrences
// among them, found from its row) are announced just before its row, and the
// scan keeps the plan's totals.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "plan.h"
#include "plan_repeats.h"
#include "plan_rules.h"

namespace calc::plan {

class Stepper {
public:
    struct State {
        Terms terms;
        Running running;
        std::int64_t nextMonth = Occurrences::kNone;  // the next month with events
    };
    struct Notes {
        std::int32_t month = 0;                 // the month the notes are of
        std::vector<std::size_t> events;        // its events (Occurrences::events()), in the order they apply
        std::vector<const PlanEvent*> applied;  // the same, as the rules take them
        std::vector<Payout> paid;               // what they paid
        std::int64_t firstEvent = 0;            // the announcement of the month's first event
        bool last = false;                      // the loan ends with the month
    };
    struct Tally {
        Dbl totalPaid, totalPrepaid;  // stored after each addition
        Ext paymentAfterEvent;        // the payment of the first month after the last month with events
        bool takePayment = true;      // the next month without events gives it
    };

    // `events`: the events that apply (each within the loan's months), in table order.
    Stepper(const PlanLoan& loan, std::vector<PlanEvent> events, const NumberText& numbers);

    // The state before month 1, once begin() has set it: the loan's own
    // terms. begin() throws the panels' faults.
    State start;
    void begin(const PlanLoan& loan);

    // In the header: the engine's loop steps every month through it.
    RowFigures lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const;
    bool afterLine(State&, std::int32_t, const RowFigures&, const Notes& notes, Tally*) const { return notes.last; }
    // The line announcing the plan's announcement j before its month's row.
    std::string announcement(std::size_t j, const Notes& notes) const;

    // Where the events fall: how many are announced before each month.
    const std::shared_ptr<const Occurrences>& occurrences() const { return occurrences_; }
    // Whether month k, the next month stepped from `s`, has events of this plan.
    bool hasEventsIn(const State& s, std::int32_t k) const { return s.nextMonth == k; }
    // The first month with events; 0 without events.
    std::int32_t firstEventMonth() const;
    // Month k of the loan's own schedule, without events, from `running`.
    void originalMonth(Running& running, std::int32_t k) const;

private:
    NumberText numbers_;
    Rules rules_;
    std::shared_ptr<const Occurrences> occurrences_;  // shared with the lines' count, never copied
};

inline RowFigures Stepper::lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const {
    notes.last = false;
    if (s.nextMonth == k) {
        const Occurrences& occurrences = *occurrences_;
        const Occurrences::Around around = occurrences.visit(k, notes.events);
        notes.month = k;
        notes.firstEvent = around.before;
        notes.applied.clear();
        for (std::size_t i : notes.events) notes.applied.push_back(&occurrences.events()[i]);
        notes.paid.assign(notes.events.size(), Payout{});
        s.nextMonth = around.next;
        const RowFigures row =
            rules_.eventMonth(numbers_, s.terms, s.running, k, notes.applied, notes.paid.data(), notes.last);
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
