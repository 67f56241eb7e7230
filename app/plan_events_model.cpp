/*
 * Holds the events in three parallel vectors: the cells, the calculation's texts of them, and a
 * waiting flag for each row. Editing methods such as setData() and sortByMonth() do not alter
 * these directly: they build a command for perform(), which applies it, puts it on the undo stack
 * and tells of the change. putRows(), takeRows(), rewriteRow(), reorder() and resetRows() alter
 * the vectors together, drop the mark and set changed_, which tellChanged() turns into one
 * eventsChanged(). The mark on a cell is kept apart from the rows and is not an undo step.
 */
#include "app/plan_events_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <limits>
#include <set>

#include "app/plan_event_rows.h"
#include "app/plan_events_undo.h"

namespace app {

// The calculation's names are constants, there before any of these is made.
const QString PlanEventsModel::kPrepayment = QString::fromUtf8(calc::kPrepaymentName);
const QString PlanEventsModel::kRateChange = QString::fromUtf8(calc::kRateChangeName);
const QString PlanEventsModel::kShortenTerm = QString::fromUtf8(calc::kShortenTermName);
const QString PlanEventsModel::kLowerPayment = QString::fromUtf8(calc::kLowerPaymentName);
const QString PlanEventsModel::kCommercialPart = QString::fromUtf8(calc::kCommercialPartName);
const QString PlanEventsModel::kFundPart = QString::fromUtf8(calc::kFundPartName);

namespace {

const QColor kMarkedBackground(255, 214, 214);

// What a figure cell holds, by the row's kind.
QString figureMeaning(const QString& kind) {
    return kind == PlanEventsModel::kRateChange ? QStringLiteral("新年利率（%/年）") : QStringLiteral("金额（元）");
}

// The cells a rate change does not have: it applies once, in its month.
bool rateChangeLacks(int column) {
    return column == PlanEventsModel::Option || column == PlanEventsModel::Interval ||
           column == PlanEventsModel::LastMonth;
}

// What an empty cell of a column stands for, as the table shows it.
QString shownText(const PlanEventsModel::Row& row, int column) {
    const QString& text = row[static_cast<std::size_t>(column)];
    // The cell itself stays empty: data() gives this name for display but the stored text for
    // editing.
    if (column == PlanEventsModel::Part && text.trimmed().isEmpty()) return PlanEventsModel::kCommercialPart;
    return text;
}

QString cellMeaning(const PlanEventsModel::Row& row, int column) {
    const bool rateChange = row[PlanEventsModel::Kind] == PlanEventsModel::kRateChange;
    if (column == PlanEventsModel::Figure) return figureMeaning(row[PlanEventsModel::Kind]);
    // Tested before the hints below, which would otherwise offer a rate change the repeat it
    // cannot have.
    if (rateChange && rateChangeLacks(column)) return QStringLiteral("利率调整无此项");
    if (column == PlanEventsModel::Interval) return QStringLiteral("每隔几个月再还一次；空：只还一次");
    if (column == PlanEventsModel::LastMonth) return QStringLiteral("最后一次在第几期；空：到最后一期");
    return {};
}

// A rate change has no option, interval or last month; a prepayment always has an option.
void fitOptionToKind(PlanEventsModel::Row& row) {
    // A prepayment repeated every 12 months that becomes a rate change loses its option and
    // interval. Made a prepayment again by hand, it gets the default option, but the interval
    // stays empty. A kind that is neither name leaves the row alone.
    if (row[PlanEventsModel::Kind] == PlanEventsModel::kRateChange)
        for (int column : {PlanEventsModel::Option, PlanEventsModel::Interval, PlanEventsModel::LastMonth})
            row[static_cast<std::size_t>(column)].clear();
    if (row[PlanEventsModel::Kind] == PlanEventsModel::kPrepayment && row[PlanEventsModel::Option].isEmpty())
        row[PlanEventsModel::Option] = PlanEventsModel::kShortenTerm;
}

}  // namespace

PlanEventsModel::PlanEventsModel(QObject* parent) : QAbstractTableModel(parent) {
    // Undo and redo, from here or from whoever drives the stack, are told once each.
    connect(&undo_, &QUndoStack::indexChanged, this, [this] { tellChanged(); });
}

PlanEventsModel::~PlanEventsModel() {
    // The stack clears itself as it goes, after the rows it would tell of.
    disconnect(&undo_, nullptr, this, nullptr);
}

// A valid parent is a cell, and cells of a table have no children, so both counts are 0 for it.
int PlanEventsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PlanEventsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// addEvent() raises the flag and an edit of the figure lowers it; a row outside the table gives
// false.
bool PlanEventsModel::isWaiting(int row) const {
    return row >= 0 && row < rowCount() && waiting_[static_cast<std::size_t>(row)];
}

QVariant PlanEventsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const bool marked = index.row() == markedRow_ && index.column() == markedColumn_;
    switch (role) {
        case Qt::DisplayRole:
            return shownText(row, index.column());
        case Qt::EditRole:
            return row[static_cast<std::size_t>(index.column())];
        case Qt::BackgroundRole:
            // Only an error colours the cell; another kind of mark shows in its tooltip and
            // description alone.
            if (marked && mark_ == Mark::Error) return QBrush(kMarkedBackground);
            return {};
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (marked) return markReason_;
            if (const QString meaning = cellMeaning(row, index.column()); !meaning.isEmpty()) return meaning;
            return {};
        default:
            return {};
    }
}

