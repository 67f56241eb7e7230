#pragma once
// A fresh, shown main window per test, with its message boxes recorded
// instead of run, and helpers that drive it the way a user does.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "app/message_boxes.h"
#include "generous_wait.h"

// What a message box looked like when it was run.
struct RecordedBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasIconPixmap = false;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* mouseGrabber = nullptr;  // at the moment the box opened
};

// Replaces the box runner for its lifetime; boxes are recorded, not shown.
class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<RecordedBox> boxes;
    // Runs while a box is "open", to look at the window behind it.
    std::function<void(const RecordedBox&)> whileOpen;

private:
    app::ModalBoxRunner previous_;
};

// While one lives, the message boxes are the real ones, modal as a user meets
// them; `whenOpen` is handed the first to open, to look at and close. Should
// it not close, a fail-safe closes it so that the test fails rather than
// hangs; that ends with its owner, so it never closes another test's box.
class RealBoxes {
public:
    explicit RealBoxes(std::function<void(QMessageBox&)> whenOpen);
    ~RealBoxes();
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    app::ModalBoxRunner recording_;
    std::function<void(QMessageBox&)> whenOpen_;
    QTimer failSafe_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TForm1& form() { return *form_; }

    // Gives the field the focus with the caret at the end of its text.
    void caretToEnd(QLineEdit* edit);
    // Types text at the caret, one keystroke per character.
    void type(QLineEdit* edit, const QString& text);
    // Waits, as generously as the tests wait, for `widget` to take the focus.
    bool waitForFocus(QWidget* widget);
    // Presses a key in whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Moves the pointer, no button held, to `local` in `target` (its centre
    // by default), through the window system as a real move would come.
    void moveMouseTo(QWidget* target, QPoint local = QPoint(-1, -1));
    void clickAt(QWidget* target, QPoint local = QPoint(-1, -1));
    // A point in the window's coordinates.
    QPoint inWindow(QWidget* target, QPoint local) const;

    QString banner() const;

    BoxRecorder recorder_;
    std::unique_ptr<TForm1> form_;
};

// The window with every panel's scan handed to its worker's thread at once,
// as a long one is, whatever its length: no keystroke's time to end it in.
class WorkerWindowTest : public WindowTest {
protected:
    void SetUp() override;
};

// The panes' lines as printing reads them.
QStringList displayLines(const pane::SchedulePane& pane);
