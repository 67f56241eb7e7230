// The plan in calc against the model of its rules: every line, the summary's
// texts, faults and unreached events, over a table of loans and events of
// both methods and a seeded corpus of random plans.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "calc/panels.h"
#include "calc/plan.h"
#include "finished_original.h"
#include "model_plan.h"
#include "plan_loans.h"

namespace {

using calc::Field;
using refmodel::PlanEventCells;
using refmodel::PlanModelOutcome;

using plan_loans::completedRun;
using plan_loans::largestTermRun;
using plan_loans::planLoan;
using plan_loans::plannedEvents;

// calc's plan, in the model's terms.
PlanModelOutcome calcPlan(bool left, const std::map<int, std::string>& fields, const std::vector<PlanEventCells>& cells,
                          const std::string& separator, std::int64_t maxMonths = INT32_MAX) {
    const calc::NumberText numbers(separator);
    // The same separator reads the loan's fields and the events' cells, so a comma run never mixes
    // with a point run.
    const calc::PlanLoan loan = planLoan(left, fields, numbers);
    PlanModelOutcome out;
    std::vector<calc::PlanEvent> events;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The loan's number of months goes in with the cells because a month is judged against it:
        // for a one-year loan "13" is refused.
        const auto read =
            calc::readPlanEvent({cells[i].month, cells[i].kind, cells[i].figure, cells[i].option}, numbers, loan.n);
        if (const auto* error = std::get_if<calc::PlanCellError>(&read)) {
            // The first row that cannot be used ends the conversion. Its table index is kept
            // beside the column and message, and the rest of the outcome stays empty.
            out.cellError = std::pair{i, std::pair{error->column, error->message}};
            return out;
        }
        events.push_back(std::get<calc::PlanEvent>(read));
    }
    const auto plan = calc::beginPlan(loan, events, numbers);
    // The scan goes on while the condition holds, so a very long plan stops near maxMonths instead
    // of running through its whole term. With the default limit a plan runs to its end or to a
    // fault.
    plan->scan([&] { return plan->rowsScanned() < maxMonths; });
    out.head = plan->headLines();
    // The scan may have gone past maxMonths, so the count is held to the limit before any lines
    // are chosen.
    const std::int64_t months = std::min<std::int64_t>(plan->rowsScanned(), maxMonths);
    std::int64_t lines = plan->rowCount();
    // Lines and months differ in number because events have lines of their own. Counting therefore
    // goes by each line's month, which keeps the event lines that belong to the last month kept.
    if (months < plan->rowsScanned()) {
        lines = 0;  // up to month `months`' row
        while (lines < plan->rowCount() && plan->lineAt(lines).month <= months) ++lines;
    }
    plan->readLines(0, lines, [&](std::string_view line) { out.lines.emplace_back(line); });
    // A plan stopped early returns its head and lines only. This test has to come before the fault
    // and the summary, which are read only from a plan that was scanned to its end.
    out.cut = !plan->finished();
    if (out.cut) return out;
    // After a fault the lines read so far stay in the outcome, but the summary and unreached event
    // are left empty.
    if (auto fault = plan->faultMessage()) {
        out.fault = *fault;
        return out;
    }
    out.summary = plan->summaryTexts();
    // Only the table row and the message go into the outcome; the error's column is dropped
    // because the model reports none here.
    if (auto error = plan->eventError()) out.unreached = std::pair{error->first, error->second.message};
    return out;
}

