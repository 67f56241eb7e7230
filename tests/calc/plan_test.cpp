// The repayment plan in calc: without events it is the panel's run, line for
// line; the events table's cells and pasted text; the plan's lines, its
// summary and its chart months read in any order.
#include <gtest/gtest.h>

#include <random>

#include "calc/panels.h"
#include "calc/plan.h"
#include "calc/plan_texts.h"
#include "calc/text_scanning.h"
#include "recording_fields.h"

namespace {

using calc::Field;
using calc::Pane;
using calc::PlanMethod;
using testing_support::RecordingFields;
using testing_support::withInputs;

// Runs the panel of `method` on `fields` and returns its pane.
std::vector<std::string> panelPane(PlanMethod method, RecordingFields& fields, const calc::NumberText& numbers) {
    // The reminder's callback drops its message, so running a panel here leaves nothing behind but
    // the fields and the panes.
    calc::SupportReminder reminder([](const std::string&) {});
    // Each method has a pane of its own: equal installments are written to Memo1 and equal
    // principal to Memo2, so the pane read must match the handler that ran.
    if (method == PlanMethod::EqualInstallment) {
        calc::Edit1Change(fields, numbers, reminder);
        return fields.pane(Pane::Memo1);
    }
    calc::Button1Click(fields, numbers, reminder);
    return fields.pane(Pane::Memo2);
}

// Joins the head lines and every row line in order, the same shape panelPane returns, so the two
// can be compared as whole vectors.
std::vector<std::string> planPane(const calc::PlanScan& plan) {
    std::vector<std::string> lines = plan.headLines();
    plan.readLines(0, plan.rowCount(), [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Scans the plan to its end in one call before handing it out, because the tests read its summary,
// its last row and its errors. A scan that stops short is reported here but still returned, so the
// checks of the calling test run as well.
std::shared_ptr<calc::PlanScan> scannedPlan(const calc::PlanLoan& loan, std::vector<calc::PlanEvent> events,
                                            const calc::NumberText& numbers = calc::NumberText()) {
    auto plan = calc::beginPlan(loan, std::move(events), numbers);
    EXPECT_TRUE(plan->scan());
    return plan;
}

// Runs the panel first and reads the plan's loan from the same fields afterwards, so both start
// from identical figures. The panes are compared whole, head lines included, and a plan with no
// events must also report no saving and an unchanged last month.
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
            // The typed figures of a case are written with its own decimal separator, so the same
            // NumberText has to serve the panel, the loan and the plan. With a comma, "25,5" is
            // twenty-five and a half years and the saving below reads "0,00 元".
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

// Covers what a paste from a spreadsheet may bring: CRLF line ends, a last row without a line end,
// blank lines, rows with missing cells and rows with too many. A line of blanks alone gives no
// row, but a line of tabs alone gives a row of empty cells. In the row with "备注", that text is the
// eighth cell and is dropped with everything after it.
TEST(Plan, PastedRowsAreReadCellByCell) {
    using Rows = std::vector<calc::PlanEventTexts>;
    const std::vector<std::pair<std::string, Rows>> cases = {
        {"37\t提前还款\t100000\t缩短期限\n", {{"37", "提前还款", "100000", "缩短期限"}}},
        {"1\t利率调整\t4.2\r\n2\t提前还款\t5\t减少月供",
         {{"1", "利率调整", "4.2", ""}, {"2", "提前还款", "5", "减少月供"}}},
        {"\n  \n3\t提前还款\n\n", {{"3", "提前还款", "", ""}}},
        {"4\t提前还款\t5\t缩短期限\t\t\t\t备注\textra\n", {{"4", "提前还款", "5", "缩短期限"}}},
        {"\t\t\t\n", {{"", "", "", ""}}},
        {"", {}},
    };
    for (const auto& [text, rows] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calc::parsePlanEventRows(text), rows);
        // Rows written as text and parsed again must come back equal, including the row whose
        // cells are all empty and the table with no rows.
        EXPECT_EQ(calc::parsePlanEventRows(calc::planEventRowsText(rows)), rows);
    }
    // The written form ends each row with a line feed, and an empty fourth cell still gets the tab
    // before it, as after "4.2".
    EXPECT_EQ(calc::planEventRowsText({{"1", "利率调整", "4.2", ""}, {"2", "提前还款", "5", "减少月供"}}),
              "1\t利率调整\t4.2\t\n2\t提前还款\t5\t减少月供\n");
}

// Turns table texts into events for a loan of the given number of months. A row that readPlanEvent
// refuses holds no PlanEvent, so std::get throws and the test fails at once instead of running
// with an event missing.
std::vector<calc::PlanEvent> readEvents(const std::vector<calc::PlanEventTexts>& rows, std::int32_t months) {
    std::vector<calc::PlanEvent> events;
    for (const auto& row : rows)
        events.push_back(std::get<calc::PlanEvent>(calc::readPlanEvent(row, calc::NumberText(), months)));
    return events;
}

// Gives a loan with a term of any length without typing years: the figures come from a one-year
// run, and only n is replaced afterwards. The panel is run for what it does to the fields; its
// pane is dropped.
calc::PlanLoan longLoan(PlanMethod method, std::int32_t months) {
    RecordingFields fields = withInputs("270000", "1", "3.87", "30000", "600");
    const calc::NumberText numbers;
    panelPane(method, fields, numbers);
    calc::PlanLoan loan = calc::readPlanLoan(method, fields, numbers);
    loan.n = months;
    return loan;
}

// Events at checkpoint edges, several in one month, and one that ends the loan early.
const std::vector<calc::PlanEventTexts> kLongPlanEvents = {
    {"2048", "提前还款", "1000", "减少月供"},
    {"2049", "利率调整", "4.5", ""},
    {"2049", "提前还款", "500", "缩短期限"},
    {"2049", "提前还款", "250", "减少月供"},
    {"1", "利率调整", "3.5", ""},
    {"4097", "提前还款", "100", "缩短期限"},
    {"4500", "利率调整", "0", ""},
    {"4800", "提前还款", "1e9", "缩短期限"},
};

// Uses the lines read in order as the reference, then asks for single lines at random and for a
// stretch from the middle, and expects the same text. The term of 4806 months spans two checkpoint
// edges, after months 2048 and 4096.
TEST(Plan, AnyLineIsMadeAgainFromItsCheckpoint) {
    for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
        const calc::PlanLoan loan = longLoan(method, 4806);
        const auto plan = scannedPlan(loan, readEvents(kLongPlanEvents, loan.n));
        std::vector<std::string> lines;
        plan->readLines(0, plan->rowCount(), [&](std::string_view line) { lines.emplace_back(line); });
        ASSERT_EQ(static_cast<std::int64_t>(lines.size()), plan->rowCount());
        const std::int64_t last = plan->summary().lastMonthAfter;
        ASSERT_LE(last, 4800);
        std::int64_t reached = 0;
        // Counts the events whose month the loan lives to see. Each of them adds one line to the
        // one line per month, and an event after the last month adds none.
        for (const auto& event : kLongPlanEvents) reached += std::stoi(event.month) <= last;
        EXPECT_EQ(plan->rowCount(), last + reached);
        ASSERT_TRUE(plan->eventError());  // the loan ends before month 4800
        // The fault lies in the month cell, column 0, since the month named there comes after the
        // loan's end.
        EXPECT_EQ(plan->eventError()->second.column, 0);
        // The fixed seed repeats the same picks on every run, so a failure can be reproduced.
        // Picks jump backwards as well as forwards, so a line can't depend on the one read before
        // it.
        std::mt19937 random(7);
        for (int i = 0; i < 200; ++i) {
            const std::int64_t index = static_cast<std::int64_t>(random() % lines.size());
            ASSERT_EQ(plan->rowLine(index), lines[static_cast<std::size_t>(index)]) << index;
            // The event number is an index into the events in the order they were given, not in
            // order of month: the rate change of month 1 is fifth in the table and is looked up
            // there by that index.
            const calc::PlanScan::Line at = plan->lineAt(index);
            if (at.event) {
                // rfind with position 0 tests only the start of the line, and a result of 0 means
                // that the line begins with this text.
                EXPECT_EQ(lines[static_cast<std::size_t>(index)].rfind(
                              "—— 第 " + kLongPlanEvents[*at.event].month + " 期", 0),
                          0u);
            } else {
                // Sixteen bytes hold any 32-bit int, at most eleven characters with its sign, the
                // three blanks and the terminator. The width of 3 is a minimum, so month 2049
                // simply takes four places.
                char period[16];
                std::snprintf(period, sizeof period, "%3d   ", at.month);
                EXPECT_EQ(lines[static_cast<std::size_t>(index)].rfind(period, 0), 0u);
            }
        }
        // A stretch read from the middle is the same stretch.
        std::vector<std::string> stretch;
        // The stretch crosses the first checkpoint edge. One event line comes before it, from
        // month 1, and the four events of months 2048 and 2049 fall inside, so its 30 lines are
        // months 2040 to 2065 and four event lines.
        plan->readLines(2040, 2070, [&](std::string_view line) { stretch.emplace_back(line); });
        EXPECT_EQ(stretch, std::vector<std::string>(lines.begin() + 2040, lines.begin() + 2070));
        // Each line is cut into whole UTF-8 characters before the lookup, because event lines hold
        // Chinese text and a single byte of it would prove nothing. Bytes of the form 10xxxxxx
        // continue the character before them.
        for (const std::string& line : lines)
            for (std::size_t at = 0; at < line.size();) {
                // Starting at one byte means that the position always moves forward, so the loop
                // ends whatever the bytes are.
                std::size_t length = 1;
                while (at + length < line.size() && (line[at + length] & 0xC0) == 0x80) ++length;
                ASSERT_NE(plan->rowCharacters().find(line.substr(at, length)), std::string::npos) << line;
                at += length;
            }
        // The bound is compared with the length in characters, not bytes: a Chinese character
        // takes three bytes in UTF-8 but counts once.
        for (const std::string& line : lines)
            EXPECT_LE(static_cast<std::int64_t>(calc::detail::utf8Length(line)), plan->maxRowLength());
    }
}

// The figures view has one row per month and leaves event lines out, so its index is the month
// less one even after events. That is why its row count equals the last month, while the plan's
// own row count is larger by the events reached.
TEST(Plan, TheChartReadsMonthsNotLines) {
    for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
        const calc::PlanLoan loan = longLoan(method, 4806);
        const auto plan = scannedPlan(loan, readEvents(kLongPlanEvents, loan.n));
        const auto figures = plan->figures();
        const std::int64_t months = plan->summary().lastMonthAfter;
        EXPECT_TRUE(figures->finished());
        EXPECT_EQ(figures->rowCount(), months);
        EXPECT_EQ(figures->monthCount(), months);
        std::int64_t next = 2000;
        figures->readFigures(2000, 2100, [&](std::int64_t index, const calc::RowNumbers& row) {
            // The running counter shows that rows arrive in order without gaps, and its final
            // value of 2100 shows that the callback was called for the whole range.
            EXPECT_EQ(index, next++);
            const std::string line = figures->rowLine(index);
            char expected[16];
            std::snprintf(expected, sizeof expected, "%3d   ", static_cast<int>(index + 1));
            EXPECT_EQ(line.rfind(expected, 0), 0u);
            // Ties the two readings together: the remaining principal given as a number must
            // appear, formatted to two decimals, in the text of the same month.
            EXPECT_NE(line.find(calc::NumberText().fixed(calc::Ext(row.remaining), 8, 2)), std::string::npos) << line;
            return true;
        });
        EXPECT_EQ(next, 2100);
        // Each whole block's drawn extremes hold its months' figures.
        const calc::DrawnExtremes& block = figures->drawnExtremes().block(0);
        // Block 0 covers indexes 0 to 2047, the first 2048 months. Entry 2 of its low and high
        // values belongs to the remaining principal.
        figures->readFigures(0, 2048, [&](std::int64_t, const calc::RowNumbers& row) {
            EXPECT_LE(block.low[2], row.remaining);
            EXPECT_GE(block.high[2], row.remaining);
            return true;
        });
    }
}

// A scan that pauses between slices must end with the same schedule as one that runs through. The
// single event at month 30000 also shows when its line starts to count.
TEST(Plan, ScanInSlicesEqualsOneScan) {
    const calc::PlanLoan loan = longLoan(PlanMethod::EqualPrincipal, 40000);
    const auto whole = scannedPlan(loan, readEvents({{"30000", "提前还款", "1000", "缩短期限"}}, loan.n));
    const auto sliced =
        calc::beginPlan(loan, readEvents({{"30000", "提前还款", "1000", "缩短期限"}}, loan.n), calc::NumberText());
    int slices = 0;
    // The callback answers false each time it is asked whether to go on, so scan returns after a
    // slice with false until the plan is done. The next call resumes where the last one stopped.
    while (!sliced->scan([] { return false; })) {
        ++slices;
        // Between slices the row count covers just what has been scanned: the event's line joins
        // it once month 30000 is among the scanned rows, not when the plan is begun.
        EXPECT_EQ(sliced->rowCount(), sliced->rowsScanned() + (sliced->rowsScanned() >= 30000 ? 1 : 0));
    }
    EXPECT_GE(slices, 2);
    EXPECT_EQ(sliced->rowCount(), whole->rowCount());
    EXPECT_EQ(sliced->rowLine(sliced->rowCount() - 1), whole->rowLine(whole->rowCount() - 1));
    EXPECT_EQ(sliced->summaryTexts(), whole->summaryTexts());
}

// Passing beginPlan a finished panel scan must give the same interest before events as a plan that
// gets no such scan, to the last bit and not just as printed. It is tried without events and with
// a prepayment followed by a rate change.
TEST(Plan, ThePanelsFinishedScanGivesTheSameInterestBefore) {
    for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
        RecordingFields fields = withInputs("270000", "30", "3.87", "30000", "600");
        const calc::NumberText numbers;
        const auto panel = method == PlanMethod::EqualInstallment ? calc::beginEqualInstallment(fields, numbers)
                                                                  : calc::beginEqualPrincipal(fields, numbers);
        // The panel is scanned to its end before it is handed to beginPlan, as its total interest
        // is complete only then.
        ASSERT_TRUE(panel->scan());
        const calc::PlanLoan loan = calc::readPlanLoan(method, fields, numbers);
        for (const auto& rows : {std::vector<calc::PlanEventTexts>{},
                                 std::vector<calc::PlanEventTexts>{{"100", "提前还款", "50000", "缩短期限"},
                                                                   {"101", "利率调整", "4.65", ""}}}) {
            const auto stepped = scannedPlan(loan, readEvents(rows, loan.n));
            const auto read = calc::beginPlan(loan, readEvents(rows, loan.n), numbers, panel);
            ASSERT_TRUE(read->scan());
            EXPECT_EQ(read->summary().interestBefore.value(), stepped->summary().interestBefore.value());
            EXPECT_EQ(read->summaryTexts(), stepped->summaryTexts());
        }
    }
}

