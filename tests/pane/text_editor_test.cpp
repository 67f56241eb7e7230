// The editor without a window: what keys and edits do to the text, the caret
// and the history, and what it announces.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QSignalSpy>

#include "counting_rows.h"
#include "pane/display_rows.h"
#include "pane/editor_keys.h"
#include "pane/text_editor.h"

namespace {

using pane::KeyAction;
using pane::Position;

// The editor, its rows and the tests all work on the one lines_ object, so a test can check a
// result through the editor or straight in the lines, and can also put rows into the lines behind
// the editor's back.
class TextEditorTest : public ::testing::Test {
protected:
    // The longest sample line has 19 characters, far less than 1000 pixels at this size, so no
    // line wraps and each display row is one text line. The empty third line makes the text end in
    // a line break.
    void SetUp() override {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(13);
        wrapper_.setFont(font);
        wrapper_.setWidth(1000);
        setText({QStringLiteral("期数  月供"), QStringLiteral(" 1  1,234.56  78.90"), QString()});
    }
    // The lines have to change first: textReplaced tells the editor about a replacement that has
    // already happened, and the history is cleared with it.
    void setText(const QStringList& lines) {
        lines_.assign(lines);
        editor_.textReplaced(true);
    }
    QString text() const { return editor_.textBetween({}, editor_.endOfText()); }
    // One type() call for each character, as keys would arrive. Passing the whole string at once
    // would not show that separate keystrokes are joined into one undo step.
    void typeEach(const QString& text) {
        for (const QChar c : text) editor_.type(QString(c));
    }

