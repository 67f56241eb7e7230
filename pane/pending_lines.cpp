#include "pane/pending_lines.h"

namespace pane {

void PendingLines::emptyLines() {
    discard();
    emptied_ = true;
}

void PendingLines::discard() {
    lines_.clear();
    rows_.reset();
}

bool PendingLines::flushInto(LinePieces& text) {
    const bool emptied = emptied_;
    if (emptied) text.assign({QString()});
    // Every appended line ends with a line break, as in a pane filled line
    // by line: an empty last line takes the first new line, a last line the
    // user left without a break gets one.
    const std::int64_t last = text.lineCount() - 1;
    const std::int64_t at = text.line(last).isEmpty() ? last : last + 1;
    text.replace(at, text.lineCount() - at, lines_);
    if (rows_) text.insertRows(text.lineCount(), std::move(rows_));
    text.replace(text.lineCount(), 0, {QString()});
    discard();
    emptied_ = false;
    return emptied;
}

}  // namespace pane
