// The right panel's whole run, from field texts to field texts.
#include <gtest/gtest.h>

#include <optional>

#include "calc/panels.h"
#include "panel_run.h"
#include "recording_fields.h"
#include "row_line.h"
#include "worked_examples.h"

namespace {

using calc::Field;
using calc::Pane;
using testing_support::RecordingFields;
using testing_support::rowLine;

// Ties the shared run helper to the right panel's handler, its pane and its table of expected
// texts, just as LeftPanel does for the other side.
struct RightPanel : panel_testing::PanelRun {
    RightPanel() : PanelRun(calc::Button1Click, Pane::Memo2, worked_examples::kEqualPrincipal) {}
};

TEST_F(RightPanel, WorkedExampleWritesEveryFieldAndLineByteForByte) {
    setWorkedExample();
    // Any text other than the general hint will do; without it the check below could pass even if
    // the run never set the banner.
    fields.banner = "something else";
    const panel_testing::Outcome out = run();
    ASSERT_FALSE(out.error);
    EXPECT_EQ(out.ticks, 1);
    EXPECT_EQ(fields.banner, calc::kGeneralHint);

    for (const auto& [field, text] : worked_examples::kEqualPrincipal.written)
        EXPECT_EQ(fields.text(Field(field)), text) << "Edit" << field;
    EXPECT_EQ(fields.pane(Pane::Memo2), worked_examples::kEqualPrincipal.lines);
    EXPECT_EQ(fields.pane(Pane::Memo1).size(), 1u);  // the left pane is not this panel's
}

TEST_F(RightPanel, EarlyPayoffComparesWithThePrincipalAtTheStartOfTheRow) {
    // Row 1 starts with the whole loan of 120 outstanding, so a fund of exactly 120 pays it off at
    // once. The interest paid by then is one month's, 1.20, or 1 % of the loan.
    setWorkedExample();
    set({{Field::Edit24, "120"}, {Field::Edit25, "0"}});  // equality passes
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit26), "1");
    EXPECT_EQ(fields.text(Field::Edit27), "    1.20");
    EXPECT_EQ(fields.text(Field::Edit28), "    1.00 %");

    // A stale estimate stays when no row passes.
    setWorkedExample();
    // This run and the next set up the estimate that the last one must leave alone. Without the
    // one-off fund row 9 is the first to pass, when 40 is still owed at its start; the interest up
    // to there is 1.20 + 1.10 + ... + 0.40 = 7.20, or 6 % of 120.
    ASSERT_FALSE(run().error);
    set({{Field::Edit24, "0"}});
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit26), "9");
    EXPECT_EQ(fields.text(Field::Edit27), "    7.20");
    EXPECT_EQ(fields.text(Field::Edit28), "    6.00 %");
    set({{Field::Edit25, "0"}});
    // With no fund at all no row can pass, since even the last one starts with 10 still owed. The
    // left panel differs: it can pass on the residue left after its final row.
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit26), "9");
    EXPECT_EQ(fields.text(Field::Edit27), "    7.20");
}

TEST_F(RightPanel, UsesTheDerivedTextsAsDisplayed) {
    // Zero rate: the estimate does not depend on it.
    setWorkedExample();
    set({{Field::Edit18, "0"}});
    // Equal principal has no power of the rate to divide by, so a zero rate is an ordinary input
    // here, while it is an error in the left panel.
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit20), "0.0000");
    EXPECT_EQ(fields.text(Field::Edit29), "    0.00 %");
    EXPECT_EQ(fields.pane(Pane::Memo2)[7], rowLine(1, 10, 0, 0, 110, 36));
    EXPECT_EQ(fields.text(Field::Edit26), "7");

    // The monthly rate as shown (0.4167 %), not 5 / 12 %.
    set({{Field::Edit16, "600"}, {Field::Edit17, "10"}, {Field::Edit18, "5"}});
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.text(Field::Edit20), "0.4167");
    // The total is loan * monthly rate * (months + 1) / 2, here 600 * 0.4167 % * 60.5 = 151.26. An
    // unrounded 5 / 12 % would give 151.25, so this cent shows that the displayed text is what
    // gets used.
    EXPECT_EQ(fields.text(Field::Edit23), "  151.26");
    EXPECT_EQ(fields.text(Field::Edit29), "   25.21 %");
    // The interest added up row by row must end at the same figure as the total from the formula.
    EXPECT_EQ(fields.pane(Pane::Memo2).back().substr(26, 8), "  151.26");

    // The month count as shown.
    setWorkedExample();
    set({{Field::Edit17, "1.05"}});
    ASSERT_FALSE(run().error);
    // 1.05 * 12 = 12.6 rounds to 13, and the summary shows 13 / 12 as 1.1 years. Unlike the left
    // panel's count, this text is not padded.
    EXPECT_EQ(fields.text(Field::Edit19), "13");
    EXPECT_EQ(fields.pane(Pane::Memo2).size(), 7u + 13u);
    EXPECT_EQ(fields.pane(Pane::Memo2)[1], "贷款总额：  120.00元   还贷时间：1.1年   ");
    set({{Field::Edit17, "1.5"}});
    ASSERT_FALSE(run().error);
    EXPECT_EQ(fields.pane(Pane::Memo2).size(), 7u + 18u);
    // substr counts bytes: the five leading characters take three each in UTF-8 and " 7.87" takes
    // five, 20 in all. The amount is 120 / 18 = 6.67 of principal and 1.20 of interest.
    EXPECT_EQ(fields.pane(Pane::Memo2)[3].substr(0, 20), "首月还款： 7.87");
}

