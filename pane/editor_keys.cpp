/*
 * Turns a key press into an editing action and sorts actions by what they do to the caret and the
 * selection. keyActionFor tries a fixed Backspace rule, then the table of platform bindings from
 * top to bottom, then a fallback for Return and Enter, and the first hit decides. The two
 * predicates look at the resulting action alone, so a caller can use them without the event.
 * Nothing here keeps state between calls.
 */
#include "pane/editor_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <array>
#include <utility>

namespace pane {

namespace {

using Key = QKeySequence::StandardKey;

// Row order matters: if a platform binds one key sequence to two standard keys, the upper row
// wins. The size must follow the rows: one row too many does not compile, while one too few leaves
// a zeroed pair whose action is Undo, the first enumerator. DeletePreviousCharacter has no row
// because keyActionFor returns it before the table is read.
constexpr std::array<std::pair<Key, KeyAction>, 35> kStandardKeys{{
    {QKeySequence::Undo, KeyAction::Undo},
    {QKeySequence::Redo, KeyAction::Redo},
    {QKeySequence::Cut, KeyAction::Cut},
    {QKeySequence::Copy, KeyAction::Copy},
    {QKeySequence::Paste, KeyAction::Paste},
    {QKeySequence::SelectAll, KeyAction::SelectAll},
    {QKeySequence::Delete, KeyAction::DeleteNextCharacter},
    {QKeySequence::DeleteStartOfWord, KeyAction::DeleteStartOfWord},
    {QKeySequence::DeleteEndOfWord, KeyAction::DeleteEndOfWord},
    {QKeySequence::DeleteEndOfLine, KeyAction::DeleteEndOfLine},
    {QKeySequence::MoveToNextChar, KeyAction::MoveNextCharacter},
    {QKeySequence::MoveToPreviousChar, KeyAction::MovePreviousCharacter},
    {QKeySequence::SelectNextChar, KeyAction::SelectNextCharacter},
    {QKeySequence::SelectPreviousChar, KeyAction::SelectPreviousCharacter},
    {QKeySequence::MoveToNextWord, KeyAction::MoveNextWord},
    {QKeySequence::MoveToPreviousWord, KeyAction::MovePreviousWord},
    {QKeySequence::SelectNextWord, KeyAction::SelectNextWord},
    {QKeySequence::SelectPreviousWord, KeyAction::SelectPreviousWord},
    {QKeySequence::MoveToNextLine, KeyAction::MoveNextLine},
    {QKeySequence::MoveToPreviousLine, KeyAction::MovePreviousLine},
    {QKeySequence::SelectNextLine, KeyAction::SelectNextLine},
    {QKeySequence::SelectPreviousLine, KeyAction::SelectPreviousLine},
    {QKeySequence::MoveToStartOfLine, KeyAction::MoveStartOfLine},
    {QKeySequence::MoveToEndOfLine, KeyAction::MoveEndOfLine},
    {QKeySequence::SelectStartOfLine, KeyAction::SelectStartOfLine},
    {QKeySequence::SelectEndOfLine, KeyAction::SelectEndOfLine},
    {QKeySequence::MoveToStartOfDocument, KeyAction::MoveStartOfText},
    {QKeySequence::MoveToEndOfDocument, KeyAction::MoveEndOfText},
    {QKeySequence::SelectStartOfDocument, KeyAction::SelectStartOfText},
    {QKeySequence::SelectEndOfDocument, KeyAction::SelectEndOfText},
    {QKeySequence::MoveToNextPage, KeyAction::MoveNextPage},
    {QKeySequence::MoveToPreviousPage, KeyAction::MovePreviousPage},
    {QKeySequence::SelectNextPage, KeyAction::SelectNextPage},
    {QKeySequence::SelectPreviousPage, KeyAction::SelectPreviousPage},
    {QKeySequence::InsertParagraphSeparator, KeyAction::InsertLineBreak},
}};

}  // namespace

// Shift is masked out of the Backspace test, so Shift+Backspace leaves no modifier bits and
// deletes one character. Ctrl+Backspace leaves the Ctrl bit and goes on to the table, where a word
// deletion can claim it.
std::optional<KeyAction> keyActionFor(const QKeyEvent& event) {
    // Backspace, alone or with Shift, before the bindings: a plain-text edit
    // takes it so.
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier))
        return KeyAction::DeletePreviousCharacter;
    // Runs before the Return and Enter test, so a platform binding that includes one of those keys
    // with a modifier takes precedence over the plain line break.
    for (const auto& [key, action] : kStandardKeys)
        if (event.matches(key)) return action;
    // A line break with any modifier (Shift+Enter included) is a line break:
    // the pane holds plain lines.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return KeyAction::InsertLineBreak;
    // Also reached by a modified Backspace that the platform binds to none of the table's keys.
    return std::nullopt;
}

// Lists the line and page moves with their selecting twins. A new enumerator falls to the default
// and counts as not keeping x, without a compiler warning, so a new vertical action has to be
// added here by hand.
bool keepsCaretX(KeyAction action) {
    switch (action) {
        case KeyAction::MoveNextLine:
        case KeyAction::MovePreviousLine:
        case KeyAction::SelectNextLine:
        case KeyAction::SelectPreviousLine:
        case KeyAction::MoveNextPage:
        case KeyAction::MovePreviousPage:
        case KeyAction::SelectNextPage:
        case KeyAction::SelectPreviousPage:
            return true;
        default:
            return false;
    }
}

// SelectAll is left to the default and yields false, as do the plain moves and the edits. The
// vertical Select actions are listed both here and in keepsCaretX, so the two answers are
// independent of each other.
bool extendsSelection(KeyAction action) {
    switch (action) {
        case KeyAction::SelectNextCharacter:
        case KeyAction::SelectPreviousCharacter:
        case KeyAction::SelectNextWord:
        case KeyAction::SelectPreviousWord:
        case KeyAction::SelectNextLine:
        case KeyAction::SelectPreviousLine:
        case KeyAction::SelectStartOfLine:
        case KeyAction::SelectEndOfLine:
        case KeyAction::SelectStartOfText:
        case KeyAction::SelectEndOfText:
        case KeyAction::SelectNextPage:
        case KeyAction::SelectPreviousPage:
            return true;
        default:
            return false;
    }
}

}  // namespace pane
