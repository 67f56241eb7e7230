// The whole loan's model on its own, before it may judge an implementation:
// a combined loan worked by hand, the parts against two panels and their own
// plans, repeats against the same prepayments typed one a row, the comparison
// against the plans retyped, and what the new cells and texts refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "model_number_text.h"
#include "model_panels.h"
#include "model_plan.h"
#include "model_whole_loan.h"

namespace refmodel {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The texts of a completed run of one panel, by the panels' model.
std::map<int, std::string> panelRun(bool left, const char* loan, const char* years, const char* rate,
                                    const char* oneOff = "0", const char* monthly = "0") {
    PanelTexts panel;
    if (left)
        panel.fields = {{1, loan}, {2, years}, {3, rate}, {7, oneOff}, {8, monthly}, {12, "0"}, {13, "0"}};
    else
        panel.fields = {{16, loan}, {17, years}, {18, rate}, {24, oneOff}, {25, monthly}, {19, "0"}, {20, "0"}};
    Reminder reminder;
    const RunOutcome run = left ? runEqualInstallment(panel, ".", reminder) : runEqualPrincipal(panel, ".", reminder);
    EXPECT_EQ(run.kind, ErrorKind::None) << run.message;
    return panel.fields;
}

std::vector<std::string> panelPane(bool left, const char* loan, const char* years, const char* rate,
                                   const char* oneOff = "0", const char* monthly = "0") {
    PanelTexts panel;
    panel.fields = panelRun(left, loan, years, rate, oneOff, monthly);
    Reminder reminder;
    if (left)
        runEqualInstallment(panel, ".", reminder);
    else
        runEqualPrincipal(panel, ".", reminder);
    return left ? panel.memo1 : panel.memo2;
}

std::string rowText(int k, const char* a, const char* b, const char* c, const char* d, const char* e) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%3d   %8s  %8s  %8s  %8s  %8s", k, a, b, c, d, e);
    return buf;
}

// A row's five figures as numbers.
std::vector<double> rowFigures(const std::string& line) {
    std::istringstream in(line);
    int k = 0;
    in >> k;
    std::vector<double> figures(5);
    for (double& f : figures) in >> f;
    return figures;
}

std::vector<std::string> rowsOnly(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (line.rfind("——", 0) != 0) rows.push_back(line);
    return rows;
}

WholeLoanEventCells cell(const std::string& month, const std::string& kind, const std::string& figure,
                         const std::string& option, const std::string& part = "", const std::string& every = "",
                         const std::string& last = "") {
    return {month, kind, figure, option, part, every, last};
}

std::vector<PlanEventCells> fourCells(const std::vector<WholeLoanEventCells>& cells) {
    std::vector<PlanEventCells> out;
    for (const auto& c : cells) out.push_back({c.month, c.kind, c.figure, c.option});
    return out;
}

// Everything an outcome shows, side by side (but the event the loan ends before).
void expectSameOutcome(const WholeLoanOutcome& got, const WholeLoanOutcome& want) {
    EXPECT_EQ(got.partError, want.partError);
    EXPECT_EQ(got.cellError, want.cellError);
    EXPECT_EQ(got.fault, want.fault);
    EXPECT_EQ(got.head, want.head);
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.summary, want.summary);
    EXPECT_EQ(got.comparison, want.comparison);
    ASSERT_EQ(got.fund.has_value(), want.fund.has_value());
    if (got.fund) {
        EXPECT_EQ(got.fund->lines, want.fund->lines);
        EXPECT_EQ(got.fund->summary, want.fund->summary);
        EXPECT_EQ(got.commercial->lines, want.commercial->lines);
    }
}

void expectSamePlan(const PlanModelOutcome& got, const PlanModelOutcome& want) {
    EXPECT_EQ(got.fault, want.fault);
    EXPECT_EQ(got.head, want.head);
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.summary, want.summary);
    EXPECT_EQ(got.unreached, want.unreached);
}

const SecondPartTexts kNoSecondPart{};