// Returns an empty string when nothing compared here differs, so a caller can expect "" and a
// failing test prints the whole account. The first argument is calc's outcome, the second the
// model's.
std::string describeDifference(const PlanModelOutcome& got, const PlanModelOutcome& want) {
    std::ostringstream out;
    if (got.cellError != want.cellError) out << "cell errors differ; ";
    if (got.fault != want.fault) out << "fault: '" << got.fault << "' against '" << want.fault << "'; ";
    if (got.head != want.head) out << "head lines differ; ";
    // Runs to the longer of the two lists, with "(none)" standing for a line one side lacks, so an
    // extra or absent line counts as a difference. Only the first is reported, since one wrong
    // figure usually alters all the rows after it.
    for (std::size_t i = 0; i < std::max(got.lines.size(), want.lines.size()); ++i) {
        const std::string a = i < got.lines.size() ? got.lines[i] : "(none)";
        const std::string b = i < want.lines.size() ? want.lines[i] : "(none)";
        if (a != b) {
            out << "line " << i << ": '" << a << "' against '" << b << "'; ";
            break;
        }
    }
    // Unlike the lines, every differing entry is listed. An entry one side lacks compares as a
    // pair of empty strings.
    for (std::size_t i = 0; i < std::max(got.summary.size(), want.summary.size()); ++i) {
        const auto a = i < got.summary.size() ? got.summary[i] : std::pair<std::string, std::string>();
        const auto b = i < want.summary.size() ? want.summary[i] : std::pair<std::string, std::string>();
        if (a != b)
            out << "summary " << a.first << " '" << a.second << "' against " << b.first << " '" << b.second << "'; ";
    }
    if (got.unreached != want.unreached) out << "unreached events differ; ";
    return out.str();
}

// Runs both implementations on identical texts, without a limit on months, and fails with the
// description of what differs.
void expectAgreement(bool left, const std::map<int, std::string>& fields, const std::vector<PlanEventCells>& cells,
                     const std::string& separator = ".") {
    const PlanModelOutcome want = refmodel::runPlanModel(left, fields, cells, separator);
    const PlanModelOutcome got = calcPlan(left, fields, cells, separator);
    EXPECT_EQ(describeDifference(got, want), "");
}

// A loan as the texts typed into the window, so that the reading of the fields is part of what is
// compared.
struct LoanCase {
    const char *loan, *years, *rate, *oneOff, *monthly;
};
// The two one-year loans have only 12 months, which is why the shared event table stays within
// months 1 to 12.
const LoanCase kLoans[] = {
    {"270000", "30", "3.87", "30000", "600"},
    {"100", "1", "12", "50", "5"},
    {"120", "1", "12", "30", "6"},
    {"1000000", "25", "4.9", "0", "1000"},
};

// A named table of events; the name appears in the trace of a failure.
struct EventsCase {
    const char* name;
    std::vector<PlanEventCells> cells;
};

// Prepayment figures are written for a loan of 100, which makes them percentages of the principal;
// the test scales them to each loan. Rates are used as they stand. Some tables put several events
// in one month or list a later month first, because the order of rows is part of the rules.
std::vector<EventsCase> eventCases() {
    return {
        {"none", {}},
        {"shorten at 7", {{"7", "提前还款", "30", "缩短期限"}}},
        {"lower at 7", {{"7", "提前还款", "30", "减少月供"}}},
        {"rate change at 5", {{"5", "利率调整", "4.2", ""}}},
        {"rate to zero at 3", {{"3", "利率调整", "0", ""}}},
        {"same month, table order",
         {{"6", "提前还款", "10", "减少月供"}, {"6", "利率调整", "7.35", ""}, {"6", "提前还款", "5", "缩短期限"}}},
        {"everything at 4", {{"4", "提前还款", "1e15", "缩短期限"}, {"4", "提前还款", "3", "减少月供"}}},
        {"in the last month", {{"12", "提前还款", "1", "减少月供"}}},
        {"shorten then a rate change", {{"2", "提前还款", "40", "缩短期限"}, {"8", "利率调整", "9.9", ""}}},
        {"lower then shorten", {{"3", "提前还款", "11.5", "减少月供"}, {"5", "提前还款", "12.25", "缩短期限"}}},
        {"every month",
         {{"1", "提前还款", "0.5", "缩短期限"},
          {"2", "提前还款", "0.5", "减少月供"},
          {"3", "利率调整", "3.1", ""},
          {"4", "提前还款", "0.5", "缩短期限"},
          {"5", "提前还款", "0.5", "减少月供"},
          {"6", "利率调整", "15", ""},
          {"7", "提前还款", "0.5", "缩短期限"},
          {"8", "提前还款", "0.5", "缩短期限"},
          {"9", "提前还款", "0.5", "减少月供"},
          {"10", "提前还款", "0.5", "缩短期限"}}},
        {"an event the loan never reaches", {{"11", "提前还款", "1", "缩短期限"}, {"2", "提前还款", "95", "缩短期限"}}},
    };
}

