#pragma once
// What the plan's differential tests start from: the field texts of a panel's
// completed run, read back as the plan window reads them.
#include <map>
#include <string>
#include <vector>

#include "calc/fields.h"
#include "calc/number_text.h"
#include "calc/plan.h"
#include "model_plan.h"

namespace plan_loans {

// The texts of a completed run of one panel (the left when `left`).
std::map<int, std::string> completedRun(bool left, const std::string& loan, const std::string& years,
                                        const std::string& rate, const std::string& oneOff, const std::string& monthly,
                                        const calc::NumberText& numbers);

// Both panels' texts at the largest term, 2147483647 months, each of 1000000
// (the left at 0.0001, the right at 0.3225): where the longest plans start.
std::map<int, std::string> largestTermRun();

// A run's texts as the fields the plan reads its loan from.
class MapFields : public calc::FieldAccess {
public:
    explicit MapFields(const std::map<int, std::string>& texts) : texts_(texts) {}
    std::string text(calc::Field field) const override;
    void setText(calc::Field, std::string_view) override {}
    void clearPane(calc::Pane) override {}
    void appendLine(calc::Pane, std::string_view) override {}
    void setBanner(std::string_view) override {}

private:
    const std::map<int, std::string>& texts_;
};

// calc's loan of a run's texts.
calc::PlanLoan planLoan(bool left, const std::map<int, std::string>& fields, const calc::NumberText& numbers);

// Rows that read, as calc reads them; a row that does not is a test's fault.
std::vector<calc::PlanEvent> plannedEvents(const std::vector<refmodel::PlanEventCells>& cells,
                                           const calc::NumberText& numbers, std::int32_t months);

}  // namespace plan_loans
