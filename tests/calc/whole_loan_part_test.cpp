// The provident-fund part's two texts: no part while the amount is blank, the
// first unusable text named with its message, and the loan the part makes.
#include <gtest/gtest.h>

#include "calc/errors.h"
#include "calc/plan_rules.h"
#include "calc/whole_loan_part.h"

namespace {

using calc::SecondPartError;

// Blank covers spaces as well as the empty text. The rates "x" and "-1" would each be an error
// beside a usable amount, so getting the optional alternative here, and empty, shows that a blank
// amount settles the answer before the rate counts.
TEST(WholeLoanPart, ABlankAmountIsNoSecondPartWhateverTheRate) {
    const calc::NumberText numbers;
    for (const char* amount : {"", " ", "    "})
        for (const char* rate : {"", "3.1", "x", "-1"}) {
            const auto read = calc::readSecondPart(amount, rate, numbers);
            // The assertion has to stop the test here, because std::get on the other alternative
            // would throw std::bad_variant_access.
            ASSERT_TRUE(std::holds_alternative<std::optional<calc::SecondPart>>(read)) << amount << "|" << rate;
            EXPECT_FALSE(std::get<std::optional<calc::SecondPart>>(read).has_value()) << amount << "|" << rate;
        }
}

TEST(WholeLoanPart, TheFirstUnusableTextIsNamedWithItsMessage) {
    struct Case {
        const char *amount, *rate, *separator;
        SecondPartError expected;
    };
    // Messages quote the text exactly as typed, spaces and percent sign included. Zero is refused
    // for the amount but not for the rate, where only a negative value is an error.
    const Case cases[] = {
        {"20万", "3.1", ".", {SecondPartError::Amount, "公积金贷款金额“20万”不是有效的数字"}},
        // The amount is checked first, even when the rate is wrong too.
        {"1.5", "x", ",", {SecondPartError::Amount, "公积金贷款金额“1.5”不是有效的数字"}},
        {" 0 ", "x", ".", {SecondPartError::Amount, "公积金贷款金额须大于 0"}},
        {"-200000", "3.1", ".", {SecondPartError::Amount, "公积金贷款金额须大于 0"}},
        {"200000", "", ".", {SecondPartError::AnnualRate, "公积金贷款年利率“”不是有效的数字"}},
        {"200000", " 3,1%", ",", {SecondPartError::AnnualRate, "公积金贷款年利率“ 3,1%”不是有效的数字"}},
        {"200000", "-0.01", ".", {SecondPartError::AnnualRate, "公积金贷款年利率不能为负"}},
    };
    for (const Case& c : cases) {
        // The separator decides what is a number: "1.5" fails here under a comma, while "1,5"
        // under a comma is read as 1.5 in the next test.
        const auto read = calc::readSecondPart(c.amount, c.rate, calc::NumberText(c.separator));
        ASSERT_TRUE(std::holds_alternative<SecondPartError>(read)) << c.amount << "|" << c.rate;
        EXPECT_EQ(std::get<SecondPartError>(read), c.expected) << c.amount << "|" << c.rate;
    }
}

TEST(WholeLoanPart, APartIsTheAmountAndRateAsRead) {
    struct Case {
        const char *amount, *rate, *separator;
        long double amountValue, rateValue;
    };
    // An amountValue of 0 marks a case without literal expectations; it can't clash with a real
    // one, since an amount of 0 is refused.
    const Case cases[] = {
        {"200000", "3.1", ".", 200000.0L, 3.1L},
        {" 60 ", "0", ".", 60.0L, 0.0L},  // interest-free
        {"1,5", "2,75", ",", 1.5L, 2.75L},
        {"1e400", "1e400", ".", 0, 0},  // beyond the double range: read, stored later
    };
    for (const Case& c : cases) {
        const auto read = calc::readSecondPart(c.amount, c.rate, calc::NumberText(c.separator));
        ASSERT_TRUE(std::holds_alternative<std::optional<calc::SecondPart>>(read)) << c.amount;
        const std::optional<calc::SecondPart>& part = std::get<std::optional<calc::SecondPart>>(read);
        ASSERT_TRUE(part.has_value()) << c.amount;
        // Both sides go through the same parser, so this also covers 1e400, which the literal
        // check below skips.
        EXPECT_EQ(part->amount.value(), calc::NumberText(c.separator).toExtended(c.amount).value());
        EXPECT_EQ(part->annualPercent.value(), calc::NumberText(c.separator).toExtended(c.rate).value());
        // The condition looks at the amount alone, so the interest-free case still has its rate
        // compared with 0.
        if (c.amountValue != 0) {
            EXPECT_EQ(part->amount.value(), c.amountValue);
            EXPECT_EQ(part->annualPercent.value(), c.rateValue);
        }
    }
}

TEST(WholeLoanPart, ItsLoanIsThePanelsWithItsOwnAmountAndRate) {
    const calc::NumberText numbers;
    calc::PlanLoan panel;
    panel.method = calc::PlanMethod::EqualPrincipal;
    panel.P = calc::store(calc::Ext(120));
    panel.n = 12;
    panel.r = calc::store(calc::Ext(0.01L));
    panel.fundOnce = calc::Ext(30);
    panel.fundMonthly = calc::Ext(6);

    // The panel's 120 and 0.01 differ from the part's 60 and 0.006, so a value wrongly carried
    // over would show.
    const calc::PlanLoan part = calc::secondPartLoan(panel, {calc::Ext(60), calc::Ext(7.2L)}, numbers);
    EXPECT_EQ(part.method, panel.method);
    EXPECT_EQ(part.n, 12);
    EXPECT_EQ(part.fundOnce.value(), 30.0L);
    EXPECT_EQ(part.fundMonthly.value(), 6.0L);
    EXPECT_EQ(part.P.value(), 60.0);
    // 7.2 % a year is "0.6000" % a month, read back and divided by 100.
    EXPECT_EQ(part.r.value(), static_cast<double>(0.6L / 100));
    // 3.1 % a year: 0.258333… written as "0.2583".
    const calc::PlanLoan other = calc::secondPartLoan(panel, {calc::Ext(1), calc::Ext(3.1L)}, numbers);
    // The expected rate is 0.002583, not 0.031 / 12 = 0.00258333…, so skipping the rounding to
    // four decimals would fail here.
    EXPECT_EQ(other.r.value(), static_cast<double>(numbers.toExtended("0.2583").value() / 100));

    // An amount or a rate beyond the double range is the part's fault, not a text error.
    EXPECT_THROW(calc::secondPartLoan(panel, {calc::Ext(1e400L), calc::Ext(3)}, numbers), calc::EOverflow);
    // The amount is an ordinary 1, so the overflow can come only from the rate.
    EXPECT_THROW(calc::secondPartLoan(panel, {calc::Ext(1), calc::Ext(1e400L)}, numbers), calc::EOverflow);
}

}  // namespace
