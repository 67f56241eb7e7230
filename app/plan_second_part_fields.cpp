/*
 * Builds two captioned line edits, turns their texts into an optional second loan part, and shows
 * which of them cannot be used. An edit emits textsChanged(), on which the plan window recomputes:
 * it clears the mark, then calls read(), which marks a bad text and returns the reason. At most
 * one text is marked at a time, and marked_ remembers which.
 */
#include "app/plan_second_part_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <variant>

#include "app/shortened_quote.h"

namespace app {

namespace {

// The events table's mark for a cell it cannot use.
const QColor kMarkedBackground(255, 214, 214);

const QString kAmountMeaning = QStringLiteral("留空则只算本栏的贷款（商业贷款）");
const QString kRateMeaning = QStringLiteral("公积金贷款的年利率，与本栏的贷款同期限、同还款方式");

// The name is passed apart from the caption because the caption also carries the mnemonic and
// colon. As the label's buddy, the edit takes the focus when the mnemonic is pressed.
QLineEdit* addField(QWidget& parent, QHBoxLayout& row, const QString& caption, const QString& name,
                    const QString& objectName, const QString& meaning) {
    auto* label = new QLabel(caption, &parent);
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(name);
    edit->setAccessibleDescription(meaning);
    edit->setToolTip(meaning);
    label->setBuddy(edit);
    row.addWidget(label);
    row.addWidget(edit, 1);
    return edit;
}

}  // namespace

const QString PlanSecondPartFields::kAmountName = QStringLiteral("公积金贷款金额（元）");
const QString PlanSecondPartFields::kAnnualRateName = QStringLiteral("公积金贷款年利率（%/年）");

PlanSecondPartFields::PlanSecondPartFields(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlanSecondPart"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    amount_ = addField(*this, *row, kAmountName + QStringLiteral("（&G）："), kAmountName,
                       QStringLiteral("SecondPartAmount"), kAmountMeaning);
    row->addSpacing(12);
    rate_ = addField(*this, *row, kAnnualRateName + QStringLiteral("（&L）："), kAnnualRateName,
                     QStringLiteral("SecondPartRate"), kRateMeaning);
    for (QLineEdit* edit : {amount_, rate_})
        connect(edit, &QLineEdit::textChanged, this, [this] { emit textsChanged(); });
}

QString PlanSecondPartFields::amountText() const { return amount_->text(); }
QString PlanSecondPartFields::annualRateText() const { return rate_->text(); }

// Unchanged texts tell nothing. Otherwise both edits are silenced while they are filled, so
// listeners hear one change and never read a new amount beside an old rate.
void PlanSecondPartFields::setTexts(const QString& amount, const QString& annualRate) {
    if (amount == amount_->text() && annualRate == rate_->text()) return;
    {
        const QSignalBlocker amountQuiet(amount_);
        const QSignalBlocker rateQuiet(rate_);
        amount_->setText(amount);
        rate_->setText(annualRate);
    }
    emit textsChanged();
}

// On an error `part` is left as the caller had it; the returned reason is what tells failure from
// a blank amount.
QString PlanSecondPartFields::read(const calc::NumberText& numbers, std::optional<calc::SecondPart>& part) {
    const auto read = calc::readSecondPart(amount_->text().toStdString(), rate_->text().toStdString(), numbers);
    if (const auto* error = std::get_if<calc::SecondPartError>(&read)) {
        const QString reason = withShortenedQuote(QString::fromStdString(error->message));
        markText(error->text == calc::SecondPartError::Amount ? Amount : AnnualRate, reason);
        return reason;
    }
    part = std::get<std::optional<calc::SecondPart>>(read);
    return {};
}

void PlanSecondPartFields::markText(Text text, const QString& reason) {
    // The previous mark goes first, since marked_ could not lead back to a second marked edit.
    clearMark();
    QLineEdit* edit = this->edit(text);
    QPalette marked = edit->palette();
    marked.setColor(QPalette::Base, kMarkedBackground);
    edit->setPalette(marked);
    edit->setToolTip(reason);
    edit->setAccessibleDescription(reason);
    marked_ = text;
}

void PlanSecondPartFields::clearMark() {
    if (!marked_) return;
    QLineEdit* edit = this->edit(*marked_);
    // A default palette sets no colours of its own, so the edit follows its parent and style
    // again.
    edit->setPalette(QPalette());
    const QString& meaning = *marked_ == Amount ? kAmountMeaning : kRateMeaning;
    edit->setToolTip(meaning);
    edit->setAccessibleDescription(meaning);
    marked_.reset();
}

}  // namespace app