// Crosses each loan with both sides of the window and each table of events, so a rule that goes
// wrong for only one method or one size still shows.
TEST(PlanAgainstModel, EachRuleAcrossLoansAndMethods) {
    for (const LoanCase& loan : kLoans) {
        for (bool left : {true, false}) {
            const auto fields =
                completedRun(left, loan.loan, loan.years, loan.rate, loan.oneOff, loan.monthly, calc::NumberText());
            for (const EventsCase& events : eventCases()) {
                // Amounts scaled to the loan, so that every rule bites at every size.
                std::vector<PlanEventCells> cells = events.cells;
                // For the loan of 1000000 the scale is 10000, so "30" becomes "300000.000000". For
                // the loan of 100 the scale is 1 and the texts stay exactly as written, "1e15"
                // included.
                const double scale = std::stod(loan.loan) / 100;
                for (auto& cell : cells)
                    if (cell.kind == "提前还款" && scale != 1)
                        cell.figure = std::to_string(std::stod(cell.figure) * scale);
                SCOPED_TRACE(std::string(loan.loan) + (left ? " left, " : " right, ") + events.name);
                expectAgreement(left, fields, cells);
            }
        }
    }
}

// Columns count from 0: month, kind, figure, option. Each bad cell is otherwise a usable row, so
// the column reported can only come from the fault placed there.
TEST(PlanAgainstModel, BadCellsNameTheirColumnAndWhy) {
    const auto fields = completedRun(true, "100", "1", "12", "50", "5", calc::NumberText());
    // "13" fails because the loan has 12 months, and "1,5" because the separator here is a point.
    // A rate may be zero but not negative, while a prepayment must be above zero.
    const std::vector<std::pair<PlanEventCells, int>> cases = {
        {{"", "提前还款", "1", "缩短期限"}, 0},       {{"3.5", "提前还款", "1", "缩短期限"}, 0},
        {{"0", "提前还款", "1", "缩短期限"}, 0},      {{"13", "提前还款", "1", "缩短期限"}, 0},
        {{"x", "提前还款", "1", "缩短期限"}, 0},      {{"3", "还款", "1", "缩短期限"}, 1},
        {{"3", "提前还款", "1,5", "缩短期限"}, 2},    {{"3", "提前还款", "", "缩短期限"}, 2},
        {{"3", "提前还款", "0", "缩短期限"}, 2},      {{"3", "提前还款", "-5", "缩短期限"}, 2},
        {{"3", "利率调整", "-0.1", ""}, 2},           {{"3", "利率调整", "abc", ""}, 2},
        {{"3", "提前还款", "1e9999", "缩短期限"}, 2}, {{"3", "提前还款", "5", ""}, 3},
        {{"3", "提前还款", "5", "缩短"}, 3},
    };
    for (const auto& [cell, column] : cases) {
        SCOPED_TRACE(cell.month + "|" + cell.kind + "|" + cell.figure + "|" + cell.option);
        // A usable row comes first, so the error must carry row index 1; an implementation that
        // always reported row 0 would fail.
        const std::vector<PlanEventCells> cells = {{"2", "利率调整", "5", ""}, cell};
        const PlanModelOutcome got = calcPlan(true, fields, cells, ".");
        ASSERT_TRUE(got.cellError);
        EXPECT_EQ(got.cellError->first, 1u);
        EXPECT_EQ(got.cellError->second.first, column);
        // Compares the message too, which the checks above leave out.
        EXPECT_EQ(got.cellError, refmodel::runPlanModel(true, fields, cells, ".").cellError);
    }
}

