// A panel's plan of prepayments and rate changes in its own window: opened
// from the pane's menu, following the panel's completed runs, recomputed on
// every edit of its events table, keeping its last plan when a cell cannot be
// used, and exporting, copying and pasting as the panels do.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/chart_link.h"
#include "app/csv_export.h"
#include "app/plan_comparison_run.h"
#include "app/plan_events_table.h"
#include "app/plan_link.h"
#include "app/plan_window.h"
#include "app/scan_worker.h"
#include "calc/plan.h"
#include "chart/chart_window.h"
#include "exported_runs.h"
#include "pane/schedule_pane.h"
#include "plan_fixture.h"
#include "window_fixture.h"

namespace {

using calc::Pane;
using Row = app::PlanEventsModel::Row;

// Matches the whole text exactly and gives the first hit, or null when no entry has it. The action
// belongs to the menu, so callers trigger it while they still hold the menu.
QAction* entry(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// The pane's text lines, one a line, as a failure shows them best.
std::string textLines(const pane::SchedulePane& pane) {
    // The lines are joined with no break after the last one, so two panes give equal strings
    // exactly when their lines agree in number and content.
    QStringList lines;
    for (std::int64_t line = 0; line < pane.textLineCount(); ++line) lines << pane.textLine(line);
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The same lines as textLines() reads, kept apart so that a test can compare a chosen range by
// index.
QStringList lineList(const pane::SchedulePane& pane) {
    QStringList lines;
    for (std::int64_t line = 0; line < pane.textLineCount(); ++line) lines << pane.textLine(line);
    return lines;
}

class PlanWindowTest : public WindowTest {
protected:
    pane::SchedulePane* memo(Pane pane) { return pane == Pane::Memo1 ? form().Memo1 : form().Memo2; }
    QLineEdit* loanField(Pane pane) { return pane == Pane::Memo1 ? form().Edit1 : form().Edit16; }

    // Null means that the menu lacks the entry or that triggering it left no window. The menu goes
    // away on return while the plan window stays, held by the form's plan link.
    app::PlanWindow* openPlan(Pane pane) {
        std::unique_ptr<QMenu> menu(memo(pane)->createContextMenu());
        QAction* open = entry(*menu, QString::fromUtf8(app::PlanLink::kMenuText));
        if (!open) return nullptr;
        open->trigger();
        app::PlanWindow* plan = form().planLink().planWindow(pane);
        if (plan) {
            // Key events sent before the window is active could miss the focus the tests rely on.
            // A timeout is recorded as a failure, but the window is still returned.
            EXPECT_TRUE(QTest::qWaitForWindowActive(plan));
        }
        return plan;
    }

    // Waits, handling events, until `done` holds; false when it never did.
    template <typename Done>
    static bool waitFor(Done done, int timeoutMs = 60000) {
        // Returns as soon as the condition holds, so the long timeout costs time just in a failing
        // run.
        return QTest::qWaitFor(done, timeoutMs);
    }

    // Types the loan's last digit again: two completed runs of the panel.
    void completeRun(Pane pane) {
        // Going from 270000 to 27000 and back leaves the loan as it was. That works because the
        // field ends in 0; with another last digit the retyped loan would differ.
        caretToEnd(loanField(pane));
        QTest::keyClick(loanField(pane), Qt::Key_Backspace);
        type(loanField(pane), QStringLiteral("0"));
    }

    static void setCell(app::PlanWindow& plan, int row, int column, const QString& text) {
        // The model accepts a text even when the plan cannot use it, so this assertion also passes
        // for bad cells. Whether the text is usable shows in markedCell() and showsStalePlan().
        ASSERT_TRUE(plan.events().setData(plan.events().index(row, column), text));
    }

    // A shared pointer held by a test keeps the old plan alive, so a new plan cannot take its
    // address. This makes comparing pointers a reliable way to tell whether the plan was replaced.
    static std::shared_ptr<const calc::PlanScan> planOf(app::PlanWindow& plan) { return plan.shownPlan(); }
};

TEST_F(PlanWindowTest, EachPaneOpensItsPanelsPlanOnceAndRaisesIt) {
    const QSize mainSize = form().size();
    const struct {
        Pane pane;
        const char* title;
    } cases[] = {{Pane::Memo1, "提前还款与利率调整 — 等额本息"}, {Pane::Memo2, "提前还款与利率调整 — 等额本金"}};
    for (const auto& c : cases) {
        std::unique_ptr<QMenu> menu(memo(c.pane)->createContextMenu());
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions().back()->text(), QString::fromUtf8(app::PlanLink::kMenuText));

        app::PlanWindow* plan = openPlan(c.pane);
        ASSERT_NE(plan, nullptr);
        EXPECT_TRUE(plan->isVisible());
        EXPECT_TRUE(plan->isWindow());
        EXPECT_FALSE(plan->isModal());
        // As the title bar shows it: the text holds the unsaved mark's place.
        ASSERT_NE(plan->windowHandle(), nullptr);
        EXPECT_EQ(plan->windowHandle()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(plan->panel(), c.pane);

        // Closed and asked for again: the same window comes back.
        plan->close();
        EXPECT_EQ(openPlan(c.pane), plan);
        EXPECT_TRUE(plan->isVisible());
    }
    EXPECT_NE(form().planLink().planWindow(Pane::Memo1), form().planLink().planWindow(Pane::Memo2));
    EXPECT_EQ(form().size(), mainSize);
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(PlanWindowTest, WithoutACompletedRunItSaysWhatToTypeFirst) {
    for (Pane pane : {Pane::Memo1, Pane::Memo2}) {
        app::PlanWindow* plan = openPlan(pane);
        ASSERT_NE(plan, nullptr);
        EXPECT_TRUE(plan->statusText().contains(QStringLiteral("请先在主窗口的"))) << plan->statusText().toStdString();
        EXPECT_TRUE(
            plan->statusText().contains(pane == Pane::Memo1 ? QStringLiteral("等额本息") : QStringLiteral("等额本金")));
        EXPECT_EQ(planOf(*plan), nullptr);
        // With no plan at all the window already counts as stale, so the flag means "not up to
        // date with the table and panel" and not "an older plan is on view".
        EXPECT_TRUE(plan->showsStalePlan());

        // The first completed run gives it its loan.
        completeRun(pane);
        ASSERT_TRUE(waitFor([&] { return planOf(*plan) != nullptr; }));
        EXPECT_FALSE(plan->showsStalePlan());
    }
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(PlanWindowTest, WithoutEventsThePlansPaneIsThePanelsLineForLine) {
    for (Pane pane : {Pane::Memo1, Pane::Memo2}) {
        completeRun(pane);
        app::PlanWindow* plan = openPlan(pane);
        ASSERT_NE(plan, nullptr);
        ASSERT_TRUE(waitFor([&] { return planOf(*plan) != nullptr; }));
        const std::string panel = textLines(*memo(pane));
        // Guards the comparison below: before any run a pane holds hardly any text, and two nearly
        // empty panes would agree without proving anything.
        ASSERT_GT(memo(pane)->textLineCount(), 100);
        EXPECT_EQ(textLines(plan->schedulePane()), panel);
        // Nothing saved, nothing moved.
        const auto summary = planOf(*plan)->summary();
        EXPECT_EQ(summary.lastMonthAfter, summary.lastMonthBefore);
        // Compared exactly, with no tolerance: without events both sides of the saving must come
        // from identical figures, down to the last bit.
        EXPECT_EQ(summary.interestSaved.value(), 0.0L);
    }
}

TEST_F(PlanWindowTest, EditsRecomputeTheSummaryAndThePane) {
    completeRun(Pane::Memo1);
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));
    const auto original = plan.summaryTexts();
    const std::int64_t originalLines = plan.schedulePane().textLineCount();

    // Insert in the table adds a prepayment whose amount is still to type:
    // that cell is marked, and no box opens.
    plan.table().setFocus();
    QTest::keyClick(&plan.table(), Qt::Key_Insert);
    ASSERT_EQ(plan.events().rowCount(), 1);
    EXPECT_EQ(plan.events().rows()[0][app::PlanEventsModel::Kind], QStringLiteral("提前还款"));
    ASSERT_TRUE(plan.events().markedCell().has_value());
    EXPECT_EQ(plan.events().markedCell()->column(), app::PlanEventsModel::Figure);
    EXPECT_TRUE(plan.showsStalePlan());

    // Typed into the cell from the keyboard, as a user does.
    plan.table().setCurrentIndex(plan.events().index(0, app::PlanEventsModel::Figure));
    typeIntoCell(plan.table(), QStringLiteral("100000"));
    ASSERT_EQ(plan.events().rows()[0][app::PlanEventsModel::Figure], QStringLiteral("100000"));
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    EXPECT_FALSE(plan.events().markedCell().has_value());

    const auto shortened = planOf(plan)->summary();
    EXPECT_LT(shortened.lastMonthAfter, shortened.lastMonthBefore);
    EXPECT_GT(shortened.interestSaved.value(), 0.0L);
    EXPECT_NE(plan.summaryTexts(), original);
    EXPECT_EQ(plan.schedulePane().textLineCount(),
              originalLines - (shortened.lastMonthBefore - shortened.lastMonthAfter) + 1);  // its own event line

    // The other option keeps the end and lowers the payment.
    setCell(plan, 0, app::PlanEventsModel::Option, QStringLiteral("减少月供"));
    const auto lowered = planOf(plan)->summary();
    EXPECT_EQ(lowered.lastMonthAfter, lowered.lastMonthBefore);
    EXPECT_GT(lowered.interestSaved.value(), 0.0L);
    EXPECT_EQ(plan.schedulePane().textLineCount(), originalLines + 1);

    // A rate change has no option.
    setCell(plan, 0, app::PlanEventsModel::Kind, QStringLiteral("利率调整"));
    EXPECT_TRUE(plan.events().rows()[0][app::PlanEventsModel::Option].isEmpty());
    EXPECT_FALSE(plan.events().flags(plan.events().index(0, app::PlanEventsModel::Option)) & Qt::ItemIsEditable);

    // Removing the event (its whole row selected) brings back the panel's schedule.
    plan.table().setCurrentIndex(plan.events().index(0, 0));
    plan.table().selectRow(0);
    QTest::keyClick(&plan.table(), Qt::Key_Delete);
    EXPECT_EQ(plan.events().rowCount(), 0);
    EXPECT_EQ(textLines(plan.schedulePane()), textLines(*form().Memo1));
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(PlanWindowTest, ACellThatCannotBeUsedIsMarkedAndTheLastPlanStays) {
    completeRun(Pane::Memo1);  // 120 months
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "缩短期限"}});
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();

    // One bad text a case, put into an otherwise good row. For months, 0 and 121 lie just outside
    // the 120-month term; "1２" mixes in a full-width digit and "5万" ends in a unit, so a reader
    // that converts or stops early would let them through.
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {app::PlanEventsModel::Month, "1２"},   {app::PlanEventsModel::Month, "0"},
        {app::PlanEventsModel::Month, "121"},   {app::PlanEventsModel::Month, ""},
        {app::PlanEventsModel::Kind, "还款"},   {app::PlanEventsModel::Figure, "5万"},
        {app::PlanEventsModel::Figure, "0"},    {app::PlanEventsModel::Figure, "-1"},
        {app::PlanEventsModel::Option, "随便"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto last = planOf(plan);
        const std::string lastLines = textLines(plan.schedulePane());
        // A copy, not a reference: the cell is overwritten next, and the old text is needed to put
        // it right.
        const Row good = plan.events().rows()[0];
        setCell(plan, 0, c.column, QString::fromUtf8(c.text));

        ASSERT_TRUE(plan.events().markedCell().has_value());
        EXPECT_EQ(plan.events().markedCell()->row(), 0);
        EXPECT_EQ(plan.events().markedCell()->column(), c.column);
        const QString reason = plan.events().markedCell()->data(Qt::ToolTipRole).toString();
        EXPECT_FALSE(reason.isEmpty());
        // Rows are counted from 1 in the status and from 0 in the model. The reason is the same
        // text as the cell's tooltip.
        EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 1 行：") + reason))
            << plan.statusText().toStdString();
        EXPECT_TRUE(plan.showsStalePlan());
        // The same object as before, so the bad cell did not even lead to an equal plan being
        // built anew.
        EXPECT_EQ(planOf(plan), last);
        EXPECT_EQ(textLines(plan.schedulePane()), lastLines);

        // Put right, the plan follows the table again.
        setCell(plan, 0, c.column, good[static_cast<std::size_t>(c.column)]);
        EXPECT_FALSE(plan.showsStalePlan());
        EXPECT_FALSE(plan.events().markedCell().has_value());
    }

    // An event after the loan has ended: the whole paid off at month 10.
    plan.events().insertEventRows(0, {Row{"10", "提前还款", "999999999", "缩短期限"}});
    ASSERT_TRUE(plan.events().markedCell().has_value());
    EXPECT_EQ(plan.events().markedCell()->row(), 1);
    EXPECT_EQ(plan.events().markedCell()->column(), app::PlanEventsModel::Month);
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 2 行："))) << plan.statusText().toStdString();
    EXPECT_TRUE(plan.showsStalePlan());
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(PlanWindowTest, EventsPasteFromTabSeparatedTextAndCopyBack) {
    completeRun(Pane::Memo2);
    app::PlanWindow& plan = *openPlan(Pane::Memo2);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));

