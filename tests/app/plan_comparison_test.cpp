// Both options compared in the plan window: below the summary only while the
// table has a prepayment, its figures those of the whole loan's model for
// the panel's loan, each heard with its row and column, one Tab stop that
// arrows move through and Ctrl+C copies from; computed after the plan is
// shown, "…" until a column is done, a print or an export waiting for it,
// and a newer plan's comparison in its place.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <new>
#include <system_error>

#include "app/csv_export.h"
#include "app/plan_comparison_run.h"
#include "app/plan_comparison_view.h"
#include "app/plan_summary_view.h"
#include "app/scan_worker.h"
#include "app/schedule_runner.h"
#include "model_whole_loan.h"
#include "plan_fixture.h"

namespace {

using calc::Pane;

class PlanComparisonTest : public PlanTest {
protected:
    static app::PlanComparisonView& view(app::PlanWindow& plan) {
        auto* view = plan.findChild<app::PlanComparisonView*>(QStringLiteral("PlanComparison"));
        EXPECT_NE(view, nullptr);
        return *view;
    }

    static bool waitForComparison(app::PlanWindow& plan) {
        return waitFor([&] { return !plan.comparison().computing(); });
    }

    // The model's comparison of the loan the plan reads, with `rows`.
    static std::vector<refmodel::ComparisonColumn> modelComparison(app::PlanWindow& plan, Pane pane,
                                                                   const std::vector<Row>& rows) {
        std::map<int, std::string> fields;
        for (int edit = 1; edit <= 30; ++edit) fields[edit] = plan.loan()->text(static_cast<calc::Field>(edit));
        std::vector<refmodel::WholeLoanEventCells> cells;
        for (const Row& row : rows)
            cells.push_back(
                {row[0].toStdString(), row[1].toStdString(), row[2].toStdString(), row[3].toStdString(), "", "", ""});
        return refmodel::runWholeLoanModel(pane == Pane::Memo1, fields, {}, cells, ".").comparison;
    }

