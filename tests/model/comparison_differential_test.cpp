// The comparison of both options in calc against the whole loan's model:
// every column's six figures and the mark of the greatest interest saved, and
// the 24 entries a print or a file writes, over loans of both methods, ties,
// faulted columns, events a column never reaches, another separator and a
// seeded corpus of random tables.
#include <gtest/gtest.h>

#include <random>

#include "calc/plan_comparison.h"
#include "model_whole_loan.h"
#include "plan_loans.h"

namespace {

using plan_loans::completedRun;
using refmodel::ComparisonColumn;
using refmodel::PlanEventCells;

// calc's comparison of a table that reads, in the model's terms.
std::vector<ComparisonColumn> calcComparison(bool left, const std::map<int, std::string>& fields,
                                             const std::vector<PlanEventCells>& cells, const std::string& separator,
                                             std::vector<std::pair<std::string, std::string>>* entries = nullptr) {
    const calc::NumberText numbers(separator);
    const calc::PlanLoan loan = plan_loans::planLoan(left, fields, numbers);
    const std::vector<calc::PlanEvent> events = plan_loans::plannedEvents(cells, numbers, loan.n);
    // A table that calls for no comparison ends here, before any plan is begun. The empty result
    // stands for "no comparison" on the model's side too, so the two can be compared as they are.
    if (!calc::comparesOptions(events)) return {};
    const auto plan = calc::beginPlan(loan, events, numbers);
    // The plan is scanned before the comparison is built on it, and the comparison then has a scan
    // of its own. EXPECT does not stop the function, so a failed scan still goes on to give
    // columns for the caller to compare.
    EXPECT_TRUE(plan->scan());
    calc::PlanComparison comparison(plan, loan, events, numbers);
    EXPECT_TRUE(comparison.scan());
    EXPECT_TRUE(comparison.finished());
    const auto texts = comparison.texts();
    std::vector<ComparisonColumn> columns;
    // The texts are indexed by row and then by column. The loops turn them round into one entry
    // for each plan, its figures in row order, which is the shape the model gives.
    for (std::size_t c = 0; c < calc::kComparedPlans; ++c) {
        ComparisonColumn column{calc::kComparedPlanNames[c], {}};
        for (std::size_t row = 0; row < calc::kComparisonRows; ++row) column.figures.push_back(texts[row][c]);
        columns.push_back(std::move(column));
    }
    // Reached only when there is a comparison: after the early return above, the caller's vector
    // keeps what it held.
    if (entries) *entries = comparison.entries();
    return columns;
}

std::vector<ComparisonColumn> modelComparison(bool left, const std::map<int, std::string>& fields,
                                              const std::vector<PlanEventCells>& cells, const std::string& separator) {
    std::vector<refmodel::WholeLoanEventCells> rows;
    for (const PlanEventCells& c : cells) rows.push_back({c.month, c.kind, c.figure, c.option, "", "", ""});
    const refmodel::WholeLoanOutcome outcome = refmodel::runWholeLoanModel(left, fields, {}, rows, separator);
    // The tables in these tests are meant to be readable, so a cell the model rejects is a mistake
    // in the test's own data and is reported here, apart from any difference in the figures.
    EXPECT_FALSE(outcome.cellError);
    return outcome.comparison;
}

// Joins the columns into one text, a line for each, such as "name: [a] [b]". A single EXPECT_EQ
// then checks names, order and number of figures together and prints both tables whole on failure.
// The brackets make blank figures and stray spaces visible. No columns give an empty text.
std::string describe(const std::vector<ComparisonColumn>& columns) {
    std::string out;
    for (const ComparisonColumn& column : columns) {
        out += column.name + ":";
        for (const std::string& figure : column.figures) out += " [" + figure + "]";
        out += "\n";
    }
    return out;
}

// What the corpus below has met, so that a case that stops meeting a rule is noticed.
struct Seen {
    // Marks and ties count tables, while faulted and negativeSaved count columns. A table with two
    // marked columns adds 1 to marks and 1 to ties; one with two faulted columns adds 2 to
    // faulted.
    int marks = 0, ties = 0, faulted = 0, negativeSaved = 0;
    void count(const std::vector<ComparisonColumn>& columns) {
        int marked = 0;
        for (const ComparisonColumn& column : columns) {
            // Each test is a bool added as 0 or 1. Figure 1 is the one that carries the mark and
            // the minus sign, figure 0 the one that shows a fault, so a change in the order of the
            // rows must be followed here.
            marked += column.figures[1].ends_with("（最省）");
            faulted += column.figures[0] == "—";
            negativeSaved += column.figures[1].starts_with("-");
        }
        marks += marked > 0;
        ties += marked > 1;
    }
};

// Puts one table to both sides and compares the results as text, two empty results counting as
// agreement. A caller that needs a comparison to exist must check that by other means, such as the
// counts in seen.
void expectAgreement(bool left, const std::map<int, std::string>& fields, const std::vector<PlanEventCells>& cells,
                     const std::string& separator = ".", Seen* seen = nullptr) {
    const std::vector<ComparisonColumn> want = modelComparison(left, fields, cells, separator);
    std::vector<std::pair<std::string, std::string>> entries;
    const std::vector<ComparisonColumn> got = calcComparison(left, fields, cells, separator, &entries);
    EXPECT_EQ(describe(got), describe(want));
    // Without a comparison calcComparison leaves the entries unset, so they are checked only where
    // the model has columns.
    if (!want.empty()) {
        EXPECT_EQ(entries, refmodel::comparisonEntries(want));
    }
    // The model's columns are counted, not calc's, so the counts tell what the corpus covers even
    // while calc is wrong.
    if (seen) seen->count(want);
}

struct LoanCase {
    const char *loan, *years, *rate;
};
// The loan of 100 runs for 12 months and takes the amounts below as written. It is also the one
// loan here for which month 12 is the last.
const LoanCase kLoans[] = {
    {"270000", "30", "3.87"},
    {"100", "1", "12"},
    {"1000000", "25", "4.9"},
};

// Amounts given for a loan of 100, scaled to each loan.
const std::vector<std::pair<const char*, std::vector<PlanEventCells>>> kTables = {
    {"shorten once", {{"7", "提前还款", "30", "缩短期限"}}},
    {"lower once", {{"7", "提前还款", "30", "减少月供"}}},
    {"both options", {{"3", "提前还款", "11.5", "减少月供"}, {"5", "提前还款", "12.25", "缩短期限"}}},
    {"a rate change up after a prepayment", {{"2", "提前还款", "10", "减少月供"}, {"4", "利率调整", "30", ""}}},
    {"a rate change down before it", {{"1", "利率调整", "1.5", ""}, {"6", "提前还款", "20", "缩短期限"}}},
    {"everything owed at once", {{"4", "提前还款", "1e15", "减少月供"}}},
    {"the last month", {{"12", "提前还款", "1", "缩短期限"}}},
    {"a later row no column but one reaches",
     {{"2", "提前还款", "60", "减少月供"}, {"10", "提前还款", "5", "减少月供"}, {"11", "提前还款", "1", "缩短期限"}}},
    {"same month, table order",
     {{"6", "提前还款", "10", "减少月供"}, {"6", "利率调整", "7.35", ""}, {"6", "提前还款", "5", "缩短期限"}}},
};

TEST(ComparisonAgainstModel, EachColumnAcrossLoansAndMethods) {
    Seen seen;
    for (const LoanCase& loan : kLoans) {
        for (bool left : {true, false}) {
            const auto fields = completedRun(left, loan.loan, loan.years, loan.rate, "30", "6", calc::NumberText());
            for (const auto& [name, table] : kTables) {
                // A copy, because the amounts are rewritten for each loan while the table is
                // shared by all of them.
                std::vector<PlanEventCells> cells = table;
                // For 270000 the scale is 2700, so a prepayment of "30" becomes "81000.000000".
                // Rates are left alone, and at a scale of 1 the amounts keep their written form,
                // "1e15" included.
                const double scale = std::stod(loan.loan) / 100;
                for (auto& cell : cells)
                    if (cell.kind == "提前还款" && scale != 1)
                        cell.figure = std::to_string(std::stod(cell.figure) * scale);
                SCOPED_TRACE(std::string(loan.loan) + (left ? " left, " : " right, ") + name);
                expectAgreement(left, fields, cells, ".", &seen);
            }
        }
    }
    // Agreement alone would also hold over tables that never tie or never cost more interest, so
    // the corpus must show that it met both.
    EXPECT_GT(seen.ties, 0);
    EXPECT_GT(seen.negativeSaved, 0);
}

// Rate changes alone call for no comparison: the model gives none, nor does calc.
TEST(ComparisonAgainstModel, NoneWithoutAPrepayment) {
    const auto fields = completedRun(true, "270000", "30", "3.87", "0", "0", calc::NumberText());
    // An empty table, then one with nothing but a rate change.
    for (const std::vector<PlanEventCells>& cells :
         {std::vector<PlanEventCells>{}, std::vector<PlanEventCells>{{"12", "利率调整", "4.5", ""}}}) {
        // Each side is checked for emptiness by itself, since expectAgreement would also pass if
        // both wrongly gave the same comparison.
        EXPECT_TRUE(modelComparison(true, fields, cells, ".").empty());
        EXPECT_TRUE(calcComparison(true, fields, cells, ".").empty());
    }
}

// A plan that faults reads "—" in its column and is not compared; the
// others are whole.
TEST(ComparisonAgainstModel, AFaultedColumnIsNotCompared) {
    Seen seen;
    struct Case {
        bool left;
        const char *loan, *years, *rate;
        std::vector<PlanEventCells> cells;
    };
    const std::vector<Case> cases = {
        // The payment overflows from month 24 in every plan but the original.
        {true, "270000", "30", "3.87", {{"12", "提前还款", "50000", "缩短期限"}, {"24", "利率调整", "1e300", ""}}},
        {false, "270000", "30", "3.87", {{"12", "提前还款", "50000", "减少月供"}, {"24", "利率调整", "1e300", ""}}},
        // The original's total paid passes the double range; prepaid early,
        // a plan pays less interest and stays within it.
        {true, "1.7e308", "1", "12", {{"1", "提前还款", "1.6e308", "缩短期限"}}},
        {false, "1.7e308", "1", "12", {{"1", "提前还款", "1.6e308", "减少月供"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? "left " : "right ") + c.loan + ", " + c.cells.back().figure);
        const auto fields = completedRun(c.left, c.loan, c.years, c.rate, "0", "0", calc::NumberText());
        expectAgreement(c.left, fields, c.cells, ".", &seen);
    }
    // The floor is on columns over all the cases together, and one case can supply several of
    // them.
    EXPECT_GE(seen.faulted, 4);
}

TEST(ComparisonAgainstModel, AnotherSeparator) {
    // The fields are completed with this separator, and the same one must be passed on to
    // expectAgreement. The rate, the amounts and the rate change below are therefore written with
    // a comma; "1e4" has none and reads the same either way.
    const calc::NumberText comma(",");
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto fields = completedRun(left, "270000", "20", "4,1", "0", "0", comma);
        expectAgreement(left, fields,
                        {{"30", "提前还款", "20000,5", "缩短期限"},
                         {"31", "利率调整", "3,35", ""},
                         {"100", "提前还款", "1e4", "减少月供"}},
                        ",");
    }
}

TEST(ComparisonAgainstModel, SeededRandomTables) {
    // The seed is fixed, so a failing case comes back on the next run. Every draw below advances
    // this one generator, so adding, removing or reordering a draw changes all the tables after
    // it.
    std::mt19937_64 random(20270103);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const char* loans[] = {"270000", "1000000", "100", "5e7", "123456.78"};
    const char* rates[] = {"3.87", "4.9", "12", "0.6", "36"};
    Seen seen;
    for (int i = 0; i < 60; ++i) {
        // Even cases take the left method and odd ones the right, 30 of each.
        const bool left = i % 2 == 0;
        const std::string loan = loans[random() % 5];
        const int years = 1 + static_cast<int>(random() % 30);
        const auto fields =
            completedRun(left, loan, std::to_string(years), rates[random() % 5], "0", "0", calc::NumberText());
        const int months = years * 12;
        std::vector<PlanEventCells> cells;
        const int count = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < count; ++e) {
            // Months fall between 1 and the loan's last. They are neither sorted nor kept
            // distinct, so rows out of order and several events in one month occur.
            const std::string month = std::to_string(1 + random() % months);
            if (random() % 4 == 0) {
                char rate[32];
                std::snprintf(rate, sizeof rate, "%.3f", uniform(0, 9));
                cells.push_back({month, "利率调整", rate, ""});
            } else {
                char amount[32];
                // Between 0.1 % and 30 % of the loan: for 100, from 0.10 to 30.00. Several such
                // rows can together exceed what is owed, which leaves later events out of reach.
                std::snprintf(amount, sizeof amount, "%.2f", std::stod(loan) * uniform(0.001, 0.3));
                cells.push_back({month, "提前还款", amount, random() % 2 ? "缩短期限" : "减少月供"});
            }
        }
        SCOPED_TRACE(i);
        expectAgreement(left, fields, cells, ".", &seen);
    }
    // At most 60 tables can be marked. Those drawn with rate changes alone have no comparison and
    // add nothing, hence a floor somewhat below 60.
    EXPECT_GT(seen.marks, 50);
}

}  // namespace
