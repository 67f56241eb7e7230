// The whole loan in calc against the model of its rules: the events rows
// with their part, interval and last month read as the model reads them, and
// plans with repeating prepayments (every month to the end, past the end,
// beside one-off events of the same months, at the largest term) line for
// line with their summaries, and the comparison of both options over them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <variant>

#include "calc/panels.h"
#include "calc/plan.h"
#include "calc/plan_comparison.h"
#include "finished_original.h"
#include "model_whole_loan.h"
#include "recording_fields.h"

namespace {

using refmodel::WholeLoanEventCells;
using refmodel::WholeLoanOutcome;

using CellError = std::optional<std::pair<std::size_t, std::pair<int, std::string>>>;

// A completed run of one panel, as the plan reads it and as the model does.
struct CompletedRun {
    // Read by calc from the same fields that `texts` copies, so both sides start from one run.
    calc::PlanLoan loan;
    std::map<int, std::string> texts;
};

CompletedRun completedRun(bool left, const std::string& loan, const std::string& years, const std::string& rate) {
    testing_support::RecordingFields fields = testing_support::withInputs(loan, years, rate, "0", "0");
    const calc::NumberText numbers;
    // The reminder's text is dropped here; the tests use what the run leaves in the fields.
    calc::SupportReminder reminder([](const std::string&) {});
    if (left)
        calc::Edit1Change(fields, numbers, reminder);
    else
        calc::Button1Click(fields, numbers, reminder);
    CompletedRun run;
    // The method has to go with the panel run above: Edit1Change with equal installments,
    // Button1Click with equal principal.
    run.loan = calc::readPlanLoan(left ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal, fields,
                                  numbers);
    // The model takes plain field numbers, so calc's enum keys become ints. The largest-term test
    // casts them back the other way.
    for (const auto& [field, text] : fields.texts) run.texts[static_cast<int>(field)] = text;
    return run;
}

// The first row calc cannot use, in the model's terms.
CellError calcCellError(const calc::PlanLoan& loan, bool second, const std::vector<WholeLoanEventCells>& cells) {
    const calc::NumberText numbers;
    // Stops at the first refused row and returns its zero-based index with the column and message.
    // A later bad row is not looked at, so a difference in order shows up as a different index.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const WholeLoanEventCells& c = cells[i];
        // The loan's month count bounds the row's months, and `second` tells calc whether the loan
        // has a second part for the row to name.
        const auto read = calc::readPlanEvent({c.month, c.kind, c.figure, c.option, c.part, c.every, c.last}, numbers,
                                              calc::PlanRowContext{loan.n, second});
        if (const auto* error = std::get_if<calc::PlanCellError>(&read))
            return std::pair{i, std::pair{error->column, error->message}};
    }
    return std::nullopt;
}

