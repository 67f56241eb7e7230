// A combined loan in calc against the model of its rules: the provident-fund
// part's texts, the 合计 pane (its eight head lines, each month's sums and
// the event lines naming their part), each part's own view, the 27 entries,
// faults of either part and rows a part never reaches, over a table of loans
// and events of both methods, a seeded corpus and the longest term.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "calc/panels.h"
#include "calc/plan.h"
#include "calc/plan_comparison.h"
#include "calc/whole_loan.h"
#include "finished_original.h"
#include "model_whole_loan.h"
#include "plan_loans.h"
#include "recording_fields.h"

namespace {

using calc::Field;
using refmodel::PlanModelOutcome;
using refmodel::SecondPartTexts;
using refmodel::WholeLoanEventCells;
using refmodel::WholeLoanOutcome;
using Cells = std::vector<WholeLoanEventCells>;

using plan_loans::completedRun;
using plan_loans::largestTermRun;
using plan_loans::planLoan;
using testing_support::FinishedOriginal;

// A view's head and lines up to month `months`' row.
void readView(const calc::WholeLoanScan& scan, calc::PlanView view, std::int64_t months, std::vector<std::string>& head,
              std::vector<std::string>& lines) {
    // The head is filled even when the view has no lines, so a plan that faulted before its first
    // month still compares its head, against an empty list of lines.
    head = scan.headLines(view);
    const auto shown = scan.lines(view);
    if (!shown) return;
    // Counts by month, not by row, because event lines are rows too. The loop relies on rows
    // standing in month order. With a limit of 300 and events in months 3, 10 and 10, end comes to
    // 303.
    std::int64_t end = 0;
    while (end < shown->rowCount() && shown->lineAt(end).month <= months) ++end;
    shown->readLines(0, end, [&](std::string_view line) { lines.emplace_back(line); });
}

// calc's whole loan, in the model's terms.
WholeLoanOutcome calcWholeLoan(bool left, const std::map<int, std::string>& fields, const SecondPartTexts& second,
                               const Cells& cells, const std::string& separator, std::int64_t maxMonths = INT32_MAX) {
    const calc::NumberText numbers(separator);
    const calc::PlanLoan loan = planLoan(left, fields, numbers);
    WholeLoanOutcome out;
    // The result holds either an error or an optional part. An error ends the run here with
    // nothing but partError set, so neither the events nor the plan are looked at.
    const auto part = calc::readSecondPart(second.amount, second.annualRate, numbers);
    if (const auto* error = std::get_if<calc::SecondPartError>(&part)) {
        out.partError = std::pair{static_cast<int>(error->text), error->message};
        return out;
    }
    // An empty optional means the run has no second part. It then decides how the rows are read,
    // whether the two part views are filled, and how a fault affects the summary.
    const std::optional<calc::SecondPart> fundPart = std::get<std::optional<calc::SecondPart>>(part);
    std::vector<calc::PlanEvent> events;
    // Rows are read in table order and the first bad cell ends the run. The outcome keeps that
    // row's index from 0 together with the column and message, so calc and the model must stop at
    // the same cell.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const WholeLoanEventCells& c = cells[i];
        const auto read = calc::readPlanEvent({c.month, c.kind, c.figure, c.option, c.part, c.every, c.last}, numbers,
                                              calc::PlanRowContext{loan.n, fundPart.has_value()});
        if (const auto* error = std::get_if<calc::PlanCellError>(&read)) {
            out.cellError = std::pair{i, std::pair{error->column, error->message}};
            return out;
        }
        events.push_back(std::get<calc::PlanEvent>(read));
    }
    const auto scan = calc::beginWholeLoan(loan, fundPart, events, numbers);
    // A part without a plan counts as scanned, which also keeps the null pointer from being
    // dereferenced.
    const auto scanned = [&](const std::shared_ptr<calc::PlanScan>& plan) {
        return !plan || plan->rowsScanned() >= maxMonths;
    };
    // The callback answers whether to go on: true until both parts have reached maxMonths rows.
    // One part can run past the limit while the other catches up, which is why readView cuts by
    // month again afterwards.
    scan->scan([&] { return !(scanned(scan->commercial()) && scanned(scan->fund())); });
    out.cut = !scan->finished();
    readView(*scan, calc::PlanView::WholeLoan, maxMonths, out.head, out.lines);
    if (fundPart) {
        for (auto [view, outcome] :
             {std::pair{calc::PlanView::Commercial, &out.commercial}, std::pair{calc::PlanView::Fund, &out.fund}}) {
            // The optional is engaged only when there is a second part. describeDifference treats
            // a view present on one side only as a difference of its own.
            outcome->emplace();
            readView(*scan, view, maxMonths, (*outcome)->head, (*outcome)->lines);
            const auto& plan = view == calc::PlanView::Commercial ? scan->commercial() : scan->fund();
            // A part whose plan does not exist has no plan to ask, so its fault comes from
            // fundLoanFault. This is the route for a fund part that fails before any month is
            // worked out.
            const auto fault = plan ? plan->faultMessage() : scan->fundLoanFault();
            if (!out.cut && fault) (*outcome)->fault = *fault;
        }
    }
    // The fault, the summary, the unreached rows and the comparison are results of a whole scan,
    // so a cut run stops here and leaves them empty.
    if (out.cut) return out;
    if (auto fault = scan->faultMessage()) out.fault = *fault;
    // Without a second part a plan that faulted has no entries; with one, its dashes.
    if (fundPart || out.fault.empty()) out.summary = scan->summaryTexts();
    if (auto error = scan->eventError()) out.unreached = std::pair{error->first, error->second.message};
    // Both options compared, each column the whole loan of its events.
    if (calc::comparesOptions(events)) {
        // The comparison takes the finished scan along with the inputs that made it, and has to be
        // scanned itself before its texts are read.
        calc::PlanComparison comparison(scan, loan, fundPart, events, numbers);
        comparison.scan();
        const calc::PlanComparison::Texts texts = comparison.texts();
        // calc gives the texts by row and then plan, while the model keeps one named column for
        // each plan, so the table is turned round here.
        for (std::size_t c = 0; c < calc::kComparedPlans; ++c) {
            refmodel::ComparisonColumn column{calc::kComparedPlanNames[c], {}};
            for (std::size_t row = 0; row < calc::kComparisonRows; ++row) column.figures.push_back(texts[row][c]);
            out.comparison.push_back(std::move(column));
        }
    }
    return out;
}

