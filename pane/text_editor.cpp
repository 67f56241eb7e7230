/*
 * Moves a caret and an anchor through the pane's lines and turns each edit into a replacement of
 * whole lines, with a step kept for undo. Keys enter at perform(), which finds the target place
 * and hands it to moveCaret() or to a deleting method; typing, replacements and drops of a
 * selection meet in edit(). edit() swaps the lines, adds or extends a step on undo_ and empties
 * redo_, while undo() and redo() pass steps between the two stacks through swapLines(). The caret
 * and anchor are set before the signals of an edit go out, so a listener finds them in the new
 * text.
 */
#include "pane/text_editor.h"

#include "pane/text_boundaries.h"

#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace pane {

// CR LF goes first: were a lone CR replaced before it, each CR LF would count as two breaks.
// "a\r\nb\rc" gives three lines, and an empty text gives one empty line, so the result has a first
// and a last entry, which edit() relies on.
QStringList splitLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

namespace {

// Word edges are found in a stretch of the line around the caret: a word
// ends within it, and a line of a million characters is not read whole.
constexpr int kWordReach = 1024;

// The layout sees only the stretch, so the column is made local to it and the result shifted back:
// column 5000 of a long line is looked up at 1024 in a stretch that starts at 3976. A word that
// runs past the stretch is cut there, and the move stops at the cut.
int wordEdge(const QString& text, int column, bool forward) {
    const int start = std::max(0, column - kWordReach);
    const int end = static_cast<int>(std::min<qsizetype>(text.size(), qsizetype{column} + kWordReach));
    QTextLayout layout(text.mid(start, end - start));
    const int local = column - start;
    const int moved = forward ? layout.nextCursorPosition(local, QTextLayout::SkipWords)
                              : layout.previousCursorPosition(local, QTextLayout::SkipWords);
    return start + moved;
}

}  // namespace

TextEditor::TextEditor(LinePieces& lines, const DisplayRows& rows) : lines_(lines), rows_(rows) {}

// Places.

Position TextEditor::clamped(Position at) const {
    // The line is settled first, since the column's limit is the length of that line. The text
    // must have one line at least, or the upper limit would fall below 0.
    at.line = std::clamp<std::int64_t>(at.line, 0, lines_.lineCount() - 1);
    at.column = std::clamp(at.column, 0, static_cast<int>(lines_.line(at.line).size()));
    return at;
}

Position TextEditor::endOfText() const {
    const std::int64_t last = lines_.lineCount() - 1;
    return {last, static_cast<int>(lines_.line(last).size())};
}

// A line break counts as one character: from the end of a line the next place is column 0 of the
// line below. At the end of the text the place comes back unchanged, which deleteSideways() takes
// as nothing to delete.
Position TextEditor::nextCharacter(Position at) const {
    const QString text = lines_.line(at.line);
    if (at.column < text.size()) {
        // A surrogate pair is stepped over whole, two code units at once, so that the caret does
        // not stop inside it and an edit does not split it.
        const bool pair = text.at(at.column).isHighSurrogate() && at.column + 1 < text.size();
        return {at.line, at.column + (pair ? 2 : 1)};
    }
    return at.line + 1 < lines_.lineCount() ? Position{at.line + 1, 0} : at;
}

Position TextEditor::previousCharacter(Position at) const {
    if (at.column > 0) {
        const QString text = lines_.line(at.line);
        const bool pair = at.column >= 2 && text.at(at.column - 1).isLowSurrogate();
        return {at.line, at.column - (pair ? 2 : 1)};
    }
    return at.line > 0 ? Position{at.line - 1, static_cast<int>(lines_.line(at.line - 1).size())} : at;
}

Position TextEditor::nextWord(Position at) const {
    const QString text = lines_.line(at.line);
    if (at.column >= text.size()) return at.line + 1 < lines_.lineCount() ? Position{at.line + 1, 0} : at;
    return {at.line, wordEdge(text, at.column, true)};
}

Position TextEditor::previousWord(Position at) const {
    if (at.column == 0) return previousCharacter(at);
    return {at.line, wordEdge(lines_.line(at.line), at.column, false)};
}

