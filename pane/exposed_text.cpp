/*
 * Maps between line-and-column positions in the pane and offsets in the exposed lines, keeping
 * only line lengths and their running starts, not the text. Measuring tries the whole text first
 * and falls back to a window around the caret. followEdit then patches the lengths after each edit
 * and measures anew when its record and the pane disagree. Each change to the lengths must be
 * followed by updateStarts, since the offset lookups read both arrays together.
 */
#include "pane/exposed_text.h"

#include <QHash>
#include <algorithm>

namespace pane {

namespace {

// The lengths of the parts of `text` between its line breaks.
std::vector<int> partLengths(const QString& text) {
    // Holds one entry more than the text has breaks: "ab\n\nc" gives 2, 0, 1, and an empty text
    // gives a single 0. followEdit relies on this for front(), back() and its break counts.
    std::vector<int> lengths;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lengths.push_back(static_cast<int>(i - start));
            start = i + 1;
        }
    }
    lengths.push_back(static_cast<int>(text.size() - start));
    return lengths;
}

// Multiplying before mixing makes the result depend on line order. The fixed qHash seed keeps
// digests from separate measurements comparable.
std::size_t addToDigest(std::size_t digest, const QString& line) {
    return digest * 1'000'003u ^ qHash(line, 0) ^ static_cast<std::size_t>(line.size());
}

}  // namespace

// Keeps a reference to `text`, which must outlive this object. Nothing is read until the first
// refresh, remeasure or followEdit.
ExposedText::ExposedText(const PaneText& text, ExposureLimits limits) : text_(text), limits_(limits) {}

// updateStarts counts a break after each line, the last included, so one is taken off: a final
// start of 11 means 10 characters.
int ExposedText::characterCount() const { return lengths_.empty() ? 0 : static_cast<int>(starts_.back() - 1); }

// The first measurement returns false because no earlier lines were replaced by it.
bool ExposedText::refresh(bool followMargin) {
    const std::int64_t caretLine = text_.caretPosition().line;
    if (!measured_) {
        measureAround(caretLine);
        return false;
    }
    if (!needsToMove(caretLine, followMargin)) return false;
    measureAround(caretLine);
    return true;
}

// The old digest must be saved before measuring overwrites it. It covers the lines' text but not
// their place, so a window that lands on identical lines reports no change.
bool ExposedText::remeasure() {
    const bool couldCompare = measured_ && digestKnown_;
    const std::size_t before = digest_;
    measureAround(text_.caretPosition().line);
    return !(couldCompare && digest_ == before);
}

// The line count is tested first, so a huge text is not read line by line just to find that it is
// too long.
void ExposedText::measureAround(std::int64_t caretLine) {
    textLines_ = text_.textLineCount();
    whole_ = textLines_ <= limits_.wholeLines && measureWhole(textLines_);
    if (!whole_) measureWindow(caretLine, textLines_);
    updateStarts();
    measured_ = true;
}

// May stop early with lengths_ and digest_ half filled; measureAround then calls measureWindow,
// which clears both.
bool ExposedText::measureWhole(std::int64_t lines) {
    first_ = 0;
    lengths_.clear();
    lengths_.reserve(static_cast<std::size_t>(lines));
    digest_ = 0;
    // Starts at -1 because n lines joined together have n - 1 breaks, while the loop adds one for
    // each line.
    std::int64_t characters = -1;
    for (std::int64_t i = 0; i < lines; ++i) {
        const QString line = text_.textLine(i);
        characters += line.size() + 1;
        if (characters > limits_.wholeCharacters) return false;
        lengths_.push_back(static_cast<int>(line.size()));
        digest_ = addToDigest(digest_, line);
    }
    digestKnown_ = true;
    return true;
}

