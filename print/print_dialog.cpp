/*
 * Runs the print dialog modally on the caller's printer. showPrintDialog configures the dialog,
 * then installs an event filter that positions it when its Show event arrives during exec.
 */
#include "print/print_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QPrintDialog>
#include <QScreen>

namespace print {

namespace {

// The dialog settles its size only as it is shown, so it is placed then.
class PlaceWhenShown : public QObject {
public:
    // The dialog is the QObject parent, so it deletes this filter when it goes.
    PlaceWhenShown(QPrintDialog& dialog, QWidget* parent) : QObject(&dialog), dialog_(dialog), parent_(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) placePrintDialog(dialog_, parent_);
        // False lets the dialog handle the event as well, Show included.
        return false;
    }

private:
    QPrintDialog& dialog_;
    QWidget* parent_;
};

}  // namespace

void configurePrintDialog(QPrintDialog& dialog) {
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Replaces the whole option set, so whatever is not named here is switched off.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setWindowModality(Qt::ApplicationModal);
}

void placePrintDialog(QPrintDialog& dialog, QWidget* parent) {
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active ? active->screen() : parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = dialog.frameGeometry().size();
    // On a 1920 by 1040 area a 600 by 400 dialog lands at 660, 213 from the area's corner.
    dialog.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 3);
}

bool showPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    configurePrintDialog(dialog);
    dialog.installEventFilter(new PlaceWhenShown(dialog, parent));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace print