// The loan of 120 over 1 year has 12 months, which puts the rows' "12" on the last month and their
// "13" just past it. Each row is tried on both panels, with one part and with two, because the
// part column may be answered differently in each.
TEST(WholeLoanAgainstModel, RowsAreReadAsTheModelReadsThem) {
    // Several rows hold more than one odd cell, such as part "x", interval "0" and last month "x"
    // together. They compare which column each side names first, so adding a row with a single bad
    // cell does not replace them.
    const std::vector<WholeLoanEventCells> rows = {
        {"3", "提前还款", "1", "缩短期限", "", "", ""},
        {"3", "提前还款", "1", "缩短期限", " 商业贷款 ", "", ""},
        {"3", "提前还款", "1", "缩短期限", "公积金贷款", "", ""},
        {"3", "利率调整", "4", "", "公积金贷款", "x", "y"},
        {"3", "提前还款", "1", "缩短期限", "公积金", "", ""},
        {"3", "提前还款", "1", "缩短期限", "", "1", ""},
        {"3", "提前还款", "1", "缩短期限", "", " 2 ", " 12 "},
        {"3", "提前还款", "1", "缩短期限", "", "+2", "3"},
        {"3", "提前还款", "1", "缩短期限", "", "2147483647", ""},
        {"3", "提前还款", "1", "缩短期限", "", "0", ""},
        {"3", "提前还款", "1", "缩短期限", "", "-1", ""},
        {"3", "提前还款", "1", "缩短期限", "", "1.0", ""},
        {"3", "提前还款", "1", "缩短期限", "", "1e1", ""},
        {"3", "提前还款", "1", "缩短期限", "", "99999999999", ""},
        {"3", "提前还款", "1", "缩短期限", "", "", "x"},
        {"3", "提前还款", "1", "缩短期限", "", "2", "2"},
        {"3", "提前还款", "1", "缩短期限", "", "2", "13"},
        {"3", "提前还款", "1", "缩短期限", "", "2", "x"},
        {"12", "提前还款", "1", "缩短期限", "", "2", "12"},
        {"3", "提前还款", "1", "随便", "公积金", "0", "x"},
        {"3", "提前还款", "1", "缩短期限", "x", "0", "x"},
        {"3", "提前还款", "1", "缩短期限", "", "0", "x"},
        {"13", "提前还款", "1", "缩短期限", "公积金贷款", "", ""},
    };
    for (bool left : {true, false}) {
        const CompletedRun run = completedRun(left, "120", "1", "12");
        for (bool second : {false, true}) {
            // The one-part case still carries the rate 7.2 and leaves the amount blank. calc is
            // told `second` is false there, so the two sides agree only if the model also takes a
            // blank amount as no second part.
            const refmodel::SecondPartTexts part =
                second ? refmodel::SecondPartTexts{"60", "7.2"} : refmodel::SecondPartTexts{" ", "7.2"};
            for (const WholeLoanEventCells& row : rows) {
                SCOPED_TRACE(std::string(left ? "left" : "right") + (second ? ", two parts: " : ", one part: ") +
                             row.month + "|" + row.kind + "|" + row.option + "|" + row.part + "|" + row.every + "|" +
                             row.last);
                // After a usable row, so that a refused one is named by its row.
                const std::vector<WholeLoanEventCells> cells = {{"2", "利率调整", "5", "", "", "", ""}, row};
                // Of the model's outcome only the cell error is compared here; with the usable row
                // in front, an error in the row under test has index 1.
                const auto want = refmodel::runWholeLoanModel(left, run.texts, part, cells, ".", 24, 24).cellError;
                EXPECT_EQ(calcCellError(run.loan, second, cells), want);
            }
        }
    }
}

// calc's plan of one part, in the model's terms; `maxMonths` cuts it as the model does.
WholeLoanOutcome calcPlan(const CompletedRun& run, const std::vector<WholeLoanEventCells>& cells,
                          std::int64_t maxMonths = INT32_MAX,
                          std::shared_ptr<const calc::FigureRows> original = nullptr) {
    const calc::NumberText numbers;
    WholeLoanOutcome out;
    std::vector<calc::PlanEvent> events;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const WholeLoanEventCells& c = cells[i];
        const auto read = calc::readPlanEvent({c.month, c.kind, c.figure, c.option, c.part, c.every, c.last}, numbers,
                                              calc::PlanRowContext{run.loan.n, false});
        // A refused row ends the outcome at once: head, lines and summary stay empty, and no plan
        // is begun.
        if (const auto* error = std::get_if<calc::PlanCellError>(&read)) {
            out.cellError = std::pair{i, std::pair{error->column, error->message}};
            return out;
        }
        events.push_back(std::get<calc::PlanEvent>(read));
    }
    // `events` holds one entry per row in table order, a repeating row included; its occurrences
    // are left to the plan. A null `original` is passed on as it is.
    const auto plan = calc::beginPlan(run.loan, events, numbers, std::move(original));
    // The callback asks the scan to go on while fewer than `maxMonths` rows are scanned. The scan
    // may still be past that when it stops, so the lines are cut back to the month below.
    plan->scan([&] { return plan->rowsScanned() < maxMonths; });
    out.head = plan->headLines();
    const std::int64_t months = std::min<std::int64_t>(plan->rowsScanned(), maxMonths);
    std::int64_t lines = plan->rowCount();
    if (months < plan->rowsScanned()) {
        lines = 0;  // up to month `months`' row, found by halving the lines
        std::int64_t high = plan->rowCount();
        // Lines before `lines` belong to month `months` or earlier and lines from `high` on to
        // later ones, which relies on lines being in month order. With line months 1, 1, 2, 2, 3,
        // 3 and `months` 2, the middles are 3, 5 and 4, and the search ends at 4 lines. A month's
        // prepayment lines are therefore kept along with its row.
        while (lines < high) {
            const std::int64_t middle = lines + (high - lines) / 2;
            if (plan->lineAt(middle).month <= months)
                lines = middle + 1;
            else
                high = middle;
        }
    }
    plan->readLines(0, lines, [&](std::string_view line) { out.lines.emplace_back(line); });
    // An unfinished plan has no summary to give, so the outcome ends here with its head and lines
    // filled and the rest empty.
    out.cut = !plan->finished();
    if (out.cut) return out;
    // A fault likewise leaves the summary and the unreached row empty, while the lines read before
    // it are kept for comparison.
    if (auto fault = plan->faultMessage()) {
        out.fault = *fault;
        return out;
    }
    out.summary = plan->summaryTexts();
    if (auto error = plan->eventError()) out.unreached = std::pair{error->first, error->second.message};
    return out;
}

