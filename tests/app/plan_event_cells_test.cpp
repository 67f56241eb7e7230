// The events table's part, interval and last month: their headers, what an
// empty part shows and a reader hears, the cells a rate change does not have,
// Delete, undo, paste and copy of seven cells, the mark and the status line of
// a cell the plan cannot use, and a plan's file of seven-cell events.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/plan_file_actions.h"
#include "calc/plan_file.h"
#include "plan_fixture.h"

namespace {

using calc::Pane;
using Column = app::PlanEventsModel::Column;

// Its two helpers act on the events table alone; the loan behind each plan is the one
// openPlanOverARun() computes.
class PlanEventCellsTest : public PlanTest {
protected:
    // Sends the key to the table itself. Once a cell's editor is open it holds the focus, so keys
    // meant for it go to QApplication::focusWidget() instead.
    static void press(app::PlanWindow& plan, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&plan.table(), static_cast<Qt::Key>(key), modifiers);
    }
    // Copies the way a user does, so it leaves every row selected and the clipboard overwritten; a
    // test that goes on to work on one cell must select that cell again.
    static QString copiedText(app::PlanWindow& plan) {
        plan.table().setFocus();
        plan.table().selectAll();
        press(plan, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }
};

TEST_F(PlanEventCellsTest, TheNewColumnsAndAnEmptyPartReadAsTheCommercialOne) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    // Row 0 is a prepayment and row 1 a rate change, so each check below can set one kind against
    // the other.
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "5000", "缩短期限"}, Row{"24", "利率调整", "4", ""}});
    app::PlanEventsModel& events = plan.events();
    EXPECT_EQ(events.columnCount(), 7);
    EXPECT_EQ(events.headerData(Column::Part, Qt::Horizontal).toString(), QStringLiteral("所属贷款"));
    EXPECT_EQ(events.headerData(Column::Interval, Qt::Horizontal).toString(), QStringLiteral("每隔（月）"));
    EXPECT_EQ(events.headerData(Column::LastMonth, Qt::Horizontal).toString(), QStringLiteral("末次期数"));

    // Shown and heard as 商业贷款, kept empty.
    EXPECT_EQ(cell(plan, 0, Column::Part).data().toString(), QStringLiteral("商业贷款"));
    // The edit role gives the stored text: the name shown for an empty part must not turn into the
    // cell's content.
    EXPECT_TRUE(cell(plan, 0, Column::Part).data(Qt::EditRole).toString().isEmpty());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&plan.table());
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->cellAt(0, Column::Part)->text(QAccessible::Name), QStringLiteral("商业贷款"));
    EXPECT_EQ(table->tableInterface()->columnDescription(Column::Interval), QStringLiteral("每隔（月）"));

    // A prepayment's repeat is typed; a rate change has none, as it has no option.
    for (int column : {Column::Part, Column::Interval, Column::LastMonth})
        EXPECT_TRUE(events.flags(cell(plan, 0, column)) & Qt::ItemIsEditable) << column;
    // The part is the one new column a rate change keeps, since a rate belongs to a part as much
    // as a prepayment does.
    EXPECT_TRUE(events.flags(cell(plan, 1, Column::Part)) & Qt::ItemIsEditable);
    for (int column : {Column::Option, Column::Interval, Column::LastMonth}) {
        EXPECT_FALSE(events.flags(cell(plan, 1, column)) & Qt::ItemIsEditable) << column;
        EXPECT_EQ(cell(plan, 1, column).data(Qt::AccessibleDescriptionRole).toString(),
                  QStringLiteral("利率调整无此项"));
    }
    // Only that something is said is checked here, so the wording can change without breaking the
    // test.
    EXPECT_FALSE(cell(plan, 0, Column::Interval).data(Qt::AccessibleDescriptionRole).toString().isEmpty());

    // The part's editor lists both parts, each name whole.
    plan.table().setFocus();
    // F2 edits the current cell, so that is set first; the editor is then found as the widget
    // holding the focus.
    plan.table().setCurrentIndex(cell(plan, 0, Column::Part));
    press(plan, Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("商业贷款"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("公积金贷款"));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->accessibleName(), QStringLiteral("所属贷款"));
    // The column is at least as wide as the box wants to be, or the longer name would be cut off
    // in the editor.
    EXPECT_GE(plan.table().columnWidth(Column::Part), box->sizeHint().width());
    // Chosen again, the commercial part stays an empty cell: the row still copies as four cells.
    QTest::keyClick(box, Qt::Key_Return);
    // Lets the editor's commit reach the model. The cell was empty before too, so without this the
    // next check could pass on the old value.
    QApplication::processEvents();
    EXPECT_TRUE(events.rows()[0][Column::Part].isEmpty());
    // With part, interval and last month all empty a row is written as four cells. The rate change
    // ends in a tab because its empty option still counts as the fourth.
    EXPECT_EQ(copiedText(plan), QStringLiteral("12\t提前还款\t5000\t缩短期限\n24\t利率调整\t4\t\n"));
}