    static std::vector<std::vector<std::string>> shownColumns(app::PlanComparisonView& view) {
        std::vector<std::vector<std::string>> columns(calc::kComparedPlans);
        for (std::size_t c = 0; c < calc::kComparedPlans; ++c)
            for (std::size_t row = 0; row < calc::kComparisonRows; ++row)
                columns[c].push_back(view.figure(static_cast<int>(row), static_cast<int>(c)).toStdString());
        return columns;
    }
};

TEST_F(PlanComparisonTest, ShownWithAPrepaymentAsTheModelHasIt) {
    for (const Pane pane : {Pane::Memo1, Pane::Memo2}) {
        SCOPED_TRACE(pane == Pane::Memo1 ? "left" : "right");
        app::PlanWindow& plan = openPlanOverARun(pane);
        EXPECT_FALSE(view(plan).isVisible()) << "no events";

        const std::vector<Row> rateOnly = {Row{"24", "利率调整", "4.5", ""}};
        plan.events().insertEventRows(0, rateOnly);
        ASSERT_TRUE(waitForComparison(plan));
        EXPECT_FALSE(view(plan).isVisible()) << "a rate change alone compares no options";
        EXPECT_TRUE(plan.comparison().entries().empty());

        const std::vector<Row> rows = {Row{"24", "利率调整", "4.5", ""}, Row{"12", "提前还款", "50000", "缩短期限"},
                                       Row{"60", "提前还款", "20000", "减少月供"}};
        plan.events().insertEventRows(1, {rows[1], rows[2]});
        ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        ASSERT_TRUE(waitForComparison(plan));
        EXPECT_TRUE(view(plan).isVisible());
        // Below the summary, above the events.
        EXPECT_GT(view(plan).y(), plan.summary().geometry().bottom());
        EXPECT_LT(view(plan).geometry().bottom(), plan.table().y());

        const std::vector<refmodel::ComparisonColumn> want = modelComparison(plan, pane, rows);
        ASSERT_EQ(want.size(), calc::kComparedPlans);
        const auto shown = shownColumns(view(plan));
        for (std::size_t c = 0; c < want.size(); ++c) EXPECT_EQ(shown[c], want[c].figures) << want[c].name;
        EXPECT_EQ(plan.comparison().entries(), refmodel::comparisonEntries(want));
        // The 按输入 column is the plan the summary shows.
        EXPECT_EQ(plan.summary().figureLabel(QStringLiteral("现利息总额"))->text().toStdString(), shown[1][0]);

        // A cell that cannot be used keeps the plan shown, and its comparison.
        plan.events().setData(plan.events().index(2, 2), QStringLiteral("2o000"));
        ASSERT_TRUE(plan.showsStalePlan());
        EXPECT_TRUE(view(plan).isVisible());
        EXPECT_EQ(shownColumns(view(plan)), shown);

        // Without a prepayment again, no comparison.
        plan.events().removeRows(1, 2);
        ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        EXPECT_FALSE(view(plan).isVisible());
        plan.close();
    }
}

TEST_F(PlanComparisonTest, EachFigureIsHeardWithItsRowAndColumnAndTheTableIsOneTabStop) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "缩短期限"}});
    ASSERT_TRUE(waitForComparison(plan));
    app::PlanComparisonView& table = view(plan);

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Table);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("两种方式比较"));
    QAccessibleTableInterface* cells = face->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 6);
    ASSERT_EQ(cells->columnCount(), 4);
    // Every prepayment already shortens the term: 按输入 and 全部缩短期限 tie.
    const QString saved = table.figure(1, 2);
    EXPECT_TRUE(saved.endsWith(QStringLiteral(" 元（最省）"))) << saved.toStdString();
    EXPECT_EQ(table.figure(1, 1), saved);
    EXPECT_EQ(cells->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("节省利息 全部缩短期限 ") + saved);
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name),
              QStringLiteral("利息总额 原贷款 ") + plan.summary().figureLabel(QStringLiteral("原利息总额"))->text());
    EXPECT_EQ(cells->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("提前还清 原贷款 按原期限还清"));

    // Tab comes to it from the last summary figure and goes on to the events.
    plan.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &plan; }));
    plan.summary().figureLabel(QStringLiteral("提前还款总额"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &table);
    table.setCurrentIndex(table.model()->index(0, 0));
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Right);
    QTest::keyClick(&table, Qt::Key_Right);
    EXPECT_EQ(table.currentIndex(), table.model()->index(1, 2));
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), saved);
    QTest::keyClick(&table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &table);
    // Read only: typing changes no figure.
    table.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&table, Qt::Key_5);
    QTest::keyClick(&table, Qt::Key_F2);
    EXPECT_EQ(table.figure(1, 2), saved);
}

TEST_F(PlanComparisonTest, ComputedAfterThePlanPendingUntilDoneAndAPrintOrAnExportWaitsForIt) {
    QString asked;
    app::CsvExportSeams seams;
    seams.chooseTarget = [&](QWidget*, const QString& path) {
        asked = path;
        return QString();  // cancelled: only whether the export went as far as asking is looked at
    };
    struct Restore {
        app::CsvExportSeams previous;
        ~Restore() { app::replaceCsvExportSeams(std::move(previous)); }
    } restore{app::replaceCsvExportSeams(std::move(seams))};

    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.comparison().setKeystrokeBudget(std::chrono::milliseconds(0));
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "减少月供"}});
    // The plan is shown first; the comparison after it, outside the edit.
    ASSERT_FALSE(plan.showsStalePlan());
    ASSERT_TRUE(plan.comparison().computing());
    app::PlanComparisonView& table = view(plan);
    EXPECT_TRUE(table.isVisible());
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(table.figure(row, 0), QStringLiteral("…"));
        EXPECT_EQ(table.figure(row, 2), QStringLiteral("…"));
        EXPECT_NE(table.figure(row, 1), QStringLiteral("…"));
        EXPECT_EQ(table.spokenFigure(row, 0).endsWith(QStringLiteral(" …")), true);
    }
    plan.findChild<QPushButton*>(QStringLiteral("ExportPlan"))->click();
    EXPECT_TRUE(asked.isEmpty()) << "an export waits for the comparison";

    ASSERT_TRUE(waitForComparison(plan));
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < 4; ++c) EXPECT_NE(table.figure(row, c), QStringLiteral("…")) << row << c;
    plan.findChild<QPushButton*>(QStringLiteral("ExportPlan"))->click();
    EXPECT_FALSE(asked.isEmpty());

    // A newer plan: its own comparison in place of the one under way.
    plan.events().insertEventRows(1, {Row{"30", "提前还款", "1000", "缩短期限"}});
    ASSERT_TRUE(plan.comparison().computing());
    plan.events().setData(plan.events().index(0, 2), QStringLiteral("60000"));
    ASSERT_FALSE(plan.showsStalePlan());
    ASSERT_TRUE(waitForComparison(plan));
    EXPECT_EQ(table.figure(0, 1), plan.summary().figureLabel(QStringLiteral("现利息总额"))->text());
    const auto entries = plan.comparison().entries();
    ASSERT_EQ(entries.size(), 24u);
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{
                              "利息总额（按输入）",
                              plan.summary().figureLabel(QStringLiteral("现利息总额"))->text().toStdString()}));
}