// A prepayment of 1e12 is far more than is owed, so the loan ends in the month of the event.
// Against 360 months, ending at 261 is 99 months early, or 8 years and 3 months; 264 gives exactly
// 8 years, so no months are named, and 357 gives months alone.
TEST(Plan, SummaryTextsSayHowMuchEarlier) {
    const calc::PlanLoan loan = longLoan(PlanMethod::EqualInstallment, 360);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"261", "提前 8 年 3 个月还清"}, {"264", "提前 8 年还清"}, {"357", "提前 3 个月还清"}, {"360", "按原期限还清"}};
    for (const auto& [month, text] : cases) {
        const auto plan = scannedPlan(loan, readEvents({{month, "提前还款", "1e12", "减少月供"}}, loan.n));
        EXPECT_EQ(plan->summary().lastMonthAfter, std::stoi(month));
        EXPECT_EQ(plan->summaryTexts()[5].second, text);
        EXPECT_EQ(plan->summaryTexts()[6].second, "0.00 元");
    }
}

// The fund grows by 1e307 a month while a double ends near 1.797e308, so 17 months fit and the
// 18th does not. The rows before the fault are kept, and the fault is not reported as an event's
// error, since there are no events.
TEST(Plan, AFaultEndsThePlanWithThePanelsMessage) {
    calc::PlanLoan loan = longLoan(PlanMethod::EqualPrincipal, 100);
    loan.fundMonthly = calc::Ext(1e307L);  // the fund passes the double range at month 18
    const auto plan = scannedPlan(loan, {});
    EXPECT_EQ(plan->faultMessage(), std::optional<std::string>("Floating point overflow"));
    EXPECT_EQ(plan->rowsScanned(), 17);
    EXPECT_FALSE(plan->eventError());
}