void describeLines(std::ostringstream& out, const char* what, const std::vector<std::string>& got,
                   const std::vector<std::string>& want) {
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string a = i < got.size() ? got[i] : "(none)";
        const std::string b = i < want.size() ? want[i] : "(none)";
        if (a != b) {
            out << what << " line " << i << ": '" << a << "' against '" << b << "'; ";
            return;
        }
    }
}

// Returns an empty string when both outcomes agree, which is what the tests compare against. Any
// field added to WholeLoanOutcome has to be compared here too, or a difference in it goes
// unnoticed.
std::string describeDifference(const WholeLoanOutcome& got, const WholeLoanOutcome& want) {
    std::ostringstream out;
    if (got.partError != want.partError) out << "second part errors differ; ";
    if (got.cellError != want.cellError) out << "cell errors differ; ";
    if (got.fault != want.fault) out << "fault: '" << got.fault << "' against '" << want.fault << "'; ";
    if (got.cut != want.cut) out << "cut differs; ";
    describeLines(out, "head", got.head, want.head);
    describeLines(out, "合计", got.lines, want.lines);
    // An entry that one side lacks stands in as an empty name and text, so a summary that is too
    // short shows up as a difference instead of being read past its end.
    for (std::size_t i = 0; i < std::max(got.summary.size(), want.summary.size()); ++i) {
        const auto a = i < got.summary.size() ? got.summary[i] : std::pair<std::string, std::string>();
        const auto b = i < want.summary.size() ? want.summary[i] : std::pair<std::string, std::string>();
        if (a != b)
            out << "summary " << a.first << " '" << a.second << "' against " << b.first << " '" << b.second << "'; ";
    }
    if (got.unreached != want.unreached) out << "unreached rows differ; ";
    // A plan cut short has no summary, nor a comparison of summaries.
    for (std::size_t c = 0; !want.cut && c < std::max(got.comparison.size(), want.comparison.size()); ++c) {
        const auto a = c < got.comparison.size() ? got.comparison[c] : refmodel::ComparisonColumn{};
        const auto b = c < want.comparison.size() ? want.comparison[c] : refmodel::ComparisonColumn{};
        if (a != b) {
            out << "comparison column " << b.name << a.name << ":";
            for (std::size_t row = 0; row < std::max(a.figures.size(), b.figures.size()); ++row)
                out << " '" << (row < a.figures.size() ? a.figures[row] : "") << "'/'"
                    << (row < b.figures.size() ? b.figures[row] : "") << "'";
            out << "; ";
        }
    }
    for (auto [name, a, b] :
         {std::tuple{"商业贷款", &got.commercial, &want.commercial}, std::tuple{"公积金贷款", &got.fund, &want.fund}}) {
        // Presence is settled before anything is dereferenced. A view in one outcome only is
        // reported and skipped, and one absent from both, as in a run without a second part, has
        // nothing to compare.
        if (a->has_value() != b->has_value()) {
            out << name << " view present in one only; ";
            continue;
        }
        if (!*a) continue;
        describeLines(out, name, (*a)->head, (*b)->head);
        describeLines(out, name, (*a)->lines, (*b)->lines);
        if ((*a)->fault != (*b)->fault) out << name << " fault differs; ";
    }
    return out.str();
}

