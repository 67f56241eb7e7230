// The repayment plan in calc: without events it is the panel's run, line for
// line; the events table's cells and pasted text; the plan's lines, its
// summary and its chart months read in any order.
#include <gtest/gtest.h>

#include "calc/panels.h"
#include "calc/plan.h"
#include "recording_fields.h"

namespace {

using calc::Field;
using calc::Pane;
using calc::PlanMethod;
using testing_support::RecordingFields;

RecordingFields withInputs(const std::string& loan, const std::string& years, const std::string& rate,
                           const std::string& oneOff, const std::string& monthly) {
    RecordingFields fields;
    for (auto [field, text] : {std::pair{Field::Edit1, loan},
                               {Field::Edit2, years},
                               {Field::Edit3, rate},
                               {Field::Edit7, oneOff},
                               {Field::Edit8, monthly},
                               {Field::Edit16, loan},
                               {Field::Edit17, years},
                               {Field::Edit18, rate},
                               {Field::Edit24, oneOff},
                               {Field::Edit25, monthly}})
        fields.texts[field] = text;
    return fields;
}

// Runs the panel of `method` on `fields` and returns its pane.
std::vector<std::string> panelPane(PlanMethod method, RecordingFields& fields, const calc::NumberText& numbers) {
    calc::SupportReminder reminder([](const std::string&) {});
    if (method == PlanMethod::EqualInstallment) {
        calc::Edit1Change(fields, numbers, reminder);
        return fields.pane(Pane::Memo1);
    }
    calc::Button1Click(fields, numbers, reminder);
    return fields.pane(Pane::Memo2);
}

std::vector<std::string> planPane(const calc::PlanScan& plan) {
    std::vector<std::string> lines = plan.headLines();
    plan.readLines(0, plan.rowCount(), [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::shared_ptr<calc::PlanScan> scannedPlan(const calc::PlanLoan& loan, std::vector<calc::PlanEvent> events,
                                            const calc::NumberText& numbers = calc::NumberText()) {
    auto plan = calc::beginPlan(loan, std::move(events), numbers);
    EXPECT_TRUE(plan->scan());
    return plan;
}

TEST(Plan, WithoutEventsIsThePanelsPaneLineForLine) {
    struct Case {
        const char *loan, *years, *rate, *oneOff, *monthly, *separator;
    };
    const Case cases[] = {
        {"100", "1", "12", "50", "5", "."},             // the left panel's worked example
        {"120", "1", "12", "30", "6", "."},             // the right panel's
        {"270000", "30", "3.87", "30000", "600", "."},  // start-up figures over 360 months
        {"600", "10", "5", "0", "0", "."},
        {"1e20", "2", "4.9", "0", "0", "."},  // residues that show
        {"123456789,12", "25,5", "6,15", "1000", "0", ","},
        {"100", "400.5", "6", "0", "0", "."},  // past two checkpoints
        {"-5000", "3", "2400", "1", "1", "."},
    };
    for (const Case& c : cases) {
        for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
            SCOPED_TRACE(std::string(c.loan) + " " + c.years + " " + c.rate +
                         (method == PlanMethod::EqualInstallment ? " left" : " right"));
            const calc::NumberText numbers(c.separator);
            RecordingFields fields = withInputs(c.loan, c.years, c.rate, c.oneOff, c.monthly);
            const std::vector<std::string> pane = panelPane(method, fields, numbers);
            const auto plan = scannedPlan(calc::readPlanLoan(method, fields, numbers), {}, numbers);
            EXPECT_EQ(planPane(*plan), pane);
            EXPECT_FALSE(plan->faultMessage());
            const auto summary = plan->summary();
            EXPECT_EQ(summary.interestSaved.value(), 0.0L);
            EXPECT_EQ(summary.lastMonthAfter, summary.lastMonthBefore);
            EXPECT_EQ(plan->summaryTexts()[2].second, "0" + numbers.decimalSeparator() + "00 元");
            EXPECT_EQ(plan->summaryTexts()[5].second, "按原期限还清");
        }
    }
}

}  // namespace
