// The plan's events table as a desktop table: its keys step by step beside
// a stock QTableView with a QComboBox delegate, editors wide enough to read,
// a new row that waits for its figure, undo and redo of every change, Delete
// for a cell and for a row, a sort that keeps the current cell, one recompute
// per action, and every action at the window's handler boundary.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <functional>
#include <new>
#include <vector>

#include "app/message_boxes.h"
#include "app/plan_events_delegate.h"
#include "pane/schedule_pane.h"
#include "plan_fixture.h"

namespace {

using calc::Pane;
using Column = app::PlanEventsModel::Column;

// The months are out of order so that a sort has work to do: 36, 12, 24 becomes 12, 24, 36 and the
// first row ends up last. Row 1 is the rate change, with an empty option. The columns after the
// option start out empty.
const std::vector<app::PlanEventsModel::Row> kRows = {
    {"36", "提前还款", "100000", "缩短期限"}, {"12", "利率调整", "4", ""}, {"24", "提前还款", "5000", "减少月供"}};

// The stock delegate for a list of names: a combo box, set from the cell,
// written back when the view commits it.
class StockComboDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The names come from the plan's own delegate, so Up and Down step through the same list in
    // both tables. A column without names gets Qt's default editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList names = app::PlanChoiceDelegate::choicesFor(index.column());
        if (names.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->addItems(names);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // findText gives -1 for a text that is not in the list, such as an empty part. Raising it
        // to 0 shows the first name instead of a box with nothing chosen.
        if (auto* box = qobject_cast<QComboBox*>(editor))
            return box->setCurrentIndex(std::max(box->findText(index.data().toString()), 0));
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The cast to void drops setData's bool, so the call can be returned from a void function.
        if (auto* box = qobject_cast<QComboBox*>(editor)) return void(model->setData(index, box->currentText()));
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// A stock table with default settings over the same rows and columns; a rate
// change's option, interval and last month are not editable, as in the plan's
// table.
struct StockTable {
    StockTable() : model(static_cast<int>(kRows.size()), Column::ColumnCount) {
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < Column::ColumnCount; ++column) {
                // setItem hands the item over to the model, which deletes it.
                auto* item = new QStandardItem(kRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
                const bool rateChangeLacks =
                    column == Column::Option || column == Column::Interval || column == Column::LastMonth;
                // Tab out of an open editor makes such a cell current but opens no editor in it,
                // and F2 there does nothing. The cases that cross the rate change's row depend on
                // this.
                if (rateChangeLacks && kRows[static_cast<std::size_t>(row)][Column::Kind] == "利率调整")
                    item->setEditable(false);
                model.setItem(row, column, item);
            }
        view.setModel(&model);
        // setItemDelegate does not take ownership, so the view is made the delegate's parent to
        // have it deleted.
        view.setItemDelegate(new StockComboDelegate(&view));
        view.resize(640, 240);
    }
    // Declared before the view, so the view is destroyed first and does not outlive its model.
    QStandardItemModel model;
    QTableView view;
};

// What a user sees after a key: the cells (the option aside: the plan's
// table fits it to the kind; an empty part read as the commercial one, which
// the plan's table shows it as), where the current cell is, and what has the
// focus (the table, or the editor of a cell).
struct Seen {
    // Row by row from the top, with the option column skipped.
    QStringList cells;
    int row = -1, column = -1;
    // "table" for the view itself, otherwise the class name of the focused widget, or empty if
    // nothing has the focus. Two tables therefore match only when their editors are of the same
    // class.
    QString focus;
    // Filled only for a combo box or a line edit. It shows a choice or typed text that has not
    // reached the cell yet.
    QString editorText;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this by argument lookup and prints a failed step readably, for example "... at
// 1,1 QComboBox [利率调整]".
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.cells.join(QLatin1Char('|')).toStdString() << " at " << seen.row << "," << seen.column << " "
               << seen.focus.toStdString() << " [" << seen.editorText.toStdString() << "]";
}

// Takes a snapshot of a table without changing it. It works on either table, since it asks only
// the view, its model and the application's focus.
Seen look(QTableView& view) {
    Seen seen;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        for (int column = 0; column < Column::ColumnCount; ++column) {
            if (column == Column::Option) continue;
            const QString text = view.model()->index(row, column).data(Qt::EditRole).toString();
            seen.cells << (column == Column::Part && text.trimmed().isEmpty() ? QStringLiteral("商业贷款") : text);
        }
    // With no current cell the index is invalid and both numbers are -1.
    seen.row = view.currentIndex().row();
    seen.column = view.currentIndex().column();
    QWidget* focus = QApplication::focusWidget();
    seen.focus = focus == &view ? QStringLiteral("table") : focus ? focus->metaObject()->className() : QString();
    if (auto* box = qobject_cast<QComboBox*>(focus)) seen.editorText = box->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) seen.editorText = line->text();
    return seen;
}

// The key is kept as an int and cast back to Qt::Key when pressed; a bare int would pick the
// overload of keyClick that takes a character.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The keys pressed one by one into whatever has the focus, from `start`.
std::vector<Seen> steps(QTableView& view, QModelIndex start, const std::vector<Key>& keys) {
    // The two tables sit in different windows, and focusWidget only reports a widget of the active
    // one. The wait lets the window system finish the switch before the first key goes out.
    view.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == view.window(); }));
    view.setFocus();
    view.setCurrentIndex(start);
    // The first entry is the state before any key, so three keys give four entries and entry n is
    // what the n-th key left.
    std::vector<Seen> seen{look(view)};
    for (const Key& key : keys) {
        // The focus is looked up anew for each key: F2 goes to the table, and the Up after it goes
        // to the editor that F2 opened.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key.key), key.modifiers);
        // Qt's delegate queues the commit for Return in a line edit, so the cell still holds its
        // old text until the events are processed.
        QApplication::processEvents();
        seen.push_back(look(view));
    }
    return seen;
}

