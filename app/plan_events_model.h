#pragma once
// The plan's events as the user types them: one row per event, seven text
// cells (month, kind, figure, option, part, interval, last month), read by
// the calculation only when the plan is recomputed. A cell the calculation cannot use is marked here, with
// the reason, until the next edit.
//
// Every change is one command on the model's undo stack (an edit, an
// insertion, a removal, a paste, a sort, a whole new table) and is told once,
// with eventsChanged(), when it is done, undone or redone: one user action is
// one recompute. The rows' texts as the calculation reads them (UTF-8) are
// kept beside the rows and made again only for the rows a change touches.
#include <QAbstractTableModel>
#include <QString>
#include <QUndoStack>
#include <array>
#include <optional>
#include <vector>

#include "calc/plan.h"

namespace app {

class PlanEventsCommand;

class PlanEventsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The calculation's columns, as its cell errors name them.
    enum Column {
        Month = calc::PlanColumn::Month,
        Kind = calc::PlanColumn::Kind,
        Figure = calc::PlanColumn::Figure,
        Option = calc::PlanColumn::Option,
        Part = calc::PlanColumn::Part,
        Interval = calc::PlanColumn::Interval,
        LastMonth = calc::PlanColumn::LastMonth,
        ColumnCount = calc::PlanColumn::Count
    };
    using Row = std::array<QString, ColumnCount>;

    // The calculation's names (calc::kPrepaymentName and the others).
    static const QString kPrepayment;      // "提前还款"
    static const QString kRateChange;      // "利率调整"
    static const QString kShortenTerm;     // "缩短期限"
    static const QString kLowerPayment;    // "减少月供"
    static const QString kCommercialPart;  // "商业贷款", what an empty part cell shows
    static const QString kFundPart;        // "公积金贷款"

    explicit PlanEventsModel(QObject* parent = nullptr);
    ~PlanEventsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // An edit of one cell, undoable; changing the kind sets the option as
    // that kind needs it, in the same step (a rate change has no option,
    // interval or last month).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Undoable, as removeEventRows().
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    const std::vector<Row>& rows() const { return rows_; }
    // Each row's cells as the calculation reads them, in table order.
    const std::vector<calc::PlanEventTexts>& eventTexts() const { return texts_; }
    // A row added by addEvent() whose figure has not been typed yet: not yet
    // an event, so the plan leaves it out and nothing marks it as wrong.
    bool isWaiting(int row) const;

    // The undoable changes, each one step of the undo stack.
    // Inserts `rows` before row `at` (at the end when `at` is out of range);
    // returns where the first went.
    int insertEventRows(int at, const std::vector<Row>& rows);
    // A new prepayment a year after the last event's month (or at month 12),
    // waiting for its figure; returns its row.
    int addEvent(int at);
    // Removes the rows named (in any order, repeats allowed).
    void removeEventRows(std::vector<int> rows);
    // Empties the editable cells named (a rate change has no option to empty).
    void clearCells(const QModelIndexList& cells);
    // Orders the rows by month, a stable sort; months that are not whole
    // numbers go last, in their order. The rows move, so a view's current
    // cell and selection move with them.
    void sortByMonth();
    // The whole table at once (a plan read from a file, say).
    void replaceAllRows(const std::vector<Row>& rows);

    QUndoStack& undoStack() { return undo_; }
    void undo();
    void redo();
    // Where the last change, undo or redo acted: the cell a view moves to so
    // that the user sees what changed. None after a change of no one place.
    std::optional<QModelIndex> lastChangedCell() const;

    // The cell the plan waits for or could not use, and why; cleared by any
    // change. Only a cell that cannot be used is marked as an error (its
    // background); a waiting row's figure is only described.
    enum class Mark { Error, Waiting };
    void markCell(int row, int column, const QString& reason, Mark mark = Mark::Error);
    void clearMark();
    std::optional<QModelIndex> markedCell() const;
    std::optional<Mark> markKind() const;

signals:
    // The rows changed: once per change, undo or redo, when it is complete.
    void eventsChanged();

private:
    friend class PlanEventsCommand;

    // The changes the commands make; none of them is undoable by itself.
    void putRows(int at, std::vector<Row> rows, std::vector<char> waiting);
    void takeRows(int at, int count, std::vector<Row>* rows, std::vector<char>* waiting);
    void rewriteRow(int row, const Row& cells, bool waiting);
    void reorder(const std::vector<int>& order);
    void resetRows(std::vector<Row> rows, std::vector<char> waiting);
    void setLastChanged(int row, int column);

    void perform(std::unique_ptr<PlanEventsCommand> command);
    void tellChanged();

    std::vector<Row> rows_;
    std::vector<calc::PlanEventTexts> texts_;
    std::vector<char> waiting_;
    QUndoStack undo_;
    bool changed_ = false;  // a change not yet told
    int lastRow_ = -1;
    int lastColumn_ = -1;
    int markedRow_ = -1;
    int markedColumn_ = -1;
    Mark mark_ = Mark::Error;
    QString markReason_;
};

}  // namespace app
