// The plan windows on a 1366×768 desktop (the offscreen screen is set to that
// size for this program): at the size they open with they fit the screen
// with a desktop's panel and title bar and show six events, the summary
// keeps each figure by its label, the height the window gains goes to the
// table and the pane, a window made as small as it goes still shows a few
// events, and the two panels' windows do not open on top of each other.
#include <gtest/gtest.h>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/plan_comparison_run.h"
#include "app/plan_comparison_view.h"
#include "app/plan_events_table.h"
#include "app/plan_link.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_summary_view.h"
#include "app/plan_window.h"
#include "generous_wait.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using calc::Pane;
using Row = app::PlanEventsModel::Row;

// A desktop's panel and a window's title bar, at their tallest in common
// desktops at this size.
constexpr int kPanel = 44;
constexpr int kTitleBar = 40;

class PlanWindowLayoutTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(form().screen()->geometry(), QRect(0, 0, 1366, 768))
            << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/app/screen_1366x768.json, as ctest does";
    }

    app::PlanWindow& openPlan(Pane pane) {
        pane::SchedulePane* memo = pane == Pane::Memo1 ? form().Memo1 : form().Memo2;
        std::unique_ptr<QMenu> menu(memo->createContextMenu());
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
        app::PlanWindow* plan = form().planLink().planWindow(pane);
        EXPECT_NE(plan, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(plan));
        return *plan;
    }

    // Events enough to fill more than the table shows.
    static void fillEvents(app::PlanWindow& plan) {
        std::vector<Row> rows;
        for (int month = 12; month <= 120; month += 12)
            rows.push_back(Row{QString::number(month), "提前还款", "1000", "减少月供"});
        plan.events().insertEventRows(0, rows);
    }

    // The events the table shows whole.
    static int wholeRowsShown(app::PlanEventsTable& table) {
        int rows = 0;
        while (rows < table.model()->rowCount() &&
               table.visualRect(table.model()->index(rows, 0)).bottom() < table.viewport()->height())
            ++rows;
        return rows;
    }

    static QLabel* caption(app::PlanWindow& plan, const QString& label) {
        for (QLabel* shown : plan.summary().findChildren<QLabel*>())
            if (shown->text() == label + QStringLiteral("：")) return shown;
        return nullptr;
    }

    // How far each figure sits from its own label.
    static std::vector<int> figureGaps(app::PlanWindow& plan) {
        std::vector<int> gaps;
        for (const QString& label : app::PlanSummaryView::labels()) {
            QLabel* name = caption(plan, label);
            QLabel* figure = plan.summary().figureLabel(label);
            EXPECT_NE(name, nullptr) << label.toStdString();
            if (!name || !figure) continue;
            EXPECT_EQ(name->geometry().center().y(), figure->geometry().center().y()) << label.toStdString();
            gaps.push_back(figure->geometry().left() - name->geometry().right());
        }
        return gaps;
    }

    static void resizeTo(app::PlanWindow& plan, QSize size) {
        plan.resize(size);
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

TEST_F(PlanWindowLayoutTest, ItOpensWithinTheScreenShowingSixEventsAndAPage) {
    for (Pane pane : {Pane::Memo1, Pane::Memo2}) {
        app::PlanWindow& plan = openPlan(pane);
        fillEvents(plan);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect screen = plan.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(plan.frameGeometry())) << plan.frameGeometry().width();
        EXPECT_LE(plan.height() + kTitleBar + kPanel, screen.height());
        EXPECT_GE(wholeRowsShown(plan.table()), 6);
        EXPECT_GE(plan.schedulePane().viewport()->height(), plan.table().viewport()->height());
    }
}

TEST_F(PlanWindowLayoutTest, TheSummaryKeepsEachFigureByItsLabelWithTheOriginalBesideThePlan) {
    app::PlanWindow& plan = openPlan(Pane::Memo1);
    const std::vector<int> opened = figureGaps(plan);
    ASSERT_EQ(opened.size(), app::PlanSummaryView::labels().size());
    // The original and the plan on one line.
    for (const auto& [before, after] : {std::pair{"原利息总额", "现利息总额"}, std::pair{"原还清期数", "现还清期数"}})
        EXPECT_EQ(plan.summary().figureLabel(QString::fromUtf8(before))->y(),
                  plan.summary().figureLabel(QString::fromUtf8(after))->y());
    // The whole summary in three lines of figures.
    EXPECT_LT(plan.summary().height(), 6 * plan.summary().figureLabel(QStringLiteral("节省利息"))->height());

    resizeTo(plan, QSize(1366, plan.height()));
    const std::vector<int> wide = figureGaps(plan);
    EXPECT_EQ(wide, opened);
    for (int gap : wide) EXPECT_LT(gap, 48);
}