// Equal principal, 120 at 12 % and 60 at 7.2 % over a year (monthly fund 6,
// one-off 30): every interest is a whole number of fen, so each figure can be
// added by hand. Then a prepayment of the fund part that ends it early.
TEST(WholeLoanModel, CombinedEqualPrincipalWorkedByHand) {
    const auto fields = panelRun(false, "120", "1", "12", "30", "6");
    const SecondPartTexts fund{"60", "7.2"};
    const std::vector<std::string> head = {
        "---------------等额本金还款法-----------------",    "贷款总额：  180.00元   还贷时间：1.0年   ",
        "商业贷款：  120.00元   贷款利率：12.00%/年",        "公积金贷款：   60.00元   贷款利率：7.20%/年",
        "首月还款：16.56元   逐月递减：0.13元   ",           "利息总额：   10.14元   总利率：5.63 %",
        "-----------------逐月还贷明细--------------------", "期数  还款额    利息    累计利息   剩余本金   累积公积金",
    };
    const char* plain[12][5] = {
        {"16.56", "1.56", "1.56", "165.00", "36.00"}, {"16.43", "1.43", "2.99", "150.00", "42.00"},
        {"16.30", "1.30", "4.29", "135.00", "48.00"}, {"16.17", "1.17", "5.46", "120.00", "54.00"},
        {"16.04", "1.04", "6.50", "105.00", "60.00"}, {"15.91", "0.91", "7.41", "90.00", "66.00"},
        {"15.78", "0.78", "8.19", "75.00", "72.00"},  {"15.65", "0.65", "8.84", "60.00", "78.00"},
        {"15.52", "0.52", "9.36", "45.00", "84.00"},  {"15.39", "0.39", "9.75", "30.00", "90.00"},
        {"15.26", "0.26", "10.01", "15.00", "96.00"}, {"15.13", "0.13", "10.14", "0.00", "102.00"},
    };
    const WholeLoanOutcome none = runWholeLoanModel(false, fields, fund, {}, ".");
    EXPECT_EQ(none.fault, "");
    EXPECT_EQ(none.head, head);
    std::vector<std::string> rows;
    for (int k = 0; k < 12; ++k)
        rows.push_back(rowText(k + 1, plain[k][0], plain[k][1], plain[k][2], plain[k][3], plain[k][4]));
    EXPECT_EQ(none.lines, rows);
    ASSERT_EQ(none.summary.size(), 27u);
    EXPECT_EQ(Entries(none.summary.begin(), none.summary.begin() + 9), (Entries{{"原利息总额", "10.14 元"},
                                                                                {"现利息总额", "10.14 元"},
                                                                                {"节省利息", "0.00 元"},
                                                                                {"原还清期数", "第 12 期"},
                                                                                {"现还清期数", "第 12 期"},
                                                                                {"还清时间", "按原期限还清"},
                                                                                {"末次调整后月供", "16.56 元"},
                                                                                {"还款总额", "190.14 元"},
                                                                                {"提前还款总额", "0.00 元"}}));
    EXPECT_EQ(none.summary[9], (std::pair<std::string, std::string>{"原利息总额（商业贷款）", "7.80 元"}));
    EXPECT_EQ(none.summary[18], (std::pair<std::string, std::string>{"原利息总额（公积金贷款）", "2.34 元"}));
    EXPECT_TRUE(none.comparison.empty());

    // 25 of the fund part in month 6 leaves 5, one share: it ends in month 7.
    const WholeLoanOutcome early =
        runWholeLoanModel(false, fields, fund, {cell("6", "提前还款", "25", "缩短期限", "公积金贷款")}, ".");
    EXPECT_EQ(early.fault, "");
    EXPECT_EQ(early.head, head);
    std::vector<std::string> want(rows.begin(), rows.begin() + 5);
    want.push_back("—— 第 6 期 公积金贷款 提前还款 25.00 元（缩短期限）");
    want.push_back(rowText(6, "15.91", "0.91", "7.41", "65.00", "66.00"));
    const char* after[6][5] = {
        {"15.63", "0.63", "8.04", "50.00", "72.00"}, {"10.50", "0.50", "8.54", "40.00", "78.00"},
        {"10.40", "0.40", "8.94", "30.00", "84.00"}, {"10.30", "0.30", "9.24", "20.00", "90.00"},
        {"10.20", "0.20", "9.44", "10.00", "96.00"}, {"10.10", "0.10", "9.54", "0.00", "102.00"},
    };
    for (int k = 0; k < 6; ++k)
        want.push_back(rowText(k + 7, after[k][0], after[k][1], after[k][2], after[k][3], after[k][4]));
    EXPECT_EQ(early.lines, want);
    ASSERT_EQ(early.summary.size(), 27u);
    EXPECT_EQ(Entries(early.summary.begin(), early.summary.begin() + 9), (Entries{{"原利息总额", "10.14 元"},
                                                                                  {"现利息总额", "9.54 元"},
                                                                                  {"节省利息", "0.60 元"},
                                                                                  {"原还清期数", "第 12 期"},
                                                                                  {"现还清期数", "第 12 期"},
                                                                                  {"还清时间", "按原期限还清"},
                                                                                  {"末次调整后月供", "15.63 元"},
                                                                                  {"还款总额", "189.54 元"},
                                                                                  {"提前还款总额", "25.00 元"}}));
    EXPECT_EQ(Entries(early.summary.begin() + 18, early.summary.end()),
              (Entries{{"原利息总额（公积金贷款）", "2.34 元"},
                       {"现利息总额（公积金贷款）", "1.74 元"},
                       {"节省利息（公积金贷款）", "0.60 元"},
                       {"原还清期数（公积金贷款）", "第 12 期"},
                       {"现还清期数（公积金贷款）", "第 7 期"},
                       {"还清时间（公积金贷款）", "提前 5 个月还清"},
                       {"末次调整后月供（公积金贷款）", "5.03 元"},
                       {"还款总额（公积金贷款）", "61.74 元"},
                       {"提前还款总额（公积金贷款）", "25.00 元"}}));
    // The only prepayment already shortens: the plan as entered and every
    // prepayment shortened tie, and both are marked; lowering saves less.
    ASSERT_EQ(early.comparison.size(), 4u);
    EXPECT_EQ(
        early.comparison[0],
        (ComparisonColumn{"原贷款", {"10.14 元", "0.00 元", "第 12 期", "按原期限还清", "16.56 元", "190.14 元"}}));
    EXPECT_EQ(early.comparison[1],
              (ComparisonColumn{"按输入",
                                {"9.54 元", "0.60 元（最省）", "第 12 期", "按原期限还清", "15.63 元", "189.54 元"}}));
    EXPECT_EQ(early.comparison[2].name, "全部缩短期限");
    EXPECT_EQ(early.comparison[2].figures, early.comparison[1].figures);
    EXPECT_EQ(early.comparison[3].name, "全部减少月供");
    EXPECT_EQ(early.comparison[3].figures[1].find("最省"), std::string::npos);
    const Entries entries = comparisonEntries(early.comparison);
    ASSERT_EQ(entries.size(), 24u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"利息总额（原贷款）", "10.14 元"}));
    EXPECT_EQ(entries[5], (std::pair<std::string, std::string>{"节省利息（按输入）", "0.60 元（最省）"}));
    EXPECT_EQ(entries[23].first, "还款总额（全部减少月供）");
}