    // Members are built in this order and destroyed in reverse: rows_ takes lines_ and wrapper_,
    // and editor_ takes lines_ and rows_, so each must come after what it refers to.
    pane::LinePieces lines_;
    pane::LineWrapper wrapper_;
    pane::DisplayRows rows_{lines_, wrapper_};
    pane::TextEditor editor_{lines_, rows_};
};

TEST_F(TextEditorTest, UndoTakesBackARunOfTypingOrDeletingAtATimeAndALineBreakAlone) {
    const QString original = text();
    editor_.moveCaret({1, 0}, false);
    // The blank does not split the run: "ab cd", the line break and "ef" make three steps, which
    // the three undos below take back from last to first.
    typeEach(QStringLiteral("ab cd"));
    editor_.perform(KeyAction::InsertLineBreak);
    typeEach(QStringLiteral("ef"));
    editor_.undo();
    EXPECT_EQ(editor_.caret(), (Position{2, 0}));
    editor_.undo();
    EXPECT_EQ(editor_.caret(), (Position{1, 5}));
    EXPECT_TRUE(text().contains(QStringLiteral("ab cd 1  1,234")));
    editor_.undo();
    EXPECT_EQ(text(), original);
    EXPECT_EQ(editor_.caret(), (Position{1, 0}));
    EXPECT_FALSE(editor_.canUndo());

    // Only "ab cd" is put back here. The line break and "ef" could still be redone until the first
    // Backspace drops them.
    editor_.redo();
    EXPECT_EQ(editor_.caret(), (Position{1, 5}));
    // Backspaces in a row are one step; a new edit drops what could be redone.
    editor_.perform(KeyAction::DeletePreviousCharacter);
    editor_.perform(KeyAction::DeletePreviousCharacter);
    EXPECT_FALSE(editor_.canRedo());
    editor_.undo();
    EXPECT_EQ(editor_.caret(), (Position{1, 5}));
    EXPECT_TRUE(text().contains(QStringLiteral("ab cd 1  1,234")));

    // A replacement from outside clears the history, as setting a plain-text
    // edit's text does.
    editor_.textReplaced(true);
    EXPECT_FALSE(editor_.canUndo());
    EXPECT_FALSE(editor_.canRedo());
}

TEST_F(TextEditorTest, DeletingTwoBillionRowsIsUndoneWithoutFormattingThem) {
    auto rows = std::make_shared<CountingRows>(kMostRows);
    lines_.assign({QStringLiteral("header")});
    lines_.insertRows(1, rows);
    editor_.textReplaced(true);
    // Counted after the insertion, so the header is included and the undo must bring back exactly
    // this many lines.
    const std::int64_t lines = lines_.lineCount();

    editor_.selectAll();
    editor_.removeSelection();
    // Text with everything removed still has one line, an empty one.
    EXPECT_EQ(lines_.lineCount(), 1);
    editor_.undo();
    EXPECT_EQ(lines_.lineCount(), lines);
    EXPECT_EQ(lines_.line(1'500'000'000), QStringLiteral("row 1500000000"));
    editor_.redo();
    EXPECT_EQ(lines_.lineCount(), 1);
    // The limit covers removal, undo, redo and the one line read above. A history that kept the
    // removed rows as text would have to format them all and go far past it.
    EXPECT_LT(rows->formatted.load(), 100);
}

TEST_F(TextEditorTest, EditsAreAnnouncedAsTextAndTooLargeOnesAsARefill) {
    QSignalSpy edited(&editor_, &pane::TextEditor::textEdited);
    QSignalSpy refilled(&editor_, &pane::TextEditor::textRefilled);
    QSignalSpy caret(&editor_, &pane::TextEditor::caretMoved);

    editor_.replace({1, 4}, {1, 12}, QStringLiteral("9\n9"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].value<Position>(), (Position{1, 4}));
    EXPECT_EQ(edited[0][1].toString(), QStringLiteral("1,234.56"));
    EXPECT_EQ(edited[0][2].toString(), QStringLiteral("9\n9"));
    EXPECT_EQ(editor_.caret(), (Position{2, 1}));
    EXPECT_EQ(caret.count(), 1);

    lines_.insertRows(1, std::make_shared<CountingRows>(2'000'000));
    editor_.selectAll();
    // Two million rows are too much to hand over as removed text, so textRefilled is sent instead,
    // and the count of textEdited stays at the 1 from the first edit.
    editor_.removeSelection();
    EXPECT_EQ(refilled.count(), 1);
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(TextEditorTest, WhileNotEditableNothingChangesButTheCaretMoves) {
    editor_.setEditable(false);
    const QString before = text();
    editor_.type(QStringLiteral("x"));
    editor_.replace({0, 0}, {1, 3}, QString());
    for (KeyAction action : {KeyAction::DeletePreviousCharacter, KeyAction::DeleteNextCharacter,
                             KeyAction::InsertLineBreak, KeyAction::DeleteEndOfLine, KeyAction::Undo})
        editor_.perform(action);
    EXPECT_EQ(text(), before);
    editor_.perform(KeyAction::MoveNextLine);
    editor_.perform(KeyAction::SelectEndOfLine);
    EXPECT_EQ(editor_.selectedText(), QStringLiteral(" 1  1,234.56  78.90").left(editor_.caret().column));
}

TEST_F(TextEditorTest, WordsEndAtBlanksAndAtPunctuationAsInAPlainTextEdit) {
    // " 1  1,234.56  78.90": words "1", "1", ",", "234", ".", "56", "78", ".", "90".
    editor_.moveCaret({1, 0}, false);
    std::vector<int> stops;
    for (int i = 0; i < 8; ++i) {
        editor_.perform(KeyAction::MoveNextWord);
        stops.push_back(editor_.caret().column);
    }
    // Blanks are skipped together with the word before them: from "56" at column 10 the next stop
    // is 14, the start of "78". A comma or point is a stop of its own, as at 5 and 9.
    EXPECT_EQ(stops, (std::vector<int>{1, 4, 5, 6, 9, 10, 14, 16}));
    const auto [start, end] = editor_.wordAt({1, 7});
    EXPECT_EQ(start, (Position{1, 6}));
    EXPECT_EQ(end, (Position{1, 9}));
    editor_.moveCaret({1, 9}, false);
    // From column 9 this removes "234" back to column 6 and leaves the comma, which counts as a
    // separate word.
    editor_.perform(KeyAction::DeleteStartOfWord);
    EXPECT_EQ(lines_.line(1), QStringLiteral(" 1  1,.56  78.90"));
}

TEST(EditorKeysTest, TheTableHoldsThePlatformsBindings) {
    const auto action = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return pane::keyActionFor(event);
    };
    EXPECT_EQ(action(Qt::Key_Z, Qt::ControlModifier), KeyAction::Undo);
    EXPECT_EQ(action(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), KeyAction::Redo);
    EXPECT_EQ(action(Qt::Key_Backspace, Qt::ShiftModifier), KeyAction::DeletePreviousCharacter);
    EXPECT_EQ(action(Qt::Key_Backspace, Qt::ControlModifier), KeyAction::DeleteStartOfWord);
    EXPECT_EQ(action(Qt::Key_Delete, Qt::ShiftModifier), KeyAction::Cut);
    EXPECT_EQ(action(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier), KeyAction::SelectNextWord);
    EXPECT_EQ(action(Qt::Key_Enter, Qt::ShiftModifier), KeyAction::InsertLineBreak);
    // A key without a binding gives no action at all, which the caller can tell from every
    // KeyAction.
    EXPECT_EQ(action(Qt::Key_A, Qt::NoModifier), std::nullopt);
}

}  // namespace

namespace {

// A drag within the pane moves the selected text as one edit.
TEST_F(TextEditorTest, MovingTheSelectionIsOneEditAndOneUndo) {
    setText({QStringLiteral("one two"), QStringLiteral("three"), QString()});
    editor_.select({0, 0}, {0, 4});  // "one "
    ASSERT_TRUE(editor_.moveSelectionTo({1, 5}));
    EXPECT_EQ(text(), QStringLiteral("two\nthreeone \n"));
    EXPECT_EQ(editor_.caret(), (Position{1, 9}));
    EXPECT_FALSE(editor_.hasSelection());

    editor_.select({1, 5}, {1, 9});
    ASSERT_TRUE(editor_.moveSelectionTo({0, 0}));
    EXPECT_EQ(text(), QStringLiteral("one two\nthree\n"));
    EXPECT_EQ(editor_.caret(), (Position{0, 4}));
    // A single undo must take back both halves of the move, the removal and the insertion.
    editor_.undo();
    EXPECT_EQ(text(), QStringLiteral("two\nthreeone \n"));

    // Not into itself.
    editor_.select({0, 0}, {0, 3});
    // Column 2 lies inside the selected columns 0 to 3, so the move is refused and the text stays
    // as it was.
    EXPECT_FALSE(editor_.moveSelectionTo({0, 2}));
    EXPECT_EQ(text(), QStringLiteral("two\nthreeone \n"));
}

}  // namespace
