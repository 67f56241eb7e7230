// Each pane's context menu in the window: the edit's own entries, then the
// CSV export, the chart and the panel's plan; the chart follows the panels' runs, also while a
// long scan runs in the worker; copied rows carry a table for spreadsheets.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/chart_link.h"
#include "app/schedule_runner.h"
#include "chart/chart_window.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

QStringList entryTexts(QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QAction* entry(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

class PaneMenuTest : public WindowTest {};

TEST_F(PaneMenuTest, BothPanesOfferTheEditsEntriesThenExportChartAndPlan) {
    for (pane::SchedulePane* memo : {form().Memo1, form().Memo2}) {
        std::unique_ptr<QMenu> menu(memo->createContextMenu());
        const QStringList texts = entryTexts(*menu);
        ASSERT_GE(texts.size(), 4);
        EXPECT_EQ(texts.mid(texts.size() - 4),
                  (QStringList{"-", "导出为 CSV 文件…", "还款图表…", "提前还款与利率调整…"}))
            << texts.join('|').toStdString();
        QStringList names;
        for (QAction* action : menu->actions()) names << action->objectName();
        for (const char* own : {"edit-undo", "edit-copy", "edit-paste", "select-all"})
            EXPECT_TRUE(names.contains(QLatin1String(own))) << own;
    }
}

TEST_F(PaneMenuTest, TheChartOpensOnceWithBothSchedulesAndFollowsALongScan) {
    std::unique_ptr<QMenu> menu(form().Memo1->createContextMenu());
    entry(*menu, QStringLiteral("还款图表…"))->trigger();
    chart::ChartWindow* chart = chart::chartOf(&form());
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("还款图表"));
    const QString bothAtStart = chart->view().summary();
    EXPECT_TRUE(bothAtStart.contains(QStringLiteral("等额本息")));
    EXPECT_TRUE(bothAtStart.contains(QStringLiteral("等额本金")));

    // A second entry raises the same window.
    std::unique_ptr<QMenu> other(form().Memo2->createContextMenu());
    entry(*other, QStringLiteral("还款图表…"))->trigger();
    EXPECT_EQ(chart::chartOf(&form()), chart);

    // A run that goes to the worker: the chart takes its scan at once and is
    // told of its growth and its completion.
    form().leftRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
    QSignalSpy settled(&form().leftRuns(), &app::ScheduleRunner::settled);
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));  // 10000 years: more rows than one slice of the scan
    ASSERT_TRUE(form().leftRuns().scanning());
    EXPECT_NE(chart->view().summary(), bothAtStart);
    ASSERT_TRUE(settled.wait(20000));
    EXPECT_TRUE(settled.first().at(0).toBool());
    EXPECT_EQ(chart->model().totalMonths(), 120000.0);
    const QString whole = chart->view().legendText(app::chartSeriesOf(calc::Pane::Memo1));
    EXPECT_TRUE(whole.contains(form().Edit5->text().trimmed())) << whole.toStdString();
}

TEST_F(PaneMenuTest, CopiedRowsCarryATableBesideTheText) {
    pane::SchedulePane& memo = *form().Memo1;
    const std::int64_t lastRow = memo.textLineCount() - 2;  // the text ends with a line break
    memo.select({lastRow - 1, 0}, {lastRow + 1, 0});
    memo.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), memo.selectedText());
    EXPECT_TRUE(copied->hasHtml());
    EXPECT_TRUE(copied->html().contains(QStringLiteral("<td")));
}

}  // namespace
