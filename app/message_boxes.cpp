#include "app/message_boxes.h"

#include <QApplication>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "app/application_title.h"

namespace app {

namespace {

ModalBoxRunner& currentRunner() {
    static ModalBoxRunner runner;
    return runner;
}

void runModalBox(QMessageBox& box) {
    // The window that was active gets the activation, and with it the keyboard
    // focus, back; not every window system hands it back by itself.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    if (const ModalBoxRunner& runner = currentRunner()) {
        runner(box);
    } else {
        box.exec();
    }
    if (previous && previous->isVisible()) previous->activateWindow();
}

// A message box that places itself in the middle of its screen rather than
// over its parent window.
class ScreenCentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // fixes the box's size first
        if (event->spontaneous()) return;
        if (QScreen* where = screen()) {
            // The frame is centred; the window system may not know its
            // margins yet, and then the box itself is.
            const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
            QRect outer = geometry().marginsAdded(frame);
            outer.moveCenter(where->availableGeometry().center());
            setGeometry(outer.marginsRemoved(frame));
        }
    }
};

void prepare(QMessageBox& box, const std::string& message, QMessageBox::Icon icon) {
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(message));
    box.setIcon(icon);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
}

}  // namespace

ModalBoxRunner replaceModalBoxRunner(ModalBoxRunner runner) {
    ModalBoxRunner previous = std::move(currentRunner());
    currentRunner() = std::move(runner);
    return previous;
}

std::string withClosingPeriod(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

void showErrorBox(const std::string& message) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    ScreenCentredBox box;
    prepare(box, withClosingPeriod(message), QMessageBox::Critical);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

void showSupportReminder(QWidget* window, const std::string& message) {
    ScreenCentredBox box(window);
    prepare(box, message, QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

void showNotice(QWidget* window, const QString& text) {
    ScreenCentredBox box(window);
    prepare(box, text.toStdString(), QMessageBox::Information);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

}  // namespace app
