/*
 * Edits the events in two ways: single cells through the delegate, whole rows through the
 * keyboard. The key handler calls the add, remove, copy and paste methods, which work on the model
 * and, except for copying, then move the current cell. The selection is made of cells, and
 * selectedRows() turns it into the row numbers that copying and removing need. Conversion to and
 * from clipboard text is left to the two functions given to the constructor.
 */
#include "app/plan_events_table.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace app {

namespace {

QStringList choicesFor(int column) {
    if (column == PlanEventsModel::Kind) return {PlanEventsModel::kPrepayment, PlanEventsModel::kRateChange};
    // Any column but Kind gets the option names, so callers check isChoice() first.
    return {PlanEventsModel::kShortenTerm, PlanEventsModel::kLowerPayment};
}

bool isChoice(int column) { return column == PlanEventsModel::Kind || column == PlanEventsModel::Option; }

}  // namespace

QWidget* PlanChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    if (!isChoice(index.column())) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->addItems(choicesFor(index.column()));
    box->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    // A choice takes effect as soon as it is made, as a typed cell does when it is left.
    auto* self = const_cast<PlanChoiceDelegate*>(this);
    // activated comes only from the user's choice, not from setCurrentIndex(), so filling the
    // editor writes nothing back. The cast is needed because this method is const and emitting the
    // signal is not.
    connect(box, &QComboBox::activated, self, [self, box] { emit self->commitData(box); });
    return box;
}

void PlanChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box) return QStyledItemDelegate::setEditorData(editor, index);
    const int at = box->findText(index.data(Qt::EditRole).toString());
    // findText() gives -1 for a text not in the list, which a pasted row may hold; the list then
    // shows its first choice, and the cell keeps its text until the editor commits.
    box->setCurrentIndex(std::max(at, 0));
}

void PlanChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box) return QStyledItemDelegate::setModelData(editor, model, index);
    model->setData(index, box->currentText());
}

// The model is held by reference and not owned, so it must outlive the table.
PlanEventsTable::PlanEventsTable(PlanEventsModel& model, RowsToText toText, TextToRows toRows, QWidget* parent)
    : QTableView(parent), model_(model), toText_(std::move(toText)), toRows_(std::move(toRows)) {
    setModel(&model_);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new PlanChoiceDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(false);  // Tab leaves the table; the arrows move within it
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
}

void PlanEventsTable::addEvent() {
    const int at = currentIndex().isValid() ? currentIndex().row() + 1 : model_.rowCount();
    const int row = model_.addEvent(at);
    // The figure is the one cell a new event leaves empty, so typing can start there.
    setCurrentIndex(model_.index(row, PlanEventsModel::Figure));
}

std::vector<int> PlanEventsTable::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
    if (rows.empty() && currentIndex().isValid()) rows.push_back(currentIndex().row());
    std::sort(rows.begin(), rows.end());
    // A selection lists one index per cell, so rows 3, 1, 3 become 1, 3. Both steps matter:
    // unique() drops only neighbours, and removal relies on the ascending order.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void PlanEventsTable::removeSelectedEvents() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return;
    // Read before the removal, which can move the current cell.
    const int column = std::max(currentIndex().column(), 0);
    // From the last, so the rows before keep their numbers.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) model_.removeRow(*row);
    // Removing rows 1 and 3 of five makes row 1 current; removing only row 4 gives min(4, 3), the
    // new last row.
    if (model_.rowCount() > 0) setCurrentIndex(model_.index(std::min(rows.front(), model_.rowCount() - 1), column));
}

void PlanEventsTable::copySelectedEvents() {
    std::vector<PlanEventsModel::Row> rows;
    for (int row : selectedRows()) rows.push_back(model_.rows()[static_cast<std::size_t>(row)]);
    if (rows.empty()) return;
    QApplication::clipboard()->setText(toText_(rows));
}

void PlanEventsTable::pasteEvents() {
    const std::vector<PlanEventsModel::Row> rows = toRows_(QApplication::clipboard()->text());
    if (rows.empty()) return;
    const int at = currentIndex().isValid() ? currentIndex().row() + 1 : model_.rowCount();
    const int first = model_.insertEventRows(at, rows);
    setCurrentIndex(model_.index(first, PlanEventsModel::Month));
    // This follows setCurrentIndex(), which changes the selection itself. All pasted rows end up
    // selected, so Delete straight afterwards removes them again.
    selectionModel()->select(
        QItemSelection(model_.index(first, 0),
                       model_.index(first + static_cast<int>(rows.size()) - 1, PlanEventsModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void PlanEventsTable::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited these keys are not taken for whole rows. Otherwise they are
    // handled before the base class, whose own copy takes just the current cell.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) return copySelectedEvents();
        if (event->matches(QKeySequence::Paste)) return pasteEvents();
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) return addEvent();
        if (event->matches(QKeySequence::Delete)) return removeSelectedEvents();
    }
    QTableView::keyPressEvent(event);
}

}  // namespace app
