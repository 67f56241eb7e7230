// Errors that escape a handler: the error box, and the window carrying on.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <stdexcept>

#include "app/application_title.h"
#include "calc/errors.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

TEST(ClosingPeriodTest, IsAppendedWhenTheLastByteSortsAfterTheFullStop) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"'12a' is not a valid floating point value", "'12a' is not a valid floating point value."},
        {"Floating point overflow.", "Floating point overflow."},
        {"ends in a digit 7", "ends in a digit 7."},
        {"ends in a slash /", "ends in a slash /."},   // "/" sorts after "."
        {"ends in a hyphen -", "ends in a hyphen -"},  // "-" sorts before "."
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a blank ", "ends in a blank "},
        {"''", "''"},
        {"打印机错误", "打印机错误."},  // bytes of a multibyte character
    };
    for (const auto& [message, shown] : cases) EXPECT_EQ(app::withClosingPeriod(message), shown) << message;
}

using ErrorBoxTest = WindowTest;

TEST_F(ErrorBoxTest, AnInvalidLoanAmountEndsTheRunInTheErrorBox) {
    form().Edit1->setText(QStringLiteral("12"));
    ASSERT_EQ(form().reminderCount(), 1);
    form().Memo1->grabMouse();

    caretToEnd(form().Edit1);
    type(form().Edit1, QStringLiteral("a"));

    ASSERT_EQ(recorder_.boxes.size(), 1u);
    const RecordedBox& box = recorder_.boxes[0];
    EXPECT_EQ(box.text, QStringLiteral("'12a' is not a valid floating point value."));
    EXPECT_EQ(box.title, app::applicationTitle());
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    EXPECT_EQ(box.mouseGrabber, nullptr);

    // The run counted nothing; the window goes on with the next keystroke.
    EXPECT_EQ(form().reminderCount(), 1);
    QTest::keyClick(form().Edit1, Qt::Key_Backspace);
    EXPECT_EQ(form().reminderCount(), 2);
    EXPECT_EQ(recorder_.boxes.size(), 1u);
}

TEST_F(ErrorBoxTest, WhatTheRunWroteBeforeTheErrorStays) {
    // An empty fund field fails at the first row: the summary and the first
    // seven schedule lines are written, no row.
    form().Edit7->setText(QString());
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].text, QStringLiteral("'' is not a valid floating point value."));
    EXPECT_NE(form().Edit4->text(), QStringLiteral("0"));
    EXPECT_NE(form().Edit14->text(), QStringLiteral("0"));
    EXPECT_EQ(form().Memo1->lineCount(), 7);
    EXPECT_EQ(form().Edit9->text(), QStringLiteral(" "));
}

TEST_F(ErrorBoxTest, TheSchedulePaneIsFilledWhenTheBoxOpens) {
    int linesWhenOpen = -1;
    recorder_.whileOpen = [&](const RecordedBox&) { linesWhenOpen = form().Memo1->lineCount(); };
    form().Edit7->setText(QStringLiteral("x"));
    EXPECT_EQ(linesWhenOpen, 7);
}

TEST_F(ErrorBoxTest, AnyExceptionIsShownAndNoneLeavesTheHandler) {
    form().dispatch([] { throw std::runtime_error("something broke"); });
    form().dispatch([] { throw 42; });
    ASSERT_EQ(recorder_.boxes.size(), 2u);
    EXPECT_EQ(recorder_.boxes[0].text, QStringLiteral("something broke."));
    EXPECT_EQ(recorder_.boxes[1].text, QString());
    EXPECT_EQ(recorder_.boxes[1].icon, QMessageBox::Critical);
}

QString floatingMessage(const QString& text) {
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value.");
}

