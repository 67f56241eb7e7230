#pragma once
// Printing a schedule pane: the print dialog, the process-wide printer
// selection and the print job.
#include <QFont>

#include "print/pane_lines.h"

class QWidget;

namespace print {

class SchedulePrinter {
public:
    explicit SchedulePrinter(QWidget* dialogParent = nullptr);
    ~SchedulePrinter();

    // Shows the print dialog; when it is confirmed, prints the pane's lines.
    // Failures raise EPrinter or EOSError (print/errors.h).
    void printPane(const PaneLines& pane, const QFont& paneFont);

private:
    QWidget* dialogParent_;
};

}  // namespace print
