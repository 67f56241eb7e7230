#pragma once
// The provident-fund part of a combined loan in the plan window: its amount
// and annual rate, two labelled stock line edits (keys, clipboard, context
// menu and undo are QLineEdit's own, heard by a screen reader by their
// labels). An amount left blank is a plan of the panel's loan alone. Every
// edit is told once; a text the plan cannot use is marked, with its reason,
// until the next edit.
#include <QString>
#include <QWidget>
#include <optional>

#include "calc/whole_loan_part.h"

class QLineEdit;

namespace app {

class PlanSecondPartFields final : public QWidget {
    Q_OBJECT

public:
    enum Text { Amount = 0, AnnualRate = 1 };
    static const QString kAmountName;      // "公积金贷款金额（元）"
    static const QString kAnnualRateName;  // "公积金贷款年利率（%/年）"

    explicit PlanSecondPartFields(QWidget* parent = nullptr);

    QLineEdit* edit(Text text) const { return text == Amount ? amount_ : rate_; }
    QString amountText() const;
    QString annualRateText() const;
    // Both texts at once (a plan opened from a file): one change told.
    void setTexts(const QString& amount, const QString& annualRate);

    // Reads the texts by the numeric text rules into `part` (none: the amount
    // is blank). A text that cannot be used is marked and its reason
    // returned (its quote shortened, as a cell's); empty when both read.
    QString read(const calc::NumberText& numbers, std::optional<calc::SecondPart>& part);

    // The text the plan cannot use: its background and its description say so.
    void markText(Text text, const QString& reason);
    void clearMark();
    std::optional<Text> markedText() const { return marked_; }

signals:
    // A text changed: once per edit, undo and redo included.
    void textsChanged();

private:
    QLineEdit* amount_ = nullptr;
    QLineEdit* rate_ = nullptr;
    std::optional<Text> marked_;
};

}  // namespace app