void ExposedText::measureWindow(std::int64_t caretLine, std::int64_t lines) {
    const std::int64_t count = std::min(limits_.windowLines, lines);
    first_ = std::clamp<std::int64_t>(caretLine - count / 2, 0, lines - count);
    std::vector<QString> window;
    window.reserve(static_cast<std::size_t>(count));
    std::int64_t characters = -1;
    for (std::int64_t i = 0; i < count; ++i) {
        window.push_back(text_.textLine(first_ + i));
        characters += window.back().size() + 1;
    }
    // Lines of extreme length: keep the caret's line and drop the lines
    // farthest from it until the window's offsets fit.
    std::size_t begin = 0;
    std::size_t end = window.size();
    // On a tie the back line goes. With the caret at index 3 of 6 lines, the front is 3 away and
    // the back 2, so the front goes first; then both are 2 away and the back goes. The caret's own
    // line is never the farther one while two lines remain.
    while (characters > limits_.windowCharacters && end - begin > 1) {
        const std::int64_t caretIndex = caretLine - first_;
        const bool dropFront =
            caretIndex - static_cast<std::int64_t>(begin) > static_cast<std::int64_t>(end) - 1 - caretIndex;
        const std::size_t dropped = dropFront ? begin++ : --end;
        characters -= window[dropped].size() + 1;
    }
    // Moved only after the loop, which works out the caret's index from the old first_.
    first_ += static_cast<std::int64_t>(begin);
    lengths_.clear();
    digest_ = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // A single line longer than any `int` offset shows its beginning.
        lengths_.push_back(static_cast<int>(std::min<qsizetype>(window[i].size(), limits_.windowCharacters)));
        // Takes the uncut line, so a change beyond the part shown still alters the digest.
        digest_ = addToDigest(digest_, window[i]);
    }
    digestKnown_ = true;
}

// Lengths 3, 0, 5 give starts 0, 4, 5, 11.
void ExposedText::updateStarts() {
    starts_.resize(lengths_.size() + 1);
    std::int64_t start = 0;
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        starts_[i] = start;
        start += lengths_[i] + 1;
    }
    starts_.back() = start;
}

bool ExposedText::needsToMove(std::int64_t caretLine, bool followMargin) const {
    if (isWhole()) return false;
    const std::int64_t end = first_ + lineCount();
    if (caretLine < first_ || caretLine >= end) return true;
    if (!followMargin) return false;
    if (first_ > 0 && caretLine < first_ + limits_.windowMargin) return true;
    return end < text_.textLineCount() && caretLine >= end - limits_.windowMargin;
}

// Reads starts_, so updateStarts must have run on the new lengths. Letting a window grow to twice
// its line limit avoids measuring anew at each line typed.
bool ExposedText::overLimits() const {
    const std::int64_t characters = starts_.back() - 1;
    if (isWhole()) return lineCount() > limits_.wholeLines || characters > limits_.wholeCharacters;
    // A window grows with the lines typed into it; past twice its size it is
    // measured anew around the caret.
    return lineCount() > 2 * limits_.windowLines || characters > limits_.windowCharacters;
}

// Compares lengths only, so it detects a record that has slipped without proving the text equal. A
// line cut to the window's limit does not match and leads to a new measurement.
bool ExposedText::lineMatches(std::size_t index) const {
    return text_.textLine(first_ + static_cast<std::int64_t>(index)).size() == lengths_[index];
}

// Expects first_ to have been shifted already by the caller.
ExposedText::Change ExposedText::followedOutside() {
    // The window's lines moved with the edit before them: its first line
    // tells whether they did.
    if (lengths_.empty() || lineMatches(0)) return Change::Outside;
    remeasure();
    return Change::Remeasured;
}

