#pragma once
// The events table's editors: a typed cell is edited as the stock delegate
// edits it; a kind, option or part cell with a list of its names, as a stock
// combo-box delegate does: the list changes only the editor, the choice goes
// to the cell when the editor closes (Return, Tab, leaving it), and Escape
// leaves the cell as it was. The editor and its list are wide enough to read
// every name whole, whatever the column's width.
#include <QStyledItemDelegate>

namespace app {

class PlanChoiceDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The names a kind, option or part cell is chosen from; empty for a typed cell.
    static QStringList choicesFor(int column);
    // The width a choice editor needs to show its longest name whole.
    static int choiceEditorWidth(int column, const QWidget* like);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

}  // namespace app
