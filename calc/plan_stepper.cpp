/*
 * Prepares the state before month 1, finds which months have events, and words their
 * announcements; begin must run before originalMonth, which reads the terms it sets.
 */
#include "plan_stepper.h"

#include "plan_texts.h"

namespace calc::plan {

Stepper::Stepper(const PlanLoan& loan, std::vector<PlanEvent> events, const NumberText& numbers)
    : numbers_(numbers),
      rules_(loan.method, loan.fundOnce, loan.fundMonthly),
      occurrences_(std::make_shared<const Occurrences>(std::move(events))) {}

void Stepper::begin(const PlanLoan& loan) {
    rules_.start(loan, start.terms, start.running);
    start.nextMonth = occurrences_->nextMonth(1);
}

std::int32_t Stepper::firstEventMonth() const {
    const std::int64_t first = occurrences_->nextMonth(1);
    return first == Occurrences::kNone ? 0 : static_cast<std::int32_t>(first);
}

std::string Stepper::announcement(std::size_t j, const Notes& notes) const {
    // Announcements are numbered across the whole plan: with 5 before this month, j = 6 is entry 1
    // of events and paid, so the notes must be of j's own month.
    const std::size_t at = j - static_cast<std::size_t>(notes.firstEvent);
    return eventLine(numbers_, notes.month, occurrences_->events()[notes.events[at]], notes.paid[at]);
}

void Stepper::originalMonth(Running& running, std::int32_t k) const {
    bool last = false;
    // The rules take the terms as const, so start keeps the loan's own rate and payment and only
    // `running` moves on; `last` is needed for the call and then dropped.
    rules_.month(start.terms, running, k, last);
}

}  // namespace calc::plan