// Without events each part's view is a panel's pane of that part's loan, and
// each combined figure is the two panels' figures added (to the fen either
// side, as two texts rounded each).
TEST(WholeLoanModel, CombinedWithoutEventsIsTwoPanelsAdded) {
    struct Case {
        bool left;
        const char *loan, *rate, *fundLoan, *fundRate, *years;
    };
    const Case cases[] = {{true, "1000000", "4.9", "600000", "3.1", "30"},
                          {false, "1000000", "4.9", "600000", "3.1", "30"},
                          {true, "270000", "3.87", "120000", "2.85", "20"},
                          {false, "123456.78", "6.15", "88888.88", "0", "15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? "left " : "right ") + c.loan + " + " + c.fundLoan);
        const auto fields = panelRun(c.left, c.loan, c.years, c.rate, "20000", "1500");
        const WholeLoanOutcome whole = runWholeLoanModel(c.left, fields, {c.fundLoan, c.fundRate}, {}, ".");
        ASSERT_EQ(whole.fault, "");
        const auto commercial = panelPane(c.left, c.loan, c.years, c.rate, "20000", "1500");
        const auto fund = panelPane(c.left, c.fundLoan, c.years, c.fundRate, "20000", "1500");
        std::vector<std::string> view = whole.commercial->head;
        view.insert(view.end(), whole.commercial->lines.begin(), whole.commercial->lines.end());
        EXPECT_EQ(view, commercial);
        view = whole.fund->head;
        view.insert(view.end(), whole.fund->lines.begin(), whole.fund->lines.end());
        EXPECT_EQ(view, fund);
        ASSERT_EQ(whole.lines.size() + 7, commercial.size());
        for (std::size_t i = 0; i < whole.lines.size(); ++i) {
            const auto sum = rowFigures(whole.lines[i]);
            const auto a = rowFigures(commercial[i + 7]);
            const auto b = rowFigures(fund[i + 7]);
            for (int f = 0; f < 4; ++f) EXPECT_NEAR(sum[f], a[f] + b[f], 0.0100001) << whole.lines[i];
            EXPECT_EQ(sum[4], a[4]) << "the fund column is the panel's, not added";
        }
        EXPECT_EQ(whole.lines.back().substr(0, 3), commercial.back().substr(0, 3));
        ASSERT_EQ(whole.head.size(), 8u);
        EXPECT_EQ(whole.head[2].rfind("商业贷款：", 0), 0u);
        EXPECT_EQ(whole.head[3].rfind("公积金贷款：", 0), 0u);
    }
}

// With events, each part's view is exactly the plan of that part's loan alone
// with the rows that name it; the commercial part is the panel's own plan.
TEST(WholeLoanModel, APartsViewIsThatPartsOwnPlan) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto fields = panelRun(left, "900000", "25", "4.2", "0", "800");
        const auto fundFields = panelRun(left, "500000", "25", "2.85", "0", "800");
        const std::vector<WholeLoanEventCells> cells = {cell("36", "提前还款", "100000", "缩短期限", "公积金贷款"),
                                                        cell("36", "利率调整", "3.95", ""),
                                                        cell("36", "利率调整", "2.6", "", "公积金贷款"),
                                                        cell("60", "提前还款", "50000", "减少月供"),
                                                        cell("120", "提前还款", "200000", "缩短期限", " 公积金贷款 "),
                                                        cell("299", "提前还款", "1", "减少月供", "商业贷款")};
        const WholeLoanOutcome whole = runWholeLoanModel(left, fields, {"500000", "2.85"}, cells, ".");
        ASSERT_EQ(whole.fault, "");
        std::vector<PlanEventCells> commercialRows, fundRows;
        for (const auto& c : cells)
            (c.part.find("公积金") != std::string::npos ? fundRows : commercialRows)
                .push_back({c.month, c.kind, c.figure, c.option});
        expectSamePlan(*whole.commercial, runPlanModel(left, fields, commercialRows, "."));
        expectSamePlan(*whole.fund, runPlanModel(left, fundFields, fundRows, "."));
        // The fund part ends long before the commercial one: the combined pane
        // runs to the later end and names each event's part, rate changes first.
        const auto& lines = whole.lines;
        const auto at36 =
            std::find(lines.begin(), lines.end(), "—— 第 36 期 商业贷款 利率调整：年利率 3.95%，月利率 0.3292%");
        ASSERT_NE(at36, lines.end());
        EXPECT_EQ(*(at36 + 1), "—— 第 36 期 公积金贷款 利率调整：年利率 2.60%，月利率 0.2167%");
        EXPECT_EQ(*(at36 + 2), "—— 第 36 期 公积金贷款 提前还款 100000.00 元（缩短期限）");
        EXPECT_EQ(whole.summary[4].second, whole.commercial->summary[4].second);
        EXPECT_NE(whole.fund->summary[4].second, whole.commercial->summary[4].second);
        EXPECT_FALSE(whole.unreached);
    }
}