// The fixed seed makes a failure repeatable, and the trace gives the number of the plan. Adding or
// moving a draw changes all the plans after it.
TEST(PlanAgainstModel, SeededRandomPlans) {
    std::mt19937_64 random(20261216);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const char* loans[] = {"270000", "1000000", "100", "5e7", "123456.78"};
    const char* rates[] = {"3.87", "4.9", "12", "0.6", "36"};
    for (int i = 0; i < 120; ++i) {
        // Alternating the side gives each method 60 of the 120 plans.
        const bool left = i % 2 == 0;
        const std::string loan = loans[random() % 5];
        const int years = 1 + static_cast<int>(random() % 30);
        const auto fields =
            completedRun(left, loan, std::to_string(years), rates[random() % 5], "0", "0", calc::NumberText());
        const int months = years * 12;
        std::vector<PlanEventCells> cells;
        // Between 0 and 11 events, so plans without events are covered as well.
        const int count = static_cast<int>(random() % 12);
        for (int e = 0; e < count; ++e) {
            // Months are drawn independently from 1 to the last month. They come unsorted and may
            // repeat, which exercises the ordering of events within a month and across the table.
            const std::string month = std::to_string(1 + random() % months);
            if (random() % 3 == 0) {
                char rate[32];
                // Three decimals can print as "0.000", which is still a usable rate.
                std::snprintf(rate, sizeof rate, "%.3f", uniform(0, 9));
                cells.push_back({month, "利率调整", rate, ""});
            } else {
                char amount[32];
                // Each amount is between 0.1% and 30% of the loan. For the smallest loan that is
                // at least "0.10", so two decimals never round it to a zero that would be refused.
                // Several together can exceed the debt and leave later events unreached.
                std::snprintf(amount, sizeof amount, "%.2f", std::stod(loan) * uniform(0.001, 0.3));
                cells.push_back({month, "提前还款", amount, random() % 2 ? "缩短期限" : "减少月供"});
            }
        }
        SCOPED_TRACE(i);
        expectAgreement(left, fields, cells, ".");
    }
}

// The comma appears in the loan's rate as well as in the events, so both readers are tested with
// it. "1e4" shows that a figure without a separator still reads the same.
TEST(PlanAgainstModel, AnotherSeparator) {
    const calc::NumberText comma(",");
    for (bool left : {true, false}) {
        const auto fields = completedRun(left, "270000", "20", "4,1", "0", "0", comma);
        expectAgreement(left, fields,
                        {{"30", "提前还款", "20000,5", "缩短期限"},
                         {"31", "利率调整", "3,35", ""},
                         {"100", "提前还款", "1e4", "减少月供"}},
                        ",");
    }
}

// The largest term: the first screen against the model and the summary of a
// plan that ends early.
TEST(PlanAgainstModel, LargestTermFirstScreen) {
    for (bool left : {true, false}) {
        std::map<int, std::string> fields = largestTermRun();
        // The third event lies far beyond the 300 months stepped, so it must be accepted as a
        // valid row yet leave no line.
        const std::vector<PlanEventCells> cells = {{"3", "利率调整", "0.0024", ""},
                                                   {"10", "提前还款", "1000", "减少月供"},
                                                   {"2147483000", "提前还款", "1", "缩短期限"}};
        SCOPED_TRACE(left ? "left" : "right");
        const PlanModelOutcome want = refmodel::runPlanModel(left, fields, cells, ".", 300);
        const PlanModelOutcome got = calcPlan(left, fields, cells, ".", 300);
        // 300 monthly rows plus one line each for the events in months 3 and 10 make 302.
        ASSERT_EQ(want.lines.size(), 302u);
        EXPECT_EQ(describeDifference(got, want), "");
    }
}