    QApplication::clipboard()->setText(QStringLiteral(
        "24\t提前还款\t30000\t减少月供\r\n\r\n60\t利率调整\t3.1\n36\t提前还款\t20000\t缩短期限\t\t\t\textra\n"));
    plan.table().setFocus();
    QTest::keyClick(&plan.table(), Qt::Key_V, Qt::ControlModifier);
    const std::vector<Row> expected = {Row{"24", "提前还款", "30000", "减少月供"}, Row{"60", "利率调整", "3.1", ""},
                                       Row{"36", "提前还款", "20000", "缩短期限"}};
    EXPECT_EQ(plan.events().rows(), expected);
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    EXPECT_LT(planOf(plan)->summary().lastMonthAfter, planOf(plan)->summary().lastMonthBefore);

    // Sorted by month, then copied out whole: the text reads back as the rows.
    plan.findChild<QPushButton*>(QStringLiteral("SortEvents"))->click();
    EXPECT_EQ(plan.events().rows()[1][app::PlanEventsModel::Month], QStringLiteral("36"));
    plan.table().selectAll();
    QTest::keyClick(&plan.table(), Qt::Key_C, Qt::ControlModifier);
    const auto copied = calc::parsePlanEventRows(QApplication::clipboard()->text().toStdString());
    ASSERT_EQ(copied.size(), 3u);
    for (std::size_t row = 0; row < copied.size(); ++row) {
        const Row& shown = plan.events().rows()[row];
        EXPECT_EQ(QString::fromStdString(copied[row].month), shown[0]);
        EXPECT_EQ(QString::fromStdString(copied[row].kind), shown[1]);
        EXPECT_EQ(QString::fromStdString(copied[row].figure), shown[2]);
        EXPECT_EQ(QString::fromStdString(copied[row].option), shown[3]);
    }
}

