#pragma once
// The text a print command sends for one schedule pane: a top margin, every
// display line, and a page break with a fresh margin after each 80 lines.
#include "print/pane_lines.h"
#include "print/printer_text_device.h"

namespace print {

inline constexpr int kPaneLinesPerPage = 80;

void writePaneText(PrinterTextDevice& device, const PaneLines& pane);

}  // namespace print
