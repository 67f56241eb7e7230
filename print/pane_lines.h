#pragma once
// A schedule pane as printing sees it: its display lines, where every wrapped
// piece of a long line is a line of its own.
#include <QString>

namespace print {

class PaneLines {
public:
    virtual ~PaneLines() = default;
    virtual int lineCount() const = 0;
    // The line at `position` (from 0) as the pane holds it now; empty when the
    // pane no longer has that line.
    virtual QString lineAt(int position) const = 0;
};

}  // namespace print
