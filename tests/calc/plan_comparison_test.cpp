// The comparison as the window reads it while it is computed: a column not
// yet done reads "…" and nothing is marked before every column is in; a
// column that is the plan as entered is not computed again. (Its figures are
// held to the model in tests/model/comparison_differential_test.cpp.)
#include <gtest/gtest.h>

#include "calc/plan_comparison.h"

namespace {

using calc::ComparedPlan;
using calc::PlanEvent;
using calc::PlanEventKind;
using calc::PrepaymentOption;

// 2,000 years: more months than one slice of a plan's scan.
calc::PlanLoan longLoan() {
    calc::PlanLoan loan;
    loan.P = calc::store(calc::Ext(1000000.0L));
    loan.n = 24000;
    loan.r = calc::store(calc::Ext(0.0035L));
    return loan;
}

PlanEvent prepayment(std::int32_t month, long double amount, PrepaymentOption option) {
    return PlanEvent{month, PlanEventKind::Prepayment, calc::Ext(amount), option};
}

std::size_t column(ComparedPlan plan) { return static_cast<std::size_t>(plan); }

std::shared_ptr<calc::PlanScan> finishedPlan(const calc::PlanLoan& loan, const std::vector<PlanEvent>& events) {
    auto plan = calc::beginPlan(loan, events, calc::NumberText());
    EXPECT_TRUE(plan->scan());
    return plan;
}

TEST(PlanComparison, AColumnReadsPendingUntilDoneAndNothingIsMarkedBeforeAll) {
    const calc::PlanLoan loan = longLoan();
    const std::vector<PlanEvent> events = {prepayment(12, 100000, PrepaymentOption::ShortenTerm),
                                           prepayment(24, 50000, PrepaymentOption::LowerPayment)};
    const auto plan = finishedPlan(loan, events);
    calc::PlanComparison comparison(plan, loan, events, calc::NumberText());
    EXPECT_EQ(comparison.monthCount(), 3 * loan.n);

    // One slice, and the window reads what there is.
    EXPECT_FALSE(comparison.scan([] { return false; }));
    EXPECT_FALSE(comparison.finished());
    EXPECT_GT(comparison.rowsScanned(), 0);
    EXPECT_LT(comparison.rowsScanned(), comparison.monthCount());
    auto texts = comparison.texts();
    for (std::size_t row = 0; row < calc::kComparisonRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(texts[row][column(ComparedPlan::Original)], "…");
        EXPECT_EQ(texts[row][column(ComparedPlan::AllShortenTerm)], "…");
        EXPECT_EQ(texts[row][column(ComparedPlan::AllLowerPayment)], "…");
    }
    const auto entered = calc::comparedFigures(*plan);
    for (std::size_t row = 0; row < calc::kComparisonRows; ++row)
        EXPECT_EQ(texts[row][column(ComparedPlan::AsEntered)], entered[row]) << row;
    EXPECT_EQ(comparison.entries()[1], (std::pair<std::string, std::string>{"利息总额（按输入）", entered[0]}));

    // To the end: every column in, and the best interest saved marked.
    EXPECT_TRUE(comparison.scan());
    EXPECT_EQ(comparison.rowsScanned(), comparison.monthCount());
    texts = comparison.texts();
    int marked = 0;
    for (std::size_t c = 0; c < calc::kComparedPlans; ++c) {
        EXPECT_TRUE(comparison.done(static_cast<ComparedPlan>(c)));
        for (std::size_t row = 0; row < calc::kComparisonRows; ++row) EXPECT_NE(texts[row][c], "…");
        marked += texts[1][c].ends_with("（最省）");
    }
    EXPECT_GE(marked, 1);
    EXPECT_EQ(texts[1][column(ComparedPlan::Original)], "0.00 元");
    // Shortening every time saves the most here, and the table as entered does not.
    EXPECT_TRUE(texts[1][column(ComparedPlan::AllShortenTerm)].ends_with("（最省）"));
    EXPECT_FALSE(texts[1][column(ComparedPlan::AsEntered)].ends_with("（最省）"));
}

TEST(PlanComparison, AColumnThatIsThePlanAsEnteredIsNotComputedAgain) {
    const calc::PlanLoan loan = longLoan();
    for (const PrepaymentOption option : {PrepaymentOption::ShortenTerm, PrepaymentOption::LowerPayment}) {
        SCOPED_TRACE(static_cast<int>(option));
        const std::vector<PlanEvent> events = {
            prepayment(12, 100000, option),
            PlanEvent{30, PlanEventKind::RateChange, calc::Ext(3.1L), PrepaymentOption::ShortenTerm},
            prepayment(60, 2000, option)};
        const auto plan = finishedPlan(loan, events);
        calc::PlanComparison comparison(plan, loan, events, calc::NumberText());
        const ComparedPlan same =
            option == PrepaymentOption::ShortenTerm ? ComparedPlan::AllShortenTerm : ComparedPlan::AllLowerPayment;
        EXPECT_TRUE(comparison.done(same));
        EXPECT_EQ(comparison.monthCount(), 2 * loan.n);
        ASSERT_TRUE(comparison.scan());
        const auto texts = comparison.texts();
        for (std::size_t row = 0; row < calc::kComparisonRows; ++row)
            EXPECT_EQ(texts[row][column(same)], texts[row][column(ComparedPlan::AsEntered)]) << row;
        // Both are one plan: the mark, wherever it is, is on both or neither.
        EXPECT_EQ(texts[1][column(same)].ends_with("（最省）"),
                  texts[1][column(ComparedPlan::AsEntered)].ends_with("（最省）"));
    }
}

}  // namespace