TEST_F(PlanWindowLayoutTest, HeightGoesToTheTableAndThePaneAndTheLeastStillShowsAFewEvents) {
    app::PlanWindow& plan = openPlan(Pane::Memo1);
    fillEvents(plan);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int summary = plan.summary().height();
    const int table = plan.table().height();
    const int pane = plan.schedulePane().height();

    resizeTo(plan, QSize(plan.width(), plan.height() + 100));
    EXPECT_EQ(plan.summary().height(), summary);
    EXPECT_GT(plan.table().height(), table + 30);
    EXPECT_GT(plan.schedulePane().height(), pane + 30);

    resizeTo(plan, QSize(plan.width(), 1));
    EXPECT_LT(plan.height(), 600);
    EXPECT_GE(wholeRowsShown(plan.table()), 3);
    EXPECT_GE(plan.schedulePane().viewport()->height(), 3 * plan.schedulePane().fontMetrics().lineSpacing());
}

// A table with prepayments adds the comparison below the summary: the window
// still fits the screen, the comparison is whole, and the table and pane keep
// at least a few events and lines, at the size the window opened with and at
// its least.
TEST_F(PlanWindowLayoutTest, TheComparisonFitsWithAFewEventsAndLines) {
    caretToEnd(form().Edit1);  // a completed run of the left panel
    QTest::keyClick(form().Edit1, Qt::Key_Backspace);
    type(form().Edit1, QStringLiteral("0"));
    app::PlanWindow& plan = openPlan(Pane::Memo1);
    fillEvents(plan);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plan.comparison().computing(); }, testing_support::kGenerousWaitMs));
    auto* comparison = plan.findChild<app::PlanComparisonView*>(QStringLiteral("PlanComparison"));
    ASSERT_NE(comparison, nullptr);
    ASSERT_TRUE(comparison->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QRect screen = plan.screen()->availableGeometry();
    for (const QSize size : {plan.size(), QSize(plan.width(), 1)}) {
        resizeTo(plan, size);
        SCOPED_TRACE(plan.height());
        EXPECT_LE(plan.height() + kTitleBar + kPanel, screen.height());
        EXPECT_TRUE(plan.rect().contains(comparison->geometry()));
        EXPECT_EQ(comparison->size(), comparison->minimumSize());
        const QModelIndex last = comparison->model()->index(5, 3);
        EXPECT_TRUE(comparison->viewport()->rect().contains(comparison->visualRect(last)));
        EXPECT_GT(comparison->y(), plan.summary().geometry().bottom());
        EXPECT_GE(wholeRowsShown(plan.table()), 3);
        EXPECT_GE(plan.schedulePane().viewport()->height(), 3 * plan.schedulePane().fontMetrics().lineSpacing());
    }
}

TEST_F(PlanWindowLayoutTest, ACombinedLoansSummaryFitsTheScreenEachFigureOnItsLabelsLine) {
    caretToEnd(form().Edit1);
    QTest::keyClick(form().Edit1, Qt::Key_Backspace);
    type(form().Edit1, QStringLiteral("0"));
    app::PlanWindow& plan = openPlan(Pane::Memo1);
    fillEvents(plan);
    plan.secondPart().setTexts(QStringLiteral("200000"), QStringLiteral("3.1"));
    ASSERT_TRUE(plan.summary().showsCombined()) << plan.statusText().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Still within the screen, at its size and at its least.
    const QRect screen = plan.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(plan.frameGeometry())) << plan.frameGeometry().height();
    EXPECT_LE(plan.minimumSizeHint().height() + kTitleBar + kPanel, screen.height());
    resizeTo(plan, QSize(plan.width(), 1));
    EXPECT_GE(wholeRowsShown(plan.table()), 3);
    EXPECT_GE(plan.schedulePane().viewport()->height(), 3 * plan.schedulePane().fontMetrics().lineSpacing());

    // The nine labels down, the whole loan and each part across.
    const auto entries = plan.summaryTexts();
    ASSERT_EQ(entries.size(), 27u);
    for (std::size_t at = 0; at < 9; ++at) {
        const QLabel* whole = plan.summary().figureLabel(entries[at].first);
        const QLabel* commercial = plan.summary().figureLabel(entries[9 + at].first);
        const QLabel* fund = plan.summary().figureLabel(entries[18 + at].first);
        ASSERT_TRUE(whole && commercial && fund) << at;
        EXPECT_EQ(whole->geometry().center().y(), commercial->geometry().center().y()) << at;
        EXPECT_EQ(whole->geometry().center().y(), fund->geometry().center().y()) << at;
        EXPECT_LT(whole->geometry().right(), commercial->geometry().left()) << at;
        EXPECT_LT(commercial->geometry().right(), fund->geometry().left()) << at;
        if (at > 0) {
            EXPECT_GT(whole->y(), plan.summary().figureLabel(entries[at - 1].first)->y()) << at;
        }
    }
}

TEST_F(PlanWindowLayoutTest, TheTwoPanelsPlansOpenSideBySideNotOnTopOfEachOther) {
    app::PlanWindow& left = openPlan(Pane::Memo1);
    app::PlanWindow& right = openPlan(Pane::Memo2);
    EXPECT_NE(left.frameGeometry().topLeft(), right.frameGeometry().topLeft());
    EXPECT_LT(left.frameGeometry().left(), right.frameGeometry().left());
    // Each shows a part the other does not cover.
    const QRect overlap = left.frameGeometry().intersected(right.frameGeometry());
    EXPECT_LT(overlap.width(), left.width() / 2);
}

}  // namespace
