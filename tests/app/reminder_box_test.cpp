// The support reminder: every sixth completed calculation of either panel.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/application_title.h"
#include "calc/reminder.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using ReminderBoxTest = WindowTest;

const QString kReminder = QString::fromStdString(calc::SupportReminder::message());

TEST_F(ReminderBoxTest, ComesOnTheSixthCompletedRunOfEitherPanel) {
    QLineEdit* fields[] = {form().Edit1, form().Edit16, form().Edit16, form().Edit8, form().Edit25, form().Edit3};
    for (QLineEdit* field : fields) {
        caretToEnd(field);
        type(field, QStringLiteral("1"));
    }
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(form().reminderCount(), 0);

    // Not again until the twelfth; runs that stop at an empty field or at an
    // error do not count.
    for (int run = 7; run <= 11; ++run) {
        QLineEdit* field = run % 2 ? form().Edit7 : form().Edit24;
        caretToEnd(field);
        type(field, QStringLiteral("1"));
    }
    form().Edit1->setText(QString());             // stops at the empty field
    form().Edit16->setText(QStringLiteral("x"));  // error box
    ASSERT_EQ(recorder_.boxes.size(), 2u);
    EXPECT_EQ(recorder_.boxes[1].icon, QMessageBox::Critical);
    EXPECT_EQ(form().reminderCount(), 5);

    form().Edit16->setText(QStringLiteral("100000"));
    ASSERT_EQ(recorder_.boxes.size(), 3u);
    EXPECT_EQ(recorder_.boxes[2].text, kReminder);
}

TEST_F(ReminderBoxTest, LooksAsItShould) {
    for (int run = 0; run < 6; ++run) form().Edit1->setText(QString::number(100000 + run));
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    const RecordedBox& box = recorder_.boxes[0];
    EXPECT_EQ(box.text, kReminder);
    EXPECT_EQ(box.text.count(QLatin1Char('\n')), 9);
    EXPECT_EQ(box.title, app::applicationTitle());
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(box.hasIconPixmap);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(box.defaultButton, QStringLiteral("OK"));
    EXPECT_EQ(box.escapeButton, QStringLiteral("OK"));
    EXPECT_EQ(box.parent, &form());
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

// Typing 270000 into the emptied loan field: the sixth digit brings the
// reminder, with the schedule for 270000 already in the pane behind it.
TEST_F(ReminderBoxTest, TypingTheSixDigitsOfTheLoanBringsItAtTheSixth) {
    form().Edit1->selectAll();
    QTest::keyClick(form().Edit1, Qt::Key_Delete);
    ASSERT_EQ(form().Edit1->text(), QString());

    QString loanLineWhenOpen;
    int linesWhenOpen = 0;
    QString fieldWhenOpen;
    recorder_.whileOpen = [&](const RecordedBox&) {
        loanLineWhenOpen = form().Memo1->lineAt(1);
        linesWhenOpen = form().Memo1->lineCount();
        fieldWhenOpen = form().Edit1->text();
    };
    const QString digits = QStringLiteral("270000");
    for (int i = 0; i < digits.size(); ++i) {
        EXPECT_TRUE(recorder_.boxes.empty()) << "after " << i << " digits";
        type(form().Edit1, digits.mid(i, 1));
    }
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(fieldWhenOpen, digits);
    EXPECT_TRUE(loanLineWhenOpen.contains(QStringLiteral("270000.00"))) << loanLineWhenOpen.toStdString();
    EXPECT_EQ(linesWhenOpen, 7 + 120);
}

// The real box, closed with Esc as a user would; it sits in the middle of
// the screen, and typing goes on where it stopped.
TEST_F(ReminderBoxTest, TheRealBoxIsCentredClosesWithEscAndTypingGoesOn) {
    bool seen = false;
    QPoint boxCentre;
    QString title;
    {
        const RealBoxes real([&](QMessageBox& box) {
            seen = true;
            title = box.windowTitle();
            boxCentre = box.frameGeometry().center();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        caretToEnd(form().Edit1);
        type(form().Edit1, QStringLiteral("123456"));
    }

    ASSERT_TRUE(seen);
    EXPECT_EQ(title, app::applicationTitle());
    const QPoint screenCentre = form().screen()->availableGeometry().center();
    EXPECT_LE((boxCentre - screenCentre).manhattanLength(), 2)
        << boxCentre.x() << "," << boxCentre.y() << " vs " << screenCentre.x() << "," << screenCentre.y();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form().reminderCount(), 0);

    // The focus came back to the field without selecting its text, so the
    // next keystroke adds to it.
    ASSERT_TRUE(waitForFocus(form().Edit1));
    press(Qt::Key_7);
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("2700001234567"));
    EXPECT_EQ(form().reminderCount(), 1);
}

}  // namespace