// A field text reaches the box whole, whatever characters it holds: the
// message is not cut at a NUL, control characters stay as they are, a paste
// as long as a field takes is quoted in full.
TEST_F(ErrorBoxTest, TheBoxQuotesTheWholeFieldText) {
    const QChar nul(0);
    const QChar loneSurrogate(0xD800);  // no UTF-8 spelling: it travels as U+FFFD
    struct Case {
        const char* name;
        QLineEdit* TForm1::*field;
        QString text;
        QString quoted;  // as the box quotes it
    };
    const Case cases[] = {
        {"NUL in the loan amount", &TForm1::Edit1, QString("1") + nul + "2", QString("1") + nul + "2"},
        {"NUL first, right panel", &TForm1::Edit16, nul + QString("12"), nul + QString("12")},
        {"control characters", &TForm1::Edit16, QString("\t1\x1b\x7f\r2\n"), QString("\t1\x1b\x7f\r2\n")},
        {"32,767-character paste", &TForm1::Edit1, QString(32766, QLatin1Char('9')) + "x",
         QString(32766, QLatin1Char('9')) + "x"},
        {"unpaired surrogate", &TForm1::Edit1, QString("1") + loneSurrogate + "2", QString("1") + QChar(0xFFFD) + "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.boxes.clear();
        QLineEdit* edit = form().*c.field;
        // Pasted over the whole text, as the user would.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        edit->insert(c.text);
        ASSERT_EQ(edit->text().size(), c.text.size());

        ASSERT_EQ(recorder_.boxes.size(), 1u);
        EXPECT_EQ(recorder_.boxes[0].text, floatingMessage(c.quoted));
        EXPECT_EQ(recorder_.boxes[0].icon, QMessageBox::Critical);
        edit->setText(QStringLiteral("100"));
    }
}

TEST_F(ErrorBoxTest, AMessageIsShownWholeAndItsBytesThatAreNotUtf8AsReplacementCharacters) {
    const QChar replacement(0xFFFD);
    const std::pair<std::string, QString> cases[] = {
        {std::string("'1\0"
                     "2' is not a valid floating point value",
                     41),
         QString("'1") + QChar(0) + "2' is not a valid floating point value."},
        {"'\xff\xfe' is not a valid floating point value",
         QString("'") + replacement + replacement + "' is not a valid floating point value."},
        {"ends in a stray byte \xc3", QString("ends in a stray byte ") + replacement + "."},
        {std::string("\0", 1), QString(QChar(0))},  // a NUL sorts before "."
    };
    for (const auto& [message, shown] : cases) {
        recorder_.boxes.clear();
        form().dispatch([&message = message] { throw calc::EConvertError(message); });
        ASSERT_EQ(recorder_.boxes.size(), 1u);
        EXPECT_EQ(recorder_.boxes[0].text, shown);
    }
}

// The label in the box lays out the text past the NUL; it does not stop there.
TEST_F(ErrorBoxTest, TheBoxShowsTheTextAfterANul) {
    int wholeWidth = 0;
    app::ModalBoxRunner recording = app::replaceModalBoxRunner([&](QMessageBox& box) {
        for (QLabel* label : box.findChildren<QLabel*>())
            if (label->text() == box.text()) wholeWidth = label->sizeHint().width();
    });
    form().Edit1->setText(QString("1") + QChar(0) + QString(20, QLatin1Char('2')));
    app::replaceModalBoxRunner(std::move(recording));

    QLabel cut(QStringLiteral("'1"));
    cut.setFont(QApplication::font("QMessageBox"));
    EXPECT_GT(wholeWidth, cut.sizeHint().width() + 100);
}

// The real box: it opens modal over everything, the user presses Enter, and
// the window takes the next keystroke.
TEST_F(ErrorBoxTest, TheRealBoxClosesWithEnterAndTheWindowCarriesOn) {
    QString seenText;
    QString seenTitle;
    bool applicationModal = false;
    {
        const RealBoxes real([&](QMessageBox& box) {
            seenText = box.text();
            seenTitle = box.windowTitle();
            applicationModal = box.windowModality() == Qt::ApplicationModal && !box.parentWidget();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        form().Edit1->setText(QStringLiteral("12a"));
    }

    EXPECT_EQ(seenText, QStringLiteral("'12a' is not a valid floating point value."));
    EXPECT_EQ(seenTitle, app::applicationTitle());
    EXPECT_TRUE(applicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window and its focus come back, and the next keystroke is taken.
    ASSERT_TRUE(waitForFocus(form().Edit1));
    press(Qt::Key_Backspace);
    EXPECT_EQ(form().Edit1->text(), QStringLiteral("12"));
    EXPECT_EQ(form().reminderCount(), 1);
}

}  // namespace
