// A plan follows its panel's completed runs, and only those: it computes the
// loan the run read, whatever the fields hold by the time a long scan
// completes, and a run that ends in the error box leaves the last plan.
#include <QApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/schedule_runner.h"
#include "pane/schedule_pane.h"
#include "plan_fixture.h"

namespace {

using calc::Pane;

class PlanLinkTest : public PlanTest {};

TEST_F(PlanLinkTest, APlanComputesTheLoanTheRunReadNotTheFieldsAsTheyStandWhenItsScanCompletes) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo2);
    retype(form().Edit17, QStringLiteral("30000"));
    ASSERT_TRUE(waitFor([&] {
        return !form().rightRuns().scanning() && planOf(plan) && planOf(plan)->summary().lastMonthBefore == 360000;
    }));

    // The next run's worker waits at its first report until the month field,
    // which starts no run, has been typed over.
    std::atomic<bool> typed{false};
    form().rightRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
    form().rightRuns().setWorkerHook([&](app::ScheduleRunner::WorkerStep step) {
        if (step != app::ScheduleRunner::WorkerStep::Report) return;
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(testing_support::kGenerousWaitMs);
        while (!typed.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const auto before = planOf(plan);
    type(form().Edit17, QStringLiteral("0"));  // 300,000 years
    ASSERT_TRUE(form().rightRuns().scanning());
    EXPECT_EQ(form().Edit19->text(), QStringLiteral("3600000"));
    retype(form().Edit19, QStringLiteral("360"));
    typed = true;

    ASSERT_TRUE(waitFor([&] { return planOf(plan) != before; }));
    form().rightRuns().setWorkerHook(nullptr);
    EXPECT_EQ(planOf(plan)->summary().lastMonthBefore, 3600000);
    EXPECT_EQ(planOf(plan)->summary().lastMonthAfter, 3600000);
    // The plan's head lines are the run's, the loan's term included.
    const auto head = planOf(plan)->headLines();
    for (std::size_t line = 0; line < head.size(); ++line)
        EXPECT_EQ(head[line], memo(Pane::Memo2)->textLine(static_cast<std::int64_t>(line)).toStdString()) << line;
    EXPECT_FALSE(plan.showsStalePlan());
}

TEST_F(PlanLinkTest, ARunWhoseRowsMeetAFaultLeavesTheLastCompletedRunsPlan) {
    const struct Case {
        Pane pane;
        QLineEdit* TForm1::*loan;
        QLineEdit* TForm1::*years;
        QLineEdit* TForm1::*rate;
        const char *loanText, *yearsText, *rateText;
    } cases[] = {
        {Pane::Memo2, &TForm1::Edit16, &TForm1::Edit17, &TForm1::Edit18, "1.7e308", "13.5", "2400"},
        {Pane::Memo1, &TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit3, "1e308", "10", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loanText);
        app::PlanWindow& plan = openPlanOverARun(c.pane);
        plan.events().insertEventRows(0, {Row{"12", "提前还款", "1000", "缩短期限"}});
        retype(form().*c.years, QString::fromLatin1(c.yearsText));
        retype(form().*c.rate, QString::fromLatin1(c.rateText));
        const QString loan = QString::fromLatin1(c.loanText);
        retype(form().*c.loan, loan.chopped(1));
        QApplication::processEvents();
        const auto last = planOf(plan);
        ASSERT_NE(last, nullptr);
        ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        const auto summary = plan.summaryTexts();
        const std::size_t boxes = recorder_.boxes.size();

        type(form().*c.loan, loan.right(1));
        QApplication::processEvents();
        QApplication::processEvents();
        // The run began (its head lines are written) and its rows ended it in the error box.
        EXPECT_GE(memo(c.pane)->textLineCount(), 7);
        ASSERT_EQ(recorder_.boxes.size(), boxes + 1);
        EXPECT_EQ(planOf(plan), last);
        EXPECT_EQ(plan.summaryTexts(), summary);
        EXPECT_FALSE(plan.showsStalePlan());
        for (const auto& [label, figure] : plan.summaryTexts())
            EXPECT_NE(figure, QStringLiteral("—")) << label.toStdString();
        plan.close();
    }
}

}  // namespace