// Only the column is brought into range here; the line must be one of the text's.
std::pair<Position, Position> TextEditor::wordAt(Position at) const {
    const QString text = lines_.line(at.line);
    const TextRange word = wordAround(text, std::clamp(at.column, 0, static_cast<int>(text.size())));
    return {{at.line, word.start}, {at.line, word.end}};
}

// A negative wantedX_ means no x is held: the first move takes it from the caret and the next ones
// reuse it, so that crossing a short row does not pull the caret to the left for good. Edits,
// select() and selectAll() drop it.
Position TextEditor::verticalMove(std::int64_t rows) {
    if (wantedX_ < 0) wantedX_ = rows_.xOf(caret_);
    return rows_.positionIn(rows_.stepRows(rows_.spotOf(caret_), rows), wantedX_);
}

QString TextEditor::textBetween(Position from, Position to) const {
    if (to <= from) return QString(0, QChar());
    // Told from the line numbers before a line is read, so a selection over a huge schedule is
    // refused without formatting its rows.
    if (to.line - from.line >= kWholeTextLines) return {};
    QString text = QString(0, QChar());  // empty, not null: null stands for refused
    for (std::int64_t line = from.line; line <= to.line; ++line) {
        const QString whole = lines_.line(line);
        const int start = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(whole.size());
        text += QStringView(whole).mid(start, end - start);
        if (line != to.line) text += QLatin1Char('\n');
        // Checked after each line, at two bytes a code unit, so a text that is refused has grown
        // past the limit by no more than the line just added.
        if (text.size() * qsizetype(sizeof(QChar)) > kWholeTextBytes) return {};
    }
    return text;
}

// Caret and selection.

void TextEditor::setCaretAndAnchor(Position caret, Position anchor, bool tellCaret) {
    // The old state is read before the members change, as the signals below depend on the
    // difference.
    const Position oldCaret = caret_;
    const bool hadSelection = hasSelection();
    const Position oldStart = selectionStart();
    const Position oldEnd = selectionEnd();
    caret_ = clamped(caret);
    anchor_ = clamped(anchor);
    if (caret_ != oldCaret && tellCaret) emit caretMoved();
    // The ends are compared in text order, so swapping caret and anchor over the same stretch is
    // no change of selection, and neither is moving a caret without one.
    if (hadSelection != hasSelection() ||
        (hasSelection() && (oldStart != selectionStart() || oldEnd != selectionEnd())))
        emit selectionChanged();
}

void TextEditor::moveCaret(Position to, bool keepAnchor) { setCaretAndAnchor(to, keepAnchor ? anchor_ : to); }

void TextEditor::select(Position anchor, Position caret) {
    wantedX_ = -1;
    setCaretAndAnchor(caret, anchor);
}

// The anchor goes to the start and the caret to the end. The caret's move is not signalled here,
// only the change of selection.
void TextEditor::selectAll() {
    wantedX_ = -1;
    setCaretAndAnchor(endOfText(), {}, false);
}

// For when the lines were changed from outside the editor. The undo and redo steps name line
// numbers and pieces of the text as it was, so they cannot outlive it. Without toStart the caret
// and anchor stay where they are, clamped because the new text may be shorter.
void TextEditor::textReplaced(bool toStart) {
    undo_.clear();
    redo_.clear();
    wantedX_ = -1;
    // The new text is told before the caret's move in it: a reader reads the
    // caret's line in the text it is told of last.
    const Position oldCaret = caret_;
    const bool hadSelection = hasSelection();
    const Position oldStart = selectionStart();
    const Position oldEnd = selectionEnd();
    caret_ = toStart ? Position{} : clamped(caret_);
    anchor_ = toStart ? Position{} : clamped(anchor_);
    emit textRefilled();
    emit textChanged();
    if (caret_ != oldCaret) emit caretMoved();
    if (hadSelection != hasSelection() ||
        (hasSelection() && (oldStart != selectionStart() || oldEnd != selectionEnd())))
        emit selectionChanged();
}