// The loan a panel computes from typed texts, without fund.
calc::PlanLoan typedLoan(PlanMethod method, const char* loan, const char* years, const char* rate) {
    RecordingFields fields = withInputs(loan, years, rate, "0", "0");
    const calc::NumberText numbers;
    // The panel runs before the loan is read, for its effect on the fields; the pane it returns is
    // not needed.
    panelPane(method, fields, numbers);
    return calc::readPlanLoan(method, fields, numbers);
}

// Months count from 1 and figure rows from 0, hence the range from month - 1 to month. The month
// must be one the plan has, because the figures are returned even if no row was read into them.
calc::RowNumbers monthOf(const calc::PlanScan& plan, std::int64_t month) {
    calc::RowNumbers figures;
    plan.figures()->readFigures(month - 1, month, [&](std::int64_t, const calc::RowNumbers& row) {
        figures = row;
        return false;
    });
    return figures;
}

// Twenty-one significant digits are enough for an 80-bit long double to be read back from text as
// the same value. Fewer would add a rounding of their own to the amounts the tests prepay.
std::string fullDigits(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", value);
    return text;
}

// A prepayment of what months k + 1 .. k + j would have repaid (the
// difference of two remaining principals, to every digit) shortens the term
// by exactly j months: no month of nothing is left over by a rounding residue.
TEST(Plan, APrepaymentOfWholeMonthsEndsThatManyMonthsEarlier) {
    struct Case {
        PlanMethod method;
        const char *loan, *years, *rate;
        const char* rateAtOne;  // an annual rate set in month 1, or none
        int month, months;
    };
    const PlanMethod left = PlanMethod::EqualInstallment, right = PlanMethod::EqualPrincipal;
    const Case cases[] = {
        {right, "1000000", "30", "4.2", nullptr, 36, 36},   {left, "1000000", "30", "4.2", nullptr, 36, 36},
        {right, "1000000", "20", "4.9", nullptr, 24, 24},   {left, "270000", "30", "3.87", nullptr, 100, 60},
        {right, "700000", "7", "5.15", nullptr, 12, 12},    {left, "500000", "20", "4.9", nullptr, 12, 24},
        {right, "123456.78", "15", "6.15", nullptr, 7, 99}, {left, "123456.78", "15", "6.15", nullptr, 7, 99},
        {right, "1000000", "25", "4.9", nullptr, 60, 1},    {left, "1000000", "25", "4.9", nullptr, 60, 1},
        {right, "5e7", "30", "3.1", nullptr, 1, 300},       {left, "5e7", "30", "3.1", nullptr, 1, 300},
        {left, "1000000", "30", "4.2", "0", 1, 36},         {right, "1000000", "30", "4.2", "0", 1, 36},
        {left, "300000", "10", "4.2", "0", 30, 7},          {left, "888888", "30", "3.3", "0", 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method == left ? "left " : "right ") + c.loan + " " + c.years + " " + c.rate +
                     (c.rateAtOne ? " then " + std::string(c.rateAtOne) : "") + ", month " + std::to_string(c.month) +
                     ", " + std::to_string(c.months) + " months");
        const calc::PlanLoan loan = typedLoan(c.method, c.loan, c.years, c.rate);
        std::vector<calc::PlanEventTexts> rows;
        if (c.rateAtOne) rows.push_back({"1", "利率调整", c.rateAtOne, ""});
        // The reference plan already has the rate change of month 1, if the case has one, so the
        // prepayment is measured on the schedule it will be applied to. The check after it makes
        // sure that the rate change alone leaves the term as it was.
        const auto before = scannedPlan(loan, readEvents(rows, loan.n));
        ASSERT_EQ(before->summary().lastMonthAfter, loan.n);
        // After this prepayment month k owes what month k + j owed before, so the rest of the
        // schedule is the old one moved j months forward and must end at n - j.
        const long double figure = monthOf(*before, c.month).remaining - monthOf(*before, c.month + c.months).remaining;
        rows.push_back({std::to_string(c.month), "提前还款", fullDigits(figure), "缩短期限"});
        const auto plan = scannedPlan(loan, readEvents(rows, loan.n));
        const std::int64_t last = loan.n - c.months;
        EXPECT_EQ(plan->summary().lastMonthAfter, last);
        EXPECT_EQ(plan->summaryTexts()[5].second, calc::plan::endChangeText(c.months));
        // The last month pays the rest, and that is a month's principal, not a residue.
        EXPECT_EQ(monthOf(*plan, last).remaining, 0.0L);
        // Payment less interest is the principal a month repays. A last month left over by
        // rounding would repay next to nothing, so it must repay over nine tenths of what the
        // month before did.
        const calc::RowNumbers lastRow = monthOf(*plan, last), beforeLast = monthOf(*plan, last - 1);
        EXPECT_GT(lastRow.payment - lastRow.interest, 0.9L * (beforeLast.payment - beforeLast.interest));
    }
}