bool PlanEventsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
    const auto at = static_cast<std::size_t>(index.row());
    // The whole row is kept before and after, because a new kind can also change the option,
    // interval and last month.
    RowChange change{index.row(), rows_[at], rows_[at], isWaiting(index.row()), isWaiting(index.row())};
    change.after[static_cast<std::size_t>(index.column())] = value.toString();
    if (index.column() == Kind) fitOptionToKind(change.after);
    // An edit of the figure ends the wait even when the text stays the same: the cells are then
    // equal but the flags differ, so the step is still performed.
    if (index.column() == Figure) change.waitingAfter = false;
    // An editor closed without a change leaves no undo step.
    if (change.after == change.before && change.waitingAfter == change.waitingBefore) return false;
    perform(rewriteRowsStep(*this, {std::move(change)}, index.column(), QStringLiteral("编辑")));
    return true;
}

Qt::ItemFlags PlanEventsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // clearCells() goes by this flag too, so cells a rate change lacks are passed over there.
    if (row[Kind] != kRateChange || !rateChangeLacks(index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PlanEventsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
        case Month:
            return QStringLiteral("月份");
        case Kind:
            return QStringLiteral("类型");
        case Figure:
            return QStringLiteral("金额（元）／新年利率（%/年）");
        case Option:
            return QStringLiteral("方式");
        case Part:
            return QStringLiteral("所属贷款");
        case Interval:
            return QStringLiteral("每隔（月）");
        case LastMonth:
            return QStringLiteral("末次期数");
        default:
            return {};
    }
}

bool PlanEventsModel::removeRows(int row, int count, const QModelIndex& parent) {
    // A range partly outside the table is refused whole, whereas removeEventRows() drops the rows
    // outside and removes the rest.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
    std::vector<int> rows(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) rows[static_cast<std::size_t>(at)] = row + at;
    removeEventRows(std::move(rows));
    return true;
}

int PlanEventsModel::insertEventRows(int at, const std::vector<Row>& rows) {
    // A place outside the table means its end: with 3 rows, -1 and 7 both become 3. The place
    // returned is where the first new row lands.
    if (at < 0 || at > rowCount()) at = rowCount();
    if (rows.empty()) return at;
    perform(insertRowsStep(*this, at, rows, std::vector<char>(rows.size(), 0), QStringLiteral("插入")));
    return at;
}

int PlanEventsModel::addEvent(int at) {
    if (at < 0 || at > rowCount()) at = rowCount();
    bool read = false;
    const int lastMonth = rows_.empty() ? 0 : rows_.back()[Month].trimmed().toInt(&read);
    // The new row comes a year after the table's last row, wherever it is inserted: 24 gives 36.
    // An empty table, or a last month that is unreadable, zero or negative, gives 12, and so does
    // one so large that adding 12 could overflow.
    const int month = read && lastMonth > 0 && lastMonth < std::numeric_limits<int>::max() - 12 ? lastMonth + 12 : 12;
    // The row starts with an empty figure and its waiting flag set.
    perform(insertRowsStep(*this, at, {Row{QString::number(month), kPrepayment, QString(), kShortenTerm}}, {1},
                           QStringLiteral("添加")));
    return at;
}

void PlanEventsModel::removeEventRows(std::vector<int> rows) {
    // Each row must be named once and exist: in a table of 6 rows, {4, 1, 4, 9} becomes {1, 4}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int row) { return row < 0 || row >= rowCount(); }),
               rows.end());
    if (rows.empty()) return;
    perform(removeRowsStep(*this, std::move(rows), Month));
}

