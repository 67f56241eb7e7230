// Placeholder until printing lands; the window links against this API.
#include "print/schedule_printer.h"

#include "print/errors.h"

namespace print {

SchedulePrinter::SchedulePrinter(QWidget* dialogParent) : dialogParent_(dialogParent) {}
SchedulePrinter::~SchedulePrinter() = default;

void SchedulePrinter::printPane(const PaneLines&, const QFont&) {
    throw EPrinter("Printing is not available yet");
}

}  // namespace print
