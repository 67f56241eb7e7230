/*
 * Turns key presses, button calls and committed edits into undoable changes of the events model,
 * then moves the view to where the change acted. The table holds no events itself: an action that
 * changes them reads the current cell and selection, calls the model, and takes the next current
 * cell from the returned row or from lastChangedCell(). Keys and commits run through the boundary
 * function given at construction; the public actions do not enter it themselves, so a caller other
 * than keyPressEvent() must do so.
 */
#include "app/plan_events_table.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "app/plan_events_delegate.h"

namespace app {

namespace {

// Shared by every table in the process. The event passed to it lives on the stack of
// tellCurrentCell(), so a sink must not keep the pointer after it returns.
PlanEventsTable::AccessibleEventSink eventSink = nullptr;

// Ctrl+Shift+Z and Ctrl+Y on every desktop, beside the desktop's own keys.
bool isRedo(const QKeyEvent* event) {
    return event->matches(QKeySequence::Redo) ||
           event->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
           event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

void PlanEventsTable::setAccessibleEventSink(AccessibleEventSink sink) { eventSink = sink; }

PlanEventsTable::PlanEventsTable(PlanEventsModel& model, RowsToText toText, TextToRows toRows, Boundary boundary,
                                 QWidget* parent)
    : QTableView(parent),
      model_(model),
      toText_(std::move(toText)),
      toRows_(std::move(toRows)),
      boundary_(std::move(boundary)) {
    // The model is held by reference and not owned, so it must outlive the table. It is set before
    // fitColumns() runs, because column widths can only be set for columns that exist.
    setModel(&model_);
    setItemDelegate(new PlanChoiceDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab goes from cell to cell whether or not a cell is being edited, as in
    // a stock table.
    setTabKeyNavigation(true);
    // Columns are sized once, to their headers and the names of the lists,
    // not to every cell on every edit; the user may widen them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    fitColumns();
}

PlanEventsTable::TextToRows PlanEventsTable::replaceTextToRows(TextToRows toRows) {
    // The old function is handed back so that the caller can restore it later.
    return std::exchange(toRows_, std::move(toRows));
}

// Sets each width from the header, the font and the style, never from the rows. It runs again when
// the font or style changes, and then overwrites widths the user has dragged.
void PlanEventsTable::fitColumns() {
    QHeaderView& header = *horizontalHeader();
    // With a focus margin of 2 pixels this is 2 * (2 + 1) + 8 = 14; seven digits of 8 pixels then
    // make a month column at least 56 + 14 = 70 wide.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const int month = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + margin;
    for (int column : {PlanEventsModel::Month, PlanEventsModel::Interval, PlanEventsModel::LastMonth})
        setColumnWidth(column, std::max(header.sectionSizeHint(column), month));
    for (int column : {PlanEventsModel::Kind, PlanEventsModel::Option, PlanEventsModel::Part})
        setColumnWidth(column,
                       std::max(header.sectionSizeHint(column), PlanChoiceDelegate::choiceEditorWidth(column, this)));
    setColumnWidth(PlanEventsModel::Figure, header.sectionSizeHint(PlanEventsModel::Figure));
}

void PlanEventsTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitColumns();
}

void PlanEventsTable::moveTo(const QModelIndex& cell) {
    // An index outside the table, such as row -1 once the last event is gone, is invalid and
    // leaves the view where it is, so callers need not test for an empty table.
    if (!cell.isValid()) return;
    setCurrentIndex(cell);
    scrollTo(cell);
}

void PlanEventsTable::addEvent() {
    // With row 2 current the new event goes in at row 3; with no current cell it goes at the end.
    const int at = currentIndex().isValid() ? currentIndex().row() + 1 : model_.rowCount();
    const int row = model_.addEvent(at);
    // Typing goes into the new event's month at once.
    moveTo(model_.index(row, PlanEventsModel::Month));
    setFocus(Qt::OtherFocusReason);
}

// Gives one entry per selected cell, so three cells of row 4 give 4, 4, 4, in no promised order.
// Callers must accept repeats or remove them. With nothing selected, the current row stands in.
std::vector<int> PlanEventsTable::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
    if (rows.empty() && currentIndex().isValid()) rows.push_back(currentIndex().row());
    return rows;
}

std::vector<int> PlanEventsTable::wholeSelectedRows() const {
    std::vector<int> rows;
    // The selection model lists a row here only when all its columns are selected. There is no
    // fallback to the current row, so an empty result tells deleteSelection() to work on cells.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    return rows;
}

void PlanEventsTable::removeSelectedEvents() {
    // Read before the removal, which can move the current cell; it is -1 without a current cell,
    // hence the lower bound of 0.
    const int column = std::max(currentIndex().column(), 0);
    model_.removeEventRows(selectedRows());
    if (const auto cell = model_.lastChangedCell()) moveTo(model_.index(cell->row(), column));
}

void PlanEventsTable::deleteSelection() {
    // A whole row selected is an event to remove; a cell, a text to empty.
    if (const std::vector<int> rows = wholeSelectedRows(); !rows.empty()) {
        const int column = std::max(currentIndex().column(), 0);
        // Whole rows take precedence: if single cells of other rows are selected as well, those
        // cells keep their text.
        model_.removeEventRows(rows);
        if (const auto cell = model_.lastChangedCell()) moveTo(model_.index(cell->row(), column));
        return;
    }
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid()) cells.push_back(currentIndex());
    model_.clearCells(cells);
}

void PlanEventsTable::copySelectedEvents() {
    std::vector<int> rows = selectedRows();
    // Copies follow table order whatever order the cells were selected in, and a row with several
    // selected cells is copied once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<PlanEventsModel::Row> copied;
    for (int row : rows) copied.push_back(model_.rows()[static_cast<std::size_t>(row)]);
    // Leaves the clipboard's present content alone when there is nothing to copy.
    if (copied.empty()) return;
    QApplication::clipboard()->setText(toText_(copied));
}

void PlanEventsTable::pasteEvents() {
    // The text is read in full before the model is touched, so a failure while reading it leaves
    // the table and the undo stack unchanged.
    const std::vector<PlanEventsModel::Row> rows = toRows_(QApplication::clipboard()->text());
    if (rows.empty()) return;
    const int at = currentIndex().isValid() ? currentIndex().row() + 1 : model_.rowCount();
    const int first = model_.insertEventRows(at, rows);
    moveTo(model_.index(first, PlanEventsModel::Month));
    // Follows moveTo(), since setting the current cell changes the selection too. Three rows
    // pasted at row 5 end up selected as rows 5 to 7, ready to be copied or removed together.
    selectionModel()->select(
        QItemSelection(model_.index(first, 0),
                       model_.index(first + static_cast<int>(rows.size()) - 1, PlanEventsModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void PlanEventsTable::sortEvents() {
    // The current cell and the selection move with their events; the table
    // takes the focus back at that cell, and a reader hears where it is now.
    model_.sortByMonth();
    if (!currentIndex().isValid()) return;
    scrollTo(currentIndex());
    // Must come before tellCurrentCell(), which stays silent while the table lacks the focus.
    setFocus(Qt::OtherFocusReason);
    tellCurrentCell();
}

void PlanEventsTable::undo() {
    model_.undo();
    // Undoing a sort or a whole-table replacement reports no cell, and the view then stays where
    // it is.
    if (const auto cell = model_.lastChangedCell()) moveTo(*cell);
}

void PlanEventsTable::redo() {
    model_.redo();
    if (const auto cell = model_.lastChangedCell()) moveTo(*cell);
}

void PlanEventsTable::tellCurrentCell() {
    // The event a stock table sends when its current cell moves.
    if (!hasFocus() || !currentIndex().isValid() || (!eventSink && !QAccessible::isActive())) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(currentIndex().row(), currentIndex().column()) : nullptr;
    if (!cell) return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    // The child number is asked of the accessible table rather than computed from row and column,
    // because header cells count among its children.
    focused.setChild(table->indexOfChild(cell));
    if (eventSink)
        eventSink(&focused);
    else
        QAccessible::updateAccessibility(&focused);
}

void PlanEventsTable::commitData(QWidget* editor) {
    // The lambda refers to the local parameter, so the boundary must run it before returning and
    // not store it for later.
    boundary_([&] { QTableView::commitData(editor); });
}

void PlanEventsTable::keyPressEvent(QKeyEvent* event) {
    // While an editor is open these keys belong to its text: copy, paste, delete and undo there
    // must not act on whole events.
    if (state() != QAbstractItemView::EditingState) {
        std::function<void()> action;
        if (event->matches(QKeySequence::Copy)) action = [this] { copySelectedEvents(); };
        if (event->matches(QKeySequence::Paste)) action = [this] { pasteEvents(); };
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) action = [this] { addEvent(); };
        if (event->matches(QKeySequence::Delete)) action = [this] { deleteSelection(); };
        if (event->matches(QKeySequence::Undo)) action = [this] { undo(); };
        if (isRedo(event)) action = [this] { redo(); };
        if (action) {
            // Accepted before the action runs, so the key counts as handled even if the boundary
            // stops an exception.
            event->accept();
            boundary_(action);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

}  // namespace app