// Edits.

void TextEditor::type(const QString& text) {
    if (!editable_ || text.isEmpty()) return;
    // Typing over a selection or with a line break is a step of its own; the next plain character
    // then starts a new run, as the kinds differ.
    const bool plain = !hasSelection() && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    edit(selectionStart(), selectionEnd(), text, plain ? EditKind::Typing : EditKind::Other);
}

void TextEditor::replace(Position from, Position to, const QString& text) {
    if (!editable_) return;
    edit(clamped(std::min(from, to)), clamped(std::max(from, to)), text, EditKind::Other);
}

// Expects from not to lie after to and both to be places in the text. It does not look at
// editable_ either: callers check that first.
void TextEditor::edit(Position from, Position to, const QString& text, EditKind kind) {
    if (from == to && text.isEmpty()) return;
    // Read before the lines are replaced, as the old text is gone afterwards. It is null when too
    // large, which announce() understands.
    const QString removed = textBetween(from, to);
    const QString before = lines_.line(from.line).left(from.column);
    const QString after = lines_.line(to.line).mid(to.column);
    QStringList replacement = splitLines(text);
    // Taken before the rest of the old line is glued on. With "X\nY" put over columns 2 to 4 of
    // "abcdef", the lines become "abX" and "Yef", and the new end is column 1 of the second line;
    // with "X" alone it is 2 + 1 = 3.
    const auto lastColumn = static_cast<int>(replacement.last().size());
    const QString inserted = replacement.join(QLatin1Char('\n'));
    replacement.first().prepend(before);
    replacement.last().append(after);
    const auto added = static_cast<std::int64_t>(replacement.size());

    Edit step{kind, from.line, lines_.slice(from.line, to.line - from.line + 1), {}, added, from, to, {}};
    lines_.replace(from.line, to.line - from.line + 1, replacement);
    step.newEnd = {from.line + added - 1, (added == 1 ? static_cast<int>(before.size()) : 0) + lastColumn};

    // Typing and deleting a character at a time make one step each run, as
    // in a plain-text edit; a line break ends the run.
    Edit* last = undo_.empty() ? nullptr : &undo_.back();
    const bool sameLine = from.line == to.line && added == 1;
    // A step joins the run only where the last one left off. The run keeps its first step's old
    // lines, so one undo takes back all of it.
    if (last && sameLine && last->kind == kind && last->afterLines == 1 && last->firstLine == from.line &&
        ((kind == EditKind::Typing && last->newEnd == from) ||
         (kind == EditKind::DeleteBackward && last->newEnd == to) ||
         (kind == EditKind::DeleteForward && last->newEnd == from))) {
        // Backspacing from column 5 to 4 and then to 3 moves the start of the run back to 3, while
        // its old end stays 5.
        if (kind == EditKind::DeleteBackward) last->from = from;
        // Deleting forward at column 2 twice removes 2 to 3 each time, as the text closes up; the
        // old end grows from 3 to 4, so undo tells both characters as restored.
        if (kind == EditKind::DeleteForward) last->oldEnd.column += to.column - from.column;
        last->newEnd = step.newEnd;
        // The line this keystroke replaced was the last one's own making and
        // nothing keeps it: a long line is not kept once per keystroke.
        if (step.before.size() == 1 && !step.before.front().rows && step.before.front().count == 1)
            lines_.releaseHeld(step.before.front().first);
    } else {
        undo_.push_back(std::move(step));
    }
    // The undone steps were made for the text before this edit, and their line numbers may no
    // longer fit it.
    redo_.clear();
    wantedX_ = -1;
    const Position end = undo_.back().newEnd;
    const bool hadSelection = hasSelection();
    caret_ = anchor_ = end;
    emit textChanged();
    announce(from, to, removed, inserted);
    emit caretMoved();
    if (hadSelection) emit selectionChanged();
}