// Without a second part the whole loan is the plan, byte for byte, whatever
// the part cell says of the commercial part.
TEST(WholeLoanModel, WithoutASecondPartItIsThePlan) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto fields = panelRun(left, "270000", "30", "3.87", "30000", "600");
        const std::vector<std::vector<WholeLoanEventCells>> tables = {
            {},
            {cell("7", "利率调整", "4.2", ""), cell("7", "提前还款", "30000", "减少月供", "商业贷款"),
             cell("40", "提前还款", "20000", "缩短期限", "  ")},
            {cell("400", "提前还款", "1", "缩短期限")},
            {cell("3", "提前还款", "1e9", "缩短期限"), cell("9", "提前还款", "1", "减少月供")},
        };
        for (const auto& cells : tables) {
            const WholeLoanOutcome whole = runWholeLoanModel(left, fields, {"  ", "3.1"}, cells, ".");
            const PlanModelOutcome plan = runPlanModel(left, fields, fourCells(cells), ".");
            EXPECT_EQ(whole.cellError, plan.cellError);
            EXPECT_EQ(whole.head, plan.head);
            EXPECT_EQ(whole.lines, plan.lines);
            EXPECT_EQ(whole.summary, plan.summary);
            EXPECT_EQ(whole.unreached, plan.unreached);
            EXPECT_FALSE(whole.fund);
        }
    }
}

