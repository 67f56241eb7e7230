// The plan window as a screen reader meets it: a window (a frame over
// AT-SPI), every summary figure named with its label, and a notice, spoken
// wherever the focus is, when a cell is marked as unusable and when the mark
// goes. The events a reader would get are caught through the pane's event
// sink, which every accessible event of the program goes through.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/plan_events_table.h"
#include "app/plan_link.h"
#include "app/plan_summary_view.h"
#include "app/plan_window.h"
#include "app/spoken_notice.h"
#include "pane/accessible_text.h"
#include "pane/schedule_pane.h"
#include "plan_fixture.h"
#include "window_fixture.h"

namespace {

using calc::Pane;
using Row = app::PlanEventsModel::Row;

// What the notice was heard to say: its name each time it was shown.
std::vector<QString>& noticesHeard() {
    static std::vector<QString> heard;
    return heard;
}

void hearNotices(QAccessibleEvent* event) {
    if (event->type() != QAccessible::ObjectShow || !qobject_cast<app::SpokenNotice*>(event->object())) return;
    noticesHeard().push_back(event->accessibleInterface()->text(QAccessible::Name));
}

// Every accessible name under `face`, as a reader's review walks the tree.
void collectNames(QAccessibleInterface* face, QStringList& names) {
    if (!face) return;
    names << face->text(QAccessible::Name);
    for (int i = 0; i < face->childCount(); ++i) collectNames(face->child(i), names);
}

class PlanWindowA11yTest : public WindowTest {
protected:
    void TearDown() override {
        pane::setAccessibleEventSink(nullptr);
        noticesHeard().clear();
        WindowTest::TearDown();
    }

    app::PlanWindow* openPlan(Pane pane) {
        pane::SchedulePane* memo = pane == Pane::Memo1 ? form().Memo1 : form().Memo2;
        std::unique_ptr<QMenu> menu(memo->createContextMenu());
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
        app::PlanWindow* plan = form().planLink().planWindow(pane);
        if (plan) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(plan));
        }
        return plan;
    }

    // Types the loan's last digit again: a completed run of the left panel.
    void completeRun() {
        caretToEnd(form().Edit1);
        QTest::keyClick(form().Edit1, Qt::Key_Backspace);
        type(form().Edit1, QStringLiteral("0"));
    }
};

TEST_F(PlanWindowA11yTest, EachPlanWindowIsAWindowToAScreenReader) {
    for (Pane pane : {Pane::Memo1, Pane::Memo2}) {
        app::PlanWindow* plan = openPlan(pane);
        ASSERT_NE(plan, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(plan);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Window);
        // Its title as the title bar shows it (the text holds the unsaved mark's place).
        ASSERT_NE(plan->windowHandle(), nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), plan->windowHandle()->title());
        EXPECT_EQ(face->text(QAccessible::Name), app::PlanWindow::titleFor(pane));
    }
}

TEST_F(PlanWindowA11yTest, EverySummaryFigureIsHeardWithItsLabel) {
    completeRun();
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan.shownPlan() != nullptr; }));
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "缩短期限"}});
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();

    // The view lays out the labels the plan gives, in its order.
    const auto given = plan.shownPlan()->summaryTexts();
    ASSERT_EQ(given.size(), app::PlanSummaryView::labels().size());
    QStringList names;
    collectNames(QAccessible::queryAccessibleInterface(&plan), names);
    for (std::size_t at = 0; at < given.size(); ++at) {
        const QString label = QString::fromStdString(given[at].first);
        const QString figure = QString::fromStdString(given[at].second);
        EXPECT_EQ(app::PlanSummaryView::labels()[at], label);
        QLabel* shown = plan.summary().figureLabel(label);
        ASSERT_NE(shown, nullptr) << label.toStdString();
        EXPECT_EQ(shown->text(), figure);
        // One name that holds both, reachable by Tab and in the reader's tree.
        const QString spoken = label + QLatin1Char(' ') + figure;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), spoken);
        EXPECT_TRUE(shown->focusPolicy() & Qt::TabFocus) << label.toStdString();
        EXPECT_TRUE(names.contains(spoken)) << spoken.toStdString();
    }

    // The names follow the figures.
    const QString saved = plan.summary().figureLabel(QStringLiteral("节省利息"))->text();
    plan.events().setData(plan.events().index(0, app::PlanEventsModel::Figure), QStringLiteral("80000"));
    QLabel* savedNow = plan.summary().figureLabel(QStringLiteral("节省利息"));
    EXPECT_NE(savedNow->text(), saved);
    EXPECT_EQ(savedNow->accessibleName(), QStringLiteral("节省利息 ") + savedNow->text());
}

TEST_F(PlanWindowA11yTest, AMarkedCellIsToldWhereverTheFocusIsAndSoIsItsEnd) {
    completeRun();
    app::PlanWindow& plan = *openPlan(Pane::Memo1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plan.shownPlan() != nullptr; }));
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "缩短期限"}, Row{"24", "利率调整", "4", ""}});
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    pane::setAccessibleEventSink(hearNotices);
    plan.table().setFocus();
    const auto heardAfter = [&](const std::function<void()>& step) {
        noticesHeard().clear();
        step();
        // Said once the event is over, as the editor's close moved the focus.
        QApplication::processEvents();
        return noticesHeard();
    };
    const auto typeAt = [&](int row, const QString& text) {
        return [&plan, row, text] {
            plan.table().setCurrentIndex(plan.events().index(row, app::PlanEventsModel::Figure));
            typeIntoCell(plan.table(), text);
        };
    };

    // Marked: the status line's reason is said, once.
    const std::vector<QString> marked = heardAfter(typeAt(0, QStringLiteral("6o")));
    ASSERT_EQ(marked.size(), 1u) << plan.statusText().toStdString();
    EXPECT_EQ(marked[0], plan.statusText());
    EXPECT_TRUE(marked[0].startsWith(QStringLiteral("第 1 行：金额“6o”不是有效的数字"))) << marked[0].toStdString();
    EXPECT_EQ(plan.notice().lastSaid(), marked[0]);

    // Another reason in the same cell is said again; an edit that leaves the
    // same mark (the first row still wrong) says nothing new.
    const std::vector<QString> again = heardAfter(typeAt(0, QStringLiteral("7p")));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].contains(QStringLiteral("“7p”"))) << again[0].toStdString();
    EXPECT_TRUE(heardAfter(typeAt(1, QStringLiteral("4.5"))).empty()) << plan.statusText().toStdString();

    // Put right: the news that the plan follows the table again.
    const std::vector<QString> cleared = heardAfter(typeAt(0, QStringLiteral("60000")));
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_FALSE(plan.showsStalePlan());
    EXPECT_EQ(cleared[0], plan.statusText());
    EXPECT_EQ(cleared[0], QStringLiteral("已按 2 项提前还款与利率调整重新计算。"));

    // An edit with nothing marked before or after is not announced.
    EXPECT_TRUE(heardAfter(typeAt(0, QStringLiteral("70000"))).empty());
    // Nor is a mark while the window is not the active one.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form(); }));
    EXPECT_TRUE(heardAfter([&] {
                    plan.events().setData(plan.events().index(0, app::PlanEventsModel::Figure), QStringLiteral("x"));
                }).empty());
    EXPECT_TRUE(plan.events().markedCell().has_value());
}

}  // namespace