// An empty result means that cell errors, faults, head lines, lines, summaries and unreached rows
// all match. `cut` and `comparison` are not looked at, so a test that depends on them has to check
// them itself.
std::string describeDifference(const WholeLoanOutcome& got, const WholeLoanOutcome& want) {
    std::ostringstream out;
    if (got.cellError != want.cellError) out << "cell errors differ; ";
    if (got.fault != want.fault) out << "fault: '" << got.fault << "' against '" << want.fault << "'; ";
    if (got.head != want.head) out << "head lines differ; ";
    if (got.lines.size() != want.lines.size())
        out << got.lines.size() << " lines against " << want.lines.size() << "; ";
    // Stops at the first differing line, so a long plan that goes apart early prints one pair
    // instead of thousands. The shorter length bounds the loop; the count was reported above.
    for (std::size_t i = 0; i < std::min(got.lines.size(), want.lines.size()); ++i) {
        if (got.lines[i] != want.lines[i]) {
            out << "line " << i << ": '" << got.lines[i] << "' against '" << want.lines[i] << "'; ";
            break;
        }
    }
    if (got.summary != want.summary) {
        // Runs to the longer length with empty pairs filling the shorter side, so an entry that
        // one side lacks is still printed.
        for (std::size_t i = 0; i < std::max(got.summary.size(), want.summary.size()); ++i) {
            const auto a = i < got.summary.size() ? got.summary[i] : std::pair<std::string, std::string>();
            const auto b = i < want.summary.size() ? want.summary[i] : std::pair<std::string, std::string>();
            if (a != b) out << "summary " << b.first << " '" << a.second << "' against '" << b.second << "'; ";
        }
    }
    if (got.unreached != want.unreached) out << "unreached rows differ; ";
    return out.str();
}

// Blank texts for the second part, matching the `false` that calcPlan gives each row's context.
const refmodel::SecondPartTexts kOnePart{"", ""};

void expectAgreement(bool left, const CompletedRun& run, const std::vector<WholeLoanEventCells>& cells) {
    SCOPED_TRACE(left ? "left" : "right");
    const WholeLoanOutcome want = refmodel::runWholeLoanModel(left, run.texts, kOnePart, cells, ".");
    // Agreement is meant over the whole plan, summary included, so the model must not have been
    // cut. A failed assertion returns from this function only, and the caller goes on to its next
    // case.
    ASSERT_FALSE(want.cut);
    EXPECT_EQ(describeDifference(calcPlan(run, cells), want), "");
}

// The part is left blank. A blank `every` makes a one-off prepayment, and a blank `last` lets a
// repeat run to the end of the loan.
WholeLoanEventCells prepay(const std::string& month, const std::string& figure, const std::string& option,
                           const std::string& every = "", const std::string& last = "") {
    return {month, "提前还款", figure, option, "", every, last};
}
WholeLoanEventCells rateChange(const std::string& month, const std::string& rate) {
    return {month, "利率调整", rate, "", "", "", ""};
}