class PlanEventsTableTest : public PlanTest {
protected:
    // Opens a plan holding the three rows, computed and with nothing to undo. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    app::PlanWindow& planWithRows() {
        app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
        plan.events().insertEventRows(0, kRows);
        // Without this, one undo too many in a test would take the three rows away again.
        plan.events().undoStack().clear();
        EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        return plan;
    }
    // Sends the key to the table whatever has the focus. Once an editor is open, its keys have to
    // go to the focus widget instead.
    static void press(app::PlanWindow& plan, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&plan.table(), static_cast<Qt::Key>(key), modifiers);
    }
};

// Plays the same keys into both tables from the same cell and compares the snapshots step by step,
// so the stock table is the specification and no expected text is written down here.
TEST_F(PlanEventsTableTest, KeysDoWhatAStockTableWithAComboBoxDelegateDoes) {
    app::PlanWindow& plan = planWithRows();
    StockTable stock;
    stock.view.show();
    const struct {
        const char* what;
        int row, column;
        std::vector<Key> keys;
    } cases[] = {
        // A choice changes only the editor until it closes; Escape leaves the cell as it was.
        {"choice, Escape",
         1,
         Column::Kind,
         {{Qt::Key_F2}, {Qt::Key_Up}, {Qt::Key_Down}, {Qt::Key_Up}, {Qt::Key_Escape}}},
        {"choice, Return", 1, Column::Kind, {{Qt::Key_F2}, {Qt::Key_Up}, {Qt::Key_Return}}},
        {"option, Tab", 2, Column::Option, {{Qt::Key_F2}, {Qt::Key_Up}, {Qt::Key_Tab}, {Qt::Key_Escape}}},
        // Tab and Shift+Tab go cell by cell, wrapping, with or without an editor open.
        {"Tab", 0, Column::Figure, {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Backtab}, {Qt::Key_Backtab}}},
        {"Tab at the end", 2, Column::Option, {{Qt::Key_Tab}, {Qt::Key_Backtab}, {Qt::Key_Backtab}}},
        {"Tab in editors",
         1,
         Column::Month,
         {{Qt::Key_F2}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}}},
        // Typing opens the cell's editor with the key; Escape restores the cell, Return commits.
        {"typing", 0, Column::Figure, {{Qt::Key_7}, {Qt::Key_5}, {Qt::Key_Escape}, {Qt::Key_8}, {Qt::Key_Return}}},
        {"arrows", 1, Column::Kind, {{Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_Up}, {Qt::Key_Home}, {Qt::Key_End}}},
        // The part is chosen as the kind is; the interval and last month are typed as the month is.
        {"part, Return",
         0,
         Column::Part,
         {{Qt::Key_F2}, {Qt::Key_Down}, {Qt::Key_Return}, {Qt::Key_F2}, {Qt::Key_Up}, {Qt::Key_Escape}}},
        {"part, Escape", 2, Column::Part, {{Qt::Key_F2}, {Qt::Key_Down}, {Qt::Key_Escape}}},
        {"repeat typed",
         0,
         Column::Interval,
         {{Qt::Key_1}, {Qt::Key_2}, {Qt::Key_Tab}, {Qt::Key_6}, {Qt::Key_0}, {Qt::Key_Escape}, {Qt::Key_Backtab}}},
        {"Tab over a rate change's cells",
         1,
         Column::Option,
         {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_F2}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Backtab}}},
        {"Tab in editors to the last cell",
         2,
         Column::Figure,
         {{Qt::Key_F2}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Escape}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stockSeen = steps(stock.view, stock.model.index(c.row, c.column), c.keys);
        const auto ours = steps(plan.table(), plan.events().index(c.row, c.column), c.keys);
        // Stops here on a mismatch, since the loop below indexes both lists with one counter.
        ASSERT_EQ(ours.size(), stockSeen.size());
        for (std::size_t step = 0; step < ours.size(); ++step)
            EXPECT_EQ(ours[step], stockSeen[step]) << "step " << step;
        // Put back as it was for the next case.
        for (int row = 0; row < stock.model.rowCount(); ++row)
            for (int column = 0; column < Column::ColumnCount; ++column) {
                // The texts are written into the existing items, which keeps their editable flags;
                // setData writes to a cell that is not editable too.
                const QString text = kRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                stock.model.setData(stock.model.index(row, column), text);
            }
        plan.events().replaceAllRows(kRows);
    }
}