// Must be called after the pane has changed: lengths_ still describes the old text while text_
// gives the new one. Use `offset` only when the result is Followed, as it can be written before a
// later check falls back to measuring.
ExposedText::Change ExposedText::followEdit(Position at, const QString& removed, const QString& inserted, int* offset) {
    if (!measured_) {
        remeasure();
        return Change::Remeasured;
    }
    const std::vector<int> gone = partLengths(removed);
    const std::vector<int> parts = partLengths(inserted);
    const auto goneBreaks = static_cast<std::int64_t>(gone.size()) - 1;
    const auto breaks = static_cast<std::int64_t>(parts.size()) - 1;
    textLines_ += breaks - goneBreaks;
    if (textLines_ != text_.textLineCount() || (whole_ && at.line >= lineCount())) {
        // An edit went by unannounced: what is known no longer holds.
        remeasure();
        return Change::Remeasured;
    }
    if (at.line + goneBreaks < first_) {
        first_ += breaks - goneBreaks;
        return followedOutside();
    }
    if (at.line >= first_ + lineCount()) return Change::Outside;
    // An edit that reaches across an edge of the window changes which lines
    // it holds.
    if (at.line < first_ || at.line + goneBreaks >= first_ + lineCount()) {
        remeasure();
        return Change::Remeasured;
    }
    const auto index = static_cast<std::size_t>(at.line - first_);
    const auto lastIndex = index + static_cast<std::size_t>(goneBreaks);
    const int firstLength = lengths_[index];
    const int lastLength = lengths_[lastIndex];
    // The removed text must fit the recorded lengths. Across several lines, its first part has to
    // reach exactly to the end of the first line.
    const bool fits = goneBreaks == 0
                          ? at.column >= 0 && at.column + gone.front() <= firstLength
                          : at.column >= 0 && firstLength - at.column == gone.front() && gone.back() <= lastLength;
    if (!fits) {
        remeasure();
        return Change::Remeasured;
    }
    *offset = static_cast<int>(starts_[index] + at.column);
    // What the edit leaves of the lines it touched, before and after it.
    const std::int64_t head = at.column;
    // Cutting "llo\nwo" from "hello", "world" at column 2 leaves a head of 2 and a tail of 3.
    // Inserting "X" then gives one line of 2 + 1 + 3 = 6, "heXrld"; with a single part, front and
    // back are the same entry and get both.
    const std::int64_t tail = goneBreaks == 0 ? firstLength - at.column - gone.front() : lastLength - gone.back();
    std::vector<std::int64_t> replacing(parts.begin(), parts.end());
    replacing.front() += head;
    replacing.back() += tail;
    // Checked in 64 bits before the lengths are narrowed to int below.
    if (*std::max_element(replacing.begin(), replacing.end()) > limits_.windowCharacters) {
        remeasure();
        return Change::Remeasured;
    }
    lengths_.erase(lengths_.begin() + static_cast<std::ptrdiff_t>(index),
                   lengths_.begin() + static_cast<std::ptrdiff_t>(lastIndex) + 1);
    lengths_.insert(lengths_.begin() + static_cast<std::ptrdiff_t>(index), replacing.begin(), replacing.end());
    updateStarts();
    digestKnown_ = false;
    // Both ends of the inserted lines are compared with the pane, since they combine new text with
    // what was left of the old.
    const bool matches = lineMatches(index) && (breaks == 0 || lineMatches(index + static_cast<std::size_t>(breaks)));
    if (overLimits() || !matches) {
        remeasure();
        return Change::Remeasured;
    }
    return Change::Followed;
}

// Lines above the window give 0 and lines below it the end; within a line the column is clamped,
// so the result does not run past the line's break.
int ExposedText::offsetOf(Position at) const {
    if (lengths_.empty() || at.line < first_) return 0;
    if (at.line >= first_ + lineCount()) return characterCount();
    const auto index = static_cast<std::size_t>(at.line - first_);
    return static_cast<int>(starts_[index] + std::clamp(at.column, 0, lengths_[index]));
}

std::int64_t ExposedText::lineIndexAt(int offset) const {
    if (lengths_.empty()) return 0;
    const auto past = std::upper_bound(starts_.begin(), starts_.end() - 1, std::int64_t{offset});
    return std::max<std::int64_t>(0, past - starts_.begin() - 1);
}

Position ExposedText::positionOf(int offset) const {
    offset = std::clamp(offset, 0, characterCount());
    const std::int64_t index = lineIndexAt(offset);
    if (lengths_.empty()) return {first_, 0};
    return {first_ + index, static_cast<int>(offset - starts_[static_cast<std::size_t>(index)])};
}

// For lines "abc", "" and "hello", text(2, 6) takes "c", a break, a second break for the empty
// line, then "h".
QString ExposedText::text(int from, int to) const {
    QString result;
    if (lengths_.empty() || from >= to) return result;
    result.reserve(to - from);
    std::int64_t index = lineIndexAt(from);
    std::int64_t at = from;
    while (at < to && index < lineCount()) {
        const std::int64_t start = lineStart(index);
        const std::int64_t end = start + lineLength(index);
        if (at < end) {
            const std::int64_t take = std::min<std::int64_t>(to, end) - at;
            result += lineText(index).mid(static_cast<qsizetype>(at - start), static_cast<qsizetype>(take));
            at += take;
        }
        // Still short of `to` after the line's characters means that its break was asked for too.
        if (at < to) {
            result += u'\n';
            ++at;
        }
        ++index;
    }
    return result;
}

}  // namespace pane