// A plan that goes on in its worker: nothing of its comparison is computed
// before the plan is whole; then the comparison follows.
TEST_F(PlanComparisonTest, ALongPlansComparisonComesAfterThePlanIsWhole) {
    retype(form().Edit2, QStringLiteral("1500"));  // 18,000 months: more than one slice
    ASSERT_TRUE(form().leftRuns().waitForScan());
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.runner().setKeystrokeBudget(std::chrono::milliseconds(0));
    int comparedBeforeShown = -1;
    QObject::connect(&plan, &app::PlanWindow::planShown, &plan,
                     [&] { comparedBeforeShown = view(plan).isVisible() ? 1 : 0; });
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "减少月供"}});
    ASSERT_TRUE(plan.runner().scanning()) << "the plan goes on in its worker";
    EXPECT_FALSE(plan.comparison().computing());
    EXPECT_FALSE(view(plan).isVisible());
    ASSERT_TRUE(waitFor([&] { return !plan.runner().scanning() && plan.shownPlan(); }));
    EXPECT_EQ(comparedBeforeShown, 0);
    ASSERT_TRUE(waitForComparison(plan));
    EXPECT_TRUE(view(plan).isVisible());
    for (int row = 0; row < 6; ++row)
        for (int c = 0; c < 4; ++c) EXPECT_NE(view(plan).figure(row, c), QStringLiteral("…")) << row << c;
    EXPECT_EQ(view(plan).figure(2, 0), QStringLiteral("第 18000 期"));
    EXPECT_EQ(view(plan).figure(0, 1), plan.summary().figureLabel(QStringLiteral("现利息总额"))->text());
}

// Out of memory or threads as its worker starts, the comparison is finished
// in the edit instead; out of memory on the worker's way to the window, it
// ends there, a figure not computed reading "—"; the window goes on.
TEST_F(PlanComparisonTest, AWorkerThatCannotStartOrReportEndsTheComparisonAtOnce) {
    using Step = app::ScanWorker::WorkerStep;
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.comparison().setKeystrokeBudget(std::chrono::milliseconds(0));
    const std::pair<Step, std::function<void()>> failures[] = {
        {Step::Prepare, [] { throw std::bad_alloc(); }},
        {Step::StartThread,
         [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
        {Step::Report, [] { throw std::bad_alloc(); }},
    };
    int month = 0;
    for (const auto& [failing, fail] : failures) {
        SCOPED_TRACE(static_cast<int>(failing));
        int reached = 0;
        plan.comparison().worker().setWorkerHook([&, failing = failing, fail = fail](Step step) {
            if (step == failing && ++reached == 1) fail();
        });
        plan.events().insertEventRows(0, {Row{QString::number(++month), "提前还款", "10000", "减少月供"}});
        ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        if (failing != Step::Report) {
            EXPECT_FALSE(plan.comparison().computing());
        }
        ASSERT_TRUE(waitForComparison(plan));
        EXPECT_EQ(reached, 1);
        for (const auto& [label, figure] : plan.comparison().entries()) EXPECT_NE(figure, "…") << label;
        EXPECT_EQ(view(plan).figure(0, 1), plan.summary().figureLabel(QStringLiteral("现利息总额"))->text());
    }
    plan.comparison().worker().setWorkerHook(nullptr);
    EXPECT_TRUE(recorder_.boxes.empty());
}

}  // namespace
