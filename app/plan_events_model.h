#pragma once
// The plan's events as the user types them: one row per event, four text
// cells (month, kind, figure, option), read by the calculation only when the
// plan is recomputed. A cell the calculation cannot use is marked here, with
// the reason, until the next edit.
#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "calc/plan.h"

namespace app {

class PlanEventsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The calculation's columns, as its cell errors name them.
    enum Column {
        Month = calc::PlanColumn::Month,
        Kind = calc::PlanColumn::Kind,
        Figure = calc::PlanColumn::Figure,
        Option = calc::PlanColumn::Option,
        ColumnCount = calc::PlanColumn::Count
    };
    using Row = std::array<QString, ColumnCount>;

    // The calculation's names (calc::kPrepaymentName and the others).
    static const QString kPrepayment;    // "提前还款"
    static const QString kRateChange;    // "利率调整"
    static const QString kShortenTerm;   // "缩短期限"
    static const QString kLowerPayment;  // "减少月供"

    explicit PlanEventsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    const std::vector<Row>& rows() const { return rows_; }
    // Inserts `rows` before row `at` (at the end when `at` is out of range);
    // returns where the first went.
    int insertEventRows(int at, const std::vector<Row>& rows);
    // A new prepayment a year after the last event's month (or at month 12).
    int addEvent(int at);
    // Orders the rows by month, a stable sort; months that are not whole
    // numbers go last, in their order.
    void sortByMonth();

    // The cell the calculation could not use, and why; cleared by any edit.
    void markCell(int row, int column, const QString& reason);
    void clearMark();
    std::optional<QModelIndex> markedCell() const;

private:
    std::vector<Row> rows_;
    int markedRow_ = -1;
    int markedColumn_ = -1;
    QString markReason_;
};

}  // namespace app
