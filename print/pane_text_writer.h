#pragma once
// The text a print command sends for one schedule pane: a top margin, every
// display line, and a page break with a fresh margin after each 80 lines.
#include <cstdint>
#include <functional>

#include "print/pane_lines.h"
#include "print/printer_text_device.h"

namespace print {

inline constexpr int kPaneLinesPerPage = 80;

// Told after every page of lines how many of how many have been written;
// answers false to stop the job there.
using PrintProgress = std::function<bool(std::int64_t written, std::int64_t total)>;

// False when `progress` stopped it.
bool writePaneText(PrinterTextDevice& device, const PaneLines& pane, const PrintProgress& progress = {});

}  // namespace print
