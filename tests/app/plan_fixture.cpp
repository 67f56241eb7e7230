/*
 * Drives a panel by key and menu events: a run is completed first, then the plan window is opened
 * from the pane's menu and its first plan awaited.
 */
#include "plan_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "app/plan_link.h"
#include "pane/schedule_pane.h"

pane::SchedulePane* PlanTest::memo(calc::Pane pane) { return pane == calc::Pane::Memo1 ? form().Memo1 : form().Memo2; }

QLineEdit* PlanTest::loanField(calc::Pane pane) { return pane == calc::Pane::Memo1 ? form().Edit1 : form().Edit16; }

app::PlanWindow* PlanTest::openPlan(calc::Pane pane) {
    // The caller owns the menu, so it is freed on either return.
    std::unique_ptr<QMenu> menu(memo(pane)->createContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->text() != QString::fromUtf8(app::PlanLink::kMenuText)) continue;
        action->trigger();
        app::PlanWindow* plan = form().planLink().planWindow(pane);
        if (plan) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(plan, testing_support::kGenerousWaitMs));
        }
        return plan;
    }
    // Null when no action carries the plan's menu text.
    return nullptr;
}

void PlanTest::completeRun(calc::Pane pane) {
    caretToEnd(loanField(pane));
    // Typing 0 restores the loan only if its last digit was 0: 1000 becomes 100, then 1000 again.
    QTest::keyClick(loanField(pane), Qt::Key_Backspace);
    type(loanField(pane), QStringLiteral("0"));
}

app::PlanWindow& PlanTest::openPlanOverARun(calc::Pane pane) {
    completeRun(pane);
    app::PlanWindow* plan = openPlan(pane);
    EXPECT_NE(plan, nullptr);
    EXPECT_TRUE(waitFor([&] { return planOf(*plan) != nullptr; }));
    // The keys go to the plan's window, as they do once a user has opened it.
    plan->activateWindow();
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == plan; }));
    return *plan;
}

void PlanTest::retype(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    // With all selected, the first key replaces the old text; an empty `text` sends no key and
    // leaves it.
    edit->selectAll();
    type(edit, text);
}
