#pragma once
// The pane's text as an editor sees it: text lines, a caret and an anchor in
// them, and edits that go through the pane's own editing (and its undo). What
// the accessible interface reads and drives; a fake of it tests that
// interface without a pane.
#include <QPoint>
#include <QRect>
#include <QString>
#include <compare>
#include <cstdint>
#include <utility>

namespace pane {

// A place in the text: a text line (from 0) and a column in UTF-16 code
// units, as QString counts them.
struct Position {
    std::int64_t line = 0;
    int column = 0;
    friend auto operator<=>(const Position&, const Position&) = default;
};

class PaneText {
public:
    virtual ~PaneText() = default;

    // Text lines, as a plain-text edit counts its blocks: a text that ends
    // with a line break has an empty last line.
    virtual std::int64_t textLineCount() const = 0;
    // One text line, without its line break.
    virtual QString textLine(std::int64_t line) const = 0;
    // The columns [first, second) of the display line that shows `at`, as a
    // text cursor's start- and end-of-line moves find them: a line wrapped
    // on screen is several display lines, each ending before the blank it
    // was broken at. A text that does not wrap shows each line whole.
    virtual std::pair<int, int> displayLineAround(Position at) const {
        return {0, static_cast<int>(textLine(at.line).size())};
    }

    virtual Position caretPosition() const = 0;
    // The other end of the selection; equal to the caret when nothing is
    // selected.
    virtual Position anchorPosition() const = 0;
    // Selects from `anchor` to `caret` (equal: moves the caret) and scrolls
    // the caret into view.
    virtual void select(Position anchor, Position caret) = 0;

    // Whether the user may edit now (not while the pane's schedule is still
    // being scanned).
    virtual bool isEditable() const = 0;
    // Replaces the text from `from` to `to` by `text` as a user's edit would:
    // undoable, and announced like one. Does nothing when not editable.
    virtual void replaceText(Position from, Position to, const QString& text) = 0;

    // The rectangle of the character at `at`, in the pane's widget
    // coordinates; empty when it is not on screen.
    virtual QRect characterRect(Position at) const = 0;
    // The place nearest to `widgetPoint`.
    virtual Position positionAt(QPoint widgetPoint) const = 0;
    // Scrolls so that `at` is on screen.
    virtual void scrollToPosition(Position at) = 0;
};

}  // namespace pane
