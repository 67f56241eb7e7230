#pragma once
// The table the plan's events are typed into. It keeps the stock table's
// keys (arrows, Tab and Shift+Tab from cell to cell, F2 and typing to edit,
// Escape to leave an editor as the cell was) and adds: Insert adds an event
// after the current one; Delete empties the selected cells, or removes the
// selected whole rows; Ctrl+C copies the selected rows as tab-separated
// text and Ctrl+V pastes rows copied from a spreadsheet after the current
// one; Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and redo every change. Each
// of these, and every edit an editor commits, runs at the window's handler
// boundary.
#include <QTableView>
#include <functional>
#include <vector>

#include "app/plan_events_model.h"

class QAccessibleEvent;

namespace app {

class PlanEventsTable final : public QTableView {
    Q_OBJECT

public:
    // Rows to the clipboard's text and back, as the calculation reads them.
    using RowsToText = std::function<QString(const std::vector<PlanEventsModel::Row>& rows)>;
    using TextToRows = std::function<std::vector<PlanEventsModel::Row>(const QString& text)>;
    // Runs a user's action so that nothing it throws leaves the event that started it.
    using Boundary = std::function<void(const std::function<void()>& action)>;

    PlanEventsTable(PlanEventsModel& model, RowsToText toText, TextToRows toRows, Boundary boundary,
                    QWidget* parent = nullptr);

    // The actions, as the keys and the window's buttons start them.
    void addEvent();
    void removeSelectedEvents();
    void deleteSelection();
    void copySelectedEvents();
    void pasteEvents();
    void sortEvents();
    void undo();
    void redo();

    // Replaces how pasted text is read; returns the one before. Tests make
    // it fail as it would when memory runs out.
    TextToRows replaceTextToRows(TextToRows toRows);

    // Where the table's own accessibility events go instead of the bridge,
    // for tests (none: the bridge, when a reader listens).
    using AccessibleEventSink = void (*)(QAccessibleEvent* event);
    static void setAccessibleEventSink(AccessibleEventSink sink);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void commitData(QWidget* editor) override;
    void changeEvent(QEvent* event) override;

private:
    std::vector<int> selectedRows() const;
    std::vector<int> wholeSelectedRows() const;
    void moveTo(const QModelIndex& cell);
    void fitColumns();
    void tellCurrentCell();

    PlanEventsModel& model_;
    RowsToText toText_;
    TextToRows toRows_;
    Boundary boundary_;
};

}  // namespace app
