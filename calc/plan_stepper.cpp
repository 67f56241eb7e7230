#include "plan_stepper.h"

#include <span>

#include "plan_texts.h"

namespace calc::plan {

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
