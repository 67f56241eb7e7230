/*
 * Holds the undoable changes of the events table as commands that can be applied and reverted
 * repeatedly. Each command keeps the data for both directions and works through the model's basic
 * row operations, then records the place that changed. That place is set last because some
 * commands clamp it to the new row count. The commands store plain row numbers, which stay right
 * only because the undo stack replays changes in strict order, so each one meets the table as it
 * was before or after its own change.
 */
#include "app/plan_events_undo.h"

#include <algorithm>
#include <utility>

namespace app {

// QUndoStack calls redo() as soon as a command is pushed. If done_ says the change has already
// been made, that call only clears the flag; later calls apply the change again.
void PlanEventsCommand::redo() {
    if (std::exchange(done_, false)) return;
    apply();
}

namespace {

using Row = PlanEventsModel::Row;

// Replaces the cells of existing rows without moving any. The list of changes must not be empty,
// as its first entry gives the place to report.
class RewriteRows final : public PlanEventsCommand {
public:
    RewriteRows(PlanEventsModel& model, std::vector<RowChange> changes, int column, const QString& text)
        : PlanEventsCommand(model, text), changes_(std::move(changes)), column_(column) {}

private:
    void apply() override {
        for (const RowChange& change : changes_) rewriteRow(change.row, change.after, change.waitingAfter);
        setLastChanged(changes_.front().row, column_);
    }
    void revert() override {
        // Goes backwards so that a row listed twice ends with its oldest text: after A to B and B
        // to C, reverting writes B and then A.
        for (auto change = changes_.rbegin(); change != changes_.rend(); ++change)
            rewriteRow(change->row, change->before, change->waitingBefore);
        setLastChanged(changes_.front().row, column_);
    }

    const std::vector<RowChange> changes_;
    const int column_;
};

class InsertRows final : public PlanEventsCommand {
public:
    InsertRows(PlanEventsModel& model, int at, std::vector<Row> rows, std::vector<char> waiting, const QString& text)
        : PlanEventsCommand(model, text), at_(at), rows_(std::move(rows)), waiting_(std::move(waiting)) {}

private:
    void apply() override {
        putRows(at_, rows_, waiting_);
        setLastChanged(at_, PlanEventsModel::Month);
    }
    void revert() override {
        // The removed rows need not be handed back, since rows_ and waiting_ still hold them for
        // the next redo.
        takeRows(at_, static_cast<int>(rows_.size()), nullptr, nullptr);
        // Points to the row that moved up into the gap, or to the last row: undoing an insertion
        // at the end of a five-row table gives min(5, 4) = 4. An empty table gives -1.
        setLastChanged(std::min(at_, model_.rowCount() - 1), PlanEventsModel::Month);
    }

    const int at_;
    const std::vector<Row> rows_;
    const std::vector<char> waiting_;
};

// Rows removed range by range, from the last, so each range keeps its place;
// put back from the first. Past a few ranges the views are told of one new
// table instead, which costs them once rather than once a range.
class RemoveRows final : public PlanEventsCommand {
public:
    // Exactly 16 ranges are still removed one by one; 17 cause a reset. The number of ranges is
    // fixed at construction, so apply() and revert() choose the same way.
    static constexpr std::size_t kRangesToldOneByOne = 16;

    RemoveRows(PlanEventsModel& model, std::vector<int> rows, int column)
        : PlanEventsCommand(model, QStringLiteral("删除")), column_(column) {
        // Needs rows in ascending order without repeats, and at least one. Rows 2, 3, 4, 7 become
        // two ranges: three rows from 2, and one from 7.
        for (int row : rows) {
            if (!ranges_.empty() && ranges_.back().first + ranges_.back().count == row)
                ++ranges_.back().count;
            else
                ranges_.push_back({row, 1, {}, {}});
        }
    }

private:
    struct Range {
        int first = 0;
        int count = 0;
        std::vector<Row> rows;
        std::vector<char> waiting;
    };

