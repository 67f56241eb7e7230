#include "app/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <new>

#include "app/application_title.h"
#include "calc/errors.h"

namespace app {

namespace {

ModalBoxRunner& currentRunner() {
    static ModalBoxRunner runner;
    return runner;
}

}  // namespace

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

namespace {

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

// The message as the box shows it: every byte sequence that is not UTF-8
// becomes U+FFFD, and a NUL stays in place instead of ending the text.
QString boxText(const std::string& message) {
    return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

void prepare(QMessageBox& box, const QString& text, QMessageBox::Icon icon) {
    box.setWindowTitle(applicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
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

namespace {

void showErrorText(const QString& text) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    ScreenCentredBox box;
    prepare(box, text, QMessageBox::Critical);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

// Built at start, while memory is there.
const QString kOutOfMemoryText = boxText(withClosingPeriod(kOutOfMemoryMessage));

}  // namespace

const char* const kOutOfMemoryMessage = "内存不足，本次计算未能完成";

bool isOutOfMemory(const std::exception_ptr& failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string messageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const calc::Exception& e) {
        return e.message();  // sized: a NUL inside does not end it
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

void showErrorBox(const std::string& message) { showErrorText(boxText(withClosingPeriod(message))); }

void showOutOfMemoryBox() { showErrorText(kOutOfMemoryText); }

void showSupportReminder(QWidget* window, const std::string& message) {
    ScreenCentredBox box(window);
    prepare(box, boxText(message), QMessageBox::NoIcon);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

void showNotice(QWidget* window, const QString& text) {
    ScreenCentredBox box(window);
    prepare(box, text, QMessageBox::Information);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

void showChartBox(QWidget* chart, ChartBoxKind kind, const QString& text) {
    QMessageBox box(kind == ChartBoxKind::CouldNotSave ? QMessageBox::Warning : QMessageBox::Critical,
                    QStringLiteral("还款图表"), text, QMessageBox::Ok, chart);
    runModalBox(box);
}

void showSelectionTooLarge(QWidget* window) {
    showNotice(window,
               QStringLiteral("选中的内容太多，无法复制：一次最多复制一百万行、64 MB 文字。请缩小选择范围后再复制。"));
}

}  // namespace app