TEST_F(PlanWindowTest, ThePlanFollowsANewRunOfItsPanelWithTheSameEvents) {
    completeRun(Pane::Memo1);
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "减少月供"}});
    // Taken after the event was added, so that the wait below ends with the plan of the new run
    // and not with the one for the event.
    const auto before = planOf(plan);

    caretToEnd(form().Edit1);
    type(form().Edit1, QStringLiteral("0"));  // 2,700,000
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != before; }));
    EXPECT_EQ(plan.events().rowCount(), 1);
    // Its loan line and first year are the panel's new ones.
    const QStringList panel = lineList(*form().Memo1);
    const QStringList planned = lineList(plan.schedulePane());
    // The 7 opening lines and the rows of months 1 to 11 come before the event. From there on the
    // plan has the event's line, and the two panes part.
    for (int line = 0; line < 7 + 11; ++line) EXPECT_EQ(planned[line].toStdString(), panel[line].toStdString()) << line;

    // A run that does not complete (an empty field) leaves the plan alone.
    caretToEnd(form().Edit2);
    QTest::keyClick(form().Edit2, Qt::Key_Backspace);  // one year
    // "10" years less one digit is "1", so the term is 12 months and the event in month 12 still
    // falls within it.
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr && planOf(plan)->summary().lastMonthBefore == 12; }));
    const auto followed = planOf(plan);
    QTest::keyClick(form().Edit2, Qt::Key_Backspace);
    // Gives an update that was wrongly queued the chance to arrive; without this the check below
    // could pass too early.
    QApplication::processEvents();
    EXPECT_EQ(planOf(plan), followed);
}

