#pragma once
// The part of the pane's text that a screen reader sees, with the `int`
// offsets it addresses it by: lines joined by "\n", as a plain-text edit
// counts them. A schedule a person keeps is exposed whole; a longer text (up
// to two billion rows, far beyond what an `int` offset reaches) is exposed as
// a window of lines around the caret, like an editor's page of lines for
// screen readers, that moves when the caret leaves the window's inner part.
//
// Only the exposed lines are ever read, so every step here costs at most the
// size of the exposed text, however long the pane's text is.
#include <QString>
#include <cstdint>
#include <vector>

#include "pane/pane_text.h"

namespace pane {

struct ExposureLimits {
    // A text of at most this many lines and characters is exposed whole. A
    // 30-year schedule is about 370 lines and 25,000 characters; these take
    // more than 300 years of monthly rows, and measuring the whole text after
    // a calculation reads each line once (about 4 ms at the limit).
    std::int64_t wholeLines = 4000;
    int wholeCharacters = 300'000;
    // A longer text shows this many lines around the caret; the window moves
    // once the caret comes within `windowMargin` lines of an edge that is not
    // the text's own.
    std::int64_t windowLines = 500;
    std::int64_t windowMargin = 100;
    // No window exceeds this many characters, whatever its lines' lengths,
    // so that every offset fits an `int`.
    int windowCharacters = 1 << 28;
};

class ExposedText {
public:
    explicit ExposedText(const PaneText& text, ExposureLimits limits = {});

    // What an edit did to the exposed text.
    enum class Change {
        Outside,     // the exposed lines' text is unchanged
        Followed,    // applied in place: the exposed text changed exactly by the edit
        Remeasured,  // the exposed lines were measured anew (the window may have moved)
    };

    // Forgets what is measured; the next `refresh` measures again.
    void invalidate() { measured_ = false; }
    bool isMeasured() const { return measured_; }
    // Measures the text around the caret when nothing is measured, and moves a
    // window the caret is not in. With `followMargin`, as the caret moves, also
    // a window whose inner part the caret has left. True when the exposed text
    // was replaced by other lines.
    bool refresh(bool followMargin);
    // Measures anew around the caret. True when the exposed text differs
    // from what was exposed before (not known after an edit: then true).
    bool remeasure();

    // After the pane replaced `removed` by `inserted` at `at` (either may be
    // empty); `offset` receives the offset of `at` when the edit was followed.
    Change followEdit(Position at, const QString& removed, const QString& inserted, int* offset);

    bool isWhole() const { return whole_; }
    std::int64_t firstLine() const { return first_; }
    std::int64_t lineCount() const { return static_cast<std::int64_t>(lengths_.size()); }
    int characterCount() const;

    // The offset of a place; places outside the window clamp to its ends.
    int offsetOf(Position at) const;
    // The place at an offset within [0, characterCount()].
    Position positionOf(int offset) const;
    // Offsets of the exposed line `index` (from 0 within the exposed lines).
    int lineStart(std::int64_t index) const { return static_cast<int>(starts_[static_cast<std::size_t>(index)]); }
    int lineLength(std::int64_t index) const { return lengths_[static_cast<std::size_t>(index)]; }
    // The exposed line that holds `offset`.
    std::int64_t lineIndexAt(int offset) const;
    QString lineText(std::int64_t index) const { return text_.textLine(first_ + index); }
    // The columns of the display line at `column` of the exposed line `index`.
    std::pair<int, int> displayLineAround(std::int64_t index, int column) const {
        return text_.displayLineAround({first_ + index, column});
    }
    // The exposed text from `from` to `to` (within [0, characterCount()],
    // from <= to), reading only the lines it touches.
    QString text(int from, int to) const;

private:
    void measureAround(std::int64_t caretLine);
    bool measureWhole(std::int64_t lines);
    void measureWindow(std::int64_t caretLine, std::int64_t lines);
    void updateStarts();
    bool needsToMove(std::int64_t caretLine, bool followMargin) const;
    bool overLimits() const;
    bool lineMatches(std::size_t index) const;
    Change followedOutside();

    const PaneText& text_;
    ExposureLimits limits_;
    bool measured_ = false;
    bool whole_ = true;
    std::int64_t first_ = 0;
    std::int64_t textLines_ = 0;  // the pane's line count when last seen
    std::vector<int> lengths_;
    // lengths_.size() + 1 entries, the last one past the end; 64 bits, so that
    // an edit past the limits is seen before any offset overflows.
    std::vector<std::int64_t> starts_;
    // A digest of the exposed text when it was last measured; edits make it
    // unknown.
    std::size_t digest_ = 0;
    bool digestKnown_ = false;
};

}  // namespace pane
