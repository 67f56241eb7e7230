/*
 * Carries a print request from the dialog to the end of its job. One QPrinter, created on first
 * need, is kept as the selection between requests; the dialog edits it in place, and a page
 * surface begun on it is handed to the text device, which then receives the pane's lines. The
 * device's printing state also serves as the busy test, so a request arriving during a job is
 * turned away before the selection can change.
 */
#include "print/schedule_printer.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>

#include "print/errors.h"
#include "print/pane_text_writer.h"
#include "print/print_dialog.h"
#include "print/printer_page_surface.h"
#include "print/system_printers.h"

namespace print {

SchedulePrinter::SchedulePrinter(QWidget* dialogParent, DialogRunner runDialog)
    : dialogParent_(dialogParent), runDialog_(std::move(runDialog)) {}

SchedulePrinter::~SchedulePrinter() = default;

void SchedulePrinter::setDialogRunner(DialogRunner runDialog) { runDialog_ = std::move(runDialog); }

// The default printer is looked up only while no selection is held. A missing default throws
// before anything is stored, so the next request looks again.
QPrinter& SchedulePrinter::selection() {
    if (!selection_) {
        const QString name = systemDefaultPrinter();
        if (name.isEmpty()) throw EPrinter("There is no default printer currently selected");
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(name);
        selection_ = std::move(printer);
    }
    return *selection_;
}

bool SchedulePrinter::runDialog(QPrinter& printer) {
    return runDialog_ ? runDialog_(printer) : showPrintDialog(printer, dialogParent_);
}

// A job of ours is still going out (its pages let the window handle events).
// Its printer must not change under it, so the dialog works on a copy of the
// choice and confirming it goes no further.
bool SchedulePrinter::confirmWhilePrinting(const QPrinter& busy) {
    QPrinter copy(QPrinter::HighResolution);
    copy.setPrinterName(busy.printerName());
    copy.setPageLayout(busy.pageLayout());
    copy.setCopyCount(busy.copyCount());
    copy.setCollateCopies(busy.collateCopies());
    return runDialog(copy);
}

int SchedulePrinter::screenDpi() const {
    if (dialogParent_) return dialogParent_->logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return qRound(screen->logicalDotsPerInchY());
    return 96;
}

void SchedulePrinter::printPane(const PaneLines& pane, const QFont& paneFont) {
    QPrinter& printer = selection();
    if (device_.printing()) {
        if (confirmWhilePrinting(printer)) throw EPrinter("Printing in progress");
        return;
    }
    if (!runDialog(printer)) return;
    if (QPrinterInfo::printerInfo(printer.printerName()).isNull())
        throw EPrinter("Operation not supported on selected printer");

    std::unique_ptr<PageSurface> surface = PrinterPageSurface::begin(printer);
    if (!surface) throw EPrinter("Printer selected is not valid");
    device_.open(std::move(surface));
    // Ends the job when an exception leaves the code below. On the ordinary paths the job has
    // already been closed or aborted, and the printing() test makes this do nothing.
    struct EndJob {
        PrinterTextDevice& device;
        ~EndJob() {
            if (device.printing()) device.close();
        }
    } endJob{device_};

    device_.setFont(deviceFontFromPane(paneFont, screenDpi()));
    // A long job shows how far it is and can be cancelled; cancelling is the
    // user's choice, not a failure.
    std::unique_ptr<QProgressDialog> progress;
    const bool completed = writePaneText(device_, pane, [&](std::int64_t written, std::int64_t total) {
        if (total < kQuietLines) return true;
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("正在打印还款明细……"), QStringLiteral("取消"),
                                                         0, 1000, dialogParent_);
            progress->setWindowTitle(QStringLiteral("打印"));
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(500);
        }
        progress->setValue(static_cast<int>(written * 1000 / total));
        return !progress->wasCanceled();
    });
    if (completed) {
        device_.close();
    } else {
        device_.abort();
    }
}

}  // namespace print