// One month's share is 1000000 / 360, about 2777.78, so 100000 is exactly 36 shares and the term
// falls from 360 to 324 months.
TEST(Plan, TheRightPanelsHundredThousandOfThirtySixSharesEndsThreeYearsEarly) {
    const calc::PlanLoan loan = typedLoan(PlanMethod::EqualPrincipal, "1000000", "30", "4.2");
    const auto plan = scannedPlan(loan, readEvents({{"36", "提前还款", "100000", "缩短期限"}}, loan.n));
    const auto texts = plan->summaryTexts();
    EXPECT_EQ(texts[4].second, "第 324 期");
    EXPECT_EQ(texts[5].second, "提前 3 年还清");
    // The last payment is one share of 2777.78 and a month's interest on it at 0.35 percent, 9.72,
    // together 2787.50. The third figure is the interest of all 324 months.
    EXPECT_EQ(plan->rowLine(plan->rowCount() - 1), "324    2787.50      9.72  524475.00      0.00      0.00");
}

// Prepaying the remaining principal as the pane shows it (to the fen) pays the
// loan off in that month, whichever side of the shown figure the stored one lies.
TEST(Plan, PrepayingTheShownRemainingPaysEverything) {
    const calc::NumberText numbers;
    for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
        for (const char* amount : {"1000000", "270000", "123456.78", "5e7"}) {
            const calc::PlanLoan loan = typedLoan(method, amount, "30", "4.2");
            const auto before = scannedPlan(loan, {});
            for (int month : {1, 36, 37, 180, 359}) {
                SCOPED_TRACE(std::string(method == PlanMethod::EqualInstallment ? "left " : "right ") + amount +
                             ", month " + std::to_string(month));
                // Two decimals put the typed amount up to half a fen above or below the stored
                // principal. Either way the plan must take it as payment in full, without a
                // further month for the difference.
                const std::string shown = numbers.fixed(calc::Ext(monthOf(*before, month).remaining), 1, 2);
                for (const char* option : {"缩短期限", "减少月供"}) {
                    const auto plan =
                        scannedPlan(loan, readEvents({{std::to_string(month), "提前还款", shown, option}}, loan.n));
                    EXPECT_EQ(plan->summary().lastMonthAfter, month);
                    // An event's line stands directly above its month's row, so in a plan that
                    // ends with the event it is the last line but one.
                    EXPECT_EQ(plan->rowLine(plan->rowCount() - 2),
                              "—— 第 " + std::to_string(month) + " 期 提前还款 " + shown + " 元（全部还清）");
                    EXPECT_EQ(monthOf(*plan, month).remaining, 0.0L);
                }
            }
        }
    }
}