// Moving through the names in an open editor must not reach the model, so there is no signal and
// no new plan until the editor commits.
TEST_F(PlanEventsTableTest, AChoiceNotYetCommittedIsNotRecomputed) {
    app::PlanWindow& plan = planWithRows();
    // Plans are compared by pointer here: a recompute makes a new plan object, so an equal pointer
    // means that none took place.
    const auto before = planOf(plan);
    // Created after the rows are in, so the count starts at zero for what follows.
    QSignalSpy changes(&plan.events(), &app::PlanEventsModel::eventsChanged);
    plan.table().setFocus();
    plan.table().setCurrentIndex(cell(plan, 1, Column::Kind));
    press(plan, Qt::Key_F2);
    // The editor belongs to the table's viewport; findChild searches grandchildren as well, so it
    // is found from the table.
    auto* box = plan.table().findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(planOf(plan), before);
    QTest::keyClick(box, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(plan.events().rows(), kRows);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(planOf(plan), before);
}

TEST_F(PlanEventsTableTest, ChoiceEditorsAndTheirListsShowEveryNameWhole) {
    app::PlanWindow& plan = planWithRows();
    // Row 0 is a prepayment, so both its kind and its option can be edited; the option of the rate
    // change in row 1 would open nothing.
    for (int column : {Column::Kind, Column::Option}) {
        SCOPED_TRACE(column);
        plan.table().setFocus();
        plan.table().setCurrentIndex(cell(plan, 0, column));
        press(plan, Qt::Key_F2);
        auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        // The combo box's own hint is what it needs to show its longest name.
        EXPECT_GE(box->width(), box->sizeHint().width());
        // The column itself must be that wide, so an editor that merely spills over its cell is
        // not enough.
        EXPECT_GE(plan.table().columnWidth(column), box->sizeHint().width());
        box->showPopup();
        QAbstractItemView* list = box->view();
        // The list gets its final geometry when its window is shown; the widths measured below
        // need that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        for (int item = 0; item < box->count(); ++item)
            EXPECT_GE(list->visualRect(list->model()->index(item, 0)).width(),
                      list->fontMetrics().horizontalAdvance(box->itemText(item)))
                << box->itemText(item).toStdString();
        // Closed first, so that Escape ends the editor and the next column starts with none open.
        box->hidePopup();
        QTest::keyClick(box, Qt::Key_Escape);
    }
}

TEST_F(PlanEventsTableTest, AddingFocusesTheNewRowsMonthAndTheRowWaitsForItsFigure) {
    app::PlanWindow& plan = planWithRows();
    const auto before = planOf(plan);
    auto* add = plan.findChild<QPushButton*>(QStringLiteral("AddEvent"));
    // The focus starts on the button, which shows that adding is what moves it to the table.
    add->setFocus();
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(plan.events().rowCount(), 4);
    EXPECT_EQ(QApplication::focusWidget(), &plan.table());
    EXPECT_EQ(plan.table().currentIndex(), cell(plan, 3, Column::Month));
    EXPECT_TRUE(plan.events().isWaiting(3));
    // Not yet an event: not marked as wrong, and the plan is the one before.
    EXPECT_NE(plan.events().markKind(), app::PlanEventsModel::Mark::Error);
    EXPECT_FALSE(cell(plan, 3, Column::Figure).data(Qt::BackgroundRole).isValid());
    // The totals are compared and not the plan objects, since adding a row may bring a new plan
    // with the same figures.
    EXPECT_EQ(planOf(plan)->summary().totalPrepaid.value(), before->summary().totalPrepaid.value());
    // Messages count rows from 1, so row index 3 is named as row 4.
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 4 行：请填写金额（元）")))
        << plan.statusText().toStdString();

    // Typed at once into the month; still waiting until the figure comes.
    QTest::keyClick(&plan.table(), Qt::Key_6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the kind's editor, then the figure's
    EXPECT_EQ(plan.events().rows()[3][Column::Month], QStringLiteral("60"));
    EXPECT_TRUE(plan.events().isWaiting(3));
    EXPECT_EQ(plan.table().currentIndex(), cell(plan, 3, Column::Figure));
    // A character is passed here, so this uses the other overload of keyClick. The first digit
    // goes to the figure's editor, which the second Tab opened.
    for (const char* key : {"2", "0", "0", "0", "0"}) QTest::keyClick(QApplication::focusWidget(), key[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(plan.events().isWaiting(3));
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    // The total grows by exactly the typed 20000, so the finished row counts once and in full.
    EXPECT_EQ(planOf(plan)->summary().totalPrepaid.value(), before->summary().totalPrepaid.value() + 20000);
}

// Each case starts from the same rows, makes one change, then undoes and redoes it by keyboard,
// counting the model's signals on the way.
TEST_F(PlanEventsTableTest, EveryChangeUndoesAndRedoesAsOneStep) {
    app::PlanWindow& plan = planWithRows();
    // Two lines for the "pasted" case. The second has three cells, so a line may stop before the
    // option.
    QApplication::clipboard()->setText(QStringLiteral("48\t提前还款\t7000\t减少月供\n60\t利率调整\t3.5\n"));
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"typed",
         [&] {
             plan.table().setCurrentIndex(cell(plan, 0, Column::Figure));
             press(plan, Qt::Key_9);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"kind chosen",
         [&] {
             plan.table().setCurrentIndex(cell(plan, 1, Column::Kind));
             press(plan, Qt::Key_F2);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"inserted",
         [&] {
             plan.table().setCurrentIndex(cell(plan, 1, Column::Month));
             press(plan, Qt::Key_Insert);
         }},
        {"pasted",
         [&] {
             plan.table().setCurrentIndex(cell(plan, 0, Column::Month));
             press(plan, Qt::Key_V, Qt::ControlModifier);
         }},
        {"cell emptied",
         [&] {
             plan.table().setCurrentIndex(cell(plan, 2, Column::Figure));
             press(plan, Qt::Key_Delete);
         }},
        {"rows removed",
         [&] {
             plan.table().setCurrentIndex(cell(plan, 0, Column::Month));
             plan.table().selectRow(0);
             // Adds row 2 to the selected row 0 and leaves row 1 out. Removing two separate rows
             // must still be one undo step.
             plan.table().selectionModel()->select(cell(plan, 2, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
             press(plan, Qt::Key_Delete);
         }},
        {"sorted", [&] { plan.findChild<QPushButton*>(QStringLiteral("SortEvents"))->click(); }},
        {"removed by the button",
         [&] {
             // A current cell is enough for the button, while the Delete key would only empty that
             // cell.
             plan.table().setCurrentIndex(cell(plan, 1, Column::Figure));
             plan.findChild<QPushButton*>(QStringLiteral("RemoveEvent"))->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the spy is made, so putting the rows back is not counted.
        plan.events().replaceAllRows(kRows);
        plan.table().setFocus();
        const auto rowsBefore = plan.events().rows();
        // Texts are kept because undo computes a new plan object; its figures must match, not its
        // address.
        const auto planBefore = planOf(plan)->summaryTexts();
        QSignalSpy changes(&plan.events(), &app::PlanEventsModel::eventsChanged);
        c.act();
        QApplication::processEvents();
        const auto rowsAfter = plan.events().rows();
        // If the action changed nothing, the undo below would reach past it to an earlier change,
        // so the case stops here.
        ASSERT_NE(rowsAfter, rowsBefore);
        EXPECT_EQ(changes.count(), 1);
        plan.table().setFocus();

        // The count runs on from the action's own signal: undo makes 2, Ctrl+Shift+Z redoes for 3,
        // undo makes 4 and Ctrl+Y redoes for 5.
        press(plan, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(plan.events().rows(), rowsBefore);
        EXPECT_EQ(changes.count(), 2);
        EXPECT_EQ(planOf(plan)->summaryTexts(), planBefore);
        press(plan, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(plan.events().rows(), rowsAfter);
        press(plan, Qt::Key_Z, Qt::ControlModifier);
        press(plan, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(plan.events().rows(), rowsAfter);
        EXPECT_EQ(changes.count(), 5);
    }
}

TEST_F(PlanEventsTableTest, DeleteEmptiesACellAndRemovesAWholeSelectedRow) {
    app::PlanWindow& plan = planWithRows();
    plan.table().setFocus();

    // Cells: emptied, each row kept; a rate change's option is not a cell to empty.
    plan.table().setCurrentIndex(cell(plan, 0, Column::Figure));
    // A block of four cells: figure and option of rows 0 and 1. No row is selected across its
    // whole width, so Delete empties cells instead of removing rows.
    plan.table().selectionModel()->select(QItemSelection(cell(plan, 0, Column::Figure), cell(plan, 1, Column::Option)),
                                          QItemSelectionModel::ClearAndSelect);
    press(plan, Qt::Key_Delete);
    ASSERT_EQ(plan.events().rowCount(), 3);
    // The extra parentheses keep the macro from splitting the braced row at its commas.
    EXPECT_EQ(plan.events().rows()[0], (app::PlanEventsModel::Row{"36", "提前还款", "", ""}));
    EXPECT_EQ(plan.events().rows()[1], (app::PlanEventsModel::Row{"12", "利率调整", "", ""}));
    EXPECT_EQ(plan.events().rows()[2], kRows[2]);
    // The emptied figure is a cell the plan cannot use.
    ASSERT_TRUE(plan.events().markedCell().has_value());
    EXPECT_EQ(plan.events().markKind(), app::PlanEventsModel::Mark::Error);
    // One undo brings back the cells of both rows, so emptying a block is a single step.
    press(plan, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plan.events().rows(), kRows);
    EXPECT_FALSE(plan.showsStalePlan());

    // A whole row selected: the event goes.
    plan.table().selectRow(1);
    press(plan, Qt::Key_Delete);
    EXPECT_EQ(plan.events().rows(), (std::vector<app::PlanEventsModel::Row>{kRows[0], kRows[2]}));
    // The row that followed has moved up into the gap and is now current; the undo below makes the
    // returned row 1 current.
    EXPECT_EQ(plan.table().currentIndex().row(), 1);
    press(plan, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plan.events().rows(), kRows);
    EXPECT_EQ(plan.table().currentIndex().row(), 1);
}

// A static list that the event sink can reach without capturing anything. It outlives a test, so
// it has to be cleared before use.
std::vector<std::pair<QAccessible::Event, int>>& heard() {
    static std::vector<std::pair<QAccessible::Event, int>> events;
    return events;
}

TEST_F(PlanEventsTableTest, SortingKeepsTheCurrentCellAndTellsAReaderWhereItIs) {
    app::PlanWindow& plan = planWithRows();
    heard().clear();
    // Set before the current cell is chosen, so the single event expected below also means that
    // choosing it reported nothing here.
    app::PlanEventsTable::setAccessibleEventSink(
        [](QAccessibleEvent* event) { heard().emplace_back(event->type(), event->child()); });
    plan.table().setFocus();
    plan.table().setCurrentIndex(cell(plan, 0, Column::Figure));  // month 36's 100000

    plan.findChild<QPushButton*>(QStringLiteral("SortEvents"))->click();
    // The sink is shared by the whole class. It is removed before the checks, because a failing
    // ASSERT leaves the test early and would leave it in place.
    app::PlanEventsTable::setAccessibleEventSink(nullptr);
    EXPECT_EQ(plan.events().rows()[0][Column::Month], QStringLiteral("12"));
    // The cell follows its event: month 36 moves from row 0 to row 2, and the column stays.
    EXPECT_EQ(plan.table().currentIndex(), cell(plan, 2, Column::Figure));
    EXPECT_EQ(plan.table().currentIndex().data().toString(), QStringLiteral("100000"));
    EXPECT_TRUE(plan.table().selectionModel()->isSelected(cell(plan, 2, Column::Figure)));
    EXPECT_EQ(QApplication::focusWidget(), &plan.table());
    // The focus event a stock table sends for its current cell, naming the cell's child.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&plan.table());
    // The number is asked of the accessible table and not worked out from row and column, because
    // Qt counts the header cells among the children.
    const int child = table->indexOfChild(table->tableInterface()->cellAt(2, Column::Figure));
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0], std::make_pair(QAccessible::Focus, child));
}

TEST_F(PlanEventsTableTest, OneActionOnTenThousandRowsIsOneRecompute) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);  // 120 months
    QStringList lines;
    // Months run from 1 to 120 and start over, so each occurs more than 80 times. The rate goes
    // from 3 to 4.75 in steps of 0.25. As 8 divides 120, rows of the same month carry the same
    // rate: rows 0 and 120 both say month 1 at 3.
    for (int row = 0; row < 10000; ++row)
        lines << QStringLiteral("%1\t利率调整\t%2").arg(1 + row % 120).arg(3 + (row % 8) * 0.25);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    QSignalSpy shown(&plan, &app::PlanWindow::planShown);
    plan.table().setFocus();
    press(plan, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plan.events().rowCount(), 10000);
    // The wait ends at the first plan shown and the exact count follows. A surplus one arriving
    // later would still upset the next count.
    ASSERT_TRUE(waitFor([&] { return shown.count() >= 1; }));
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    EXPECT_EQ(shown.count(), 1);

    // Ctrl+A selects whole rows, so Delete removes them instead of emptying their cells.
    press(plan, Qt::Key_A, Qt::ControlModifier);
    press(plan, Qt::Key_Delete);
    ASSERT_TRUE(waitFor([&] { return shown.count() >= 2; }));
    EXPECT_EQ(plan.events().rowCount(), 0);
    EXPECT_EQ(shown.count(), 2);

    press(plan, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return shown.count() >= 3; }));
    EXPECT_EQ(plan.events().rowCount(), 10000);
    EXPECT_EQ(shown.count(), 3);
}

TEST_F(PlanEventsTableTest, AFailureInAnActionEndsAtTheBoundaryNotTheProgram) {
    app::PlanWindow& plan = planWithRows();
    // Replaces the step that turns pasted text into rows. The return type is written out because a
    // body that only throws would be deduced as void.
    plan.table().replaceTextToRows([](const QString&) -> std::vector<app::PlanEventsModel::Row> {
        throw std::bad_alloc();  // as reading the pasted rows does when memory runs out
    });
    QApplication::clipboard()->setText(QStringLiteral("48\t提前还款\t7000\t减少月供\n"));
    plan.table().setFocus();
    press(plan, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].text, QString::fromStdString(app::withClosingPeriod(app::kOutOfMemoryMessage)));
    // The failure comes before any row reaches the model, so both the rows and the plan stay as
    // they were.
    EXPECT_EQ(plan.events().rows(), kRows);
    EXPECT_FALSE(plan.showsStalePlan());
    // The window goes on.
    press(plan, Qt::Key_Insert);
    EXPECT_EQ(plan.events().rowCount(), 4);
}

TEST_F(PlanEventsTableTest, AMessageIsWholeAndALongQuoteKeepsTheWindowsSize) {
    app::PlanWindow& plan = planWithRows();

    // A NUL inside a loan's text: the status line says all of the message.
    app::FieldSnapshot loan;
    // The length of 6 is given because a plain C string would end at the NUL and leave "12". The
    // literal is in two pieces because \0 followed directly by 34 would be read as one octal
    // escape, \034.
    loan.keep(calc::Field::Edit1, std::string("12\0"
                                              "34x",
                                              6));
    loan.keep(calc::Field::Edit12, "120");
    loan.keep(calc::Field::Edit13, "0.3225");
    plan.setLoan(loan);
    EXPECT_TRUE(plan.statusText().contains(QStringLiteral("34x"))) << plan.statusText().toStdString();
    EXPECT_TRUE(plan.statusText().contains(QChar(0))) << plan.statusText().toStdString();
    // The plan has to be current again before the second half, so that its being stale there is
    // due to the pasted figure.
    completeRun(Pane::Memo1);
    ASSERT_TRUE(waitFor([&] { return !plan.showsStalePlan(); }));

    // A pasted figure of 100,000 characters: quoted by its ends.
    const QSize size = plan.size();
    const int hinted = plan.sizeHint().width();
    // The x after the digits makes this text that is not a number, so the message has to quote it.
    QApplication::clipboard()->setText(QStringLiteral("12\t提前还款\t") + QString(100000, QLatin1Char('8')) +
                                       QStringLiteral("x\t缩短期限\n"));
    plan.table().setFocus();
    press(plan, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(plan.showsStalePlan());
    EXPECT_LT(plan.statusText().size(), 200) << plan.statusText().toStdString();
    EXPECT_TRUE(plan.statusText().contains(QStringLiteral("8…8"))) << plan.statusText().toStdString();
    EXPECT_TRUE(plan.statusText().contains(QStringLiteral("不是有效的数字"))) << plan.statusText().toStdString();
    EXPECT_EQ(plan.size(), size);
    EXPECT_LE(plan.sizeHint().width(), std::max(hinted, size.width()));
    // A minimum wider than the window would force it to grow, even if the preferred width stayed
    // within bounds.
    EXPECT_LE(plan.minimumSizeHint().width(), size.width());
}

TEST_F(PlanEventsTableTest, AnEditKeepsThePaneAtTheMonthsItShowed) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.events().insertEventRows(0, {kRows[0]});  // one event line before month 36's row
    pane::SchedulePane& pane = plan.schedulePane();
    // The pane shows these head lines above the plan's rows, so a pane line is the plan's row plus
    // this number.
    const std::int64_t head = static_cast<std::int64_t>(planOf(plan)->headLines().size());
    // Finds the month's own row and passes over event lines of the same month; -1 if there is
    // none. It searches the current plan, since event lines shift the rows below them.
    const auto lineOfMonth = [&](std::int32_t month) {
        for (std::int64_t line = 0; line < planOf(plan)->rowCount(); ++line)
            if (planOf(plan)->lineAt(line).month == month && !planOf(plan)->lineAt(line).event) return head + line;
        return std::int64_t{-1};
    };
    const auto monthAt = [&](std::int64_t line) { return planOf(plan)->lineAt(line - head); };
    pane.scrollToLine(lineOfMonth(60));
    // Both ends are the same place, so this sets the caret at month 70, column 5, with no range.
    // The scroll after it puts month 60 back on top wherever the selection left the view.
    pane.select({lineOfMonth(70), 5}, {lineOfMonth(70), 5});
    pane.scrollToLine(lineOfMonth(60));

    // The cases build on one another, so their order matters: "removed" takes out the two rows
    // inserted by the first two, and "undone" brings them back.
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"an event line before them", [&] { plan.events().insertEventRows(0, {kRows[1]}); }},
        {"one after the top",
         [&] {
             plan.events().insertEventRows(0, {Row{"65", "提前还款", "1000", "减少月供"}});
         }},
        {"a figure", [&] { plan.events().setData(cell(plan, 0, Column::Figure), QStringLiteral("4.5")); }},
        {"removed",
         [&] {
             plan.events().removeEventRows({0, 1});
         }},
        {"undone", [&] { plan.events().undo(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = planOf(plan);
        c.edit();
        // A new plan must be there already; otherwise the checks below would pass on the old one
        // without testing anything.
        ASSERT_NE(planOf(plan), before);
        // Months are compared, not line numbers: an event line added before month 60 moves its row
        // down by one, and the pane's top has to move with it.
        EXPECT_EQ(monthAt(pane.topLine()).month, 60);
        EXPECT_FALSE(monthAt(pane.topLine()).event.has_value());
        EXPECT_EQ(monthAt(pane.caret().line).month, 70);
        EXPECT_EQ(pane.caret().column, 5);
    }
}

}  // namespace
