// Each method's head lines, made in one place for the panels and the plan:
// the plan's pane starts with the panel's seven lines at any term, the
// longest included, where n + 1 must not wrap.
#include <gtest/gtest.h>

#include "calc/panels.h"
#include "calc/plan.h"
#include "recording_fields.h"

namespace {

using calc::Pane;
using calc::PlanMethod;
using testing_support::RecordingFields;
using testing_support::withInputs;

TEST(ScheduleHead, ThePlansHeadLinesAreThePanelsAtAnyTerm) {
    struct Case {
        const char* years;  // the term field's text
        std::int32_t months;
        const char* rate;
        const char* principalInterest;  // the right panel's interest line, where it is checked
    };
    // At the longest term a monthly rate of 0.0001 % keeps the growth factor
    // in range; the right panel's total interest is then P × r × 2^31 ÷ 2.
    const Case cases[] = {
        {"0.0833333", 1, "4.9", nullptr},
        {"1", 12, "4.9", nullptr},
        {"178956970.5833333", 2147483647, "0.0012", "利息总额：1073741824.00元   总利率：107374.18 %"},
    };
    const calc::NumberText numbers;
    for (const Case& c : cases) {
        for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
            const bool left = method == PlanMethod::EqualInstallment;
            SCOPED_TRACE(std::to_string(c.months) + (left ? " left" : " right"));
            RecordingFields fields = withInputs("1000000", c.years, c.rate, "0", "1");
            // The run's head only: its rows are never scanned.
            const auto run =
                left ? calc::beginEqualInstallment(fields, numbers) : calc::beginEqualPrincipal(fields, numbers);
            ASSERT_NE(run, nullptr);
            ASSERT_EQ(run->monthCount(), c.months);
            const std::vector<std::string>& pane = fields.pane(left ? Pane::Memo1 : Pane::Memo2);
            ASSERT_EQ(pane.size(), 7u);

            const auto plan = calc::beginPlan(calc::readPlanLoan(method, fields, numbers), {}, numbers);
            EXPECT_EQ(plan->headLines(), pane);
            if (!left && c.principalInterest) {
                EXPECT_EQ(pane[4], c.principalInterest);
            }
        }
    }
}

}  // namespace