TEST_F(PlanWindowTest, ALongPlanScansInTheWorkerAndEndsAsTheKeystrokeWould) {
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    plan.runner().setKeystrokeBudget(std::chrono::milliseconds(0));
    QSignalSpy fromWorker(&plan.runner(), &app::ScanWorker::completed);

    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));  // 10,000 years: more months than one slice
    ASSERT_TRUE(waitFor([&] {
        return planOf(plan) != nullptr && planOf(plan)->summary().lastMonthBefore == 120000 &&
               !plan.runner().scanning();
    }));
    EXPECT_GE(fromWorker.count(), 1);
    EXPECT_FALSE(plan.runner().scanning());
    EXPECT_FALSE(plan.schedulePane().isBusy());
    EXPECT_FALSE(plan.showsStalePlan());
    EXPECT_EQ(planOf(plan)->summary().lastMonthAfter, 120000);
    // Line for line the panel's, sampled across the term.
    ASSERT_EQ(plan.schedulePane().textLineCount(), form().Memo1->textLineCount());
    for (std::int64_t line = 0; line < form().Memo1->textLineCount(); line += line < 100 ? 1 : 997)
        ASSERT_EQ(plan.schedulePane().textLine(line).toStdString(), form().Memo1->textLine(line).toStdString()) << line;

    // While a long plan is scanned, its pane takes no edits; a newer edit
    // supersedes it.
    plan.events().insertEventRows(0, {Row{"30", "利率调整", "5", ""}});
    EXPECT_TRUE(plan.runner().scanning());
    EXPECT_TRUE(plan.schedulePane().isBusy());
    setCell(plan, 0, app::PlanEventsModel::Figure, QStringLiteral("4.2"));
    ASSERT_TRUE(waitFor([&] { return !plan.runner().scanning(); }));
    EXPECT_FALSE(plan.showsStalePlan());
    const auto planned = planOf(plan);
    ASSERT_TRUE(planned->lineAt(30 - 1).event.has_value());  // the event's line before month 30's row
    EXPECT_EQ(planned->lineAt(30 - 1).month, 30);
}