void PlanEventsModel::clearCells(const QModelIndexList& cells) {
    // The set drops repeated cells and orders them by row, then column, so the loop below meets a
    // row's cells together and makes one change of them.
    std::set<std::pair<int, int>> named;
    for (const QModelIndex& cell : cells)
        if (cell.isValid() && cell.model() == this && (flags(cell) & Qt::ItemIsEditable))
            named.insert({cell.row(), cell.column()});
    std::vector<RowChange> changes;
    int firstColumn = ColumnCount;
    for (auto cell = named.begin(); cell != named.end();) {
        const int row = cell->first;
        // Unlike an edit of the figure, clearing it leaves the waiting flag as it was.
        RowChange change{row, rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row)],
                         isWaiting(row), isWaiting(row)};
        for (; cell != named.end() && cell->first == row; ++cell) {
            change.after[static_cast<std::size_t>(cell->second)].clear();
            firstColumn = std::min(firstColumn, cell->second);
        }
        // Cells that were already empty make no change, and a clearing of nothing else makes no
        // undo step.
        if (change.after != change.before) changes.push_back(std::move(change));
    }
    if (changes.empty()) return;
    perform(rewriteRowsStep(*this, std::move(changes), firstColumn, QStringLiteral("清除")));
}

void PlanEventsModel::sortByMonth() {
    const auto monthOf = [&](int row) {
        bool read = false;
        const qlonglong month = rows_[static_cast<std::size_t>(row)][Month].trimmed().toLongLong(&read);
        // A month that cannot be read sorts after every month that can.
        return read ? month : std::numeric_limits<qlonglong>::max();
    };
    // order[new place] is the old row: months 24, empty, 12 and 12 give {2, 3, 0, 1}.
    std::vector<int> order(rows_.size());
    for (std::size_t at = 0; at < order.size(); ++at) order[at] = static_cast<int>(at);
    // Rows of the same month must keep their order, so the sort is stable; a table already sorted
    // then gives 0, 1, 2 and so on, which the next line recognises.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return monthOf(a) < monthOf(b); });
    if (std::is_sorted(order.begin(), order.end())) return;  // already in order: nothing to undo
    perform(reorderStep(*this, std::move(order)));
}

void PlanEventsModel::replaceAllRows(const std::vector<Row>& rows) {
    // Equal cells are not enough to skip the step: a row still waiting counts as a difference.
    if (rows == rows_ && std::none_of(waiting_.begin(), waiting_.end(), [](char waiting) { return waiting; })) return;
    perform(replaceAllStep(*this, rows));
}

void PlanEventsModel::undo() {
    undo_.undo();
    tellChanged();
}

void PlanEventsModel::redo() {
    undo_.redo();
    tellChanged();
}

std::optional<QModelIndex> PlanEventsModel::lastChangedCell() const {
    // The remembered row may have gone since, so it is checked against the present count.
    if (lastRow_ < 0 || lastRow_ >= rowCount() || lastColumn_ < 0) return std::nullopt;
    return index(lastRow_, lastColumn_);
}

void PlanEventsModel::perform(std::unique_ptr<PlanEventsCommand> command) {
    try {
        // Applied before the push, so a step that throws never reaches the stack and is destroyed
        // with its pointer.
        command->apply();
    } catch (...) {
        tellChanged();  // what changed before the failure is recomputed all the same
        throw;
    }
    // QUndoStack::push() calls redo() on the command, whose step is applied by now; done_ has to
    // say so before the push.
    command->done_ = true;
    // The stack owns the command from here. The push normally emits indexChanged, which tells of
    // the change, and the call below then finds nothing to tell; inside a macro the index does not
    // move and that call does the telling.
    undo_.push(command.release());
    tellChanged();
}

void PlanEventsModel::tellChanged() {
    // The flag is lowered before the signal, so a change made by a listener is told of in its
    // turn, and several calls after one change send one signal.
    if (!std::exchange(changed_, false)) return;
    emit eventsChanged();
}

void PlanEventsModel::setLastChanged(int row, int column) {
    lastRow_ = row;
    lastColumn_ = column;
}

void PlanEventsModel::putRows(int at, std::vector<Row> rows, std::vector<char> waiting) {
    // Everything that takes memory comes before the views are told.
    std::vector<calc::PlanEventTexts> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) texts.push_back(eventTextsOf(row));
    // With room reserved in all three vectors, the insertions below need no new memory and cannot
    // stop halfway with the vectors of different lengths.
    rows_.reserve(rows_.size() + rows.size());
    texts_.reserve(texts_.size() + rows.size());
    waiting_.reserve(waiting_.size() + rows.size());
    // The mark goes while its row number still names the same cell; after the insertion it could
    // name another.
    clearMark();
    // The last row is inclusive: two rows put at 3 are rows 3 to 4. The list must not be empty,
    // and insertEventRows() turns an empty one away.
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    texts_.insert(texts_.begin() + at, std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
    waiting_.insert(waiting_.begin() + at, waiting.begin(), waiting.end());
    changed_ = true;
    endInsertRows();
}