// However its rate changes and prepayments leave the rounding, a plan with
// events ends with nothing owed: its scheduled last month pays what is owed.
TEST(Plan, APlanWithEventsEndsWithNothingOwed) {
    struct Case {
        PlanMethod method;
        const char *loan, *years, *rate;
        std::vector<calc::PlanEventTexts> rows;
    };
    const PlanMethod left = PlanMethod::EqualInstallment, right = PlanMethod::EqualPrincipal;
    const std::vector<Case> cases = {
        // A rate its payment can no longer keep up with: each month's interest is the whole payment.
        {left, "100000", "30", "4", {{"10", "提前还款", "5000", "缩短期限"}, {"12", "利率调整", "15000000", ""}}},
        {left, "100000", "30", "4", {{"10", "提前还款", "5000", "缩短期限"}, {"12", "利率调整", "81", ""}}},
        {left, "1e12", "30", "36", {{"183", "提前还款", "125000000000", "减少月供"}}},
        {left, "1e12", "25", "0.6", {{"191", "利率调整", "0.88", ""}}},
        {right, "270000", "28", "2.5", {{"88", "利率调整", "3.35", ""}, {"28", "利率调整", "7.47", ""}}},
        {right, "1e12", "30", "4.9", {{"100", "提前还款", "1e11", "减少月供"}, {"200", "利率调整", "90", ""}}},
        {left, "1000000", "30", "4.2", {{"360", "提前还款", "1", "减少月供"}}},
        {right, "1000000", "30", "4.2", {{"360", "利率调整", "5", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method == left ? "left " : "right ") + c.loan + ", " + c.rows[0].month + " " +
                     c.rows[0].figure);
        const calc::PlanLoan loan = typedLoan(c.method, c.loan, c.years, c.rate);
        const auto plan = scannedPlan(loan, readEvents(c.rows, loan.n));
        ASSERT_FALSE(plan->faultMessage());
        const std::int64_t last = plan->summary().lastMonthAfter;
        const calc::RowNumbers lastRow = monthOf(*plan, last);
        EXPECT_EQ(lastRow.remaining, 0.0L);
        // Equal installments: the rest is what the month before left, and this month's interest on it.
        if (c.method == left && c.rows.back().kind == "利率调整") {
            // Checked only where the last event listed is a rate change.
            EXPECT_EQ(lastRow.payment, monthOf(*plan, last - 1).remaining + lastRow.interest);
        }
    }
    // The rate of a hundred thousand: still three years and seven months early, and paid.
    const auto plan = scannedPlan(typedLoan(left, "100000", "30", "4"), readEvents(cases[0].rows, 360));
    // The term falls from 360 to 329 months, 31 fewer, which the summary gives as 2 years and 7
    // months.
    EXPECT_EQ(plan->summary().lastMonthAfter, 329);
    EXPECT_EQ(plan->summaryTexts()[5].second, "提前 2 年 7 个月还清");
}

// A total paid beyond the double range ends the plan as every stored figure
// does, though the panel, which keeps no such total, completes.
TEST(Plan, ATotalBeyondTheDoubleRangeEndsThePlanWhereThePanelCompletes) {
    for (PlanMethod method : {PlanMethod::EqualInstallment, PlanMethod::EqualPrincipal}) {
        RecordingFields fields = withInputs("1.7e308", "1", "12", "0", "0");
        const calc::NumberText numbers;
        // The panel's pane is complete: seven head lines and a row for each of the twelve months.
        EXPECT_EQ(panelPane(method, fields, numbers).size(), 7u + 12u);
        const auto plan = scannedPlan(calc::readPlanLoan(method, fields, numbers), {}, numbers);
        EXPECT_EQ(plan->faultMessage(), std::optional<std::string>("Floating point overflow"));
        // An equal installment here is about 1.51e307, so eleven of them come to 1.66e308 and the
        // twelfth takes the total to 1.81e308, past the largest double of about 1.797e308. Equal
        // principal crosses it in the same month, with a total near 1.81e308 as well.
        EXPECT_EQ(plan->rowsScanned(), 11);
    }
}

}  // namespace