// The plan itself ends at month 20000, but its original runs for the full term. A finished
// original with a known interest total is handed in, so the test need not step through it.
TEST(PlanAgainstModel, LargestTermSummaryOfAPlanThatEndsEarly) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const std::map<int, std::string> fields = largestTermRun();
        const std::vector<PlanEventCells> cells = {{"3", "利率调整", "0.0024", ""},
                                                   {"1000", "提前还款", "1000", "减少月供"},
                                                   {"20000", "提前还款", "1e12", "缩短期限"}};
        const calc::NumberText numbers;
        const calc::PlanLoan loan = planLoan(left, fields, numbers);
        const std::vector<calc::PlanEvent> events = plannedEvents(cells, numbers, loan.n);
        // The interest is an arbitrary figure with three decimals, so both its rounding in the
        // text and its unrounded use in the saving can be checked.
        const auto original = std::make_shared<testing_support::FinishedOriginal>(loan.n, 1234567.891L);
        const auto plan = calc::beginPlan(loan, events, numbers, original);
        ASSERT_TRUE(plan->scan());
        // The last argument keeps the model from stepping the original schedule, which leaves the
        // two figures that depend on it empty.
        const PlanModelOutcome want = refmodel::runPlanModel(left, fields, cells, ".", INT32_MAX, 0);
        auto got = plan->summaryTexts();
        EXPECT_EQ(got[0].second, "1234567.89 元");
        // The saving must come from the unrounded original interest, not from the two-decimal text
        // checked above.
        EXPECT_EQ(plan->summary().interestSaved.value(),
                  (calc::Ext(1234567.891L) - plan->summary().interestAfter).value());
        got[0].second.clear();  // the model leaves the original's figures out at this length
        got[2].second.clear();
        EXPECT_EQ(got, want.summary);
        EXPECT_EQ(plan->summary().lastMonthAfter, 20000);
        // The term is 2147483647 months. Less 20000 that leaves 2147463647, which is 178955303
        // years of 12 months and 11 months over.
        EXPECT_EQ(got[5].second, "提前 178955303 年 11 个月还清");
    }
}

// The remaining principal after `month` in calc's plan of `fields` with `cells`, to every digit.
std::string remainingAfter(bool left, const std::map<int, std::string>& fields,
                           const std::vector<PlanEventCells>& cells, std::int64_t month) {
    const calc::NumberText numbers;
    const calc::PlanLoan loan = planLoan(left, fields, numbers);
    const std::vector<calc::PlanEvent> events = plannedEvents(cells, numbers, loan.n);
    const auto plan = calc::beginPlan(loan, events, numbers);
    EXPECT_TRUE(plan->scan());
    long double remaining = 0;
    // Row indexes count from 0, so month m is the single row from m - 1 to m.
    plan->figures()->readFigures(month - 1, month, [&](std::int64_t, const calc::RowNumbers& row) {
        remaining = row.remaining;
        return false;
    });
    char text[64];
    // 21 significant digits carry a 64-bit significand through text and back unchanged, so callers
    // can read the result with std::stold and lose nothing.
    std::snprintf(text, sizeof text, "%.21Lg", remaining);
    return text;
}

// Takes the fifth blank-separated column of the last line. An outcome without lines gives an empty
// string, which cannot pass for "0.00".
std::string lastRemaining(const PlanModelOutcome& outcome) {
    std::istringstream row(outcome.lines.empty() ? std::string() : outcome.lines.back());
    std::string figure;
    for (int column = 0; column < 5; ++column) row >> figure;
    return figure;
}

