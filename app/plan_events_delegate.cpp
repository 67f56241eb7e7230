#include "app/plan_events_delegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>

#include "app/plan_events_model.h"

namespace app {

namespace {

// A list as wide as its widest name, so that no name is cut short.
void fitListToNames(QComboBox& box) {
    QAbstractItemView* list = box.view();
    const int frame = list->frameWidth() * 2;
    list->setMinimumWidth(std::max(box.sizeHint().width(), list->sizeHintForColumn(0) + frame));
}

}  // namespace

QStringList PlanChoiceDelegate::choicesFor(int column) {
    if (column == PlanEventsModel::Kind) return {PlanEventsModel::kPrepayment, PlanEventsModel::kRateChange};
    if (column == PlanEventsModel::Option) return {PlanEventsModel::kShortenTerm, PlanEventsModel::kLowerPayment};
    if (column == PlanEventsModel::Part) return {PlanEventsModel::kCommercialPart, PlanEventsModel::kFundPart};
    return {};
}

int PlanChoiceDelegate::choiceEditorWidth(int column, const QWidget* like) {
    QComboBox box;
    if (like) {
        box.setFont(like->font());
        box.setStyle(like->style());
    }
    box.addItems(choicesFor(column));
    return box.sizeHint().width();
}

QWidget* PlanChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    const QStringList choices = choicesFor(index.column());
    if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->addItems(choices);
    box->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    fitListToNames(*box);
    return box;
}

void PlanChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box) return QStyledItemDelegate::setEditorData(editor, index);
    const int at = box->findText(index.data(Qt::EditRole).toString().trimmed());
    box->setCurrentIndex(std::max(at, 0));
}

void PlanChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box) return QStyledItemDelegate::setModelData(editor, model, index);
    // An empty part is the commercial one, and stays empty when that is
    // chosen again: a row without a part or a repeat is copied and saved as
    // four cells.
    if (index.column() == PlanEventsModel::Part && box->currentText() == index.data(Qt::DisplayRole).toString()) return;
    model->setData(index, box->currentText());
}

void PlanChoiceDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box) return;
    // A narrow column does not cut the names short: the editor reaches over
    // the next cell while it is open.
    QRect area = editor->geometry();
    area.setWidth(std::max(area.width(), box->sizeHint().width()));
    editor->setGeometry(area);
}

}  // namespace app