// Runs both sides to the end and returns the model's outcome. Callers check facts on it to prove
// that their case reaches what it is meant to reach; the agreement checked here carries those
// facts over to calc. A difference is recorded without ending the test, so the caller's checks
// still run.
WholeLoanOutcome expectAgreement(bool left, const std::map<int, std::string>& fields, const SecondPartTexts& second,
                                 const Cells& cells, const std::string& separator = ".") {
    const WholeLoanOutcome want = refmodel::runWholeLoanModel(left, fields, second, cells, separator);
    const WholeLoanOutcome got = calcWholeLoan(left, fields, second, cells, separator);
    EXPECT_EQ(describeDifference(got, want), "");
    return want;
}

// The README's combined loan worked by hand, each figure a whole number of fen.
TEST(CombinedLoanAgainstModel, TheLoanWorkedByHand) {
    // By hand: the commercial part repays 10 a month at 1%, the fund part 5 at 0.6%. The 25
    // prepaid in month 6 cuts the fund balance from 30 to 5, so month 7 is its last. That month's
    // interest is 0.60 + 0.03 = 0.63 and the payment 15 + 0.63 = 15.63, with 50 still owed on the
    // commercial part.
    const auto fields = completedRun(false, "120", "1", "12", "30", "6", calc::NumberText());
    const Cells cells = {{"6", "提前还款", "25", "缩短期限", "公积金贷款", "", ""}};
    const WholeLoanOutcome got = calcWholeLoan(false, fields, {"60", "7.2"}, cells, ".");
    EXPECT_EQ(describeDifference(got, refmodel::runWholeLoanModel(false, fields, {"60", "7.2"}, cells, ".")), "");
    ASSERT_EQ(got.head.size(), 8u);
    EXPECT_EQ(got.head[2], "商业贷款：  120.00元   贷款利率：12.00%/年");
    EXPECT_EQ(got.head[3], "公积金贷款：   60.00元   贷款利率：7.20%/年");
    EXPECT_NE(std::find(got.lines.begin(), got.lines.end(), "—— 第 6 期 公积金贷款 提前还款 25.00 元（缩短期限）"),
              got.lines.end());
    EXPECT_NE(std::find(got.lines.begin(), got.lines.end(), "  7      15.63      0.63      8.04     50.00     72.00"),
              got.lines.end());
    const std::map<std::string, std::string> summary(got.summary.begin(), got.summary.end());
    // Nine entries each for the whole loan, the commercial part and the fund part. Interest comes
    // to 7.80 + 1.74 = 9.54. The fund part alone would have cost 2.34 without the prepayment,
    // hence 0.60 saved, and 180 + 9.54 = 189.54 is repaid in all.
    EXPECT_EQ(got.summary.size(), 27u);
    EXPECT_EQ(summary.at("现利息总额"), "9.54 元");
    EXPECT_EQ(summary.at("节省利息"), "0.60 元");
    EXPECT_EQ(summary.at("现还清期数"), "第 12 期");
    EXPECT_EQ(summary.at("末次调整后月供"), "15.63 元");
    EXPECT_EQ(summary.at("还款总额"), "189.54 元");
    EXPECT_EQ(summary.at("现还清期数（公积金贷款）"), "第 7 期");
    EXPECT_EQ(summary.at("现还清期数（商业贷款）"), "第 12 期");
}