// An edit is told with its texts only when both are within the limits; otherwise listeners hear of
// a refill and must read the text anew.
void TextEditor::announce(Position at, Position removedEnd, const QString& removed, const QString& inserted) {
    const bool tooLarge = removed.isNull() || inserted.size() * qsizetype(sizeof(QChar)) > kWholeTextBytes ||
                          inserted.count(QLatin1Char('\n')) >= kWholeTextLines;
    if (tooLarge) {
        emit textRefilled();
        return;
    }
    if (at != removedEnd || !inserted.isEmpty()) emit textEdited(at, removed, inserted);
}

// Shared by undo() and redo(): `end` is where the changed stretch ends now, `newEnd` where it ends
// after the swap. The removed text has to be read before the pieces are replaced and the inserted
// text after.
void TextEditor::swapLines(const Edit& step, std::int64_t count, const std::vector<LinePieces::Piece>& pieces,
                           Position end, Position newEnd) {
    const QString removed = textBetween(step.from, end);
    lines_.replacePieces(step.firstLine, count, pieces);
    const QString inserted = textBetween(step.from, newEnd);
    wantedX_ = -1;
    const bool hadSelection = hasSelection();
    caret_ = anchor_ = clamped(newEnd);
    emit textChanged();
    announce(step.from, end, removed, inserted.isNull() ? QString() : inserted);
    // When only the inserted text is too large, announce() was given an empty one in its place, so
    // the refill is told here. With the removed text null as well, announce() has told it already.
    if (inserted.isNull() && !removed.isNull()) emit textRefilled();
    emit caretMoved();
    if (hadSelection) emit selectionChanged();
}

// The place reached by putting `text` at `start`. "ab\ncd" ends one line down at column 5 - 2 - 1
// = 2, whatever the starting column.
Position TextEditor::endOf(Position start, const QString& text) {
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    if (breaks == 0) return {start.line, start.column + static_cast<int>(text.size())};
    return {start.line + breaks, static_cast<int>(text.size() - text.lastIndexOf(QLatin1Char('\n')) - 1)};
}

bool TextEditor::moveSelectionTo(Position at) {
    at = clamped(at);
    const Position from = selectionStart();
    const Position to = selectionEnd();
    // A drop inside the selection or at either of its ends would leave the text as it is.
    if (!editable_ || !hasSelection() || (from <= at && at <= to)) return false;
    const QString moved = selectedText();
    const QString between = at < from ? textBetween(at, from) : textBetween(to, at);
    if (moved.isNull() || between.isNull()) return false;
    // One edit over the stretch from the selection to the drop, so one undo
    // puts both back.
    const Position start = std::min(from, at);
    // With "ab" of "abcdef" dropped at column 4, the stretch "abcd" is replaced by "cdab", and the
    // caret ends at 4, after "ab".
    edit(start, std::max(to, at), at < from ? moved + between : between + moved, EditKind::Other);
    // The caret after the moved text, as after a drop in a plain-text edit.
    const Position movedStart = at < from ? start : endOf(start, between);
    moveCaret(endOf(movedStart, moved), false);
    return true;
}

void TextEditor::undo() {
    if (!editable_ || undo_.empty()) return;
    Edit step = std::move(undo_.back());
    undo_.pop_back();
    // The new lines are taken only now, not when the edit is made, because later keystrokes may
    // have joined the step.
    step.after = lines_.slice(step.firstLine, step.afterLines);
    swapLines(step, step.afterLines, step.before, step.newEnd, step.oldEnd);
    redo_.push_back(std::move(step));
}

void TextEditor::redo() {
    if (!editable_ || redo_.empty()) return;
    Edit step = std::move(redo_.back());
    redo_.pop_back();
    // A piece can stand for many lines, so the lines to replace are the sum of the counts, not the
    // number of pieces.
    std::int64_t beforeLines = 0;
    for (const LinePieces::Piece& piece : step.before) beforeLines += piece.count;
    swapLines(step, beforeLines, step.after, step.oldEnd, step.newEnd);
    step.kind = EditKind::Other;  // a redone step takes no more typing
    undo_.push_back(std::move(step));
}

