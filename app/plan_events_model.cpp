#include "app/plan_events_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <limits>

namespace app {

// The calculation's names are constants, there before any of these is made.
const QString PlanEventsModel::kPrepayment = QString::fromUtf8(calc::kPrepaymentName);
const QString PlanEventsModel::kRateChange = QString::fromUtf8(calc::kRateChangeName);
const QString PlanEventsModel::kShortenTerm = QString::fromUtf8(calc::kShortenTermName);
const QString PlanEventsModel::kLowerPayment = QString::fromUtf8(calc::kLowerPaymentName);

namespace {

const QColor kMarkedBackground(255, 214, 214);

// What a figure cell holds, by the row's kind.
QString figureMeaning(const QString& kind) {
    return kind == PlanEventsModel::kRateChange ? QStringLiteral("新年利率（%/年）") : QStringLiteral("金额（元）");
}

}  // namespace

PlanEventsModel::PlanEventsModel(QObject* parent) : QAbstractTableModel(parent) {}

int PlanEventsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PlanEventsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PlanEventsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const bool marked = index.row() == markedRow_ && index.column() == markedColumn_;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return row[static_cast<std::size_t>(index.column())];
        case Qt::BackgroundRole:
            if (marked) return QBrush(kMarkedBackground);
            return {};
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (marked) return markReason_;
            if (index.column() == Figure) return figureMeaning(row[Kind]);
            if (index.column() == Option && row[Kind] == kRateChange) return QStringLiteral("利率调整无此项");
            return {};
        default:
            return {};
    }
}

bool PlanEventsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
    Row& row = rows_[static_cast<std::size_t>(index.row())];
    const QString text = value.toString();
    if (row[static_cast<std::size_t>(index.column())] == text) return false;
    row[static_cast<std::size_t>(index.column())] = text;
    int last = index.column();
    // A rate change has no option; a prepayment always has one.
    if (index.column() == Kind) {
        if (text == kRateChange) row[Option].clear();
        if (text == kPrepayment && row[Option].isEmpty()) row[Option] = kShortenTerm;
        last = Option;
    }
    clearMark();
    emit dataChanged(this->index(index.row(), index.column()), this->index(index.row(), last));
    return true;
}

Qt::ItemFlags PlanEventsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    if (index.column() != Option || row[Kind] != kRateChange) flags |= Qt::ItemIsEditable;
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
        default:
            return {};
    }
}

bool PlanEventsModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
    beginRemoveRows({}, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    markedRow_ = -1;
    endRemoveRows();
    return true;
}

int PlanEventsModel::insertEventRows(int at, const std::vector<Row>& rows) {
    if (at < 0 || at > rowCount()) at = rowCount();
    if (rows.empty()) return at;
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    rows_.insert(rows_.begin() + at, rows.begin(), rows.end());
    markedRow_ = -1;
    endInsertRows();
    return at;
}

int PlanEventsModel::addEvent(int at) {
    bool read = false;
    const int lastMonth = rows_.empty() ? 0 : rows_.back()[Month].trimmed().toInt(&read);
    const int month = read && lastMonth > 0 && lastMonth < std::numeric_limits<int>::max() - 12 ? lastMonth + 12 : 12;
    return insertEventRows(at, {Row{QString::number(month), kPrepayment, QString(), kShortenTerm}});
}

void PlanEventsModel::sortByMonth() {
    const auto monthOf = [](const Row& row) {
        bool read = false;
        const qlonglong month = row[Month].trimmed().toLongLong(&read);
        return read ? month : std::numeric_limits<qlonglong>::max();
    };
    beginResetModel();
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) { return monthOf(a) < monthOf(b); });
    markedRow_ = -1;
    endResetModel();
}

void PlanEventsModel::markCell(int row, int column, const QString& reason) {
    clearMark();
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount) return;
    markedRow_ = row;
    markedColumn_ = column;
    markReason_ = reason;
    emit dataChanged(index(row, column), index(row, column), {Qt::BackgroundRole, Qt::ToolTipRole});
}

void PlanEventsModel::clearMark() {
    if (markedRow_ < 0) return;
    const QModelIndex was = index(markedRow_, markedColumn_);
    markedRow_ = -1;
    emit dataChanged(was, was, {Qt::BackgroundRole, Qt::ToolTipRole});
}

std::optional<QModelIndex> PlanEventsModel::markedCell() const {
    if (markedRow_ < 0) return std::nullopt;
    return index(markedRow_, markedColumn_);
}

}  // namespace app