struct LoanCase {
    const char *loan, *years, *rate, *oneOff, *monthly;
    SecondPartTexts second;
};
// One amount has blanks around it on purpose: it goes to both readers as it stands, and std::stod
// in the scaling step skips the leading blank and stops at the trailing one.
const LoanCase kLoans[] = {
    {"270000", "30", "3.87", "30000", "600", {"200000", "3.1"}},
    {"120", "1", "12", "30", "6", {"60", "7.2"}},
    {"1000000", "25", "4.9", "0", "1000", {" 600000 ", "2.75"}},
    {"100", "2", "6", "0", "0", {"1e7", "36"}},  // a fund part far larger than the panel's
};

// Figures of rate changes are rates and are used as written; only prepayments are scaled.
struct EventsCase {
    const char* name;
    Cells cells;  // prepayments as a percentage of their part's amount
};

// An empty part cell means the commercial part, so the table uses both spellings. Every month lies
// within 1 to 12 because one of the loans runs for a single year; a later month would fall outside
// its term. A prepayment of 1e15 percent is simply far more than any balance and pays the part
// off.
std::vector<EventsCase> eventCases() {
    const char* F = "公积金贷款";
    const char* C = "商业贷款";
    return {
        {"none", {}},
        {"the commercial part only", {{"7", "提前还款", "30", "缩短期限", "", "", ""}}},
        {"the fund part only", {{"7", "提前还款", "30", "减少月供", F, "", ""}}},
        {"both parts in one month, rate changes first in table order",
         {{"6", "提前还款", "10", "减少月供", F, "", ""},
          {"6", "利率调整", "7.35", "", C, "", ""},
          {"6", "提前还款", "5", "缩短期限", "", "", ""},
          {"6", "利率调整", "2.1", "", F, "", ""}}},
        {"the fund part paid off early", {{"3", "提前还款", "1e15", "缩短期限", F, "", ""}}},
        {"the commercial part paid off early, the fund part goes on",
         {{"2", "提前还款", "1e15", "减少月供", C, "", ""}, {"5", "利率调整", "9", "", F, "", ""}}},
        {"both parts end in their last month",
         {{"12", "提前还款", "1", "减少月供", F, "", ""}, {"12", "提前还款", "1", "减少月供", "", "", ""}}},
        {"rate changes in both",
         {{"3", "利率调整", "0", "", F, "", ""},
          {"8", "利率调整", "15", "", "", "", ""},
          {"4", "提前还款", "20", "缩短期限", F, "", ""}}},
        {"a fund row the fund part never reaches",
         {{"11", "提前还款", "1", "缩短期限", F, "", ""}, {"2", "提前还款", "95", "缩短期限", F, "", ""}}},
        {"a commercial row never reached after a fund one",
         {{"9", "提前还款", "1", "缩短期限", F, "", ""},
          {"10", "提前还款", "1", "缩短期限", "", "", ""},
          {"1", "提前还款", "99.9", "缩短期限", "", "", ""}}},
        // Repeats: a part's occurrences after its end are not reached, and say nothing.
        {"a repeat every month in the fund part, past its end", {{"1", "提前还款", "15", "缩短期限", F, "1", ""}}},
        {"a repeat every month in the commercial part, past its end",
         {{"1", "提前还款", "15", "缩短期限", C, "1", ""}}},
        {"repeats in both parts beside one-off rows of the same months",
         {{"2", "提前还款", "3", "减少月供", F, "2", "10"},
          {"4", "提前还款", "2", "缩短期限", "", "3", ""},
          {"4", "提前还款", "1", "减少月供", F, "", ""},
          {"6", "利率调整", "5", "", F, "", ""},
          {"6", "提前还款", "1", "缩短期限", C, "", ""}}},
        {"a repeat that begins after its part's end",
         {{"2", "提前还款", "1e15", "缩短期限", F, "", ""}, {"5", "提前还款", "1", "减少月供", F, "1", ""}}},
    };
}