// A selection is removed instead, whatever `other` is. Each such deletion is an undo step of its
// own.
void TextEditor::deleteTo(Position other) {
    if (!editable_) return;
    if (hasSelection()) return removeSelection();
    if (other == caret_) return;
    edit(std::min(caret_, other), std::max(caret_, other), QString(), EditKind::Other);
}

void TextEditor::deleteSideways(bool forward) {
    if (!editable_) return;
    if (hasSelection()) return removeSelection();
    const Position other = forward ? nextCharacter(caret_) : previousCharacter(caret_);
    if (other == caret_) return;  // at the very start or end
    const bool inLine = other.line == caret_.line;
    // Deleting a line break joins two lines, so it does not become part of a run of single
    // characters.
    const EditKind kind = !inLine ? EditKind::Other : forward ? EditKind::DeleteForward : EditKind::DeleteBackward;
    edit(std::min(caret_, other), std::max(caret_, other), QString(), kind);
}

// True means the key was taken, even if nothing changed, as with a deletion while not editable;
// false leaves an unknown action to the caller.
bool TextEditor::perform(KeyAction action) {
    const auto move = [this](Position to, bool keep) {
        moveCaret(to, keep);
        return true;
    };
    const Position from = selectionStart();
    const Position to = selectionEnd();
    switch (action) {
        case KeyAction::Undo:
            undo();
            return true;
        case KeyAction::Redo:
            redo();
            return true;
        case KeyAction::SelectAll:
            selectAll();
            return true;
        case KeyAction::DeletePreviousCharacter:
            deleteSideways(false);
            return true;
        case KeyAction::DeleteNextCharacter:
            deleteSideways(true);
            return true;
        case KeyAction::DeleteStartOfWord:
            deleteTo(previousWord(caret_));
            return true;
        case KeyAction::DeleteEndOfWord:
            deleteTo(nextWord(caret_));
            return true;
        case KeyAction::DeleteEndOfLine:
            // At the end of a line it leaves the line break, as a plain-text edit does.
            deleteTo({caret_.line, static_cast<int>(lines_.line(caret_.line).size())});
            return true;
        case KeyAction::InsertLineBreak:
            if (editable_) edit(from, to, QStringLiteral("\n"), EditKind::Other);
            return true;
        case KeyAction::MoveNextCharacter:
            // With a selection, a plain move only drops it and puts the caret at its end on that
            // side, without a further step.
            return move(hasSelection() ? to : nextCharacter(caret_), false);
        case KeyAction::MovePreviousCharacter:
            return move(hasSelection() ? from : previousCharacter(caret_), false);
        case KeyAction::SelectNextCharacter:
            return move(nextCharacter(caret_), true);
        case KeyAction::SelectPreviousCharacter:
            return move(previousCharacter(caret_), true);
        case KeyAction::MoveNextWord:
        case KeyAction::SelectNextWord:
            return move(nextWord(caret_), action == KeyAction::SelectNextWord);
        case KeyAction::MovePreviousWord:
        case KeyAction::SelectPreviousWord:
            return move(previousWord(caret_), action == KeyAction::SelectPreviousWord);
        case KeyAction::MoveNextLine:
        case KeyAction::SelectNextLine:
            return move(verticalMove(1), action == KeyAction::SelectNextLine);
        case KeyAction::MovePreviousLine:
        case KeyAction::SelectPreviousLine:
            return move(verticalMove(-1), action == KeyAction::SelectPreviousLine);
        case KeyAction::MoveStartOfLine:
        case KeyAction::SelectStartOfLine:
            return move(rows_.rowEdge(caret_, false), action == KeyAction::SelectStartOfLine);
        case KeyAction::MoveEndOfLine:
        case KeyAction::SelectEndOfLine:
            return move(rows_.rowEdge(caret_, true), action == KeyAction::SelectEndOfLine);
        case KeyAction::MoveStartOfText:
        case KeyAction::SelectStartOfText:
            return move({}, action == KeyAction::SelectStartOfText);
        case KeyAction::MoveEndOfText:
        case KeyAction::SelectEndOfText:
            return move(endOfText(), action == KeyAction::SelectEndOfText);
        default:
            return false;
    }
}

}  // namespace pane
