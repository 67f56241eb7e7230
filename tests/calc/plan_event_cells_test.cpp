// The events table's last three cells: the part a row belongs to, how a
// prepayment repeats, and its last month. How they read, what a rate change
// and a one-off prepayment leave unread, and how they go through a copy, a
// paste and a plan's file.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calc/plan.h"
#include "calc/plan_file.h"

namespace {

using calc::PlanColumn;
using calc::PlanEvent;
using calc::PlanEventTexts;
using calc::PlanPart;

// The term readRow hands over unless told otherwise. It is the last month of a repeat whose
// seventh cell is empty and the upper bound spelled out in the messages "1 到 120" and "12 到 120".
// The rows that give 120, 121 and 130 sit on or past it, so changing it means changing those texts
// too.
constexpr std::int32_t kMonths = 120;

// Reads one table row with the default number format and gives back either the event or the error
// of one cell. The fund part is present by default, so that naming it in the fifth cell is no
// error; the refusal cases pass false to reach "没有公积金贷款".
std::variant<PlanEvent, calc::PlanCellError> readRow(const PlanEventTexts& texts, bool fundPart = true,
                                                     std::int32_t months = kMonths) {
    return calc::readPlanEvent(texts, calc::NumberText(), calc::PlanRowContext{months, fundPart});
}

TEST(PlanEventCells, APartAndARepeatAreRead) {
    // A row with fewer than seven texts leaves the rest as empty strings, so the four-cell case
    // and the one whose last three cells hold blanks must read alike.
    const struct {
        PlanEventTexts texts;
        PlanPart part;
        std::int32_t interval, lastMonth;
    } cases[] = {
        // Empty cells: the commercial part, once.
        {{"12", "提前还款", "5000", "缩短期限"}, PlanPart::Commercial, 0, 12},
        {{"12", "提前还款", "5000", "缩短期限", "  ", " ", "   "}, PlanPart::Commercial, 0, 12},
        {{"12", "提前还款", "5000", "缩短期限", "商业贷款"}, PlanPart::Commercial, 0, 12},
        {{"12", "提前还款", "5000", "减少月供", " 公积金贷款 "}, PlanPart::Fund, 0, 12},
        // A repeat runs to the loan's end unless its last month is given.
        {{"12", "提前还款", "5000", "缩短期限", "", "12"}, PlanPart::Commercial, 12, kMonths},
        {{"12", "提前还款", "5000", "缩短期限", "公积金贷款", "1", "60"}, PlanPart::Fund, 1, 60},
        {{"12", "提前还款", "5000", "缩短期限", "", "2147483647", "12"}, PlanPart::Commercial, 2147483647, 12},
        {{"12", "提前还款", "5000", "缩短期限", "", "3", "120"}, PlanPart::Commercial, 3, 120},
        // A one-off prepayment's last month is not read, nor a rate change's interval and last month.
        {{"12", "提前还款", "5000", "缩短期限", "", "", "月底"}, PlanPart::Commercial, 0, 12},
        {{"12", "利率调整", "4.5", "", "公积金贷款", "每年", "0"}, PlanPart::Fund, 0, 12},
        {{"12", "利率调整", "4.5", "", "", "12", "60"}, PlanPart::Commercial, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.month + "|" + c.texts.kind + "|" + c.texts.part + "|" + c.texts.interval + "|" +
                     c.texts.lastMonth);
        const auto read = readRow(c.texts);
        // The message is taken from the error only when the check fails. The variant then holds
        // the error, so std::get does not throw here.
        ASSERT_TRUE(std::holds_alternative<PlanEvent>(read)) << std::get<calc::PlanCellError>(read).message;
        const PlanEvent& event = std::get<PlanEvent>(read);
        EXPECT_EQ(event.part, c.part);
        // Interval 0 stands for an event that happens once. The rate change with "每年" and "0" must
        // give 0 as well: had its last two cells been read, the row would have been refused.
        EXPECT_EQ(event.interval, c.interval);
        // For a single event the last month is its own month, so month 12 gives 12, and "月底" in
        // that cell changes nothing. An open repeat gives the end of the term, 120. With interval
        // 2147483647 and last month 12 the repeat starts and ends in month 12.
        EXPECT_EQ(event.lastMonth, c.lastMonth);
        // Whether an event repeats depends on the interval alone, not on how often it falls: the
        // case with last month 12 happens once and still counts as repeating.
        EXPECT_EQ(event.repeats(), c.interval > 0);
    }
}

TEST(PlanEventCells, TheFirstUnusableCellIsNamedWithWhy) {
    // Several rows hold more than one unusable cell, which fixes the order of the checks. With
    // "x", "0", "0" in the last three cells the part is named; with the part left empty and "0",
    // "x" after it, the interval is. Month 130 comes before the missing fund part.
    const struct {
        PlanEventTexts texts;
        bool fundPart;
        int column;
        const char* message;
    } cases[] = {
        {{"12", "提前还款", "5", "缩短期限", "公积金贷款"}, false, PlanColumn::Part, "没有公积金贷款"},
        {{"12", "利率调整", "5", "", "公积金贷款"}, false, PlanColumn::Part, "没有公积金贷款"},
        {{"12", "提前还款", "5", "缩短期限", "公积金"}, true, PlanColumn::Part, "所属贷款须为“商业贷款”或“公积金贷款”"},
        {{"12", "利率调整", "5", "", "商业"}, true, PlanColumn::Part, "所属贷款须为“商业贷款”或“公积金贷款”"},
        {{"12", "提前还款", "5", "缩短期限", "", "1.5"}, true, PlanColumn::Interval, "每隔月数“1.5”不是有效的整数"},
        {{"12", "提前还款", "5", "缩短期限", "", "每年"}, true, PlanColumn::Interval, "每隔月数“每年”不是有效的整数"},
        {{"12", "提前还款", "5", "缩短期限", "", "0"}, true, PlanColumn::Interval, "每隔月数须大于 0"},
        {{"12", "提前还款", "5", "缩短期限", "", "-12"}, true, PlanColumn::Interval, "每隔月数须大于 0"},
        {{"12", "提前还款", "5", "缩短期限", "", "12", "end"},
         true,
         PlanColumn::LastMonth,
         "末次期数“end”不是有效的整数"},
        {{"12", "提前还款", "5", "缩短期限", "", "12", "11"},
         true,
         PlanColumn::LastMonth,
         "末次期数须在 12 到 120 之间"},
        {{"12", "提前还款", "5", "缩短期限", "", "12", "121"},
         true,
         PlanColumn::LastMonth,
         "末次期数须在 12 到 120 之间"},
        // In column order: the four cells first, then the part, then the repeat.
        {{"12", "提前还款", "5", "缩短", "x", "0", "0"},
         true,
         PlanColumn::Option,
         "提前还款方式须为“缩短期限”或“减少月供”"},
        {{"12", "提前还款", "5", "缩短期限", "x", "0", "0"},
         true,
         PlanColumn::Part,
         "所属贷款须为“商业贷款”或“公积金贷款”"},
        {{"12", "提前还款", "5", "缩短期限", "公积金贷款", "0", "0"}, false, PlanColumn::Part, "没有公积金贷款"},
        {{"12", "提前还款", "5", "缩短期限", "", "0", "x"}, true, PlanColumn::Interval, "每隔月数须大于 0"},
        {{"130", "提前还款", "5", "缩短期限", "公积金贷款", "0"}, false, PlanColumn::Month, "期数须在 1 到 120 之间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.month + "|" + c.texts.option + "|" + c.texts.part + "|" + c.texts.interval + "|" +
                     c.texts.lastMonth);
        const auto read = readRow(c.texts, c.fundPart);
        // This has to stop the test, as std::get on the next line would throw if the row had been
        // read as an event.
        ASSERT_TRUE(std::holds_alternative<calc::PlanCellError>(read));
        // Column and message are compared whole, so any change to the wording of a message has to
        // be made here too.
        EXPECT_EQ(std::get<calc::PlanCellError>(read), (calc::PlanCellError{c.column, c.message}));
    }
    // A row of a loan of one part is read as one without a second part.
    EXPECT_EQ(std::get<calc::PlanCellError>(
                  calc::readPlanEvent({"1", "提前还款", "5", "缩短期限", "公积金贷款"}, calc::NumberText(), kMonths)),
              (calc::PlanCellError{PlanColumn::Part, "没有公积金贷款"}));
}

TEST(PlanEventCells, ACopyWritesSevenCellsOnlyWhenTheLastThreeHoldAnything) {
    // The last row holds a single blank as its part. For reading that is an empty cell, but for
    // the copy it counts as something held, so the row is written with seven cells and the blank
    // is kept.
    const std::vector<PlanEventTexts> rows = {
        {"12", "提前还款", "50000", "缩短期限"},           {"24", "利率调整", "4.5", "", "公积金贷款"},
        {"36", "提前还款", "10000", "减少月供", "", "12"}, {"48", "提前还款", "10000", "减少月供", "", "", "60"},
        {"60", "提前还款", "1", "缩短期限", " ", "", ""},
    };
    // The width is chosen row by row, not for the whole table: the first row ends after four cells
    // while the second, which has a part, goes on with two empty ones.
    const std::string text = calc::planEventRowsText(rows);
    EXPECT_EQ(text,
              "12\t提前还款\t50000\t缩短期限\n"
              "24\t利率调整\t4.5\t\t公积金贷款\t\t\n"
              "36\t提前还款\t10000\t减少月供\t\t12\t\n"
              "48\t提前还款\t10000\t减少月供\t\t\t60\n"
              "60\t提前还款\t1\t缩短期限\t \t\t\n");
    // The way back loses nothing: a four-cell line gives empty texts for the last three cells,
    // which equals the row it was copied from.
    EXPECT_EQ(calc::parsePlanEventRows(text), rows);
    // A pasted line of seven cells or more; cells past the seventh are ignored.
    EXPECT_EQ(calc::parsePlanEventRows("1\t提前还款\t5\t缩短期限\t公积金贷款\t12\t60\t备注\textra\r\n"),
              (std::vector<PlanEventTexts>{{"1", "提前还款", "5", "缩短期限", "公积金贷款", "12", "60"}}));
    // Six cells and no line end: the missing seventh is read as empty, and the last line counts
    // without a line feed.
    EXPECT_EQ(calc::parsePlanEventRows("1\t提前还款\t5\t缩短期限\t\t12"),
              (std::vector<PlanEventTexts>{{"1", "提前还款", "5", "缩短期限", "", "12", ""}}));
}

TEST(PlanEventCells, AFileOfSevenCellEventsIsVersionTwoAndReadsBack) {
    calc::PlanFile plan;
    plan.loan = {calc::PlanMethod::EqualInstallment, "300000", "120", "0.3225"};
    plan.secondPart = calc::PlanSecondPart{"200000", "3.1"};
    // The third row is awkward on purpose of the format: its month is the word that opens the loan
    // line, and its part ends in a tab, the separator of cells. Only the first and third rows hold
    // anything in their last three cells.
    plan.events = {{"12", "提前还款", "50000", "缩短期限", "", "12", "60"},
                   {"24", "利率调整", "4.5", ""},
                   {"贷款", "提前还款", "1", "减少月供", "公积金贷款\t", "", ""}};
    // One event with more than four cells is enough to make the whole file version 2, yet the rate
    // change in the same file keeps its four-cell line.
    const std::string bytes = calc::writePlanFile(plan);
    EXPECT_EQ(bytes,
              "Pelmora 还款计划\t2\n"
              "贷款\t等额本息\t300000\t120\t0.3225\n"
              "公积金贷款\t200000\t3.1\n"
              "12\t提前还款\t50000\t缩短期限\t\t12\t60\n"
              "24\t利率调整\t4.5\t\n"
              " 贷款\t提前还款\t1\t减少月供\t公积金贷款 \t\t\n");
    const auto read = calc::readPlanFile(bytes);
    ASSERT_TRUE(std::holds_alternative<calc::PlanFile>(read));
    // Two texts come back altered. The month gained a blank in front, without which its line would
    // open like the loan line, and the tab in the part became a blank. The plan is adjusted to
    // that before the comparison; all else must be unchanged.
    plan.events[2].month = " 贷款";
    plan.events[2].part = "公积金贷款 ";
    EXPECT_EQ(std::get<calc::PlanFile>(read), plan);

    // Both versions are read alike, and a file of four-cell events is version 1.
    const std::string sevenInOne = "Pelmora 还款计划\t1\n贷款\t等额本息\n1\t提前还款\t5\t缩短期限\t\t3\t9\n";
    // The version in the header does not limit the width of an event line: seven cells under
    // version 1 are read in full.
    const auto older = calc::readPlanFile(sevenInOne);
    ASSERT_TRUE(std::holds_alternative<calc::PlanFile>(older));
    EXPECT_EQ(std::get<calc::PlanFile>(older).events,
              (std::vector<PlanEventTexts>{{"1", "提前还款", "5", "缩短期限", "", "3", "9"}}));
    const std::string fourInTwo = "Pelmora 还款计划\t2\n贷款\t等额本息\n1\t提前还款\t5\t缩短期限\t\t\t\n";
    const auto newer = calc::readPlanFile(fourInTwo);
    ASSERT_TRUE(std::holds_alternative<calc::PlanFile>(newer));
    // The version written follows from the events, not from the file they were read in. Here the
    // last three cells are empty, so version 2 turns into 1 and the line shrinks to four cells,
    // while the loan line is filled up to its five.
    EXPECT_EQ(calc::writePlanFile(std::get<calc::PlanFile>(newer)),
              "Pelmora 还款计划\t1\n贷款\t等额本息\t\t\t\n1\t提前还款\t5\t缩短期限\n");
}

}  // namespace