TEST_F(PlanWindowTest, ThePlanExportsWithItsSummaryAndEachEventAsOneCellOfItsOwn) {
    QTemporaryDir dir;
    QString target, suggested;
    app::CsvExportSeams seams;
    seams.chooseTarget = [&](QWidget*, const QString& path) {
        suggested = path;
        return target;
    };
    seams.tell = [](QWidget*, const QString& message) { ADD_FAILURE() << message.toStdString(); };
    struct Restore {
        app::CsvExportSeams previous;
        ~Restore() { app::replaceCsvExportSeams(std::move(previous)); }
    } restore{app::replaceCsvExportSeams(std::move(seams))};

    completeRun(Pane::Memo1);
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));
    // The panel's own export, to set the plan's beside.
    target = dir.filePath(QStringLiteral("明细.csv"));
    ASSERT_EQ(app::exportScheduleCsv(&form(), form().paneSchedules().schedule(Pane::Memo1), Pane::Memo1), target);
    const std::string panelBytes = export_testing::contents(target.toStdString());

    const struct {
        const char* name;
        std::vector<Row> events;
        int eventLines;
    } cases[] = {
        {"without events", {}, 0},
        {"with a prepayment", {Row{"12", "提前还款", "50000", "缩短期限"}}, 1},
        {"with a rate change", {Row{"24", "利率调整", "4.5", ""}}, 1},
        // Each occurrence's record carries its row's part and repeat after its sentence.
        {"with a repeat", {Row{"12", "提前还款", "5000", "缩短期限", "", "12", "36"}}, 3},
        // Its payment overflows: the rows end before month 24, and the
        // summary has no figures.
        {"ending in a fault", {Row{"24", "利率调整", "1e300", ""}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plan.events().removeRows(0, plan.events().rowCount());
        if (!c.events.empty()) plan.events().insertEventRows(0, c.events);
        ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        // An export waits for the comparison of a table with a prepayment.
        ASSERT_TRUE(waitFor([&] { return !plan.comparison().computing(); }));
        target = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".csv"));
        plan.findChild<QPushButton*>(QStringLiteral("ExportPlan"))->click();
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("等额本息提前还款计划.csv"))) << suggested.toStdString();

        // First the summary as the window shows it, under the window's name
        // for the plan: a figure in 元 beside its unit, an end or a month
        // whole; with a prepayment, the comparison's entries after it (a
        // figure's mark beside it with its unit).
        const auto records = export_testing::readWithPython(target.toStdString());
        auto summary = plan.summaryTexts();
        ASSERT_EQ(summary.size(), 9u);
        const bool compared = c.name == std::string("with a prepayment") || c.name == std::string("with a repeat");
        const auto comparison = plan.comparison().entries();
        EXPECT_EQ(comparison.size(), compared ? 24u : 0u);
        for (const auto& [label, value] : comparison)
            summary.emplace_back(QString::fromUtf8(label), QString::fromUtf8(value));
        ASSERT_GT(records.size(), summary.size() + 2);
        // (The title bar adds the plan's file name and unsaved mark around it.)
        EXPECT_EQ(records[0], std::vector<std::string>{app::PlanWindow::titleFor(Pane::Memo1).toStdString()});
        EXPECT_TRUE(plan.windowHandle()->title().contains(app::PlanWindow::titleFor(Pane::Memo1)));
        for (std::size_t i = 0; i < summary.size(); ++i) {
            const std::string label = summary[i].first.toStdString(), value = summary[i].second.toStdString();
            const std::size_t unit = value.find(" 元");
            const std::vector<std::string> expected =
                unit != std::string::npos
                    ? std::vector<std::string>{label, value.substr(0, unit), value.substr(unit + 1)}
                    : std::vector<std::string>{label, value};
            EXPECT_EQ(records[1 + i], expected);
        }
        const std::size_t above = summary.size() - 9;  // the comparison's entries
        EXPECT_TRUE(records[10 + above].empty());

        // Then the original loan's head, and one record a line: a row's
        // figures, an event's line whole.
        const auto shown = planOf(plan);
        ASSERT_EQ(records.size(), above + 11 + 6 + 1 + 1 + static_cast<std::size_t>(shown->rowCount()));
        int eventRecords = 0;
        for (std::int64_t i = 0; i < shown->rowCount(); ++i) {
            const std::string line = shown->rowLine(i);
            const bool event = shown->lineAt(i).event.has_value();
            std::vector<std::string> eventRecord{line};
            if (c.events.size() == 1 && !c.events[0][app::PlanEventsModel::Interval].isEmpty())
                eventRecord.insert(eventRecord.end(), {"商业贷款", "12", "36"});
            ASSERT_EQ(records[above + 19 + static_cast<std::size_t>(i)],
                      event ? eventRecord : export_testing::words(line))
                << i;
            eventRecords += event;
        }
        EXPECT_EQ(eventRecords, c.eventLines);
        EXPECT_EQ(shown->faultMessage().has_value(), c.eventLines == 0 && !c.events.empty());
        if (shown->faultMessage()) {
            for (const auto& [label, value] : summary) EXPECT_EQ(value, QStringLiteral("—")) << label.toStdString();
        }

        // Without events, below its summary the file is the panel's, byte for byte.
        if (c.events.empty()) {
            const std::string bytes = export_testing::contents(target.toStdString());
            const std::size_t below = bytes.find("\r\n\r\n");
            ASSERT_NE(below, std::string::npos);
            EXPECT_EQ(bytes.substr(below + 4), panelBytes.substr(3)) << "the panel's file past its byte-order mark";
        }
    }
}

