#pragma once
// The pane's keys: one table from a key press to what it does, in the
// platform's own bindings (QKeySequence's standard keys), checked in the
// order a plain-text edit checks them.
#include <optional>

class QKeyEvent;

namespace pane {

enum class KeyAction {
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    DeletePreviousCharacter,
    DeleteNextCharacter,
    DeleteStartOfWord,
    DeleteEndOfWord,
    DeleteEndOfLine,
    InsertLineBreak,
    MoveNextCharacter,
    MovePreviousCharacter,
    SelectNextCharacter,
    SelectPreviousCharacter,
    MoveNextWord,
    MovePreviousWord,
    SelectNextWord,
    SelectPreviousWord,
    MoveNextLine,
    MovePreviousLine,
    SelectNextLine,
    SelectPreviousLine,
    MoveStartOfLine,
    MoveEndOfLine,
    SelectStartOfLine,
    SelectEndOfLine,
    MoveStartOfText,
    MoveEndOfText,
    SelectStartOfText,
    SelectEndOfText,
    MoveNextPage,
    MovePreviousPage,
    SelectNextPage,
    SelectPreviousPage,
};

// What `event` asks for; nothing for keys the table does not hold (typed
// text is not in it).
std::optional<KeyAction> keyActionFor(const QKeyEvent& event);

// Whether the action moves the caret up or down, keeping its x.
bool keepsCaretX(KeyAction action);
// Whether the action extends the selection.
bool extendsSelection(KeyAction action);

}  // namespace pane
