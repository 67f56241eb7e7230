// Which typing runs which calculation, and what the runs leave in the window.
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "app/hint_banner.h"
#include "app/hint_texts.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using CalculationWiringTest = WindowTest;

// First line of the left panel's schedule; finding it in a pane shows that a run of that panel has
// written there.
const QString kLeftTitle = QStringLiteral("---------------等额本息还款法-----------------");
const QString kRightTitle = QStringLiteral("---------------等额本金还款法-----------------");

// Every change of a bound input field runs its panel's calculation once, and
// only that panel's.
TEST_F(CalculationWiringTest, EachBoundFieldRunsItsOwnPanelOncePerKeystroke) {
    struct Case {
        const char* field;
        bool left;
    };
    const Case cases[] = {{"Edit1", true},   {"Edit2", true},   {"Edit3", true},   {"Edit7", true},
                          {"Edit8", true},   {"Edit16", false}, {"Edit17", false}, {"Edit18", false},
                          {"Edit24", false}, {"Edit25", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new window for each case starts the count at zero and leaves the other panel's payment
        // at "0", so whatever changes below comes from this one field.
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));

        auto* edit = form().findChild<QLineEdit*>(QString::fromLatin1(c.field));
        caretToEnd(edit);
        type(edit, QStringLiteral("1"));
        EXPECT_EQ(form().reminderCount(), 1);
        QLineEdit* ownPayment = c.left ? form().Edit4 : form().Edit21;
        QLineEdit* otherPayment = c.left ? form().Edit21 : form().Edit4;
        EXPECT_NE(ownPayment->text(), QStringLiteral("0"));
        EXPECT_EQ(otherPayment->text(), QStringLiteral("0"));
        pane::SchedulePane* ownPane = c.left ? form().Memo1 : form().Memo2;
        pane::SchedulePane* otherPane = c.left ? form().Memo2 : form().Memo1;
        EXPECT_EQ(ownPane->lineAt(0), c.left ? kLeftTitle : kRightTitle);
        // One line is what a pane holds before its panel has run, so this shows the other schedule
        // was not written.
        EXPECT_EQ(otherPane->lineCount(), 1);

        type(edit, QStringLiteral("2"));
        EXPECT_EQ(form().reminderCount(), 2);
    }
}

// Clearing the field does start a run, but it ends at the empty text without an error box. The
// count, the schedule and the payment all keep what the run for "5" left.
TEST_F(CalculationWiringTest, DeletingTheWholeTextRunsOnceAndStopsAtTheEmptyField) {
    caretToEnd(form().Edit1);
    type(form().Edit1, QStringLiteral("5"));
    ASSERT_EQ(form().reminderCount(), 1);
    const QString schedule = form().Memo1->toPlainText();
    const QString payment = form().Edit4->text();

    form().Edit1->selectAll();
    QTest::keyClick(form().Edit1, Qt::Key_Delete);
    EXPECT_EQ(form().Edit1->text(), QString());
    EXPECT_EQ(form().reminderCount(), 1);
    EXPECT_EQ(form().Memo1->toPlainText(), schedule);
    EXPECT_EQ(form().Edit4->text(), payment);
    EXPECT_TRUE(recorder_.boxes.empty());
}

// Qt reports a text change only when the text differs, so writing back the same text must not
// start a calculation.
TEST_F(CalculationWiringTest, SettingATextAFieldAlreadyHoldsRunsNothing) {
    for (QLineEdit* edit : {form().Edit1, form().Edit3, form().Edit8, form().Edit16, form().Edit25})
        edit->setText(edit->text());
    EXPECT_EQ(form().reminderCount(), 0);
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("0"));
    EXPECT_EQ(form().Edit21->text(), QStringLiteral("0"));
    EXPECT_EQ(form().Memo1->lineCount(), 1);

    // A different text set by the program counts as a change.
    form().Edit1->setText(QStringLiteral("100000"));
    EXPECT_EQ(form().reminderCount(), 1);
}

TEST_F(CalculationWiringTest, FieldsTheCalculationsWriteRunNothingWhenTyped) {
    for (QLineEdit* edit : {form().Edit12, form().Edit13, form().Edit19, form().Edit20}) {
        caretToEnd(edit);
        type(edit, QStringLiteral("9"));
    }
    EXPECT_EQ(form().reminderCount(), 0);
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("0"));
    EXPECT_EQ(form().Edit21->text(), QStringLiteral("0"));
    // The typed 9 is simply appended to the stored "120", and likewise to "0.3225" below: these
    // fields are outputs, and typing in them starts nothing.
    EXPECT_EQ(form().Edit12->text(), QStringLiteral("1209"));
    EXPECT_EQ(form().Edit20->text(), QStringLiteral("0.32259"));

    // The next run of the panel replaces what was typed there.
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("5"));  // 105 years
    // The left run overwrites its own two outputs: 105 × 12 = 1260 months, and 3.87 / 12 = 0.3225
    // % a month. Edit19 belongs to the right panel, so its typed "1449" survives.
    EXPECT_EQ(form().Edit12->text(), QStringLiteral("1260"));
    EXPECT_EQ(form().Edit13->text(), QStringLiteral("0.3225"));
    EXPECT_EQ(form().Edit19->text(), QStringLiteral("1449"));
}