// Four loans by two methods by fourteen event tables, which makes 112 comparisons.
TEST(CombinedLoanAgainstModel, EachRuleAcrossLoansAndMethods) {
    for (const LoanCase& loan : kLoans) {
        for (bool left : {true, false}) {
            const auto fields =
                completedRun(left, loan.loan, loan.years, loan.rate, loan.oneOff, loan.monthly, calc::NumberText());
            for (const EventsCase& events : eventCases()) {
                // Amounts scaled to their part, so that every rule bites at every size.
                Cells cells = events.cells;
                for (auto& cell : cells) {
                    const bool fund = cell.part == "公积金贷款";
                    // The scale is one percent of the amount of the part the row belongs to. For
                    // the first loan, 30 in a fund row becomes 30 x 2000 = 60000, and in a
                    // commercial row 30 x 2700 = 81000.
                    const double scale = std::stod(fund ? loan.second.amount : std::string(loan.loan)) / 100;
                    // std::to_string writes fixed notation with six decimals, so even the 1e15
                    // percent rows reach the readers as plain digits without an exponent.
                    if (cell.kind == "提前还款") cell.figure = std::to_string(std::stod(cell.figure) * scale);
                }
                SCOPED_TRACE(std::string(loan.loan) + (left ? " left, " : " right, ") + events.name);
                expectAgreement(left, fields, loan.second, cells);
            }
        }
    }
}

TEST(CombinedLoanAgainstModel, WithoutASecondPartItIsThePanelsPlan) {
    const auto fields = completedRun(true, "270000", "30", "3.87", "0", "0", calc::NumberText());
    // A blank amount alone means there is no second part. The rate beside it is then not read, so
    // "abc" must raise no error.
    for (const SecondPartTexts& none : {SecondPartTexts{"", ""}, SecondPartTexts{"   ", "abc"}}) {
        const WholeLoanOutcome want =
            expectAgreement(true, fields, none, {{"12", "提前还款", "50000", "缩短期限", "", "", ""}});
        // Without a second part the head has 7 lines instead of 8 and the summary 9 entries
        // instead of 27, and there are no separate part views.
        EXPECT_EQ(want.head.size(), 7u);
        EXPECT_EQ(want.summary.size(), 9u);
        EXPECT_FALSE(want.commercial.has_value());
    }
}

TEST(CombinedLoanAgainstModel, ThePartsTextsAreReadInOrderWithTheirMessages) {
    const auto fields = completedRun(true, "100", "1", "12", "50", "5", calc::NumberText());
    // Every pair must be refused. An empty rate is an error once an amount is given, and a
    // negative one is too, although a rate of 0 is allowed. "3,1" fails because these runs use the
    // point as separator.
    const SecondPartTexts cases[] = {{"x", "3"}, {"0", "x"}, {"-1", "3"}, {"5", ""}, {"5", "-0.5"}, {"5", "3,1"}};
    for (const SecondPartTexts& second : cases) {
        SCOPED_TRACE(second.amount + "|" + second.annualRate);
        const WholeLoanOutcome want =
            expectAgreement(true, fields, second, {{"3", "提前还款", "1", "缩短期限", "", "", ""}});
        EXPECT_TRUE(want.partError.has_value());
    }
}

