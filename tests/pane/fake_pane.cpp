/*
 * Keeps text, caret, selection and scroll position in memory and reports changes by signal. Lines
 * come from a stored list or, when generatedLines_ is not zero, from a formula. An edit rewrites
 * the stored lines, emits textEdited once and then ends in select, which scrolls before it emits
 * its own signals. A refill or growth emits textRefilled alone. Scrolling and both pixel
 * conversions share top_, the first line in view.
 */
#include "fake_pane.h"

#include <algorithm>

FakePane::FakePane(const QString& text) : lines_(text.split(u'\n')) {
    setFocusPolicy(Qt::StrongFocus);
    resize(640, 10 * kLineHeight);
}

FakePane::FakePane(std::int64_t lineCount) : generatedLines_(lineCount) {
    setFocusPolicy(Qt::StrongFocus);
    resize(640, 10 * kLineHeight);
}

QString FakePane::generatedLine(std::int64_t line) {
    return QStringLiteral("%1  本金 %2.%3  利息 %4")
        .arg(line + 1)
        .arg(line % 9973)
        .arg(line % 100, 2, 10, QChar(u'0'))
        .arg(line % 7);
}

std::int64_t FakePane::textLineCount() const { return generatedLines_ ? generatedLines_ : lines_.size(); }

QString FakePane::textLine(std::int64_t line) const {
    ++linesRead_;
    if (generatedLines_) return generatedLine(line);
    return lines_.at(static_cast<qsizetype>(line));
}

void FakePane::select(pane::Position anchor, pane::Position caret) {
    const bool hadSelection = anchor_ != caret_;
    const bool caretMoves = caret != caret_;
    // Moving a caret with nothing selected before or after is no selection change: 0:3 to 0:5
    // emits caretMoved alone. These flags must be computed before the old ends are overwritten.
    const bool selectionChanges = (hadSelection || anchor != caret) && (anchor != anchor_ || caret != caret_);
    anchor_ = anchor;
    caret_ = caret;
    scrollToPosition(caret);
    if (caretMoves) emit caretMoved();
    if (selectionChanges) emit selectionChanged();
}

QString FakePane::textBetween(pane::Position from, pane::Position to) const {
    if (from.line == to.line) return lines_[from.line].mid(from.column, to.column - from.column);
    QString text = lines_[from.line].mid(from.column);
    for (std::int64_t line = from.line + 1; line < to.line; ++line) text += u'\n' + lines_[line];
    return text + u'\n' + lines_[to.line].left(to.column);
}

void FakePane::replaceText(pane::Position from, pane::Position to, const QString& text) {
    if (!isEditable()) return;
    if (to < from) std::swap(from, to);
    // Reported once, when done, as the pane reports an edit.
    const QString removed = textBetween(from, to);
    kept_ = caret_;
    if (!removed.isEmpty()) {
        // Joins what precedes the range to what follows it, then drops the lines between: "ab",
        // "cd", "ef" cut from 0:1 to 2:1 becomes "af".
        lines_[from.line] = lines_[from.line].left(from.column) + lines_[to.line].mid(to.column);
        lines_.remove(from.line + 1, to.line - from.line);
        kept_ = afterRemoval(caret_, from, to);
    }
    if (!text.isEmpty()) {
        const QString tail = lines_[from.line].mid(from.column);
        const QStringList inserted = (lines_[from.line].left(from.column) + text + tail).split(u'\n');
        lines_[from.line] = inserted.front();
        for (qsizetype i = 1; i < inserted.size(); ++i) lines_.insert(from.line + i, inserted[i]);
        kept_ = afterInsertion(kept_, from, text);
    }
    // Slots see the new text but still the old caret, which moves in the select call below.
    if (!removed.isEmpty() || !text.isEmpty()) emit textEdited(from, removed, text);
    if (!caretFollowsEdits_) {
        select(kept_, kept_);
        return;
    }
    const QStringList parts = text.split(u'\n');
    // Inserting "ab" at 3:4 ends at 3:6; inserting "ab\nc" there ends at 4:1, as the column
    // restarts after a break.
    const pane::Position end{from.line + parts.size() - 1,
                             static_cast<int>(parts.size() == 1 ? from.column + text.size() : parts.back().size())};
    select(end, end);
}

// Where a place ends up after an edit, as a text cursor moves with the text.
pane::Position FakePane::afterRemoval(pane::Position at, pane::Position from, pane::Position to) {
    if (at <= from) return at;
    if (at < to) return from;
    // On the last removed line the rest slides up to the start of the cut: with 1:2 to 3:4
    // removed, 3:6 becomes 1:4.
    if (at.line == to.line) return {from.line, from.column + at.column - to.column};
    return {at.line - (to.line - from.line), at.column};
}

pane::Position FakePane::afterInsertion(pane::Position at, pane::Position from, const QString& text) {
    // A place exactly at the insertion point stays before the new text.
    if (at <= from) return at;
    const QStringList parts = text.split(u'\n');
    const std::int64_t breaks = parts.size() - 1;
    if (at.line != from.line) return {at.line + breaks, at.column};
    if (breaks == 0) return {at.line, at.column + static_cast<int>(text.size())};
    // With "ab\nc" inserted at 0:2, the place 0:5 moves to 1:4: one character of the last part
    // plus the three that lay between.
    return {at.line + breaks, static_cast<int>(parts.back().size()) + at.column - from.column};
}

QRect FakePane::characterRect(pane::Position at) const {
    if (at.line < top_ || at.line >= top_ + visibleLines()) return QRect();
    return QRect(at.column * kCharacterWidth, static_cast<int>(at.line - top_) * kLineHeight, kCharacterWidth,
                 kLineHeight);
}

pane::Position FakePane::positionAt(QPoint widgetPoint) const {
    const std::int64_t line = std::clamp<std::int64_t>(top_ + widgetPoint.y() / kLineHeight, 0, textLineCount() - 1);
    const int length = static_cast<int>(textLine(line).size());
    // Adding half a character rounds to the nearest gap between characters: x = 11 gives column 1,
    // x = 12 gives column 2.
    return {line, std::clamp((widgetPoint.x() + kCharacterWidth / 2) / kCharacterWidth, 0, length)};
}

void FakePane::scrollToPosition(pane::Position at) {
    if (at.line < top_) top_ = at.line;
    if (at.line >= top_ + visibleLines()) top_ = at.line - visibleLines() + 1;
}

void FakePane::refill(const QString& text) {
    lines_ = text.split(u'\n');
    caret_ = anchor_ = {};
    top_ = 0;
    emit textRefilled();
}

void FakePane::growTo(std::int64_t lineCount) {
    generatedLines_ = lineCount;
    emit textRefilled();
}
