#pragma once
// The steps of the events table's undo stack: rows rewritten (an edit, cells
// emptied), rows inserted (a paste, a new event), rows removed, the rows put
// in another order (a sort) and the whole table replaced. Each is one user
// action, done and undone through the model's own changes, which tell the
// table's views and mark what the model must tell once the step is over.
#include <QUndoCommand>
#include <memory>
#include <vector>

#include "app/plan_events_model.h"

namespace app {

class PlanEventsCommand : public QUndoCommand {
public:
    // The model does a step before it goes on the stack (a step that fails
    // half way is then not left on the stack); the stack's first redo, as it
    // takes the step, finds it done.
    void redo() final;
    void undo() final { revert(); }

protected:
    PlanEventsCommand(PlanEventsModel& model, const QString& text) : QUndoCommand(text), model_(model) {}
    virtual void apply() = 0;
    virtual void revert() = 0;

    // The model's changes, for the steps.
    void putRows(int at, std::vector<PlanEventsModel::Row> rows, std::vector<char> waiting) {
        model_.putRows(at, std::move(rows), std::move(waiting));
    }
    void takeRows(int at, int count, std::vector<PlanEventsModel::Row>* rows, std::vector<char>* waiting) {
        model_.takeRows(at, count, rows, waiting);
    }
    void rewriteRow(int row, const PlanEventsModel::Row& cells, bool waiting) {
        model_.rewriteRow(row, cells, waiting);
    }
    void reorder(const std::vector<int>& order) { model_.reorder(order); }
    void resetRows(std::vector<PlanEventsModel::Row> rows, std::vector<char> waiting) {
        model_.resetRows(std::move(rows), std::move(waiting));
    }
    void setLastChanged(int row, int column) { model_.setLastChanged(row, column); }

    PlanEventsModel& model_;

private:
    friend class PlanEventsModel;
    bool done_ = false;  // by the model, before the stack's first redo
};

// One row's cells before and after, and whether it waited for its figure.
struct RowChange {
    int row = 0;
    PlanEventsModel::Row before, after;
    bool waitingBefore = false, waitingAfter = false;
};

std::unique_ptr<PlanEventsCommand> rewriteRowsStep(PlanEventsModel& model, std::vector<RowChange> changes, int column,
                                                   const QString& text);
std::unique_ptr<PlanEventsCommand> insertRowsStep(PlanEventsModel& model, int at,
                                                  std::vector<PlanEventsModel::Row> rows, std::vector<char> waiting,
                                                  const QString& text);
// `rows` ascending, no repeats.
std::unique_ptr<PlanEventsCommand> removeRowsStep(PlanEventsModel& model, std::vector<int> rows, int column);
// Row i after the step is row order[i] before it.
std::unique_ptr<PlanEventsCommand> reorderStep(PlanEventsModel& model, std::vector<int> order);
std::unique_ptr<PlanEventsCommand> replaceAllStep(PlanEventsModel& model, std::vector<PlanEventsModel::Row> rows);

}  // namespace app