TEST(CombinedLoanAgainstModel, FaultsOfEitherPart) {
    struct Case {
        const char* name;
        bool left;
        const char *loan, *rate;
        SecondPartTexts second;
        Cells cells;
    };
    // In the case of the original schedule, 1.7e308 at 20% a month over 12 months would cost about
    // 2.9e308 in interest, beyond the double limit of about 1.8e308. With the rate at 0 from month
    // 1 the plan itself repays only the 1.7e308 and fits.
    const std::vector<Case> cases = {
        // Before any month: the fund part's amount beyond the double range.
        {"an amount beyond the double range", true, "100000", "4", {"1e400", "3"}, {}},
        {"a rate beyond the double range", false, "100000", "4", {"5", "1e400"}, {}},
        // In a month: a rate that overflows the fund part's figures; the commercial part stays whole.
        {"the fund part overflows",
         true,
         "100000",
         "4",
         {"1e300", "3"},
         {{"3", "利率调整", "1e300", "", "公积金贷款", "", ""}}},
        {"the commercial part overflows",
         false,
         "1e300",
         "4",
         {"1e5", "3"},
         {{"3", "利率调整", "1e300", "", "", "", ""}}},
        // Its original schedule faults, not its plan (a rate of 0 from month 1).
        {"the fund part's original overflows",
         true,
         "100000",
         "4",
         {"1.7e308", "240"},
         {{"1", "利率调整", "0", "", "公积金贷款", "", ""}}},
        {"both in one month",
         true,
         "1e300",
         "4",
         {"1e300", "3"},
         {{"2", "利率调整", "1e300", "", "公积金贷款", "", ""}, {"2", "利率调整", "1e300", "", "", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fields = completedRun(c.left, c.loan, "1", c.rate, "0", "0", calc::NumberText());
        const WholeLoanOutcome want = expectAgreement(c.left, fields, c.second, c.cells);
        // Agreement alone would also hold if neither side faulted, so this makes sure that the
        // case still overflows. A faulted loan with two parts keeps its 27 entries, with a dash in
        // place of the figure.
        EXPECT_FALSE(want.fault.empty());
        ASSERT_EQ(want.summary.size(), 27u);
        EXPECT_EQ(want.summary[0].second, "—");
    }
}

// The whole loan's sums are extended and never stored: two parts near the
// top of the double range add up beyond it without a fault.
TEST(CombinedLoanAgainstModel, TheSumsAreNotStored) {
    const auto fields = completedRun(true, "1.7e308", "1", "0.001", "0", "0", calc::NumberText());
    // The parts add up to about 3.4e308, which the extended type holds and a double does not.
    // Storing the sum as a double on the way would turn this run into a fault.
    const WholeLoanOutcome want = expectAgreement(true, fields, {"1.7e308", "0.001"}, {});
    EXPECT_TRUE(want.fault.empty());
    ASSERT_EQ(want.summary.size(), 27u);
    EXPECT_EQ(want.summary[7].first, "还款总额");
    EXPECT_NE(want.summary[7].second.find("E308"), std::string::npos) << want.summary[7].second;
}

// A provident-fund part may be interest-free: its payment is P ÷ n, head line included.
TEST(CombinedLoanAgainstModel, AnInterestFreeFundPart) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto fields = completedRun(left, "100000", "10", "4", "0", "0", calc::NumberText());
        // The fund part starts at 50000 ÷ 120 a month. The prepayment in month 30 is worked out at
        // a rate of 0, and the change in month 40 then brings interest into a part that had none.
        const WholeLoanOutcome want = expectAgreement(left, fields, {"50000", "0"},
                                                      {{"30", "提前还款", "10000", "缩短期限", "公积金贷款", "", ""},
                                                       {"40", "利率调整", "2", "", "公积金贷款", "", ""}});
        EXPECT_TRUE(want.fault.empty());
        ASSERT_TRUE(want.fund.has_value());
        EXPECT_EQ(want.fund->head.size(), 7u);
    }
}

TEST(CombinedLoanAgainstModel, SeededRandomPlans) {
    // The engine's sequence is fixed by the C++ standard, but that of uniform_real_distribution is
    // not, so figures can differ between standard libraries. Adding or moving a draw changes every
    // later plan.
    std::mt19937_64 random(20270103);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const char* loans[] = {"270000", "1000000", "100", "5e7", "123456.78"};
    const char* rates[] = {"3.87", "4.9", "12", "0.6", "36"};
    for (int i = 0; i < 80; ++i) {
        const bool left = i % 2 == 0;
        const std::string loan = loans[random() % 5];
        const std::string fundLoan = loans[random() % 5];
        const int years = 1 + static_cast<int>(random() % 30);
        const auto fields =
            completedRun(left, loan, std::to_string(years), rates[random() % 5], "0", "100", calc::NumberText());
        const SecondPartTexts second{fundLoan, rates[random() % 5]};
        const int months = years * 12;
        Cells cells;
        // Between 0 and 11 rows, in no month order and with months that may repeat, so sorting and
        // the order within a month are exercised as well.
        const int count = static_cast<int>(random() % 12);
        for (int e = 0; e < count; ++e) {
            const bool fund = random() % 2 == 0;
            const std::string month = std::to_string(1 + random() % months);
            const char* part = fund ? "公积金贷款" : (random() % 2 ? "商业贷款" : "");
            if (random() % 3 == 0) {
                char rate[32];
                std::snprintf(rate, sizeof rate, "%.3f", uniform(0, 9));
                cells.push_back({month, "利率调整", rate, "", part, "", ""});
            } else {
                char amount[32];
                // Between 0.1% and 30% of the row's own part. Even the smallest loan, 100, gives
                // at least 0.10, so the two decimals never round a prepayment to zero. Several
                // rows together can pay a part off early and leave later rows unreached.
                std::snprintf(amount, sizeof amount, "%.2f", std::stod(fund ? fundLoan : loan) * uniform(0.001, 0.3));
                cells.push_back({month, "提前还款", amount, random() % 2 ? "缩短期限" : "减少月供", part, "", ""});
            }
        }
        SCOPED_TRACE(i);
        expectAgreement(left, fields, second, cells);
    }
}

TEST(CombinedLoanAgainstModel, AnotherSeparator) {
    const calc::NumberText comma(",");
    for (bool left : {true, false}) {
        // The run's own texts and the second part's texts use the comma too, so the same separator
        // has to reach completedRun, both readers and the formatted output.
        const auto fields = completedRun(left, "270000", "20", "4,1", "0", "0", comma);
        expectAgreement(left, fields, {"150000,5", "3,25"},
                        {{"30", "提前还款", "20000,5", "缩短期限", "公积金贷款", "", ""},
                         {"31", "利率调整", "3,35", "", "", "", ""},
                         {"100", "提前还款", "1e4", "减少月供", "", "", ""}},
                        ",");
    }
}

// The longest term with a second part: the first screen of every view.
TEST(CombinedLoanAgainstModel, LongestTermFirstScreen) {
    for (bool left : {true, false}) {
        const std::map<int, std::string> fields = largestTermRun();
        const Cells cells = {{"3", "利率调整", "0.0024", "", "", "", ""},
                             {"10", "提前还款", "1000", "减少月供", "公积金贷款", "", ""},
                             {"10", "提前还款", "100", "缩短期限", "", "", ""},
                             {"2147483000", "提前还款", "1", "缩短期限", "公积金贷款", "", ""}};
        SCOPED_TRACE(left ? "left" : "right");
        const SecondPartTexts second{"500000", "0.0012"};
        // Both sides need the same limit of 300, or their lines would end at different months. The
        // row in month 2147483000 lies far beyond it, but must still be read as a valid event.
        const WholeLoanOutcome want = refmodel::runWholeLoanModel(left, fields, second, cells, ".", 300);
        const WholeLoanOutcome got = calcWholeLoan(left, fields, second, cells, ".", 300);
        ASSERT_TRUE(want.cut);
        // 300 month rows and the three event lines of months 3 and 10.
        ASSERT_EQ(want.lines.size(), 303u);
        EXPECT_EQ(describeDifference(got, want), "");
    }
}

// The longest term with a second part, each part ending early: the whole
// summary, each part's original given as a finished scan (the model leaves
// the originals' figures out at this length).
TEST(CombinedLoanAgainstModel, LongestTermSummaryOfPartsThatEndEarly) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const std::map<int, std::string> fields = largestTermRun();
        const SecondPartTexts second{"500000", "0.0012"};
        const Cells cells = {{"3", "利率调整", "0.0024", "", "", "", ""},
                             {"1000", "提前还款", "1000", "减少月供", "公积金贷款", "", ""},
                             {"20000", "提前还款", "1e12", "缩短期限", "", "", ""},
                             {"30000", "提前还款", "1e12", "缩短期限", "公积金贷款", "", ""}};
        const calc::NumberText numbers;
        const calc::PlanLoan loan = planLoan(left, fields, numbers);
        std::vector<calc::PlanEvent> events;
        // std::get throws if a cell is refused, which ends the test at once; these rows are all
        // meant to be valid.
        for (const auto& c : cells)
            events.push_back(std::get<calc::PlanEvent>(
                calc::readPlanEvent({c.month, c.kind, c.figure, c.option, c.part, c.every, c.last}, numbers,
                                    calc::PlanRowContext{loan.n, true})));
        const auto part = std::get<std::optional<calc::SecondPart>>(calc::readSecondPart("500000", "0.0012", numbers));
        const auto plan =
            calc::beginWholeLoan(loan, part, events, numbers, std::make_shared<FinishedOriginal>(loan.n, 1234567.891L),
                                 std::make_shared<FinishedOriginal>(loan.n, 7654.321L));
        ASSERT_TRUE(plan->scan());
        // Both parts end within 40,000 months; the comparison's plans, which run longer, are cut there.
        const WholeLoanOutcome want = refmodel::runWholeLoanModel(left, fields, second, cells, ".", 40000, 0);
        ASSERT_FALSE(want.cut);
        // A copy that can be changed, since six of its texts are cleared before the comparison
        // with the model.
        auto got = plan->summaryTexts();
        ASSERT_EQ(got.size(), 27u);
        ASSERT_EQ(want.summary.size(), 27u);
        // The originals' interest as given, and what is saved against it.
        EXPECT_EQ(got[0].second, "1242222.21 元");
        EXPECT_EQ(got[9].second, "1234567.89 元");
        EXPECT_EQ(got[18].second, "7654.32 元");
        // Compared as an unrounded value, in calc's own order: the two originals are added first
        // and the interest paid is then taken off. Another grouping could change the last bit.
        EXPECT_EQ(plan->summary().interestSaved.value(),
                  ((calc::Ext(1234567.891L) + calc::Ext(7654.321L)) - plan->summary().interestAfter).value());
        // The same two places in each group of nine: the original interest and the interest saved
        // against it.
        for (std::size_t at : {0, 2, 9, 11, 18, 20}) got[at].second.clear();  // left out by the model
        EXPECT_EQ(got, want.summary);
        EXPECT_EQ(got[4].second, "第 30000 期");
        EXPECT_EQ(got[13].second, "第 20000 期");
        // 2147483647 - 30000 = 2147453647 months, which is 178954470 years and 7 months. The whole
        // loan ends with its later part, here the fund part.
        EXPECT_EQ(got[5].second, "提前 178954470 年 7 个月还清");
        // The whole loan month by month ends with the later part.
        EXPECT_EQ(plan->lines(calc::PlanView::WholeLoan)
                      ->lineAt(plan->lines(calc::PlanView::WholeLoan)->rowCount() - 1)
                      .month,
                  30000);
    }
}

}  // namespace