TEST(WholeLoanAgainstModel, RepeatsAcrossLoansAndMethods) {
    // Months and amounts are written for a loan of 270000 over 360 months. The loop below scales
    // the amounts to each loan but leaves the months alone.
    const struct {
        const char* name;
        std::vector<WholeLoanEventCells> cells;
    } cases[] = {
        {"every month to the end, shortening", {prepay("1", "300", "缩短期限", "1")}},
        {"every month to the end, lowering", {prepay("1", "300", "减少月供", "1")}},
        {"every month from the last month", {prepay("360", "300", "减少月供", "1")}},
        {"every year to a last month", {prepay("12", "20000", "减少月供", "12", "120")}},
        {"a last month that is the first", {prepay("24", "1000", "缩短期限", "12", "24")}},
        {"an interval longer than the loan", {prepay("5", "1000", "缩短期限", "2147483647")}},
        {"past the end: monthly until paid", {prepay("1", "5000", "缩短期限", "1")}},
        {"past the end: the last occurrence pays everything",
         {prepay("6", "1e7", "减少月供", "6"), prepay("12", "10", "缩短期限", "12")}},
        {"same months: repeats, one-offs and rate changes in table order",
         {prepay("6", "5000", "缩短期限", "6", "24"), rateChange("12", "3.5"), prepay("12", "7000", "减少月供"),
          prepay("3", "3000", "减少月供", "3", "21"), rateChange("12", "2.9"), prepay("12", "100", "缩短期限", "12"),
          prepay("18", "1", "缩短期限")}},
        {"two monthly repeats and a rate change every other year",
         {prepay("1", "100", "减少月供", "1"), rateChange("24", "5.1"), prepay("2", "150", "缩短期限", "2", "300"),
          rateChange("48", "3.3")}},
        {"a first occurrence past the end is reported",
         {prepay("1", "5000", "缩短期限", "1"), prepay("300", "1", "减少月供", "12"), prepay("310", "1", "减少月供")}},
    };
    const struct {
        const char *loan, *years, *rate;
    } loans[] = {{"270000", "30", "3.87"}, {"1000000", "30", "4.9"}, {"120", "1", "12"}};
    for (const auto& loan : loans) {
        for (bool left : {true, false}) {
            const CompletedRun run = completedRun(left, loan.loan, loan.years, loan.rate);
            for (const auto& c : cases) {
                // Amounts scaled to the loan, months kept within it.
                std::vector<WholeLoanEventCells> cells = c.cells;
                // For the loan of 1000000 the factor is about 3.7037, so "300" becomes
                // "1111.111111"; for 120 it turns "300" into "0.133333". std::to_string keeps six
                // decimals and writes "1e7" without an exponent. Rates are not scaled.
                const double scale = std::stod(loan.loan) / 270000;
                bool fits = true;
                for (auto& cell : cells) {
                    if (cell.kind == "提前还款") cell.figure = std::to_string(std::stod(cell.figure) * scale);
                    // `every` is left out of the check on purpose of the case whose interval
                    // outlasts the loan. On the 12-month loan five of the eleven cases fit; one
                    // with month 360 or last month 120 is skipped.
                    fits = fits && std::stoi(cell.month) <= run.loan.n &&
                           (cell.last.empty() || std::stoi(cell.last) <= run.loan.n);
                }
                if (!fits) continue;
                SCOPED_TRACE(std::string(loan.loan) + ", " + c.name);
                expectAgreement(left, run, cells);
            }
        }
    }
}

