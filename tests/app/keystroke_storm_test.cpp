// A storm of random user actions on the real window: typing, editing keys,
// hostile pastes, clicks across both panels and changes of the decimal
// separator. Every box that opens must be the support reminder or an error
// message of the numeric rules with its full stop; in the sanitizer build any
// memory or undefined-behaviour fault aborts the run.
#include <QApplication>
#include <QLocale>
#include <QStringEncoder>
#include <QTest>
#include <QValidator>
#include <random>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/reminder.h"
#include "window_fixture.h"

namespace {

// Keeps the terms short, so that every keystroke's run stays cheap: a years
// text that reads as more than a few years under any separator the storm
// switches to is refused like a bad keystroke.
class ShortTerms final : public QValidator {
public:
    State validate(QString& input, int&) const override {
        for (const char* separator : {".", ",", "\u066b"}) {
            try {
                if (calc::NumberText(separator).toExtended(input.toStdString()).value() > 5) return Invalid;
            } catch (const calc::EConvertError&) {
                // Not a number with this separator: the run reports it.
            }
        }
        return Acceptable;
    }
};

class KeystrokeStormTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        validator_ = std::make_unique<ShortTerms>();
        form().Edit2->setValidator(validator_.get());
        form().Edit17->setValidator(validator_.get());
        form().Edit2->setText(QStringLiteral("2"));
        form().Edit17->setText(QStringLiteral("3"));
        inputs_ = {form().Edit1,  form().Edit2,  form().Edit3,  form().Edit12, form().Edit13,
                   form().Edit7,  form().Edit8,  form().Edit16, form().Edit17, form().Edit18,
                   form().Edit19, form().Edit20, form().Edit24, form().Edit25};
        recorder_.whileOpen = [this](const RecordedBox& box) { checkBox(box); };
    }

    void TearDown() override {
        form().Edit2->setValidator(nullptr);
        form().Edit17->setValidator(nullptr);
        WindowTest::TearDown();
    }

    // A quoted text must be what stands in one of the fields the message can
    // name, as the calculation reads it (a lone surrogate as U+FFFD).
    bool quotesAField(const QString& quoted, bool integer) const {
        const std::vector<QLineEdit*> integerFields{form_->Edit12, form_->Edit19};
        for (QLineEdit* edit : integer ? integerFields : inputs_) {
            QStringEncoder toUtf8(QStringEncoder::Utf8);
            if (QString::fromUtf8(QByteArray(toUtf8(edit->text()))) == quoted) return true;
        }
        return false;
    }

    void checkBox(const RecordedBox& box) {
        ++boxes_;
        if (box.icon == QMessageBox::NoIcon && box.text == reminder_) return;
        ASSERT_EQ(box.icon, QMessageBox::Critical) << box.text.toStdString();
        static const QString kMath[] = {QStringLiteral("Floating point division by zero."),
                                        QStringLiteral("Invalid floating point operation."),
                                        QStringLiteral("Floating point overflow.")};
        for (const QString& math : kMath)
            if (box.text == math) return;
        const QString floating = QStringLiteral("' is not a valid floating point value.");
        const QString integer = QStringLiteral("' is not a valid integer value.");
        for (const QString& tail : {floating, integer}) {
            if (box.text.startsWith(QLatin1Char('\'')) && box.text.endsWith(tail)) {
                const QString quoted = box.text.mid(1, box.text.size() - 1 - tail.size());
                EXPECT_TRUE(quotesAField(quoted, tail == integer)) << box.text.left(200).toStdString();
                return;
            }
        }
        ADD_FAILURE() << "not a message of the rules: " << box.text.left(200).toStdString();
    }

    QLineEdit* focusedInput() const {
        for (QLineEdit* edit : inputs_)
            if (edit->hasFocus()) return edit;
        return nullptr;
    }

    std::unique_ptr<ShortTerms> validator_;
    std::vector<QLineEdit*> inputs_;
    const QString reminder_ = QString::fromStdString(calc::SupportReminder::message());
    int boxes_ = 0;
};

TEST_F(KeystrokeStormTest, RandomActionsShowOnlyTheRulesMessagesAndLeaveAWorkingWindow) {
    std::mt19937 random(20240610);
    auto pick = [&random](auto& items) -> auto& {
        return items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(random)];
    };
    const std::string typed = "0123456789012345.,eE+- x$a";
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},       {Qt::Key_Left, Qt::NoModifier},   {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Home, Qt::ShiftModifier},   {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier}};
    const QChar nul(0);
    const QString pastes[] = {QString(nul),
                              QString("1") + nul + "2",
                              QString(300, QLatin1Char('9')),
                              QString("0.") + QString(400, QLatin1Char('0')) + "1",
                              QStringLiteral("+-"),
                              QStringLiteral("1e4999"),
                              QStringLiteral("1e-4999"),
                              QStringLiteral("9e99999"),
                              QStringLiteral("1E308"),
                              QStringLiteral(","),
                              QStringLiteral("\u066b"),
                              QStringLiteral(".."),
                              QStringLiteral("  "),
                              QStringLiteral("$FF"),
                              QStringLiteral("0x1F"),
                              QStringLiteral("-0"),
                              QStringLiteral("中文"),
                              QString("\t\x1b\r\n"),
                              QString(QChar(0xD800))};
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::Arabic, QLocale::Egypt)};

    constexpr int kActions = 2500;
    for (int action = 0; action < kActions && !HasFatalFailure(); ++action) {
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        QLineEdit* edit = focusedInput();
        if (!edit || kind < 12) {
            clickAt(pick(inputs_));
        } else if (kind < 55) {
            QTest::keyClick(edit, pick(typed));
        } else if (kind < 85) {
            const auto& [key, modifiers] = pick(keys);
            QTest::keyClick(edit, key, modifiers);
        } else if (kind < 97) {
            edit->insert(pick(pastes));  // what a paste does
        } else if (kind < 98) {
            edit->insert(QString(32767, QLatin1Char('7')));
        } else {
            form().setLocale(pick(locales));
        }
    }
    EXPECT_GT(boxes_, 10);  // the storm did reach the boxes

    // Afterwards the window still calculates as on the first day.
    form().setLocale(QLocale::c());
    form().Edit1->setText(QStringLiteral("100"));
    form().Edit7->setText(QStringLiteral("50"));
    form().Edit8->setText(QStringLiteral("5"));
    form().Edit3->setText(QStringLiteral("12"));
    form().Edit2->setText(QStringLiteral("1"));
    form().Edit13->setText(QStringLiteral("1"));
    form().Edit12->setText(QStringLiteral("1"));
    form().Edit2->setText(QStringLiteral("1.0"));
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("    8.88"));
    EXPECT_EQ(form().Edit9->text(), QStringLiteral("4"));
}

}  // namespace
