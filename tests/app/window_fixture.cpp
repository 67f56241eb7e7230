/*
 * Swaps the program's message box runner for a recorder, so that a box is noted and the test runs
 * on, and drives a shown window with synthetic key and mouse events. Both box classes exchange the
 * runner through app::replaceModalBoxRunner and give the old one back when destroyed, so their
 * lifetimes must nest, a RealBoxes inside the recorder that a WindowTest holds. Keys go to a given
 * field or to the focused widget, while mouse events go to the window itself at a translated
 * point.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "app/hint_banner.h"
#include "app/schedule_runner.h"
#include "pane/schedule_pane.h"

BoxRecorder::BoxRecorder() {
    previous_ = app::replaceModalBoxRunner([this](QMessageBox& box) {
        RecordedBox seen;
        seen.text = box.text();
        seen.title = box.windowTitle();
        seen.icon = box.icon();
        seen.hasIconPixmap = !box.iconPixmap().isNull();
        for (QAbstractButton* button : box.buttons()) seen.buttons << button->text();
        if (box.defaultButton()) seen.defaultButton = box.defaultButton()->text();
        if (box.escapeButton()) seen.escapeButton = box.escapeButton()->text();
        seen.parent = box.parentWidget();
        seen.modality = box.windowModality();
        seen.mouseGrabber = QWidget::mouseGrabber();
        boxes.push_back(seen);
        // Passes the local copy, so a callback that opens another box and makes the vector grow
        // cannot invalidate the reference it holds.
        if (whileOpen) whileOpen(seen);
    });
}

BoxRecorder::~BoxRecorder() { app::replaceModalBoxRunner(std::move(previous_)); }

RealBoxes::RealBoxes(std::function<void(QMessageBox&)> whenOpen)
    : recording_(app::replaceModalBoxRunner({})), whenOpen_(std::move(whenOpen)) {
    // A modal box blocks the test, so whenOpen_ must run from the box's own event loop, where this
    // zero timer fires. If events are processed before a box is open, the single shot is spent
    // without calling it.
    QTimer::singleShot(0, &failSafe_, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) whenOpen_(*box);
    });
    failSafe_.setSingleShot(true);
    QObject::connect(&failSafe_, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    failSafe_.start(testing_support::kGenerousWaitMs);
}

RealBoxes::~RealBoxes() { app::replaceModalBoxRunner(std::move(recording_)); }

void WindowTest::SetUp() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), testing_support::kGenerousWaitMs));
}

void WindowTest::TearDown() {
    form_.reset();
    QApplication::processEvents();
}

void WorkerWindowTest::SetUp() {
    // A failed assertion in the base only returns from the base, but form_ is set by then, so
    // form() stays valid here.
    WindowTest::SetUp();
    form().leftRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
    form().rightRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
}

void WindowTest::caretToEnd(QLineEdit* edit) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->end(false);
}

void WindowTest::type(QLineEdit* edit, const QString& text) {
    // toLatin1 gives 0 for a character outside Latin-1, so this cannot type Chinese text.
    for (QChar c : text) QTest::keyClick(edit, c.toLatin1());
}

bool WindowTest::waitForFocus(QWidget* widget) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == widget; }, testing_support::kGenerousWaitMs);
}

void WindowTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

QPoint WindowTest::inWindow(QWidget* target, QPoint local) const {
    // The point (-1, -1) stands for the centre and cannot itself be asked for.
    if (local == QPoint(-1, -1)) local = target->rect().center();
    return target->mapTo(form_.get(), local);
}

void WindowTest::moveMouseTo(QWidget* target, QPoint local) {
    QTest::mouseMove(form_->windowHandle(), inWindow(target, local));
}

void WindowTest::clickAt(QWidget* target, QPoint local) {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(target, local));
}

QString WindowTest::banner() const { return form_->Memo3->toPlainText(); }

QStringList displayLines(const pane::SchedulePane& pane) {
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i) lines << pane.lineAt(i);
    return lines;
}