TEST(WholeLoanAgainstModel, SeededRandomPlansWithRepeats) {
    // One generator feeds all 80 plans, so adding, removing or reordering a draw changes every
    // plan after it, and plan i cannot be rebuilt without the draws before it. The engine's
    // numbers are fixed by the standard, but the real distribution's are not, so plans may differ
    // between standard libraries.
    std::mt19937_64 random(20270103);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const char* loans[] = {"270000", "1000000", "123456.78", "5e7"};
    const char* rates[] = {"3.87", "4.9", "0.6", "12"};
    for (int i = 0; i < 80; ++i) {
        const bool left = i % 2 == 0;
        const std::string loan = loans[random() % 4];
        const int years = 1 + static_cast<int>(random() % 25);
        const CompletedRun run = completedRun(left, loan, std::to_string(years), rates[random() % 4]);
        const int months = years * 12;
        std::vector<WholeLoanEventCells> cells;
        const int count = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < count; ++e) {
            const int month = 1 + static_cast<int>(random() % static_cast<unsigned>(months));
            // About a quarter of the rows are rate changes, from 0 to 9. `continue` skips the
            // prepayment draws.
            if (random() % 4 == 0) {
                char rate[32];
                std::snprintf(rate, sizeof rate, "%.3f", uniform(0, 9));
                cells.push_back(rateChange(std::to_string(month), rate));
                continue;
            }
            char amount[32];
            // Amounts run from 0.05% to 5% of the loan, 135 to 13500 for 270000, so a plan with
            // frequent repeats can be paid off well before its term.
            std::snprintf(amount, sizeof amount, "%.2f", std::stod(loan) * uniform(0.0005, 0.05));
            const char* option = random() % 2 ? "缩短期限" : "减少月供";
            if (random() % 3 == 0) {
                cells.push_back(prepay(std::to_string(month), amount, option));
                continue;
            }
            const int every = 1 + static_cast<int>(random() % 24);
            // Half the repeats have no last month. Otherwise it falls between `month` and `months`
            // inclusive: with month 10 of 12 the remainder is taken by 3, giving 10, 11 or 12.
            // `month` never exceeds `months`, so the divisor is at least 1.
            const std::string last =
                random() % 2 ? "" : std::to_string(month + static_cast<int>(random() % (months - month + 1)));
            cells.push_back(prepay(std::to_string(month), amount, option, std::to_string(every), last));
        }
        SCOPED_TRACE(i);
        expectAgreement(left, run, cells);
    }
}

// Every column retypes each repeating row's option, and so each of its occurrences.
TEST(WholeLoanAgainstModel, TheComparisonOfPlansWithRepeats) {
    const std::vector<std::vector<WholeLoanEventCells>> tables = {
        {prepay("1", "300", "减少月供", "1"), prepay("60", "20000", "缩短期限")},
        {prepay("12", "20000", "缩短期限", "12", "120"), rateChange("24", "3.1"), prepay("24", "5000", "减少月供")},
        {prepay("1", "5000", "减少月供", "1"), prepay("100", "1", "缩短期限", "12")},  // a column never reaches a row
    };
    for (bool left : {true, false}) {
        const CompletedRun run = completedRun(left, "270000", "30", "3.87");
        for (const auto& cells : tables) {
            SCOPED_TRACE(std::string(left ? "left, " : "right, ") + cells[0].month + "|" + cells[0].every);
            const WholeLoanOutcome want = refmodel::runWholeLoanModel(left, run.texts, kOnePart, cells, ".");
            // Checked before the loops below, which index the model's columns up to
            // calc::kComparedPlans.
            ASSERT_EQ(want.comparison.size(), calc::kComparedPlans);
            const calc::NumberText numbers;
            std::vector<calc::PlanEvent> events;
            // std::get throws if a row is refused, so a table with an unusable row fails the test
            // instead of being compared without it.
            for (const WholeLoanEventCells& c : cells)
                events.push_back(std::get<calc::PlanEvent>(
                    calc::readPlanEvent({c.month, c.kind, c.figure, c.option, c.part, c.every, c.last}, numbers,
                                        calc::PlanRowContext{run.loan.n, false})));
            const auto plan = calc::beginPlan(run.loan, events, numbers);
            // The plan is scanned to its end before the comparison is built on it, and the
            // comparison gets the same loan and events. Both scans must report completion before
            // the texts are read.
            ASSERT_TRUE(plan->scan());
            calc::PlanComparison comparison(plan, run.loan, events, numbers);
            ASSERT_TRUE(comparison.scan());
            const auto texts = comparison.texts();
            // calc's texts are indexed by row and then column, the model's by column and then row,
            // so the two indexes swap sides.
            for (std::size_t c = 0; c < calc::kComparedPlans; ++c)
                for (std::size_t row = 0; row < calc::kComparisonRows; ++row)
                    EXPECT_EQ(texts[row][c], want.comparison[c].figures[row]) << want.comparison[c].name << " " << row;
        }
    }
}