// Prepayments that leave a whole number of months, or nothing but a residue
// below the fen: the model ends them where a borrower counts, and calc agrees.
TEST(PlanAgainstModel, PrepaymentsThatLeaveWholeMonthsOrNothing) {
    // A prepayment in `month` worth the principal of the next `months` months. Taking off that
    // much while shortening the term must remove exactly that many months.
    struct Case {
        bool left;
        const char *loan, *years, *rate;
        int month, months;  // months == 0: prepay the remaining principal as the pane shows it
    };
    const Case cases[] = {
        {false, "1000000", "30", "4.2", 36, 36}, {true, "1000000", "30", "4.2", 36, 36},
        {false, "1000000", "20", "4.9", 24, 24}, {true, "270000", "30", "3.87", 100, 60},
        {false, "700000", "7", "5.15", 12, 12},  {true, "123456.78", "15", "6.15", 7, 99},
        {true, "5e7", "30", "3.1", 1, 300},      {false, "1000000", "25", "4.9", 60, 1},
        {false, "1000000", "30", "4.2", 37, 0},  {true, "270000", "30", "4.2", 180, 0},
        {false, "123456.78", "30", "4.2", 1, 0}, {true, "5e7", "30", "4.2", 359, 0},
    };
    const calc::NumberText numbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? "left " : "right ") + c.loan + ", month " + std::to_string(c.month) + ", " +
                     std::to_string(c.months) + " months");
        const auto fields = completedRun(c.left, c.loan, c.years, c.rate, "0", "0", numbers);
        std::string figure;
        if (c.months == 0) {
            // Two decimals, as a borrower would copy the figure. It can differ from the true
            // remainder by a fraction of a fen, and that residue must not add another month.
            figure = numbers.fixed(calc::Ext(std::stold(remainingAfter(c.left, fields, {}, c.month))), 1, 2);
        } else {
            // The principal repaid between the two months, written with many decimals. For month
            // 36 and 36 months it is what months 37 to 72 would have repaid, so 360 months become
            // 324.
            figure = numbers.fixed(calc::Ext(std::stold(remainingAfter(c.left, fields, {}, c.month)) -
                                             std::stold(remainingAfter(c.left, fields, {}, c.month + c.months))),
                                   1, 18);
        }
        const std::vector<PlanEventCells> cells = {{std::to_string(c.month), "提前还款", figure, "缩短期限"}};
        const PlanModelOutcome want = refmodel::runPlanModel(c.left, fields, cells, ".");
        const int n = std::stoi(c.years) * 12;
        // Prepaying everything ends the plan in the month of the prepayment itself; otherwise the
        // term loses `months` months.
        const int last = c.months == 0 ? c.month : n - c.months;
        // Stops here if the summary is short, since the next check indexes into it.
        ASSERT_EQ(want.summary.size(), 9u);
        EXPECT_EQ(want.summary[4].second, "第 " + std::to_string(last) + " 期");
        EXPECT_EQ(lastRemaining(want), "0.00");
        expectAgreement(c.left, fields, cells);
    }
}