// A repeat is its occurrences typed one a row, in its row's place: every 12
// months to the end, to a last month, every month, and mixed with one-off
// events of the same months, for either part.
TEST(WholeLoanModel, ARepeatIsItsOccurrencesTypedOneARow) {
    struct Case {
        const char* name;
        std::vector<WholeLoanEventCells> repeated, typed;
    };
    auto every12 = [](const std::string& option, const std::string& part, int last) {
        std::vector<WholeLoanEventCells> rows;
        for (int m = 12; m <= last; m += 12) rows.push_back(cell(std::to_string(m), "提前还款", "20000", option, part));
        return rows;
    };
    std::vector<WholeLoanEventCells> monthly;
    for (int m = 100; m <= 130; ++m) monthly.push_back(cell(std::to_string(m), "提前还款", "800", "减少月供"));
    const std::vector<Case> cases = {
        {"every 12 months to the end",
         {cell("12", "提前还款", "20000", "减少月供", "", "12")},
         every12("减少月供", "", 240)},
        {"every 12 months to a last month, fund part",
         {cell("12", "提前还款", "20000", "缩短期限", "公积金贷款", " 12", "120")},
         every12("缩短期限", "公积金贷款", 120)},
        {"every month to a last month", {cell("100", "提前还款", "800", "减少月供", "", "1", "130")}, monthly},
        {"same months, table order",
         {cell("6", "提前还款", "5000", "缩短期限", "", "6", "24"), cell("12", "利率调整", "3.5", "", "", "x", "y"),
          cell("12", "提前还款", "7000", "减少月供", "", "", "junk"),
          cell("18", "提前还款", "3000", "缩短期限", "", "3", "21")},
         {cell("6", "提前还款", "5000", "缩短期限"), cell("12", "提前还款", "5000", "缩短期限"),
          cell("18", "提前还款", "5000", "缩短期限"), cell("24", "提前还款", "5000", "缩短期限"),
          cell("12", "利率调整", "3.5", ""), cell("12", "提前还款", "7000", "减少月供"),
          cell("18", "提前还款", "3000", "缩短期限"), cell("21", "提前还款", "3000", "缩短期限")}},
    };
    for (bool left : {true, false}) {
        const auto fields = panelRun(left, "500000", "20", "4.1", "0", "0");
        for (const SecondPartTexts& second : {kNoSecondPart, SecondPartTexts{"300000", "2.85"}}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(left ? "left, " : "right, ") + c.name +
                             (second.amount.empty() ? "" : ", combined"));
                if (second.amount.empty() && c.repeated[0].part == "公积金贷款") continue;
                const WholeLoanOutcome repeated = runWholeLoanModel(left, fields, second, c.repeated, ".");
                const WholeLoanOutcome typed = runWholeLoanModel(left, fields, second, c.typed, ".");
                ASSERT_FALSE(repeated.cellError) << repeated.cellError->second.second;
                expectSameOutcome(repeated, typed);
                // Typed past the end, an occurrence is reported; repeated, it is simply not reached.
                EXPECT_FALSE(repeated.unreached);
                if (&c == &cases[0]) {
                    EXPECT_TRUE(typed.unreached) << "the loan ends before its term here";
                }
            }
        }
        // In one month: the rate change first, then the repeat's occurrence
        // and the one-off prepayment in table order.
        const WholeLoanOutcome mixed = runWholeLoanModel(left, fields, kNoSecondPart, cases[3].repeated, ".");
        const auto at12 = std::find_if(mixed.lines.begin(), mixed.lines.end(),
                                       [](const std::string& l) { return l.rfind("—— 第 12 期", 0) == 0; });
        ASSERT_NE(at12, mixed.lines.end());
        EXPECT_EQ(at12[0].find("利率调整"), std::string("—— 第 12 期 ").size());
        EXPECT_NE(at12[1].find("5000.00 元（缩短期限）"), std::string::npos);
        EXPECT_NE(at12[2].find("7000.00 元（减少月供）"), std::string::npos);
    }
}

