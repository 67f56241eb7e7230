// The left panel's whole run, from field texts to field texts.
#include <gtest/gtest.h>

#include <optional>

#include "calc/panels.h"
#include "panel_run.h"
#include "recording_fields.h"
#include "worked_examples.h"

namespace {

using calc::Field;
using calc::Pane;
using testing_support::RecordingFields;

// Ties the shared run helper to the left panel's handler, its pane and its table of expected
// texts. GoogleTest builds a new fixture for each test, so a test that does not call
// setWorkedExample works on the start-up texts.
struct LeftPanel : panel_testing::PanelRun {
    LeftPanel() : PanelRun(calc::Edit1Change, Pane::Memo1, worked_examples::kEqualInstallment) {}
};

TEST_F(LeftPanel, WorkedExampleWritesEveryFieldAndLineByteForByte) {
    setWorkedExample();
    const panel_testing::Outcome out = run();
    // The error is dereferenced only when the assertion fails, which is just when the optional
    // holds a value.
    ASSERT_FALSE(out.error) << *out.error;
    EXPECT_EQ(out.ticks, 1);

    for (const auto& [field, text] : worked_examples::kEqualInstallment.written)
        EXPECT_EQ(fields.text(Field(field)), text) << "Edit" << field;
    EXPECT_EQ(fields.pane(Pane::Memo1), worked_examples::kEqualInstallment.lines);
    EXPECT_EQ(fields.pane(Pane::Memo1).back().size(), 54u);
    // The right pane and the banner belong to the other panel.
    EXPECT_EQ(fields.pane(Pane::Memo2).size(), 1u);
    // A freshly made RecordingFields holds the untouched banner, so this proves that the run left
    // it alone.
    EXPECT_EQ(fields.banner, RecordingFields().banner);
}

TEST_F(LeftPanel, DerivedTextsAreWhatTheScheduleUses) {
    struct Case {
        const char* years;
        const char* rate;
        const char* months;
        const char* monthlyRate;
        const char* loanLine;
        const char* rateLine;
    };
    // Months are years times 12, rounded to a whole number: 10.04 gives 120.48 and so 120, 0.125
    // gives 1.5 and so 2. The term in the summary comes from that count and not from the typed
    // years: 2 / 12 shows as 0.2, where 0.125 itself would show as 0.1. The monthly rate is a
    // twelfth of the yearly one to four decimals, so 4.9 gives 0.4083.
    const Case cases[] = {
        {"10", "3.87", " 120", "0.3225", "贷款总额：270000.00元   还贷时间：10.0年   ", "贷款利率：3.87%/年"},
        {"10.04", "3.87", " 120", "0.3225", "贷款总额：270000.00元   还贷时间：10.0年   ", "贷款利率：3.87%/年"},
        {"10.5", "3.87", " 126", "0.3225", "贷款总额：270000.00元   还贷时间：10.5年   ", "贷款利率：3.87%/年"},
        {"0.125", "3.87", "   2", "0.3225", "贷款总额：270000.00元   还贷时间：0.2年   ", "贷款利率：3.87%/年"},
        {"1", "4.9", "  12", "0.4083", "贷款总额：270000.00元   还贷时间：1.0年   ", "贷款利率：4.90%/年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.years) + " years at " + c.rate);
        set({{Field::Edit2, c.years}, {Field::Edit3, c.rate}});
        ASSERT_FALSE(run().error);
        EXPECT_EQ(fields.text(Field::Edit12), c.months);
        EXPECT_EQ(fields.text(Field::Edit13), c.monthlyRate);
        EXPECT_EQ(fields.pane(Pane::Memo1)[1], c.loanLine);
        EXPECT_EQ(fields.pane(Pane::Memo1)[2], c.rateLine);
        // The pane holds seven heading and summary lines, then one row a month, which puts the
        // first row at index 7. stoi skips the padding in front of the count.
        EXPECT_EQ(fields.pane(Pane::Memo1).size(), 7u + std::stoi(c.months));
    }
}

TEST_F(LeftPanel, StartUpInputsPushWideFiguresToTheRight) {
    ASSERT_FALSE(run().error);
    // A remaining principal of a hundred thousand or more takes nine characters.
    const std::string& first = fields.pane(Pane::Memo1)[7];
    // One byte more than the 54 of a worked example row, because the principal column grows from
    // eight characters to nine and moves what follows it.
    EXPECT_EQ(first.size(), 55u);
    EXPECT_EQ(first.substr(0, 6), "  1   ");
}

// Each failure stops the run where it arises: what was written before stays,
// nothing after it happens and the reminder does not count it.
TEST_F(LeftPanel, FailuresLeaveExactlyWhatWasWrittenBefore) {
    // Seven summary lines and twelve monthly rows. A case that expects this size fails before the
    // pane is rewritten; one that expects 7 fails in the first row, after the summary.
    const size_t previous = 19;  // the worked example's pane
    // Many cases change a second input so that a field written before the failure visibly differs:
    // a rate of 6 turns Edit13 into 0.5000 before the bad loan is read. A nonzero value over zero
    // is a division by zero, while 0 / 0 is an invalid operation, hence the two messages for no
    // months. A yearly rate of 0.0005 is 0.00004 a month, shown as 0.0000, and fails as zero does.
    // In the overflow case the fund in row 3 is 1.5e308 + 3 * 1e307 = 1.8e308, just past the
    // largest double, so two rows remain.
    const std::vector<panel_testing::Failure> failures = {
        {"term not a number", {{Field::Edit2, "1y"}}, "'1y' is not a valid floating point value", {}, previous},
        {"term a minus sign alone", {{Field::Edit2, "-"}}, "'-' is not a valid floating point value", {}, previous},
        {"rate not a number",
         {{Field::Edit2, "2"}, {Field::Edit3, "12%"}},
         "'12%' is not a valid floating point value",
         {{Field::Edit12, "  24"}},
         previous},
        {"loan not a number",
         {{Field::Edit1, "12a"}, {Field::Edit3, "6"}},
         "'12a' is not a valid floating point value",
         {{Field::Edit13, "0.5000"}},
         previous},
        {"month count beyond 32 bits",
         {{Field::Edit2, "200000000"}},
         "'2400000000' is not a valid integer value",
         {{Field::Edit12, "2400000000"}},
         previous},
        {"month count in exponent form",
         {{Field::Edit2, "1e20"}},
         "'1.2E21' is not a valid integer value",
         {{Field::Edit12, "1.2E21"}},
         previous},
        {"no months", {{Field::Edit2, "0.04"}}, "Floating point division by zero", {{Field::Edit12, "   0"}}, previous},
        {"no months and no loan",
         {{Field::Edit2, "0"}, {Field::Edit1, "0"}},
         "Invalid floating point operation",
         {{Field::Edit12, "   0"}},
         previous},
        {"zero rate", {{Field::Edit3, "0"}}, "Invalid floating point operation", {{Field::Edit13, "0.0000"}}, previous},
        {"rate below a ten-thousandth a month",
         {{Field::Edit3, "0.0005"}},
         "Invalid floating point operation",
         {{Field::Edit13, "0.0000"}},
         previous},
        {"zero loan",
         {{Field::Edit1, "0"}},
         "Invalid floating point operation",
         {{Field::Edit4, "    0.00"}, {Field::Edit5, "    0.00"}},
         previous},
        {"loan is the separator alone",
         {{Field::Edit1, "."}},
         "Invalid floating point operation",
         {{Field::Edit4, "    0.00"}, {Field::Edit5, "    0.00"}},
         previous},
        {"loan beyond the double range", {{Field::Edit1, "1e400"}}, "Floating point overflow", {}, previous},
        {"one-off fund emptied",
         {{Field::Edit7, ""}, {Field::Edit1, "200"}},
         "'' is not a valid floating point value",
         {{Field::Edit4, "   17.77"}, {Field::Edit5, "   13.24"}, {Field::Edit14, "    6.62 %"}},
         7},
        {"accumulated fund beyond the double range in row 3",
         {{Field::Edit7, "1.5e308"}, {Field::Edit8, "1e307"}},
         "Floating point overflow",
         {{Field::Edit9, "1"}, {Field::Edit10, "    1.00"}, {Field::Edit11, "    1.00 %"}},
         7 + 2},
        {"monthly fund not a number",
         {{Field::Edit8, "5,5"}, {Field::Edit1, "200"}},
         "'5,5' is not a valid floating point value",
         {{Field::Edit4, "   17.77"}, {Field::Edit5, "   13.24"}, {Field::Edit14, "    6.62 %"}},
         7},
    };
    expectFailuresLeaveWhatWasWritten(failures, false);
}

TEST_F(LeftPanel, AnEmptyGuardedFieldStopsTheRunSilently) {
    // Edit12 and Edit13 are guarded too, although the run writes them itself: clearing either one
    // stops it before anything is recalculated. The fund fields are not in this list; an empty
    // Edit7 raises an error instead.
    for (Field f : {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit12, Field::Edit13}) {
        fields = RecordingFields();
        fields.texts[f] = "";
        const RecordingFields before = fields;
        const panel_testing::Outcome out = run();
        EXPECT_FALSE(out.error);
        EXPECT_EQ(out.ticks, 0);
        EXPECT_EQ(fields.texts, before.texts);
        EXPECT_EQ(fields.pane(Pane::Memo1), before.pane(Pane::Memo1));
    }
    // Blanks are not empty: they are read, and are not a number.
    fields = RecordingFields();
    fields.texts[Field::Edit2] = " ";
    EXPECT_EQ(run().error, "' ' is not a valid floating point value");
}

TEST_F(LeftPanel, NegativeTermWritesTheSummaryWithoutRowsAndStillCounts) {
    setWorkedExample();
    fields.texts[Field::Edit2] = "-1";
    const panel_testing::Outcome out = run();
    ASSERT_FALSE(out.error);
    EXPECT_EQ(out.ticks, 1);
    EXPECT_EQ(fields.text(Field::Edit12), " -12");
    // With n = -12 the annuity formula still has a value: 100 * 0.01 / (1 - 1.01^12) is about
    // -7.88. Only the loop over the months finds nothing to do.
    EXPECT_EQ(fields.text(Field::Edit4), "   -7.88");
    EXPECT_EQ(fields.text(Field::Edit9), " ");  // no row, no estimate
    ASSERT_EQ(fields.pane(Pane::Memo1).size(), 7u);
    EXPECT_EQ(fields.pane(Pane::Memo1)[1], "贷款总额：  100.00元   还贷时间：-1.0年   ");
}

// With both funds at 0 a row passes only when its remaining principal is zero or less, so the
// result hangs on the last bits of the extended arithmetic. Over 24 months the final residue ends
// at or below zero; over 36 it stays a trace above. A change in the order of the operations or in
// their precision can flip either half.
TEST_F(LeftPanel, EarlyPayoffWithoutFundNeedsANonPositiveResidue) {
    set({{Field::Edit1, "100"}, {Field::Edit3, "6"}, {Field::Edit7, "0"}, {Field::Edit8, "0"}});
    // The two-year run has to come first, as it leaves the estimate that the three-year run must
    // not touch.
    fields.texts[Field::Edit2] = "2";
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit9), "24");