TEST_F(RightPanel, NegativeYearsWriteNoRowsAndReadNoFund) {
    setWorkedExample();
    set({{Field::Edit17, "-1"}, {Field::Edit24, "not a number"}, {Field::Edit25, ""}});
    const panel_testing::Outcome out = run();
    ASSERT_FALSE(out.error);
    EXPECT_EQ(out.ticks, 1);
    EXPECT_EQ(fields.text(Field::Edit19), "-12");
    // The formulas simply run on with -12 months: 120 / -12 + 1.20 = -8.80 for the first payment,
    // and 1.20 * (-12 + 1) / 2 = -6.60 for the interest.
    EXPECT_EQ(fields.text(Field::Edit21), "   -8.80");
    EXPECT_EQ(fields.text(Field::Edit22), "   -0.10");
    EXPECT_EQ(fields.text(Field::Edit23), "   -6.60");
    EXPECT_EQ(fields.text(Field::Edit29), "   -5.50 %");
    EXPECT_EQ(fields.text(Field::Edit26), " ");
    ASSERT_EQ(fields.pane(Pane::Memo2).size(), 7u);
    EXPECT_EQ(fields.pane(Pane::Memo2)[1], "贷款总额：  120.00元   还贷时间：-1.0年   ");
}

TEST_F(RightPanel, FailuresLeaveExactlyWhatWasWrittenBefore) {
    const size_t previous = 19;  // the worked example's pane
    // As in the left panel's table, a second changed input makes the earlier writes visible: a
    // loan of 240 doubles the amounts but leaves the share at 6.50 %. A zero loan gets as far as
    // three zero amounts and then fails on the percentage, 0 / 0. In the overflow case the huge
    // fund already passes in row 1, so the estimate is written there, two rows are added, and row
    // 3 fails at 1.8e308.
    const std::vector<panel_testing::Failure> failures = {
        {"years not a number", {{Field::Edit17, "1年"}}, "'1年' is not a valid floating point value", {}, previous},
        {"rate not a number",
         {{Field::Edit17, "2"}, {Field::Edit18, "x"}},
         "'x' is not a valid floating point value",
         {{Field::Edit19, "24"}},
         previous},
        {"loan not a number",
         {{Field::Edit16, "1 000"}, {Field::Edit18, "6"}},
         "'1 000' is not a valid floating point value",
         {{Field::Edit20, "0.5000"}},
         previous},
        {"loan beyond the double range", {{Field::Edit16, "2e308"}}, "Floating point overflow", {}, previous},
        {"month count beyond 32 bits",
         {{Field::Edit17, "1e9"}},
         "'12000000000' is not a valid integer value",
         {{Field::Edit19, "12000000000"}},
         previous},
        {"month count in exponent form",
         {{Field::Edit17, "1e20"}},
         "'1.2E21' is not a valid integer value",
         {{Field::Edit19, "1.2E21"}},
         previous},
        {"no months", {{Field::Edit17, "0.04"}}, "Floating point division by zero", {{Field::Edit19, "0"}}, previous},
        {"no months and no loan",
         {{Field::Edit17, "0"}, {Field::Edit16, "0"}},
         "Invalid floating point operation",
         {{Field::Edit19, "0"}},
         previous},
        {"zero loan",
         {{Field::Edit16, "0"}},
         "Invalid floating point operation",
         {{Field::Edit21, "    0.00"}, {Field::Edit22, "    0.00"}, {Field::Edit23, "    0.00"}},
         previous},
        {"one-off fund emptied",
         {{Field::Edit24, ""}, {Field::Edit16, "240"}},
         "'' is not a valid floating point value",
         {{Field::Edit21, "   22.40"},
          {Field::Edit22, "    0.20"},
          {Field::Edit23, "   15.60"},
          {Field::Edit29, "    6.50 %"}},
         7},
        {"accumulated fund beyond the double range in row 3",
         {{Field::Edit24, "1.5e308"}, {Field::Edit25, "1e307"}},
         "Floating point overflow",
         {{Field::Edit26, "1"}, {Field::Edit27, "    1.20"}, {Field::Edit28, "    1.00 %"}},
         7 + 2},
        {"monthly fund not a number",
         {{Field::Edit25, "6元"}, {Field::Edit16, "240"}},
         "'6元' is not a valid floating point value",
         {{Field::Edit21, "   22.40"},
          {Field::Edit22, "    0.20"},
          {Field::Edit23, "   15.60"},
          {Field::Edit29, "    6.50 %"}},
         7},
    };
    expectFailuresLeaveWhatWasWritten(failures, true);
}

TEST_F(RightPanel, AnEmptyGuardedFieldOnlyResetsTheBanner) {
    // The banner is set before the guards are checked, so it changes even in a run that stops at
    // once. Edit19 and Edit20 are the run's own derived texts, yet clearing either one blocks it
    // as well.
    for (Field f : {Field::Edit16, Field::Edit17, Field::Edit18, Field::Edit19, Field::Edit20}) {
        fields = RecordingFields();
        fields.texts[f] = "";
        const RecordingFields before = fields;
        const panel_testing::Outcome out = run();
        EXPECT_FALSE(out.error);
        EXPECT_EQ(out.ticks, 0);
        EXPECT_EQ(fields.banner, calc::kGeneralHint);
        EXPECT_EQ(fields.texts, before.texts);
        EXPECT_EQ(fields.pane(Pane::Memo2), before.pane(Pane::Memo2));
    }
}

}  // namespace