// Occurrences past the end of their part are not reached and say nothing;
// a row whose first occurrence is past the end is reported as a typed row is.
TEST(WholeLoanModel, ARepeatPastTheEnd) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto fields = panelRun(left, "100000", "10", "4.9", "0", "0");
        // 2,000 a month from month 1 ends the loan within five years.
        const WholeLoanOutcome monthly =
            runWholeLoanModel(left, fields, kNoSecondPart, {cell("1", "提前还款", "2000", "缩短期限", "", "1")}, ".");
        ASSERT_EQ(monthly.fault, "");
        EXPECT_FALSE(monthly.unreached);
        const std::string last = monthly.summary[4].second;
        EXPECT_LT(std::stoi(last.substr(std::string("第 ").size())), 60);
        EXPECT_EQ(rowFigures(monthly.lines.back())[3], 0.0);
        EXPECT_EQ(std::count_if(monthly.lines.begin(), monthly.lines.end(),
                                [](const std::string& l) { return l.rfind("——", 0) == 0; }),
                  static_cast<long>(rowsOnly(monthly.lines).size()));
        // A second row starting after that end is reported at its month.
        const WholeLoanOutcome late = runWholeLoanModel(
            left, fields, kNoSecondPart,
            {cell("1", "提前还款", "2000", "缩短期限", "", "1"), cell("100", "提前还款", "5", "减少月供", "", "12")},
            ".");
        ASSERT_TRUE(late.unreached);
        EXPECT_EQ(late.unreached->first, 1u);
        EXPECT_EQ(late.unreached->second, "贷款已于" + last + "还清，第 100 期已无贷款");
        // With a second part the message names the part that has ended.
        const WholeLoanOutcome combined =
            runWholeLoanModel(left, fields, {"50000", "3.1"},
                              {cell("1", "提前还款", "2000", "缩短期限", "公积金贷款", "1"),
                               cell("110", "提前还款", "5", "减少月供", "公积金贷款")},
                              ".");
        ASSERT_TRUE(combined.unreached);
        EXPECT_EQ(combined.unreached->first, 1u);
        EXPECT_EQ(combined.unreached->second.rfind("公积金贷款已于第 ", 0), 0u);
        EXPECT_EQ(combined.summary[4].second, "第 120 期");
    }
}