    void apply() override {
        if (ranges_.size() > kRangesToldOneByOne) {
            keepWholeTable();
            std::vector<Row> rows;
            std::vector<char> waiting;
            auto range = ranges_.begin();
            // Both the rows and the ranges ascend, so one pass is enough: the range moves on once
            // the row is past its end, and rows inside a range are left out.
            for (int row = 0; row < model_.rowCount(); ++row) {
                while (range != ranges_.end() && row >= range->first + range->count) ++range;
                if (range != ranges_.end() && row >= range->first) continue;
                rows.push_back(model_.rows()[static_cast<std::size_t>(row)]);
                waiting.push_back(model_.isWaiting(row));
            }
            resetRows(std::move(rows), std::move(waiting));
        } else {
            // With ranges 2 to 3 and 7, taking row 7 first leaves 2 and 3 in place; taking 2 and 3
            // first would shift row 7 to 5.
            for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range)
                takeRows(range->first, range->count, &range->rows, &range->waiting);
        }
        setLastChanged(std::min(ranges_.front().first, model_.rowCount() - 1), column_);
    }
    void revert() override {
        if (ranges_.size() > kRangesToldOneByOne) {
            resetRows(wholeTable_, wholeWaiting_);
        } else {
            // Here the first range goes back first: row 7 is its true place again only after rows
            // 2 and 3 have returned.
            for (Range& range : ranges_) putRows(range.first, range.rows, range.waiting);
        }
        setLastChanged(ranges_.front().first, column_);
    }
    void keepWholeTable() {
        // A redo finds the same table as the first apply, so one copy serves for good. Empty means
        // not yet kept, because a table with this many ranges has rows.
        if (!wholeTable_.empty()) return;
        wholeTable_ = model_.rows();
        wholeWaiting_.clear();
        for (int row = 0; row < model_.rowCount(); ++row) wholeWaiting_.push_back(model_.isWaiting(row));
    }

    std::vector<Range> ranges_;
    std::vector<Row> wholeTable_;
    std::vector<char> wholeWaiting_;
    const int column_;
};

class Reorder final : public PlanEventsCommand {
public:
    Reorder(PlanEventsModel& model, std::vector<int> order)
        : PlanEventsCommand(model, QStringLiteral("按月份排序")), order_(std::move(order)), inverse_(order_.size()) {
        // The order must name each row exactly once. For 2, 0, 1 the inverse is 1, 2, 0, and
        // applying one after the other restores the table.
        for (std::size_t at = 0; at < order_.size(); ++at) inverse_[static_cast<std::size_t>(order_[at])] = at;
    }

private:
    void apply() override {
        reorder(order_);
        setLastChanged(-1, -1);
    }
    void revert() override {
        reorder(inverse_);
        setLastChanged(-1, -1);
    }

    // Declared before inverse_, whose initializer reads the size of this vector after it has been
    // filled.
    const std::vector<int> order_;
    std::vector<int> inverse_;
};

class ReplaceAll final : public PlanEventsCommand {
public:
    ReplaceAll(PlanEventsModel& model, std::vector<Row> rows)
        : PlanEventsCommand(model, QStringLiteral("替换全部事件")), after_(std::move(rows)) {
        // The old table is copied at construction, so the command must be built while the model
        // still holds the rows it will replace.
        before_ = model.rows();
        for (int row = 0; row < model.rowCount(); ++row) waitingBefore_.push_back(model.isWaiting(row));
    }

private:
    void apply() override {
        // No row of a new table counts as waiting, even one with an empty figure; reverting brings
        // back the old rows' waiting flags.
        resetRows(after_, std::vector<char>(after_.size(), 0));
        setLastChanged(-1, -1);
    }
    void revert() override {
        resetRows(before_, waitingBefore_);
        setLastChanged(-1, -1);
    }

    std::vector<Row> before_;
    std::vector<char> waitingBefore_;
    const std::vector<Row> after_;
};

}  // namespace

// The command classes are private to this file, so the model gets them through these functions.
// Building a step changes nothing in the model until it is applied.
std::unique_ptr<PlanEventsCommand> rewriteRowsStep(PlanEventsModel& model, std::vector<RowChange> changes, int column,
                                                   const QString& text) {
    return std::make_unique<RewriteRows>(model, std::move(changes), column, text);
}

// The place is used as given, both for inserting and as the row to report, so it must already be
// resolved to a real position.
std::unique_ptr<PlanEventsCommand> insertRowsStep(PlanEventsModel& model, int at, std::vector<Row> rows,
                                                  std::vector<char> waiting, const QString& text) {
    return std::make_unique<InsertRows>(model, at, std::move(rows), std::move(waiting), text);
}

std::unique_ptr<PlanEventsCommand> removeRowsStep(PlanEventsModel& model, std::vector<int> rows, int column) {
    return std::make_unique<RemoveRows>(model, std::move(rows), column);
}

std::unique_ptr<PlanEventsCommand> reorderStep(PlanEventsModel& model, std::vector<int> order) {
    return std::make_unique<Reorder>(model, std::move(order));
}

std::unique_ptr<PlanEventsCommand> replaceAllStep(PlanEventsModel& model, std::vector<Row> rows) {
    return std::make_unique<ReplaceAll>(model, std::move(rows));
}

}  // namespace app
