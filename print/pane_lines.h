#pragma once
// A schedule pane as printing sees it: its display lines, where every wrapped
// piece of a long line is a line of its own. Positions are 64-bit: a pane
// may hold more lines than an int counts.
#include <QString>
#include <cstdint>

namespace print {

class PaneLines {
public:
    virtual ~PaneLines() = default;
    virtual std::int64_t lineCount() const = 0;
    // The line at `position` (from 0) as the pane holds it now; empty when the
    // pane no longer has that line.
    virtual QString lineAt(std::int64_t position) const = 0;
};

}  // namespace print