// Each comparison column is the plan with its table retyped: no events at all,
// as entered, and every prepayment (each occurrence too) with one option.
TEST(WholeLoanModel, EachComparisonColumnIsThePlanRetyped) {
    auto figures = [](const WholeLoanOutcome& plan) {
        const auto& s = plan.summary;
        return std::vector<std::string>{s[1].second, s[2].second, s[4].second, s[5].second, s[6].second, s[7].second};
    };
    auto unmarked = [](std::vector<std::string> f) {
        const std::string mark = "（最省）";
        if (f[1].size() > mark.size() && f[1].compare(f[1].size() - mark.size(), mark.size(), mark) == 0)
            f[1].resize(f[1].size() - mark.size());
        return f;
    };
    for (bool left : {true, false}) {
        for (const SecondPartTexts& second : {kNoSecondPart, SecondPartTexts{"400000", "3.1"}}) {
            SCOPED_TRACE(std::string(left ? "left" : "right") + (second.amount.empty() ? "" : ", combined"));
            const auto fields = panelRun(left, "1000000", "30", "4.9", "0", "0");
            const std::string fundPart = second.amount.empty() ? "" : "公积金贷款";
            std::vector<WholeLoanEventCells> cells = {cell("12", "提前还款", "50000", "缩短期限", "", "12", "120"),
                                                      cell("30", "利率调整", "4.2", ""),
                                                      cell("48", "提前还款", "100000", "减少月供", fundPart),
                                                      cell("50", "提前还款", "3000", "减少月供", "", "1", "70")};
            const WholeLoanOutcome plan = runWholeLoanModel(left, fields, second, cells, ".");
            ASSERT_EQ(plan.comparison.size(), 4u);
            EXPECT_EQ(unmarked(plan.comparison[0].figures), figures(runWholeLoanModel(left, fields, second, {}, ".")));
            EXPECT_EQ(unmarked(plan.comparison[1].figures), figures(plan));
            const char* options[] = {"缩短期限", "减少月供"};
            for (int o = 0; o < 2; ++o) {
                auto retyped = cells;
                for (auto& c : retyped)
                    if (c.kind == "提前还款") c.option = options[o];
                EXPECT_EQ(unmarked(plan.comparison[2 + o].figures),
                          figures(runWholeLoanModel(left, fields, second, retyped, ".")));
            }
            // The original saves nothing and is never marked; the greatest
            // saving as shown is, and shortening saves the most here.
            EXPECT_EQ(plan.comparison[0].figures[1], "0.00 元");
            EXPECT_NE(plan.comparison[2].figures[1].find("（最省）"), std::string::npos);
            EXPECT_EQ(plan.comparison[1].figures[1].find("（最省）"), std::string::npos);
            EXPECT_EQ(plan.comparison[3].figures[1].find("（最省）"), std::string::npos);
        }
    }
    // Rate changes alone bring no comparison.
    const auto fields = panelRun(true, "1000000", "30", "4.9", "0", "0");
    EXPECT_TRUE(
        runWholeLoanModel(true, fields, kNoSecondPart, {cell("30", "利率调整", "4.2", "")}, ".").comparison.empty());
}

