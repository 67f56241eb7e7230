// The chart for a screen reader: a chart in a window, not fillers; the month
// under the pointer or stepped to with the keys read out in the chart's name
// (each change announced) and in the read-out's description; the arrows and
// PageUp/PageDown step through the months; and while a scan goes on the
// description says how far it has come.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <vector>

#include "chart/accessible_chart.h"
#include "chart/chart_window.h"
#include "chart_schedules.h"

namespace {

using calc::Pane;
using chart_testing::addPanelSeries;
using chart_testing::beginSchedules;
using chart_testing::legendOf;
using chart_testing::Schedules;
using chart_testing::seriesOf;

struct Announced {
    QAccessible::Event type;
    QObject* object;
};

std::vector<Announced>& announced() {
    static std::vector<Announced> events;
    return events;
}

void keep(QAccessibleEvent* event) { announced().push_back({event->type(), event->object()}); }

bool wasAnnounced(QAccessible::Event type, QObject* object) {
    for (const Announced& a : announced())
        if (a.type == type && a.object == object) return true;
    return false;
}

class AccessibleChartTest : public testing::Test {
protected:
    void SetUp() override {
        addPanelSeries(window);
        window.setRows(seriesOf(Pane::Memo1), s.left, legendOf(s, Pane::Memo1));
        window.setRows(seriesOf(Pane::Memo2), s.right, legendOf(s, Pane::Memo2));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        chart::setAccessibleEventSink(keep);
        announced().clear();
    }
    void TearDown() override { chart::setAccessibleEventSink(nullptr); }

    QAccessibleInterface* face(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    // What the label shows of a row: its line's figures.
    QStringList figures(const std::shared_ptr<calc::ScheduleScan>& scan, std::int64_t row) {
        return QString::fromStdString(scan->rowLine(row)).split(u' ', Qt::SkipEmptyParts);
    }
    void expectReadOutOf(std::int64_t row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(window.view().readOut().row, row);
        const QString name = face(&window.view())->text(QAccessible::Name);
        const QString description = face(&window.readOutLabel())->text(QAccessible::Description);
        EXPECT_TRUE(name.startsWith(QStringLiteral("还款图表：第 %1 期").arg(row + 1))) << name.toStdString();
        for (const auto& scan : {s.left, s.right}) {
            const QStringList f = figures(scan, row);
            const QString payment = QStringLiteral("还款额 ") + f[1], remaining = QStringLiteral("剩余本金 ") + f[4];
            for (const QString& text : {name, description}) {
                EXPECT_TRUE(text.contains(payment)) << text.toStdString() << " / " << payment.toStdString();
                EXPECT_TRUE(text.contains(remaining)) << text.toStdString() << " / " << remaining.toStdString();
            }
        }
        EXPECT_TRUE(wasAnnounced(QAccessible::NameChanged, &window.view()));
        announced().clear();
    }

    Schedules s = beginSchedules("30", "4.9");
    chart::ChartWindow window;
};

TEST_F(AccessibleChartTest, TheChartIsAChartInAWindowAndItsReadOutIsReachable) {
    EXPECT_EQ(face(&window)->role(), QAccessible::Window);
    EXPECT_EQ(face(&window.view())->role(), QAccessible::Chart);
    QAccessibleInterface* label = face(&window.readOutLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(face(&window)->indexOfChild(label) >= 0, true);
    EXPECT_EQ(label->text(QAccessible::Description), QStringLiteral("指向图表中的月份，查看两种还款方式当月的明细。"));
}

TEST_F(AccessibleChartTest, ThePointedMonthIsAnnouncedWithItsFigures) {
    chart::ChartView& view = window.view();
    const chart::Geometry g = view.geometry(view.size());
    for (std::int64_t row : {0, 179, 359}) {
        const int x = g.payment.left() + view.model().scale(g.payment.width()).columnOfRow(row);
        QTest::mouseMove(&view, QPoint(x, g.payment.center().y()));
        expectReadOutOf(row);
    }
}

TEST_F(AccessibleChartTest, KeysStepThroughTheMonthsAndTheViewFollows) {
    chart::ChartView& view = window.view();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Right);  // from none: the first month in view
    expectReadOutOf(0);
    QTest::keyClick(&view, Qt::Key_Right);
    expectReadOutOf(1);
    QTest::keyClick(&view, Qt::Key_PageDown);  // a tenth of the 360 months shown
    expectReadOutOf(37);
    QTest::keyClick(&view, Qt::Key_Left);
    expectReadOutOf(36);
    QTest::keyClick(&view, Qt::Key_PageUp);
    expectReadOutOf(0);
    QTest::keyClick(&view, Qt::Key_Left);  // no month before the first
    EXPECT_EQ(view.readOut().row, 0);

    // Zoomed to a year: a page is a month, and the view pans to keep the month in sight.
    view.setView(100, 12);
    QTest::keyClick(&view, Qt::Key_PageDown);
    expectReadOutOf(1);
    EXPECT_EQ(view.model().viewStart(), 1);
    for (int i = 0; i < 12; ++i) QTest::keyClick(&view, Qt::Key_Right);
    expectReadOutOf(13);
    EXPECT_EQ(view.model().viewStart(), 2);
    QTest::keyClick(&view, Qt::Key_End);  // not the chart's: nothing moves
    EXPECT_EQ(view.readOut().row, 13);
    // Zooming keeps the keyboard's month.
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.readOut().row, 13);
    EXPECT_EQ(view.model().viewSpan(), 360);
}

TEST(AccessibleChart, WhileAScanGoesOnTheDescriptionSaysHowFarItHasCome) {
    const Schedules s = beginSchedules("178956970.5833333", "0.0012", 2 * 65536);  // 2^31 - 1 months
    chart::ChartWindow window;
    addPanelSeries(window);
    window.setRows(seriesOf(Pane::Memo1), s.left, legendOf(s, Pane::Memo1));
    window.setRows(seriesOf(Pane::Memo2), s.right, legendOf(s, Pane::Memo2));
    for (QObject* object : {static_cast<QObject*>(&window), static_cast<QObject*>(&window.view())}) {
        const QString description = QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
        EXPECT_TRUE(description.contains(QStringLiteral("等额本息计算中：已算出 131072 / 2147483647 期")))
            << description.toStdString();
    }
    s.left->scan([&] { return s.left->rowCount() < 3 * 65536; });
    window.rowsGrew();
    for (QObject* object : {static_cast<QObject*>(&window), static_cast<QObject*>(&window.view())}) {
        const QString description = QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
        EXPECT_TRUE(description.contains(QStringLiteral("已算出 196608 / 2147483647 期"))) << description.toStdString();
    }
    // A schedule with every row: nothing of a scan.
    const Schedules whole = beginSchedules("30", "4.9");
    window.setRows(seriesOf(Pane::Memo1), whole.left, legendOf(whole, Pane::Memo1));
    window.setRows(seriesOf(Pane::Memo2), whole.right, legendOf(whole, Pane::Memo2));
    EXPECT_FALSE(window.view().description().contains(QStringLiteral("计算中")));
}

}  // namespace