TEST_F(PlanEventCellsTest, TheNewCellsAreEditedDeletedUndoneAndGoneFromARateChange) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    app::PlanEventsModel& events = plan.events();
    events.insertEventRows(0, {Row{"12", "提前还款", "5000", "缩短期限", "", "12", "60"}});
    // Drops the insertion from the history, so each Ctrl+Z below can take back nothing but the
    // edit just made.
    events.undoStack().clear();
    const Row typed = events.rows()[0];

    // Delete empties a selected interval and last month, one step.
    plan.table().setFocus();
    plan.table().setCurrentIndex(cell(plan, 0, Column::Interval));
    // Setting the current cell selects that cell alone; the range is widened to both so that a
    // single Delete has two cells to empty.
    plan.table().selectionModel()->select(
        QItemSelection(cell(plan, 0, Column::Interval), cell(plan, 0, Column::LastMonth)),
        QItemSelectionModel::ClearAndSelect);
    press(plan, Qt::Key_Delete);
    EXPECT_EQ(events.rows()[0], (Row{"12", "提前还款", "5000", "缩短期限", "", "", ""}));
    press(plan, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z brings back both 12 and 60, which shows that Delete recorded a single step.
    EXPECT_EQ(events.rows()[0], typed);

    // A prepayment made a rate change loses its option and its repeat in the same step.
    events.setData(cell(plan, 0, Column::Kind), QStringLiteral("利率调整"));
    // The month and the figure stay: 5000 is now read as the rate, and only the cells a rate
    // change does not have are emptied.
    EXPECT_EQ(events.rows()[0], (Row{"12", "利率调整", "5000", "", "", "", ""}));
    press(plan, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(events.rows()[0], typed);

    // Typed into, as the month is.
    plan.activateWindow();
    // focusWidget() is null while no window of the application is active, and the keys below are
    // sent through it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plan));
    plan.table().setFocus();
    plan.table().setCurrentIndex(cell(plan, 0, Column::LastMonth));
    // The first digit goes to the table, which opens the editor with it; the second goes to that
    // editor. The old 60 is replaced, giving 48 and not 6048.
    press(plan, Qt::Key_4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_8);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits once the key is handled
    EXPECT_EQ(events.rows()[0][Column::LastMonth], QStringLiteral("48"));
    press(plan, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(events.rows()[0], typed);
}

TEST_F(PlanEventCellsTest, PasteTakesSevenCellsAndACopyWritesThemBack) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    // The lines differ in length: the first has eight cells, the second three, the third six and a
    // CRLF ending. What is beyond the seventh cell is dropped and what is lacking is left empty.
    QApplication::clipboard()->setText(
        QStringLiteral("12\t提前还款\t5000\t缩短期限\t 商业贷款 \t12\t60\t备注\n"
                       "24\t利率调整\t4\n"
                       "36\t提前还款\t1000\t减少月供\t\t6\r\n"));
    plan.table().setFocus();
    press(plan, Qt::Key_V, Qt::ControlModifier);
    // The part pasted by name loses its surrounding spaces but stays as text, unlike one chosen in
    // the editor, which is kept empty.
    const std::vector<Row> pasted = {Row{"12", "提前还款", "5000", "缩短期限", "商业贷款", "12", "60"},
                                     Row{"24", "利率调整", "4", "", "", "", ""},
                                     Row{"36", "提前还款", "1000", "减少月供", "", "6", ""}};
    EXPECT_EQ(plan.events().rows(), pasted);
    // A row with any of the three new cells filled is written with all seven, so the third row's
    // six pasted cells come back with a trailing tab for the empty last month.
    EXPECT_EQ(copiedText(plan), QStringLiteral("12\t提前还款\t5000\t缩短期限\t商业贷款\t12\t60\n"
                                               "24\t利率调整\t4\t\n"
                                               "36\t提前还款\t1000\t减少月供\t\t6\t\n"));
}

TEST_F(PlanEventCellsTest, ACellThePlanCannotUseIsMarkedAndSaidWithItsRow) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);  // 120 months, one part
    app::PlanEventsModel& events = plan.events();
    // The rate change comes first so that the cell under test is at index 1, which the status line
    // must call row 2.
    events.insertEventRows(0, {Row{"6", "利率调整", "4", ""}, Row{"12", "提前还款", "5000", "缩短期限"}});
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    // The last month's bounds come from the row and the loan: a prepayment in month 12 of a
    // 120-month loan allows 12 to 120, so 121 is just past the end.
    const struct {
        int column;
        QString text;
        QString says;
    } cases[] = {
        {Column::Part, QStringLiteral("公积金贷款"), QStringLiteral("第 2 行：没有公积金贷款")},
        {Column::Part, QStringLiteral("公积"), QStringLiteral("第 2 行：所属贷款须为“商业贷款”或“公积金贷款”")},
        {Column::Interval, QStringLiteral("0"), QStringLiteral("第 2 行：每隔月数须大于 0")},
        {Column::Interval, QStringLiteral("每年"), QStringLiteral("第 2 行：每隔月数“每年”不是有效的整数")},
        {Column::LastMonth, QStringLiteral("121"), QStringLiteral("第 2 行：末次期数须在 12 到 120 之间")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.column == Column::LastMonth) events.setData(cell(plan, 1, Column::Interval), QStringLiteral("12"));
        // Taken after the interval is set, so that the comparison below is about the unusable cell
        // alone.
        const auto planned = planOf(plan);
        events.setData(cell(plan, 1, c.column), c.text);
        ASSERT_TRUE(plan.showsStalePlan());
        EXPECT_EQ(events.markedCell(), cell(plan, 1, c.column));
        EXPECT_EQ(events.markKind(), app::PlanEventsModel::Mark::Error);
        EXPECT_TRUE(plan.statusText().startsWith(c.says)) << plan.statusText().toStdString();
        EXPECT_EQ(planOf(plan), planned);  // the plan last computed stays
        // Each case must end on the two usable rows it began with. The last month's case made two
        // edits, so it needs a second undo.
        events.undo();
        if (c.column == Column::LastMonth) events.undo();
        EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        EXPECT_FALSE(events.markedCell().has_value());
    }
    // A rate change's interval and last month are not read, whatever they hold.
    events.replaceAllRows({Row{"6", "利率调整", "4", "", "", "每年", "x"}});
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
}

