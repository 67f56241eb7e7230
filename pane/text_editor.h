#pragma once
// The pane's editor: caret, selection, edits and their undo, over the pane's
// lines, with no window. The widget routes keys and the mouse here and paints
// what it holds; what needs the view (paging, scrolling) stays there.
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "pane/display_rows.h"
#include "pane/editor_keys.h"
#include "pane/line_pieces.h"
#include "pane/pane_text.h"

namespace pane {

// A text's lines: every line break a plain-text edit knows (\n, \r\n, \r and
// the paragraph separator) ends one.
QStringList splitLines(QString text);

class TextEditor final : public QObject {
    Q_OBJECT

public:
    TextEditor(LinePieces& lines, const DisplayRows& rows);

    // A text of more than kWholeTextLines lines or kWholeTextBytes bytes is
    // never put together: not copied, not announced as text.
    static constexpr std::int64_t kWholeTextLines = 1'000'000;
    static constexpr std::int64_t kWholeTextBytes = 64ll << 20;

    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    Position caret() const { return caret_; }
    Position anchor() const { return anchor_; }
    Position selectionStart() const { return std::min(anchor_, caret_); }
    Position selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    // Moves the caret; without `keepAnchor` the selection goes.
    void moveCaret(Position to, bool keepAnchor);
    void select(Position anchor, Position caret);
    // The whole text, the caret at its end; told as a new selection only,
    // not as a caret move, as in a plain-text edit.
    void selectAll();
    // Forgets the x that up and down moves keep.
    void forgetWantedX() { wantedX_ = -1; }

    // The text from `from` to `to`, lines joined by line breaks; a null
    // string when it is larger than the whole-text limits.
    QString textBetween(Position from, Position to) const;
    QString selectedText() const { return textBetween(selectionStart(), selectionEnd()); }

    // What the user does: typed text replaces the selection, keys act.
    // Edits do nothing while the editor is not editable. False: the action
    // is not the editor's (paging, the clipboard).
    void type(const QString& text);
    bool perform(KeyAction action);
    // A user's edit from `from` to `to`, undoable.
    void replace(Position from, Position to, const QString& text);
    void replaceSelection(const QString& text) { replace(selectionStart(), selectionEnd(), text); }
    // Moves the selected text to `at` (a drag within the pane) as one
    // undoable edit, the caret after it. False when `at` is in
    // the selection or the stretch between is too large to move in one edit.
    bool moveSelectionTo(Position at);
    // Removes the selection as Delete does, as one undoable edit; without a
    // selection nothing changes. (Cut's clipboard limits are the pane's.)
    void removeSelection() { replaceSelection(QString()); }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    // The text was replaced from outside (a calculation): the caret and the
    // anchor are brought into it and the history goes.
    void textReplaced(bool toStart);

    // Places the caret and word edges use.
    Position clamped(Position at) const;
    Position endOfText() const;
    Position nextCharacter(Position at) const;
    Position previousCharacter(Position at) const;
    Position nextWord(Position at) const;
    Position previousWord(Position at) const;
    // The word at `at`, as a double-click selects it: [start, end).
    std::pair<Position, Position> wordAt(Position at) const;
    // `rows` display rows up or down from the caret, keeping its x.
    Position verticalMove(std::int64_t rows);

signals:
    void caretMoved();
    void selectionChanged();
    // An edit, told once when it is done: `removed` was replaced by
    // `inserted` at `at` (either may be empty).
    void textEdited(pane::Position at, const QString& removed, const QString& inserted);
    void textRefilled();
    // Any change of the text, announced or not.
    void textChanged();

private:
    enum class EditKind { Other, Typing, DeleteBackward, DeleteForward };
    struct Edit {
        EditKind kind = EditKind::Other;
        std::int64_t firstLine = 0;
        std::vector<LinePieces::Piece> before;  // the lines the edit replaced
        std::vector<LinePieces::Piece> after;   // filled when undone, for redo
        std::int64_t afterLines = 0;
        Position from;
        Position oldEnd;  // of the replaced text
        Position newEnd;  // of the new text
    };

    void edit(Position from, Position to, const QString& text, EditKind kind);
    void deleteSideways(bool forward);
    void deleteTo(Position other);
    // Puts back one side of an edit: lines [firstLine, + count) become `pieces`.
    void swapLines(const Edit& edit, std::int64_t count, const std::vector<LinePieces::Piece>& pieces, Position end,
                   Position newEnd);
    void announce(Position at, Position removedEnd, const QString& removed, const QString& inserted);
    void setCaretAndAnchor(Position caret, Position anchor, bool tellCaret = true);
    // Where `text` ends when it starts at `start`.
    static Position endOf(Position start, const QString& text);

    LinePieces& lines_;
    const DisplayRows& rows_;
    Position caret_;
    Position anchor_;
    qreal wantedX_ = -1;  // kept across up and down moves
    bool editable_ = true;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
};

}  // namespace pane