TEST_F(CalculationWiringTest, LeftRunWritesDerivedAndResultFieldsAndItsSchedule) {
    // Worked example: 100 over 1 year at 12 %, fund 50 plus 5 a month.
    form().Edit7->setText(QStringLiteral("50"));
    // Each text that changes starts a run with whatever the other fields hold at that moment; only
    // the figures after the last setText belong to the example.
    form().Edit8->setText(QStringLiteral("5"));
    form().Edit3->setText(QStringLiteral("12"));
    form().Edit1->setText(QStringLiteral("100"));
    form().Edit2->setText(QStringLiteral("1"));

    // The left run pads the month count to four characters and the amounts to eight, so the
    // leading spaces are part of the expected texts.
    EXPECT_EQ(form().Edit12->text(), QStringLiteral("  12"));
    EXPECT_EQ(form().Edit13->text(), QStringLiteral("1.0000"));
    // At 1 % a month, 100 over 12 months costs 8.8849 a month. Twelve payments come to 106.62,
    // hence 6.62 interest, which is also 6.62 % of the 100 borrowed.
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("    8.88"));
    EXPECT_EQ(form().Edit5->text(), QStringLiteral("    6.62"));
    EXPECT_EQ(form().Edit14->text(), QStringLiteral("    6.62 %"));
    // After month 3 the fund is 65 against a balance of about 76.11; after month 4 it is 70
    // against 67.98, so the loan can be cleared then. The interest paid up to that point is 3.52.
    EXPECT_EQ(form().Edit9->text(), QStringLiteral("4"));
    EXPECT_EQ(form().Edit10->text(), QStringLiteral("    3.52"));
    EXPECT_EQ(form().Edit11->text(), QStringLiteral("    3.52 %"));
    const QStringList lines = displayLines(*form().Memo1);
    ASSERT_EQ(lines.size(), 7 + 12);
    EXPECT_EQ(lines.first(), kLeftTitle);
    // The final row ends with a balance of 0.00 and a fund of 50 + 12 × 5 = 110.00.
    EXPECT_EQ(lines.last(), QStringLiteral(" 12       8.88      0.09      6.62      0.00    110.00"));
    // The right panel and the banner are untouched by the left panel.
    EXPECT_EQ(form().Edit21->text(), QStringLiteral("0"));
    EXPECT_EQ(banner(), app::hints::initial());
}

TEST_F(CalculationWiringTest, RightRunWritesItsFieldsAndShowsTheGeneralHint) {
    caretToEnd(form().Edit17);
    QTest::keyClick(form().Edit17, Qt::Key_Backspace);  // 1 year
    // The right run writes the month count without padding, unlike the left run's "  12".
    EXPECT_EQ(form().Edit19->text(), QStringLiteral("12"));
    EXPECT_EQ(form().Edit20->text(), QStringLiteral("0.3225"));
    for (QLineEdit* result : {form().Edit21, form().Edit22, form().Edit23, form().Edit29})
        EXPECT_NE(result->text(), QStringLiteral("0")) << result->objectName().toStdString();
    EXPECT_EQ(form().Memo2->lineAt(0), kRightTitle);
    EXPECT_EQ(form().Memo2->lineCount(), 7 + 12);
    EXPECT_EQ(banner(), app::hints::general());
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("0"));
}

TEST_F(CalculationWiringTest, HiddenCalculateButtonsRunTheirPanels) {
    // click() works on a button that is not shown, so the calculations can be started without any
    // typing.
    form().Button4->click();
    EXPECT_EQ(form().reminderCount(), 1);
    EXPECT_EQ(form().Memo1->lineAt(0), kLeftTitle);
    form().Button1->click();
    EXPECT_EQ(form().reminderCount(), 2);
    EXPECT_EQ(form().Memo2->lineAt(0), kRightTitle);
}

// A left run leaves the banner as it is, while a right run replaces it with the general hint, even
// when the typing is in a fund field the user has just clicked.
TEST_F(CalculationWiringTest, ClickedFundHintStaysOnTheLeftButGivesWayOnTheRight) {
    clickAt(form().Edit7);
    EXPECT_EQ(banner(), app::hints::oneOffFund());
    type(form().Edit7, QStringLiteral("1"));
    EXPECT_EQ(banner(), app::hints::oneOffFund());

    clickAt(form().Edit24);
    EXPECT_EQ(banner(), app::hints::oneOffFund());
    type(form().Edit24, QStringLiteral("1"));
    EXPECT_EQ(banner(), app::hints::general());
}

// With a comma as the regional decimal separator the stored rate 3.87 is no
// longer a number: the first left run writes the month count, then fails.
TEST_F(CalculationWiringTest, CommaSeparatorMakesTheStoredRateInvalid) {
    form().setLocale(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(form().decimalSeparator(), ",");

    caretToEnd(form().Edit1);
    type(form().Edit1, QStringLiteral("0"));
    // The padding shows that the run got as far as writing the month count, since the stored text
    // is "120". The rate is read after that, so the monthly rate and the payment keep their old
    // texts.
    EXPECT_EQ(form().Edit12->text(), QStringLiteral(" 120"));
    EXPECT_EQ(form().Edit13->text(), QStringLiteral("0.3225"));
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("0"));
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].text, QStringLiteral("'3.87' is not a valid floating point value."));
    // A run that ends in an error box is not counted.
    EXPECT_EQ(form().reminderCount(), 0);

    // Retyped with the comma, the rate is read and every written figure uses it.
    form().Edit3->setText(QStringLiteral("3,87"));
    EXPECT_EQ(form().Edit13->text(), QStringLiteral("0,3225"));
    EXPECT_TRUE(form().Edit4->text().contains(QLatin1Char(',')));
    // Still the one box from the failed run: the retyped rate caused no further error.
    EXPECT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(form().reminderCount(), 1);

    // Back to the full stop.
    form().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(form().decimalSeparator(), ".");
}

}  // namespace
