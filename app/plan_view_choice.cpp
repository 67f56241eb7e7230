/*
 * Wraps a combo box whose index is the View value itself, cast both ways. A change of index emits
 * viewChosen(), except when setView() makes it.
 */
#include "app/plan_view_choice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace app {

const QString PlanViewChoice::kName = QStringLiteral("显示的明细");

PlanViewChoice::PlanViewChoice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlanViewChoice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("显示（&V）："), this);
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("PlanView"));
    // Keep the order of the View enum: index 2 must stay Fund.
    box_->addItems({QStringLiteral("合计"), QStringLiteral("商业贷款"), QStringLiteral("公积金贷款")});
    box_->setAccessibleName(kName);
    box_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(box_);
    row->addWidget(label);
    row->addWidget(box_);
    connect(box_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no current item and is no view.
        if (index >= 0) emit viewChosen(static_cast<View>(index));
    });
}

PlanViewChoice::View PlanViewChoice::view() const { return static_cast<View>(std::max(0, box_->currentIndex())); }

void PlanViewChoice::setView(View view) {
    // Without the blocker, setting the view from code would be reported as the user's choice.
    const QSignalBlocker quiet(box_);
    box_->setCurrentIndex(static_cast<int>(view));
}

}  // namespace app
