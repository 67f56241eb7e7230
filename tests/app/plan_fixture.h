#pragma once
// The main window with a panel's plan window opened from the pane's menu, as
// a user opens it, and the waits and keystrokes the plan's tests share.
#include <QLineEdit>
#include <QModelIndex>
#include <QString>
#include <memory>

#include <QTest>
#include "app/plan_events_model.h"
#include "app/plan_events_table.h"
#include "app/plan_window.h"
#include "calc/plan.h"

#include "window_fixture.h"

// Types into the table's current cell as a user does: the first key opens
// the cell's editor, Return ends it; waits until the view has taken the text.
inline void typeIntoCell(app::PlanEventsTable& table, const QString& text) {
    QTest::keyClick(&table, text.at(0).toLatin1());
    auto* editor = table.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (QChar c : text.mid(1)) QTest::keyClick(editor, c.toLatin1());
    QTest::keyClick(editor, Qt::Key_Return);
    const QModelIndex cell = table.currentIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell.data().toString() == text; }, testing_support::kGenerousWaitMs));
}

class PlanTest : public WindowTest {
protected:
    using Row = app::PlanEventsModel::Row;

    pane::SchedulePane* memo(calc::Pane pane);
    QLineEdit* loanField(calc::Pane pane);

    // Opens the panel's plan window from its pane's context menu.
    app::PlanWindow* openPlan(calc::Pane pane);
    // Types the loan's last digit again: a completed run of the panel.
    void completeRun(calc::Pane pane);
    // Opens the plan over a completed run and waits for its first plan.
    app::PlanWindow& openPlanOverARun(calc::Pane pane);
    // Replaces a field's whole text by typing, one keystroke per character.
    void retype(QLineEdit* edit, const QString& text);

    // Waits, handling events, until `done` holds; false when it never did.
    template <typename Done>
    static bool waitFor(Done done) {
        return QTest::qWaitFor(done, testing_support::kGenerousWaitMs);
    }

    static std::shared_ptr<const calc::PlanScan> planOf(const app::PlanWindow& plan) { return plan.shownPlan(); }
    static QModelIndex cell(app::PlanWindow& plan, int row, int column) { return plan.events().index(row, column); }
};
