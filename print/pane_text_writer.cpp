#include "print/pane_text_writer.h"

namespace print {

namespace {

const QString kLineEnd = QStringLiteral("\n");
const QString kTopMargin = QStringLiteral("\n\n\n\n\n\n");
const QString kPageBreak = QStringLiteral("\f\n\n\n\n\n\n");

}  // namespace

bool writePaneText(PrinterTextDevice& device, const PaneLines& pane, const PrintProgress& progress) {
    device.write(kTopMargin);
    device.write(kLineEnd);
    // The count is taken once; the pane may change while pages go out, and a
    // line that is gone by the time it is due prints empty.
    const std::int64_t count = pane.lineCount();
    for (std::int64_t position = 0; position < count; ++position) {
        device.write(pane.lineAt(position) + kLineEnd);
        if ((position + 1) % kPaneLinesPerPage == 0) {
            device.write(kPageBreak);
            device.write(kLineEnd);
            if (progress && !progress(position + 1, count)) return false;
        }
    }
    return true;
}

}  // namespace print