void PlanEventsModel::takeRows(int at, int count, std::vector<Row>* rows, std::vector<char>* waiting) {
    // Copied before anything is removed, so a failure to get memory leaves the table as it was. A
    // null pointer means the copy is not wanted.
    if (rows) rows->assign(rows_.begin() + at, rows_.begin() + at + count);
    if (waiting) waiting->assign(waiting_.begin() + at, waiting_.begin() + at + count);
    clearMark();
    beginRemoveRows({}, at, at + count - 1);
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
    texts_.erase(texts_.begin() + at, texts_.begin() + at + count);
    waiting_.erase(waiting_.begin() + at, waiting_.begin() + at + count);
    changed_ = true;
    endRemoveRows();
}

void PlanEventsModel::rewriteRow(int row, const Row& cells, bool waiting) {
    // Converting takes memory, so it comes before the first change; a failure later would leave
    // the cells and their texts in disagreement.
    calc::PlanEventTexts texts = eventTextsOf(cells);
    clearMark();
    const auto at = static_cast<std::size_t>(row);
    rows_[at] = cells;
    texts_[at] = std::move(texts);
    waiting_[at] = waiting;
    changed_ = true;
    // The whole row is told, because a new kind also changes the meaning and editability of other
    // cells.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void PlanEventsModel::reorder(const std::vector<int>& order) {
    std::vector<Row> rows;
    std::vector<calc::PlanEventTexts> texts;
    std::vector<char> waiting;
    // The inverse of order, from old row to new: for {2, 0, 1} it is {1, 2, 0}. This needs order
    // to name every row exactly once.
    std::vector<int> newRowOf(order.size());
    rows.reserve(order.size());
    texts.reserve(order.size());
    waiting.reserve(order.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        const auto from = static_cast<std::size_t>(order[at]);
        rows.push_back(rows_[from]);
        texts.push_back(texts_[from]);
        waiting.push_back(waiting_[from]);
        newRowOf[from] = static_cast<int>(at);
    }
    clearMark();
    // As a sorted model tells it: the rows move, and every index a view
    // holds on to (its current cell, its selection) moves with its row.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read only after the signal above, since views may create persistent indexes in answer to it,
    // and those have to move too.
    const QModelIndexList held = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(held.size());
    for (const QModelIndex& index : held)
        moved.push_back(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    changePersistentIndexList(held, moved);
    // The copying was done above, so the three vectors change places here without needing memory.
    rows_.swap(rows);
    texts_.swap(texts);
    waiting_.swap(waiting);
    changed_ = true;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PlanEventsModel::resetRows(std::vector<Row> rows, std::vector<char> waiting) {
    std::vector<calc::PlanEventTexts> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) texts.push_back(eventTextsOf(row));
    clearMark();
    // A reset makes views drop their current cell and selection, which reorder() takes care to
    // keep.
    beginResetModel();
    rows_ = std::move(rows);
    texts_ = std::move(texts);
    // Needs one flag for each row: isWaiting() checks the row number against rows_ alone.
    waiting_ = std::move(waiting);
    changed_ = true;
    endResetModel();
}

void PlanEventsModel::markCell(int row, int column, const QString& reason, Mark mark) {
    // There is one mark at a time, so the old one goes first, and a cell outside the table merely
    // clears it.
    clearMark();
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) return;
    markedRow_ = row;
    markedColumn_ = column;
    mark_ = mark;
    markReason_ = reason;
    // Names just the roles a mark alters, as the cell's text is the same.
    emit dataChanged(index(row, column), index(row, column),
                     {Qt::BackgroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void PlanEventsModel::clearMark() {
    if (markedRow_ < 0) return;
    const QModelIndex was = index(markedRow_, markedColumn_);
    // Lowered before the signal, because views answer it by asking data() again and must find no
    // mark. The row alone says whether there is one; the old column and reason stay behind unread.
    markedRow_ = -1;
    emit dataChanged(was, was, {Qt::BackgroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

std::optional<QModelIndex> PlanEventsModel::markedCell() const {
    if (markedRow_ < 0) return std::nullopt;
    return index(markedRow_, markedColumn_);
}

std::optional<PlanEventsModel::Mark> PlanEventsModel::markKind() const {
    if (markedRow_ < 0) return std::nullopt;
    return mark_;
}

}  // namespace app
