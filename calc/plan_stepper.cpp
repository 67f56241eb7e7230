#include "plan_stepper.h"

#include <algorithm>
#include <span>

#include "plan_texts.h"

namespace calc::plan {

std::vector<std::size_t> eventApplyOrder(const std::vector<PlanEvent>& events, std::int32_t months) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].month >= 1 && events[i].month <= months) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const PlanEvent &x = events[a], &y = events[b];
        if (x.month != y.month) return x.month < y.month;
        return x.kind == PlanEventKind::RateChange && y.kind == PlanEventKind::Prepayment;
    });
    return order;
}

Stepper::Stepper(const PlanLoan& loan, std::vector<PlanEvent> ordered, const NumberText& numbers)
    : numbers_(numbers), rules_(loan.method, loan.fundOnce, loan.fundMonthly), ordered_(std::move(ordered)) {
    for (std::size_t j = 0; j < ordered_.size(); ++j) {
        pointers_.push_back(&ordered_[j]);
        if (months_.empty() || months_.back() != ordered_[j].month) {
            months_.push_back(ordered_[j].month);
            monthStart_.push_back(j);
        }
    }
    monthStart_.push_back(ordered_.size());
}

void Stepper::begin(const PlanLoan& loan) { rules_.start(loan, start.terms, start.running); }

std::string Stepper::announcement(std::size_t j, const Notes& notes) const {
    return eventLine(numbers_, ordered_[j], notes.paid[j - notes.firstEvent]);
}

std::vector<std::int32_t> Stepper::eventMonths() const {
    std::vector<std::int32_t> months;
    months.reserve(ordered_.size());
    for (const PlanEvent& event : ordered_) months.push_back(event.month);
    return months;
}

void Stepper::originalMonth(Running& running, std::int32_t k) const {
    bool last = false;
    rules_.month(start.terms, running, k, last);
}

}  // namespace calc::plan
