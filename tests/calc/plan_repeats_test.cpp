// Repeating prepayments in the plan's scan: each line knows its month and the
// table row it came from, and a repeat is counted from its row, not listed, so
// a prepayment every month of the largest term shows its first screen at once.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calc/panels.h"
#include "calc/plan.h"
#include "calc/plan_repeats.h"
#include "recording_fields.h"

namespace {

using calc::PlanEvent;
using calc::PlanEventTexts;

// Turns table rows into events in the same order, so an event's index is its row number. std::get
// throws on a row that cannot be used, which fails the test. The term is passed alone, so the rows
// are read for a loan of one part and must not name the fund.
std::vector<PlanEvent> readRows(const std::vector<PlanEventTexts>& rows, std::int32_t months) {
    std::vector<PlanEvent> events;
    for (const auto& row : rows)
        events.push_back(std::get<PlanEvent>(calc::readPlanEvent(row, calc::NumberText(), months)));
    return events;
}

// Gets a loan the way the window does: the inputs are put into fields, the panel's handler
// computes on them, and the plan's loan is read from the same fields. The handler therefore has to
// run before readPlanLoan.
calc::PlanLoan loanOf(calc::PlanMethod method, const std::string& years) {
    testing_support::RecordingFields fields = testing_support::withInputs("270000", years, "3.87", "0", "0");
    const calc::NumberText numbers;
    calc::SupportReminder reminder([](const std::string&) {});
    // Each method has its own handler, and the one run here must match the method that the loan is
    // then read for.
    if (method == calc::PlanMethod::EqualInstallment)
        calc::Edit1Change(fields, numbers, reminder);
    else
        calc::Button1Click(fields, numbers, reminder);
    return calc::readPlanLoan(method, fields, numbers);
}

// Occurrences listed one by one, as a check of the counting: month by month,
// rate changes first, then prepayments, each in table order.
std::vector<std::pair<std::int64_t, std::size_t>> listed(const std::vector<PlanEvent>& events) {
    std::vector<std::pair<std::int64_t, std::size_t>> out;
    // Runs past the 360 months the rows are read for, so a repeat that did not stop at the end of
    // the term would show up.
    for (std::int64_t month = 1; month <= 400; ++month)
        for (bool rates : {true, false})
            for (std::size_t i = 0; i < events.size(); ++i) {
                const PlanEvent& e = events[i];
                // Two passes over the table for each month: the first takes only rate changes, the
                // second only prepayments.
                if ((e.kind == calc::PlanEventKind::RateChange) != rates) continue;
                // A repeat falls on its first month and every interval after it, up to and
                // including its last month. From 1 every 7 until 99 gives 1, 8, 15 and so on; 98
                // is a multiple of 7, so 99 is in, 15 times in all.
                const bool hits = e.repeats()
                                      ? month >= e.month && month <= e.lastMonth && (month - e.month) % e.interval == 0
                                      : month == e.month;
                if (hits) out.emplace_back(month, i);
            }
    return out;
}

TEST(PlanRepeats, OccurrencesAreCountedAsTheyWouldBeListed) {
    // Month 36 is the crowded one: both kinds and single as well as repeated events meet there,
    // giving rows 4, 0, 2, 3, 6. The repeat from month 200 falls once, and its interval added to
    // 200 no longer fits into 32 bits.
    const std::vector<PlanEvent> events = readRows({{"12", "提前还款", "1", "缩短期限", "", "12"},
                                                    {"30", "利率调整", "4", ""},
                                                    {"36", "提前还款", "1", "减少月供"},
                                                    {"1", "提前还款", "1", "减少月供", "", "7", "99"},
                                                    {"36", "利率调整", "5", ""},
                                                    {"200", "提前还款", "1", "缩短期限", "", "2147483647"},
                                                    {"36", "提前还款", "1", "减少月供", "", "1", "37"}},
                                                   360);
    const calc::plan::Occurrences occurrences(events);
    const auto all = listed(events);
    std::vector<std::size_t> month;
    // How many listed occurrences lie before month k, kept up to date as k grows. At k = 36 it is
    // 8: two of row 0, one of row 1 and five of row 3.
    std::size_t at = 0;
    for (std::int64_t k = 1; k <= 400; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(occurrences.before(k), static_cast<std::int64_t>(at));
        std::size_t next = at;
        while (next < all.size() && all[next].first < k) ++next;
        // Month k itself counts as next here, so 36 gives 36. The next month that visit reports
        // further down lies after k, so there it is 37.
        EXPECT_EQ(occurrences.nextMonth(k), next < all.size() ? all[next].first : calc::plan::Occurrences::kNone);
        occurrences.ofMonth(k, month);
        std::vector<std::size_t> want;
        // Kept because the loop below moves the position past month k, while visit must report the
        // count before it.
        const std::size_t before = at;
        for (; at < all.size() && all[at].first == k; ++at) want.push_back(all[at].second);
        // The same vector is used for every month, so a month without events must leave it empty
        // rather than with the rows of an earlier one.
        EXPECT_EQ(month, want);
        // The same as a scan visits the month: with those before it and the next month.
        const auto around = occurrences.visit(k, month);
        EXPECT_EQ(month, want);
        EXPECT_EQ(around.before, static_cast<std::int64_t>(before));
        EXPECT_EQ(around.next, at < all.size() ? all[at].first : calc::plan::Occurrences::kNone);
    }
    // One past the largest 32-bit month, beyond every occurrence, so the count is the total: 30 +
    // 1 + 1 + 15 + 1 + 1 + 2 = 51.
    EXPECT_EQ(occurrences.before(2147483648LL), static_cast<std::int64_t>(all.size()));
}

TEST(PlanRepeats, EachLineKnowsItsMonthAndItsRow) {
    const std::vector<PlanEventTexts> rows = {{"3", "提前还款", "500", "减少月供", "", "1", "40"},
                                              {"6", "利率调整", "4.5", ""},
                                              {"6", "提前还款", "800", "缩短期限"},
                                              {"2", "提前还款", "300", "缩短期限", "", "4"}};
    for (calc::PlanMethod method : {calc::PlanMethod::EqualInstallment, calc::PlanMethod::EqualPrincipal}) {
        const calc::PlanLoan loan = loanOf(method, "5");
        const auto plan = calc::beginPlan(loan, readRows(rows, loan.n), calc::NumberText());
        ASSERT_TRUE(plan->scan());
        std::int64_t index = 0;
        plan->readLines(0, plan->rowCount(), [&](std::string_view line) {
            SCOPED_TRACE(std::string(line));
            // The index moves on before any check, because a failed ASSERT or the return below
            // leaves only this lambda, and the next line must still be matched with its own
            // number.
            const calc::PlanScan::Line at = plan->lineAt(index++);
            const bool announced = line.starts_with("——");
            ASSERT_EQ(at.event.has_value(), announced);
            if (!announced) {
                // The month stands in the first six bytes of a schedule line; stoi skips the
                // blanks in front of it.
                EXPECT_EQ(std::stoi(std::string(line.substr(0, 6))), at.month);
                return;
            }
            EXPECT_TRUE(line.starts_with("—— 第 " + std::to_string(at.month) + " 期 "));
            const PlanEventTexts& row = rows.at(*at.event);
            EXPECT_NE(line.find(row.kind), std::string_view::npos);
            // A prepayment that clears the loan may say so in place of its option, so the option
            // is looked for only in the others.
            if (row.kind == "提前还款" && line.find("全部还清") == std::string_view::npos) {
                EXPECT_NE(line.find(row.option), std::string_view::npos);
            }
        });
        // Shows that readLines handed over every line, so none went unchecked.
        EXPECT_EQ(index, plan->rowCount());
        // Month 6: the rate change, then the repeats' and the one-off's prepayments by their rows.
        std::vector<std::size_t> month6;
        for (std::int64_t i = 0; i < plan->rowCount(); ++i)
            if (plan->lineAt(i).month == 6 && plan->lineAt(i).event) month6.push_back(*plan->lineAt(i).event);
        // Row 0 falls on every month from 3, and row 3 on 2, 6, 10 and so on, so both meet rows 1
        // and 2 in month 6. The rate change comes first although row 0 stands above it in the
        // table.
        EXPECT_EQ(month6, (std::vector<std::size_t>{1, 0, 2, 3}));
    }
}

TEST(PlanRepeats, AMonthlyRepeatOverTheLargestTermShowsItsFirstScreenAtOnce) {
    calc::PlanLoan loan = loanOf(calc::PlanMethod::EqualInstallment, "30");
    // Set before the rows are read, since the open repeat takes its last month from this term.
    loan.n = 2147483647;
    loan.r = calc::store(calc::Ext(0.000001L));  // a rate whose growth over the term stays within range
    const auto plan =
        calc::beginPlan(loan, readRows({{"1", "提前还款", "1", "减少月供", "", "1"}}, loan.n), calc::NumberText());
    // The callback answers false when asked whether to go on, so the scan stops with most of the
    // term still to do.
    plan->scan([] { return false; });  // one slice
    const std::int64_t months = plan->rowsScanned();
    ASSERT_GT(months, 1000);
    ASSERT_FALSE(plan->finished());
    // Two lines a month: the occurrence, then the row.
    EXPECT_EQ(plan->rowCount(), 2 * months);
    for (std::int64_t k : {std::int64_t{1}, std::int64_t{2048}, months}) {
        const calc::PlanScan::Line event = plan->lineAt(2 * k - 2), row = plan->lineAt(2 * k - 1);
        EXPECT_EQ(event.month, k);
        // Row 0 of the table, which is not the same as no event: the schedule line after it holds
        // an empty optional.
        EXPECT_EQ(event.event, std::optional<std::size_t>(0));
        EXPECT_EQ(row.month, k);
        EXPECT_FALSE(row.event);
        EXPECT_EQ(plan->rowLine(2 * k - 2), "—— 第 " + std::to_string(k) + " 期 提前还款 1.00 元（减少月供）");
    }
}

}  // namespace