// What the second part's texts and the new cells refuse, in their order.
TEST(WholeLoanModel, BadTextsAndCellsSayWhere) {
    const auto fields = panelRun(true, "100000", "1", "4.9", "0", "0");
    const std::vector<std::pair<SecondPartTexts, std::pair<int, std::string>>> parts = {
        {{"abc", "3"}, {0, "公积金贷款金额“abc”不是有效的数字"}},
        {{"0", "3"}, {0, "公积金贷款金额须大于 0"}},
        {{"-5", "x"}, {0, "公积金贷款金额须大于 0"}},
        {{"5000", ""}, {1, "公积金贷款年利率“”不是有效的数字"}},
        {{"5000", "-0.1"}, {1, "公积金贷款年利率不能为负"}},
    };
    for (const auto& [texts, error] : parts) {
        SCOPED_TRACE(texts.amount + " / " + texts.annualRate);
        const WholeLoanOutcome out = runWholeLoanModel(true, fields, texts, {cell("x", "", "", "")}, ".");
        EXPECT_EQ(out.partError, error);
        EXPECT_FALSE(out.cellError);
        EXPECT_TRUE(out.lines.empty());
    }
    struct Bad {
        WholeLoanEventCells cells;
        bool second;
        int column;
        std::string message;
    };
    const std::vector<Bad> cases = {
        {cell("3", "提前还款", "1", "缩短期限", "公积金"), true, 4, "所属贷款须为“商业贷款”或“公积金贷款”"},
        {cell("3", "利率调整", "5", "", "x"), true, 4, "所属贷款须为“商业贷款”或“公积金贷款”"},
        {cell("3", "提前还款", "1", "缩短期限", "公积金贷款"), false, 4, "没有公积金贷款"},
        {cell("3", "提前还款", "1", "缩短期限", "", "1.5"), false, 5, "每隔月数“1.5”不是有效的整数"},
        {cell("3", "提前还款", "1", "缩短期限", "", "0"), false, 5, "每隔月数须大于 0"},
        {cell("3", "提前还款", "1", "缩短期限", "", "-12"), false, 5, "每隔月数须大于 0"},
        {cell("3", "提前还款", "1", "缩短期限", "", "2", "13"), false, 6, "末次期数须在 3 到 12 之间"},
        {cell("3", "提前还款", "1", "缩短期限", "", "2", "2"), false, 6, "末次期数须在 3 到 12 之间"},
        {cell("3", "提前还款", "1", "缩短期限", "", "2", "end"), false, 6, "末次期数“end”不是有效的整数"},
        // The four cells come first, and the plan's own messages are kept.
        {cell("3", "提前还款", "1", "", "x", "y", "z"), true, 3, "提前还款方式须为“缩短期限”或“减少月供”"},
        {cell("13", "提前还款", "1", "缩短期限", "x"), true, 0, "期数须在 1 到 12 之间"},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.message);
        const SecondPartTexts second = bad.second ? SecondPartTexts{"5000", "3"} : kNoSecondPart;
        const WholeLoanOutcome out =
            runWholeLoanModel(true, fields, second, {cell("2", "利率调整", "5", ""), bad.cells}, ".");
        EXPECT_EQ(out.cellError, (std::pair<std::size_t, std::pair<int, std::string>>{1, {bad.column, bad.message}}));
    }
    // Cells a row does not read: a rate change's repeat, a one-off's last month.
    for (const auto& unread :
         {cell("3", "利率调整", "5", "x", "", "0", "z"), cell("3", "提前还款", "1", "减少月供", "", " ", "z")})
        EXPECT_FALSE(runWholeLoanModel(true, fields, kNoSecondPart, {unread}, ".").cellError);
}

// A fault of either part ends the combined pane before its month; the other
// part's view is whole.
TEST(WholeLoanModel, AFaultOfEitherPart) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        const auto fields = panelRun(left, "100000", "1", "12", "0", "0");
        // The fund part's total paid leaves the double range in its last month.
        const WholeLoanOutcome out = runWholeLoanModel(left, fields, {"1.7e308", "12"}, {}, ".");
        EXPECT_EQ(out.fault, "Floating point overflow");
        EXPECT_EQ(out.head.size(), 8u);
        EXPECT_EQ(out.lines.size(), 11u);
        ASSERT_EQ(out.summary.size(), 27u);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(out.summary[i].second, "—");
        Entries own;  // the commercial part's, whole
        for (const auto& [label, figure] : runPlanModel(left, fields, {}, ".").summary)
            own.emplace_back(label + "（商业贷款）", figure);
        EXPECT_EQ(Entries(out.summary.begin() + 9, out.summary.begin() + 18), own);
        EXPECT_EQ(out.summary[18], (std::pair<std::string, std::string>{"原利息总额（公积金贷款）", "—"}));
        EXPECT_EQ(out.commercial->fault, "");
        EXPECT_EQ(out.commercial->lines.size(), 12u);
        EXPECT_EQ(out.fund->lines.size(), 11u);
        // An amount beyond the double range faults before any line.
        const WholeLoanOutcome huge = runWholeLoanModel(left, fields, {"1e400", "3"}, {}, ".");
        EXPECT_EQ(huge.fault, "Floating point overflow");
        EXPECT_TRUE(huge.head.empty());
        EXPECT_TRUE(huge.lines.empty());
    }
}

}  // namespace
}  // namespace refmodel
