// calc against the independent model: every answer must be the same text,
// the same value to the last bit, the same error and message, and every run
// must leave the same fields, pane lines, banner and reminder count.
#include <gtest/gtest.h>

#include "corpora.h"
#include "differential.h"
#include "subjects.h"

namespace refmodel {
namespace {

const char* const kSeparators[] = {".", ","};

class CalcAgainstModel : public ::testing::Test {
protected:
    std::unique_ptr<Subject> calc = makeCalcSubject();
    std::unique_ptr<Subject> model = makeModelSubject();
};

TEST_F(CalcAgainstModel, DecimalTextConversion) {
    for (const std::string sep : kSeparators) {
        const Differences d = diffDecimalTexts(*calc, *model, corpus::decimalTexts(sep, 20000, 11), sep);
        EXPECT_EQ(d.count, 0u) << d.report();
    }
}

TEST_F(CalcAgainstModel, IntegerTextConversion) {
    const Differences d = diffIntegerTexts(*calc, *model, corpus::integerTexts(20000, 12));
    EXPECT_EQ(d.count, 0u) << d.report();
}

TEST_F(CalcAgainstModel, FixedPointFormatting) {
    const std::vector<XReal> values = corpus::formatValues(6000, 13);
    for (const std::string sep : kSeparators) {
        const Differences d = diffFixed(*calc, *model, values, sep);
        EXPECT_EQ(d.count, 0u) << d.report();
    }
}

TEST_F(CalcAgainstModel, IntegerFormatting) {
    const Differences d = diffIntegerFormat(*calc, *model, 14, 2000);
    EXPECT_EQ(d.count, 0u) << d.report();
}

TEST_F(CalcAgainstModel, PowerOfTenScaling) {
    const Differences d = diffScaling(*calc, *model, corpus::scalings(20000, 15));
    EXPECT_EQ(d.count, 0u) << d.report();
}

TEST_F(CalcAgainstModel, CheckedArithmeticAndStoringAsDouble) {
    const std::vector<XReal> values = corpus::operands(3000, 16);
    Differences d = diffArithmetic(*calc, *model, values, 17, 20000);
    EXPECT_EQ(d.count, 0u) << d.report();
    d = diffStore(*calc, *model, values);
    EXPECT_EQ(d.count, 0u) << d.report();
}

TEST_F(CalcAgainstModel, IntegerPower) {
    const Differences d = diffPowers(*calc, *model, corpus::powers(3000, 18));
    EXPECT_EQ(d.count, 0u) << d.report();
}

// Runs chosen so that a regrouped expression changes a printed figure.
TEST(GroupingSensitiveRuns, LeaveTheSameTexts) {
    for (const std::string sep : kSeparators) {
        const Differences d = diffRunList(
            makeCalcSubject, [] { return makeModelSubject(); }, corpus::groupingSensitive(sep), sep);
        EXPECT_EQ(d.count, 0u) << d.report();
        EXPECT_EQ(d.outcomes.at("completed"), static_cast<int>(d.checked));
    }
}

// The longest terms and the first beyond them: n, n + 1 and n x M near the
// 32-bit edge, every summary figure and header line as the model writes it.
TEST(TermsAtThe32BitEdge, WriteTheSummaryTheModelWrites) {
    struct Term {
        const char* whole;
        const char* fraction;
        std::int64_t months;
    };
    const Term terms[] = {{"178956970", "5", 2147483646},
                          {"178956970", "5833333", 2147483647},
                          {"178956970", "6", 2147483647},
                          {"178956970", "6667", 2147483648}};
    for (const std::string sep : kSeparators) {
        for (const Term& term : terms) {
            for (const Panel panel : {Panel::EqualInstallment, Panel::EqualPrincipal}) {
                const bool left = panel == Panel::EqualInstallment;
                const std::string years = term.whole + sep + term.fraction;
                const corpus::RunInput in{panel, "270000", years, "0" + sep + "0012", "30000", "600", "0", "0"};
                PanelTexts ours = corpus::startTexts(sep);
                corpus::apply(in, ours);
                PanelTexts theirs = ours;
                const std::string error = makeCalcSubject()->summary(panel, ours, sep);
                EXPECT_EQ(error, makeModelSubject()->summary(panel, theirs, sep)) << corpus::describe(in);
                EXPECT_EQ(ours.fields, theirs.fields) << corpus::describe(in);
                EXPECT_EQ(ours.memo1, theirs.memo1) << corpus::describe(in);
                EXPECT_EQ(ours.memo2, theirs.memo2) << corpus::describe(in);
                EXPECT_EQ(ours.banner, theirs.banner) << corpus::describe(in);
                if (term.months > 2147483647) {
                    EXPECT_NE(error.find("EConvertError"), std::string::npos) << error;
                    continue;
                }
                ASSERT_EQ(error, "") << corpus::describe(in);
                EXPECT_EQ(ours.fields[left ? 12 : 19], std::to_string(term.months));
                // A loan at a positive rate has a positive total interest and total rate.
                const int totals[2][2] = {{23, 29}, {5, 14}};
                for (const int total : totals[left])
                    EXPECT_EQ(ours.fields[total].find('-'), std::string::npos)
                        << "Edit" << total << ": " << ours.fields[total] << ", " << corpus::describe(in);
            }
        }
    }
}

class RunsAgainstModel : public ::testing::TestWithParam<RunPlan> {};

TEST_P(RunsAgainstModel, LeaveTheSameTexts) {
    const Differences d = diffRuns(
        makeCalcSubject, [] { return makeModelSubject(); }, GetParam());
    EXPECT_EQ(d.count, 0u) << d.report();
    EXPECT_GT(d.outcomes.count("completed"), 0u);
    if (GetParam().hostileShare > 0) {
        // Hostile texts reach every way a run can end.
        for (const char* way : {"stopped at the guard", "EConvertError", "EZeroDivide", "EInvalidOp", "EOverflow"}) {
            EXPECT_GT(d.outcomes.count(way), 0u) << way;
        }
    }
}

std::string planName(const ::testing::TestParamInfo<RunPlan>& info) {
    return std::string(info.param.separator == "." ? "Point" : "Comma") + "Seed" + std::to_string(info.param.seed);
}

RunPlan plan(const char* sep, std::uint64_t seed, int sequences, double hostile, double large, bool typing) {
    RunPlan p;
    p.separator = sep;
    p.seed = seed;
    p.sequences = sequences;
    p.runsPerSequence = 12;
    p.hostileShare = hostile;
    p.largeShare = large;
    p.typing = typing;
    return p;
}

INSTANTIATE_TEST_SUITE_P(Everyday, RunsAgainstModel,
                         ::testing::Values(plan(".", 21, 12, 0.0, 0.0, false), plan(",", 22, 12, 0.0, 0.0, false),
                                           plan(".", 23, 6, 0.0, 0.0, true)),
                         planName);

// Loans of 16 to 19 digits over a few months: every stored double shows in
// full and the extended figures to their 18th digit.
INSTANTIATE_TEST_SUITE_P(LargeFigures, RunsAgainstModel,
                         ::testing::Values(plan(".", 24, 700, 0.0, 1.0, false), plan(",", 25, 300, 0.0, 1.0, false)),
                         planName);

INSTANTIATE_TEST_SUITE_P(Hostile, RunsAgainstModel,
                         ::testing::Values(plan(".", 31, 50, 0.6, 0.1, false), plan(",", 32, 50, 0.6, 0.1, false)),
                         planName);

}  // namespace
}  // namespace refmodel