TEST_F(PlanEventCellsTest, ARowAddedWaitsWithItsNewCellsEmpty) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.table().setFocus();
    press(plan, Qt::Key_Insert);
    ASSERT_EQ(plan.events().rowCount(), 1);
    EXPECT_TRUE(plan.events().isWaiting(0));
    const Row& added = plan.events().rows()[0];
    for (int column : {Column::Part, Column::Interval, Column::LastMonth})
        EXPECT_TRUE(added[static_cast<std::size_t>(column)].isEmpty()) << column;
    // The mark is on the missing figure and not on a new cell, because an empty part, interval or
    // last month is a usable value.
    EXPECT_EQ(plan.events().markedCell(), cell(plan, 0, Column::Figure));
}

TEST_F(PlanEventCellsTest, APlanWithARepeatIsSavedAsVersionTwoAndOpensAgainWithItsCells) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    const std::vector<Row> rows = {Row{"12", "提前还款", "5000", "缩短期限", "", "12", "60"},
                                   Row{"24", "利率调整", "4", "", "", "", ""}};
    plan.events().insertEventRows(0, rows);
    const QString path = dir.filePath(QStringLiteral("每年.pelplan"));
    ASSERT_TRUE(plan.file().saveTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.startsWith(QStringLiteral("Pelmora 还款计划\t2\n"))) << saved.toStdString();
    // The version belongs to the whole file, the cell count to each row: the rate change is still
    // written as four cells under version 2.
    EXPECT_TRUE(saved.endsWith(QStringLiteral("\n12\t提前还款\t5000\t缩短期限\t\t12\t60\n24\t利率调整\t4\t\n")))
        << saved.toStdString();

    // The table is emptied first, so the rows compared below can only have come from the file.
    plan.events().replaceAllRows({});
    ASSERT_TRUE(plan.file().openFrom(path));
    EXPECT_EQ(plan.events().rows(), rows);
    EXPECT_FALSE(plan.file().hasUnsavedEvents());

    // Without a part or a repeat, the file is version 1, as before.
    plan.events().setData(cell(plan, 0, Column::Interval), QString());
    plan.events().setData(cell(plan, 0, Column::LastMonth), QString());
    ASSERT_TRUE(plan.file().saveTo(path));
    // A QFile that is already open cannot be opened again, and the handle from the first read is
    // still open here.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Pelmora 还款计划\t1\n"));
}

}  // namespace
