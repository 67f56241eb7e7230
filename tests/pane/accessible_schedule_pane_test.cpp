// The real schedule pane as a screen reader gets it: typed keys, caret moves,
// undo and a calculation's refill reach the reader as events that keep its copy
// of the text in step, and a schedule of 2^31 - 1 rows is read around the caret.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QTest>
#include <vector>

#include "counting_rows.h"
#include "pane/accessible_pane.h"
#include "pane/schedule_pane.h"
#include "text_events.h"

namespace {

const QStringList kHeader = {"title", "loan", "rate", "payment", "interest", "section", "columns"};

// What a reader knows of the text: it starts from what it reads and follows
// the insert, remove and update events only.
struct Reader {
    QString text;
    int caret = -1;
    // Counts full rereads apart from insertions and removals, so a test can tell that a refill
    // came as an update.
    int updates = 0;
};

Reader& reader() {
    static Reader state;
    return state;
}

void follow(QAccessibleEvent* event) {
    Reader& r = reader();
    const std::optional<pane_testing::TextEvent> told = pane_testing::readTextEvent(event);
    if (!told) return;
    switch (told->type) {
        case QAccessible::TextCaretMoved:
            r.caret = told->position;
            break;
        case QAccessible::TextInserted:
            r.text.insert(told->position, told->inserted);
            break;
        case QAccessible::TextRemoved:
            // Checked before removing, since a wrong offset would otherwise cut other text
            // unnoticed. A mismatch ends only this call and leaves the copy as it was; the test
            // itself runs on.
            ASSERT_EQ(r.text.mid(told->position, told->removed.size()), told->removed);
            r.text.remove(told->position, told->removed.size());
            break;
        case QAccessible::TextUpdated: {
            // A reader reads the whole text again.
            QAccessibleTextInterface* text = event->accessibleInterface()->textInterface();
            r.text = text->text(0, text->characterCount());
            ++r.updates;
            break;
        }
        default:
            break;
    }
}

class AccessibleSchedulePaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Reader is static and outlives each test, so text and counts from the one before must
        // go first.
        reader() = {};
        pane::setAccessibleEventSink(follow);
        pane_.setAccessibleName(QStringLiteral("等额本息还款明细"));
        pane_.resize(340, 182);
        pane_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane_));
        pane_.setFocus(Qt::OtherFocusReason);
    }
    // Runs before the fixture's members are destroyed, so nothing pane_ raises while being
    // destroyed reaches follow.
    void TearDown() override { pane::setAccessibleEventSink(nullptr); }

    // Appended lines and attached rows wait until flushLines, so that call comes last.
    void fill(std::int64_t rows) {
        pane_.emptyLines();
        for (const QString& line : kHeader) pane_.appendLine(line);
        pane_.attachRows(std::make_shared<CountingRows>(rows));
        pane_.flushLines();
    }
    QAccessibleInterface* face() { return QAccessible::queryAccessibleInterface(&pane_); }
    QAccessibleTextInterface* text() { return face()->textInterface(); }
    QString exposed() { return text()->text(0, text()->characterCount()); }
    QString lineAtCaret() {
        int start = 0, end = 0;
        return text()->textAtOffset(text()->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&pane_, key, modifiers);
    }

    pane::SchedulePane pane_;
};

TEST_F(AccessibleSchedulePaneTest, ReadsAsAnEditableMultiLineTextWithItsName) {
    fill(12);
    ASSERT_NE(face(), nullptr);
    EXPECT_EQ(face()->role(), QAccessible::EditableText);
    EXPECT_EQ(face()->text(QAccessible::Name), QStringLiteral("等额本息还款明细"));
    const QAccessible::State state = face()->state();
    EXPECT_TRUE(state.editable);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.focusable);
    EXPECT_TRUE(state.selectableText);
    ASSERT_NE(face()->editableTextInterface(), nullptr);
    EXPECT_EQ(exposed(), pane_.toPlainText());

    pane_.setBusy(true);
    EXPECT_FALSE(face()->state().editable);
    pane_.setBusy(false);
}

TEST_F(AccessibleSchedulePaneTest, KeysUndoAndARefillKeepTheReaderInStep) {
    fill(12);
    // Insert and remove events carry only offsets and pieces, so the copy needs the full text as
    // its base.
    reader().text = exposed();

    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(reader().caret, text()->cursorPosition());
    // Two lines down from "title" is index 2 of the header, "rate".
    EXPECT_EQ(lineAtCaret(), QStringLiteral("rate"));

    QTest::keyClicks(&pane_, QStringLiteral("x1"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    EXPECT_EQ(reader().text, pane_.toPlainText());
    // Undo, then redo with Shift. How much one step takes back is left open; only agreement with
    // the pane counts.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(reader().text, pane_.toPlainText());
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(reader().text, pane_.toPlainText());

    text()->setSelection(0, 0, 5);
    EXPECT_EQ(pane_.selectedText(), QStringLiteral("title"));
    // Five characters give way to two, so later offsets shift by three. The line break checked
    // next shows that exactly "title" was replaced.
    face()->editableTextInterface()->replaceText(0, 5, QStringLiteral("标题"));
    EXPECT_TRUE(pane_.toPlainText().startsWith(QStringLiteral("标题\n")));
    EXPECT_EQ(reader().text, pane_.toPlainText());

    // The first fill may have raised updates too, so only the increase is tested.
    const int updatesBefore = reader().updates;
    fill(24);
    EXPECT_GT(reader().updates, updatesBefore);
    EXPECT_EQ(reader().text, pane_.toPlainText());
}

TEST_F(AccessibleSchedulePaneTest, TheMostRowsAreReadAroundTheCaretAtTheStartMiddleAndEnd) {
    fill(kMostRows);
    EXPECT_EQ(lineAtCaret(), QStringLiteral("title"));

    const std::int64_t middle = 7 + kMostRows / 2;
    pane_.select({middle, 0}, {middle, 0});
    EXPECT_EQ(lineAtCaret(), QStringLiteral("row %1").arg(kMostRows / 2 + 1));

    // The last row ends with a line break, so the text ends with an empty line.
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lineAtCaret(), QString());
    int start = 0, end = 0;
    const QString before = text()->textBeforeOffset(text()->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(before, QStringLiteral("row %1").arg(kMostRows));
    press(Qt::Key_Up);
    EXPECT_EQ(lineAtCaret(), QStringLiteral("row %1").arg(kMostRows));
    // At six or more characters a row, the whole text would overflow the int returned here, so the
    // interface must expose just a part.
    EXPECT_LT(text()->characterCount(), 1'000'000);
}

}  // namespace