// The largest term with a prepayment every month: the first screen as the
// model has it, and the summary of a plan that a large prepayment ends early.
TEST(WholeLoanAgainstModel, LargestTermWithAMonthlyRepeat) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        CompletedRun run;
        run.texts = {{1, "1000000"},  {12, "2147483647"}, {13, "0.0001"}, {7, "0"},  {8, "1"},
                     {16, "1000000"}, {19, "2147483647"}, {20, "0.3225"}, {24, "0"}, {25, "1"}};
        const calc::NumberText numbers;
        testing_support::RecordingFields fields;
        for (const auto& [field, text] : run.texts) fields.texts[static_cast<calc::Field>(field)] = text;
        run.loan = calc::readPlanLoan(left ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal,
                                      fields, numbers);
        // Confirms that calc read the full term, the largest a 32-bit signed month can hold; at a
        // shorter one the checks below would not reach the case they are for.
        ASSERT_EQ(run.loan.n, 2147483647);

        // The model lists every occurrence, so its repeats end where what it is compared on does: no
        // month depends on a later one.
        const std::vector<WholeLoanEventCells> screen = {rateChange("3", "0.0024"), prepay("1", "10", "减少月供", "1"),
                                                         prepay("2", "1000", "缩短期限", "100")};
        std::vector<WholeLoanEventCells> listed = screen;
        // Only the model's copy is closed at month 300; calc still gets the open-ended repeats.
        // The one every 100 months starts at month 2, so it falls on 2, 102 and 202, and 302 is
        // already outside.
        listed[1].last = listed[2].last = "300";
        const WholeLoanOutcome want = refmodel::runWholeLoanModel(left, run.texts, kOnePart, listed, ".", 300);
        ASSERT_EQ(want.lines.size(), 300u + 300u + 3u + 1u);  // a row, a monthly line, three of every 100th, the rate's
        // calc is cut at 300 months too, so this compares head lines and lines; calcPlan returns
        // before filling in a summary.
        EXPECT_EQ(describeDifference(calcPlan(run, screen, 300), want), "");

        // Ended at month 20000 by a prepayment of everything: 20000 occurrences of the monthly one. (The
        // model's comparison, which would step the loan without events to its end, stops there too.)
        const std::vector<WholeLoanEventCells> ends = {prepay("1", "10", "减少月供", "1"),
                                                       prepay("20000", "1e12", "缩短期限")};
        // A ready-made original spares calc from stepping the loan without events through
        // 2147483647 months. Its odd figure is easy to recognise: 1234567.891 has to come back as
        // "1234567.89 元" in the first summary entry, which shows that calc used it.
        const auto original = std::make_shared<testing_support::FinishedOriginal>(run.loan.n, 1234567.891L);
        const WholeLoanOutcome summary = calcPlan(run, ends, INT32_MAX, original);
        std::vector<WholeLoanEventCells> endsListed = ends;
        endsListed[0].last = "20000";
        const WholeLoanOutcome model =
            refmodel::runWholeLoanModel(left, run.texts, kOnePart, endsListed, ".", 20000, 0);
        // Entries 0, 2 and 4 are indexed below, so a wrong count must stop the test here.
        ASSERT_EQ(summary.summary.size(), 9u);
        EXPECT_EQ(summary.summary[0].second, "1234567.89 元");
        auto got = summary.summary;
        // Only the values are cleared, in a copy, so the names of these two entries are still
        // compared with the model's.
        got[0].second.clear();  // the model leaves the original's figures out at this length
        got[2].second.clear();
        EXPECT_EQ(got, model.summary);
        EXPECT_EQ(got[4].second, "第 20000 期");
        EXPECT_EQ(summary.lines, model.lines);
        // Each of the 20000 months gives its row and a line for the monthly prepayment, and the
        // closing prepayment adds one more: 40001 lines. A plan that ran on past its payoff would
        // have more.
        EXPECT_EQ(summary.lines.size(), 20000u * 2 + 1);
    }
}

}  // namespace