TEST_F(PlanWindowTest, TheChartDrawsEachPlanOverItsPanelsSchedule) {
    completeRun(Pane::Memo1);
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));
    plan.events().insertEventRows(0, {Row{"24", "提前还款", "100000", "缩短期限"}});
    ASSERT_FALSE(plan.showsStalePlan());

    // Opened after the plan: the plan is its third series.
    std::unique_ptr<QMenu> menu(form().Memo1->createContextMenu());
    entry(*menu, QStringLiteral("还款图表…"))->trigger();
    chart::ChartWindow* chart = chart::chartOf(&form());
    ASSERT_NE(chart, nullptr);
    const chart::SeriesId id = form().chartLink().planSeriesOf(Pane::Memo1);
    // Ids start at 0 and the two panels' schedules take the first two, so the first plan gets 2.
    ASSERT_EQ(id, 2);
    ASSERT_EQ(chart->model().seriesCount(), 3);
    // The chart shares the plan's figures instead of copying them, which comparing the addresses
    // proves.
    EXPECT_EQ(chart->model().series(id).rows.get(), planOf(plan)->figures().get());
    EXPECT_EQ(chart->model().series(id).rows->monthCount(), planOf(plan)->summary().lastMonthAfter);
    const QString legend = chart->view().legendText(id);
    // The totals may be padded for display, so they are trimmed before being looked up in the
    // legend.
    EXPECT_TRUE(legend.contains(plan.totalTexts().first.trimmed())) << legend.toStdString();
    EXPECT_TRUE(legend.contains(plan.totalTexts().second.trimmed())) << legend.toStdString();

    // An open chart follows the plan's edits.
    setCell(plan, 0, app::PlanEventsModel::Option, QStringLiteral("减少月供"));
    EXPECT_EQ(chart->model().series(id).rows.get(), planOf(plan)->figures().get());
    // Lowering the payment keeps the original end, so the series is back at the full 120 months
    // after the shortened plan.
    EXPECT_EQ(chart->model().series(id).rows->monthCount(), 120);
    // The edited plan replaced its series; it did not add another.
    EXPECT_EQ(chart->model().seriesCount(), 3);
}

TEST_F(PlanWindowTest, EveryControlHasANameForAScreenReader) {
    completeRun(Pane::Memo1);
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return planOf(plan) != nullptr; }));
    int named = 0;
    for (QWidget* control : plan.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
            << control->metaObject()->className() << " " << control->objectName().toStdString();
        ++named;
    }
    EXPECT_GT(named, 0);
    // The table moves by arrow keys, and by Tab from cell to cell as a stock
    // table does, whether or not a cell is being edited.
    EXPECT_TRUE(plan.table().tabKeyNavigation());
}

}  // namespace
