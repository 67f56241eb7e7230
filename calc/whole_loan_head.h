#pragma once
// The head of a combined loan's month-by-month pane (合计): eight lines,
// the whole loan's amount and term, each part's amount and rate, the sum of
// the parts' first payments and of their total interest, then the section
// and column lines (README, "The whole loan month by month").
#include <string>
#include <vector>

#include "number_text.h"
#include "plan.h"

namespace calc::whole {

// `commercial` and `fund` share the method and the months. Throws the
// panels' arithmetic faults.
std::vector<std::string> headLines(const PlanLoan& commercial, const PlanLoan& fund, const NumberText& numbers);

}  // namespace calc::whole