// A plan with events ends with nothing owed, whatever its rates did to the rounding.
TEST(PlanAgainstModel, APlanWithEventsEndsWithNothingOwed) {
    // The cases pair large principals, extreme rates and events listed out of month order, where
    // accumulated rounding could leave a residue in the last row.
    struct Case {
        bool left;
        const char *loan, *years, *rate;
        std::vector<PlanEventCells> cells;
    };
    const std::vector<Case> cases = {
        {true, "100000", "30", "4", {{"10", "提前还款", "5000", "缩短期限"}, {"12", "利率调整", "15000000", ""}}},
        {true, "100000", "30", "4", {{"10", "提前还款", "5000", "缩短期限"}, {"12", "利率调整", "81", ""}}},
        {true, "1e12", "30", "36", {{"183", "提前还款", "125000000000", "减少月供"}}},
        {false, "270000", "28", "2.5", {{"88", "利率调整", "3.35", ""}, {"28", "利率调整", "7.47", ""}}},
        {false, "1e12", "30", "4.9", {{"100", "提前还款", "1e11", "减少月供"}, {"200", "利率调整", "90", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? "left " : "right ") + c.loan + ", " + c.cells.back().figure);
        const auto fields = completedRun(c.left, c.loan, c.years, c.rate, "0", "0", calc::NumberText());
        // Checks the model by itself first. Agreement alone would also hold if both sides ended
        // with the same residue.
        EXPECT_EQ(lastRemaining(refmodel::runPlanModel(c.left, fields, c.cells, ".")), "0.00");
        expectAgreement(c.left, fields, c.cells);
    }
}

// Where the rules say what a loan without months, or a total beyond the
// double range, comes to.
TEST(PlanAgainstModel, ALoanWithoutMonthsAndATotalBeyondTheDoubleRange) {
    // The full summary of a loan without months: its nine entries are all present with zeros,
    // rather than absent as they are after a fault.
    const std::vector<std::pair<std::string, std::string>> nothing = {
        {"原利息总额", "0.00 元"},     {"现利息总额", "0.00 元"}, {"节省利息", "0.00 元"},
        {"原还清期数", "第 0 期"},     {"现还清期数", "第 0 期"}, {"还清时间", "按原期限还清"},
        {"末次调整后月供", "0.00 元"}, {"还款总额", "0.00 元"},   {"提前还款总额", "0.00 元"}};
    for (bool left : {true, false}) {
        for (const char* years : {"-1", "-0.5"}) {
            SCOPED_TRACE(std::string(left ? "left " : "right ") + years);
            const auto fields = completedRun(left, "100000", years, "4", "0", "0", calc::NumberText());
            const PlanModelOutcome want = refmodel::runPlanModel(left, fields, {}, ".");
            EXPECT_EQ(want.head.size(), 7u);
            EXPECT_TRUE(want.lines.empty());
            EXPECT_EQ(want.summary, nothing);
            expectAgreement(left, fields, {});
            // The row would be usable for an ordinary loan. Here it is refused at column 0,
            // because there is no month it could name.
            const std::vector<PlanEventCells> row = {{"1", "提前还款", "5", "缩短期限"}};
            EXPECT_EQ(refmodel::runPlanModel(left, fields, row, ".").cellError,
                      (std::pair<std::size_t, std::pair<int, std::string>>{0, {0, "贷款没有可以调整的期数"}}));
            expectAgreement(left, fields, row);
        }
        // At 12% over a year the payments come to about 1.065 times the principal, roughly
        // 1.81e308, just above the largest double. The total still fits after 11 months and
        // overflows in the twelfth, hence 11 lines.
        const auto huge = completedRun(left, "1.7e308", "1", "12", "0", "0", calc::NumberText());
        const PlanModelOutcome want = refmodel::runPlanModel(left, huge, {}, ".");
        EXPECT_EQ(want.fault, "Floating point overflow");
        EXPECT_EQ(want.lines.size(), 11u);
        expectAgreement(left, huge, {});
    }
}

// The original schedule is the panel's, which keeps no total paid: a plan
// that pays less than its original stays within the double range and is
// whole, though the original's own total would not be.
TEST(PlanAgainstModel, APlanWithinTheDoubleRangeWhoseOriginalIsNot) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto huge = completedRun(left, "1.7e308", "1", "12", "0", "0", calc::NumberText());
        // Confirms that the loan without events does overflow; otherwise the case below would
        // prove nothing.
        EXPECT_EQ(refmodel::runPlanModel(left, huge, {}, ".").fault, "Floating point overflow");
        // After the first payment about 1.56e308 is owed, so 1.6e308 clears the loan in month 1.
        // The total paid is then the principal and one month's interest, about 1.717e308, which a
        // double can hold.
        const std::vector<PlanEventCells> early = {{"1", "提前还款", "1.6e308", "缩短期限"}};
        const PlanModelOutcome want = refmodel::runPlanModel(left, huge, early, ".");
        EXPECT_EQ(want.fault, "");
        ASSERT_EQ(want.summary.size(), 9u);
        EXPECT_EQ(want.summary[4].second, "第 1 期");
        expectAgreement(left, huge, early);
    }
}

}  // namespace
