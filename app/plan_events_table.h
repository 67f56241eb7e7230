#pragma once
// The table the plan's events are typed into: kind and option are chosen
// from lists, Insert adds an event after the current one and Delete removes
// the selected ones, Ctrl+C copies the selected rows as tab-separated text
// and Ctrl+V pastes rows copied from a spreadsheet after the current one.
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

#include "app/plan_events_model.h"

namespace app {

// Kind and option cells are edited with a list of their names.
class PlanChoiceDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

class PlanEventsTable final : public QTableView {
    Q_OBJECT

public:
    // Rows to the clipboard's text and back, as the calculation reads them.
    using RowsToText = std::function<QString(const std::vector<PlanEventsModel::Row>& rows)>;
    using TextToRows = std::function<std::vector<PlanEventsModel::Row>(const QString& text)>;

    PlanEventsTable(PlanEventsModel& model, RowsToText toText, TextToRows toRows, QWidget* parent = nullptr);

    void addEvent();
    void removeSelectedEvents();
    void copySelectedEvents();
    void pasteEvents();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<int> selectedRows() const;

    PlanEventsModel& model_;
    RowsToText toText_;
    TextToRows toRows_;
};

}  // namespace app
