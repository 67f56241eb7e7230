#pragma once
// Printing a schedule pane: the print dialog, the process-wide printer
// selection and the print job.
#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>

#include "print/pane_lines.h"
#include "print/printer_text_device.h"

class QPrinter;
class QWidget;

namespace print {

class SchedulePrinter {
public:
    // Shows the print dialog on `selection`; true when the user confirmed it,
    // leaving the chosen printer and settings in `selection`.
    using DialogRunner = std::function<bool(QPrinter& selection)>;

    // Without a runner the real print dialog is shown, over `dialogParent`.
    explicit SchedulePrinter(QWidget* dialogParent = nullptr, DialogRunner runDialog = {});
    ~SchedulePrinter();
    SchedulePrinter(const SchedulePrinter&) = delete;
    SchedulePrinter& operator=(const SchedulePrinter&) = delete;

    // Shows the print dialog; when it is confirmed, prints the pane's lines.
    // Failures raise EPrinter or EOSError (print/errors.h).
    void printPane(const PaneLines& pane, const QFont& paneFont);

    // Lets a test answer the dialog in place of the user.
    void setDialogRunner(DialogRunner runDialog);

    // Jobs of at least this many pane lines show their progress.
    static constexpr std::int64_t kQuietLines = 2000;

    // The print job state: whether a job runs, its page number.
    const PrinterTextDevice& device() const { return device_; }

private:
    QPrinter& selection();
    bool runDialog(QPrinter& printer);
    bool confirmWhilePrinting(const QPrinter& busy);
    int screenDpi() const;

    QWidget* dialogParent_;
    DialogRunner runDialog_;
    std::unique_ptr<QPrinter> selection_;
    PrinterTextDevice device_;
};

}  // namespace print