    // Over three years the residue stays positive: the estimate of the
    // earlier run stands.
    const std::string interest = fields.text(Field::Edit10);
    fields.texts[Field::Edit2] = "3";
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.pane(Pane::Memo1).size(), 7u + 36u);
    EXPECT_EQ(fields.text(Field::Edit9), "24");
    EXPECT_EQ(fields.text(Field::Edit10), interest);
}

TEST_F(LeftPanel, LastRowResidueNeverShowsAMinusSign) {
    setWorkedExample();
    ASSERT_FALSE(run().error);
    // The eight characters from offset 36 are the remaining principal. Rounding may leave a tiny
    // negative residue there, which would otherwise print as -0.00.
    EXPECT_EQ(fields.pane(Pane::Memo1).back().substr(36, 8), "    0.00");
}

TEST_F(LeftPanel, CommaSeparatorReadsAndWritesCommas) {
    numbers.setDecimalSeparator(",");
    // The start-up rate still has a full stop.
    EXPECT_EQ(run().error, "'3.87' is not a valid floating point value");
    // The term is read before the rate and has no separator in it, so the month count is written
    // before the rate fails.
    EXPECT_EQ(fields.text(Field::Edit12), " 120");

    setWorkedExample();
    set({{Field::Edit3, "4,9"}, {Field::Edit8, "5,5"}});
    // The same "5,5" that is an error under a full stop is a valid monthly fund here.
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit13), "0,4083");
    EXPECT_EQ(fields.pane(Pane::Memo1)[2], "贷款利率：4,90%/年");
    EXPECT_NE(fields.pane(Pane::Memo1)[7].find(","), std::string::npos);
    EXPECT_EQ(fields.pane(Pane::Memo1)[7].find("."), std::string::npos);
}

}  // namespace
