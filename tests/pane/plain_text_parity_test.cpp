// The pane beside a QPlainTextEdit: the same actions on the same text, in the
// same font and size, must leave the same text, caret, selection, clipboard,
// primary selection, view and context menu. Each row of the table is one
// habit of a desktop text field.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "generous_wait.h"
#include "pane/schedule_pane.h"
#include "qt_warnings.h"

namespace {

using testing_support::kGenerousWaitMs;

// Builds a header and 40 rows, each closed by a line break, so the text has 42 lines and the last
// is empty. Month 1 gives " 1  1,234.56  78.90  8963.54", since 9000 - 37 is 8963. The month is
// padded to two places, which keeps each figure in the same columns on every row: 1,234.56 starts
// at column 4 in all of them.
QString scheduleText() {
    QString text = QStringLiteral("期数  月供  利息  余额\n");
    for (int month = 1; month <= 40; ++month)
        text += QStringLiteral("%1  1,234.56  78.90  %2.54\n").arg(month, 2).arg(9000 - month * 37);
    return text;
}

// A fixed-width face lets at() turn a column into pixels by multiplication. The size is in pixels,
// so it does not depend on the screen's resolution, and the style hint asks for another monospaced
// face where this one is missing.
QFont monospace() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    return font;
}

// What one side shows after a step.
struct Seen {
    // The whole text is compared, though only its start is printed on a failure.
    QString text;
    QString caret;  // line:column
    QString anchor;
    QString clipboard;
    // Stays empty where the platform has no primary selection, so it then compares equal on both
    // sides.
    QString primary;
    // Counted in lines on both sides, not in pixels.
    qint64 top = 0;
    QStringList menu;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets a failed EXPECT_EQ print both sides on one line each. Only the first 120 characters of the
// text are shown, with line breaks as bars, so two texts that differ further on print alike and
// still compare unequal.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    QString text = seen.text.left(120);
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return out << "caret " << seen.caret.toStdString() << " anchor " << seen.anchor.toStdString() << " top " << seen.top
               << " clipboard [" << seen.clipboard.toStdString() << "] primary [" << seen.primary.toStdString()
               << "] menu [" << seen.menu.join(QLatin1Char(',')).toStdString() << "] text [" << text.toStdString()
               << "]";
}

// The side under test, as the steps drive it.
struct Side {
    // Keys, input-method text and the keyboard's menu request go to the field. Mouse, wheel and
    // drop events go to the viewport, the child widget that covers the contents of a scroll area,
    // and their points are in its coordinates.
    QWidget* field = nullptr;
    QWidget* viewport = nullptr;
    // Emptied only when a step opens another menu, so the entries stay part of the comparison in
    // the steps that follow.
    QStringList menu;  // the entries of the last menu opened
};

using Step = std::function<void(Side&)>;

// Rows and columns in the font above: 13 px face, its line spacing; text
// starts 4 px in from the left and (at the top) from the top.
int lineSpacing() { return QFontMetrics(monospace()).lineSpacing(); }
// The width of one digit stands for every column, which holds for the Latin text of the rows. The
// Chinese header may have glyphs of another width, so there a column is only a distance in pixels.
int charWidth() { return QFontMetrics(monospace()).horizontalAdvance(QLatin1Char('0')); }
// Gives the middle of a character cell, which keeps a click clear of rounding at the row's edges.
// With a width of 8 and a line spacing of 16, at(2, 3) is x = 4 + 24 + 4 = 32 and y = 4 + 32 + 8 =
// 44. The row counts from the top of the viewport, so once the view has scrolled it no longer
// equals the line number.
QPoint at(int row, int column) {
    return {4 + column * charWidth() + charWidth() / 2, 4 + row * lineSpacing() + lineSpacing() / 2};
}

// Like the other makers of steps, this does nothing yet: it returns a function that copies its
// arguments, because the step runs later, once for each side.
Step key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](Side& side) { QTest::keyClick(side.field, key, modifiers); };
}
Step type(const QString& text) {
    return [=](Side& side) { QTest::keyClicks(side.field, text); };
}
// Commits the text the way an input method does, in one event with no key presses, which is how
// Chinese text reaches a field.
Step composed(const QString& text) {
    return [=](Side& side) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(side.field, &event);
    };
}
Step click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton) {
    return [=](Side& side) {
        // A plain-text edit leaves the middle button's press to its parent
        // (it pastes on the release), and QTest warns of a press nobody took.
        std::optional<testing_support::ExpectQtWarning> leftToParent;
        // The expectation is set up only for the plain-text edit, and it lives until the step
        // ends, so it spans both the press and the release of the click below.
        if (button == Qt::MiddleButton && qobject_cast<QPlainTextEdit*>(side.field))
            leftToParent.emplace(QStringLiteral("^Mouse event \"MousePress\" not accepted by receiving widget$"));
        QTest::mouseClick(side.viewport, button, modifiers, point);
    };
}
Step doubleClick(QPoint point) {
    return [=](Side& side) { QTest::mouseDClick(side.viewport, Qt::LeftButton, {}, point); };
}
// The last click follows at once at the same point. Coming soon after the double click and close
// to it is what makes it count as the third click and not as a new single one.
Step tripleClick(QPoint point) {
    return [=](Side& side) {
        QTest::mouseDClick(side.viewport, Qt::LeftButton, {}, point);
        QTest::mouseClick(side.viewport, Qt::LeftButton, {}, point);
    };
}
Step drag(QPoint from, QPoint to) {
    return [=](Side& side) {
        QTest::mousePress(side.viewport, Qt::LeftButton, {}, from);
        // A move has no button of its own, hence NoButton, but it carries the left button as held;
        // without that it would be a mere hover and select nothing. A single move goes straight
        // from the start to the end.
        QMouseEvent move(QEvent::MouseMove, to, side.viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(side.viewport, &move);
        QTest::mouseRelease(side.viewport, Qt::LeftButton, {}, to);
    };
}
// Positive notches turn the wheel towards the end of the text. One notch is 120 units of angle, so
// wheel(2) sends -240 and wheel(-1) sends +120.
Step wheel(int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](Side& side) {
        const QPointF point(20, 20);
        QWheelEvent event(point, side.viewport->mapToGlobal(point), {}, {0, -120 * notches}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(side.viewport, &event);
    };
}
// Opens the context menu (by the mouse at `point`, or by the keyboard),
// notes its entries and triggers the one named `pick`, if any.
Step contextMenu(QContextMenuEvent::Reason reason, QPoint point, const QString& pick = {}) {
    return [=](Side& side) {
        // Drops the entries of an earlier menu, so that the list holds this one alone.
        side.menu.clear();
        bool seen = false;
        // A plain-text edit runs its menu modally: look at it from inside.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The timer fires only once. If no menu is open at that moment, `seen` stays false,
            // the wait at the end of the step runs out and the step fails.
            if (!menu) return;
            seen = true;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                // Separators and disabled entries are noted as well, so the order, the grouping
                // and the enabled state of the entries must all agree, not just their names.
                side.menu << (action->isSeparator() ? QStringLiteral("-")
                                                    : action->text() + (action->isEnabled() ? "" : " (off)"));
                // Matches by the start of the text, ampersand included, so "&Copy" is still found
                // when a shortcut follows the name. If several entries match, the last one is
                // taken.
                if (!pick.isEmpty() && action->text().startsWith(pick)) chosen = action;
            }
            // The menu is closed before the action runs, so the action works on the field with no
            // popup open. Triggering a disabled entry does nothing.
            menu->close();
            if (chosen) chosen->trigger();
        });
        // The timer is already queued here. It runs inside the menu's own event loop if sending
        // the event blocks, and otherwise in the wait below, so both ways of opening a menu are
        // covered.
        QContextMenuEvent event(reason, point, side.viewport->mapToGlobal(point));
        QApplication::sendEvent(reason == QContextMenuEvent::Mouse ? side.viewport : side.field, &event);
        // A failed assertion leaves only this step's function. expectSame still goes on to compare
        // the two sides.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen; }, kGenerousWaitMs));
    };
}

class PlainTextParityTest : public ::testing::Test {
protected:
    // Runs before each test and is also called again for each row of the table, so it must put
    // back whatever a row may change: the text, and with it the caret and the undo history, and
    // both clipboards.
    void SetUp() override {
        for (QAbstractScrollArea* field :
             {static_cast<QAbstractScrollArea*>(&edit_), static_cast<QAbstractScrollArea*>(&pane_)}) {
            field->setFont(monospace());
            // A bar that is always there keeps the viewport the same size whatever the length of
            // the text, so a page means the same number of lines before and after an edit.
            field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            field->resize(320, 200);
            field->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(field, kGenerousWaitMs));
        }
        edit_.setPlainText(scheduleText());
        pane_.setPlainText(scheduleText());
        pane_.setAutoScrollInterval(20);
        // Without this a row could paste what the row before it had copied.
        setClipboards({}, {});
    }

    static void setClipboards(const QString& clipboard, const QString& primary) {
        QApplication::clipboard()->setText(clipboard);
        // Writes the primary selection only where the platform has one; seenIn reads it under the
        // same condition.
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->setText(primary, QClipboard::Selection);
    }

    Seen seenIn(const Side& side) const {
        Seen seen;
        if (side.field == &edit_) {
            const QTextCursor cursor = edit_.textCursor();
            const auto place = [&](int position) {
                const QTextBlock block = edit_.document()->findBlock(position);
                return QStringLiteral("%1:%2").arg(block.blockNumber()).arg(position - block.position());
            };
            seen.text = edit_.toPlainText();
            seen.caret = place(cursor.position());
            seen.anchor = place(cursor.anchor());
            // The vertical scroll bar of a QPlainTextEdit counts lines, which is why its value can
            // stand beside the pane's top line.
            seen.top = edit_.verticalScrollBar()->value();
        } else {
            seen.text = pane_.toPlainText();
            const pane::Position caret = pane_.caretPosition();
            const pane::Position anchor = pane_.anchorPosition();
            seen.caret = QStringLiteral("%1:%2").arg(caret.line).arg(caret.column);
            seen.anchor = QStringLiteral("%1:%2").arg(anchor.line).arg(anchor.column);
            seen.top = pane_.topLine();
        }
        seen.clipboard = QApplication::clipboard()->text();
        if (QApplication::clipboard()->supportsSelection())
            seen.primary = QApplication::clipboard()->text(QClipboard::Selection);
        seen.menu = side.menu;
        return seen;
    }

    // Runs the steps on both, one step at a time, each from the same
    // clipboards, and compares after every step.
    void expectSame(const char* row, const std::vector<Step>& steps, bool view) {
        // Both sides start with an empty menu list, so a menu from an earlier row cannot count in
        // this one.
        Side edit{&edit_, edit_.viewport(), {}};
        Side pane{&pane_, pane_.viewport(), {}};
        edit_.setFocus();
        pane_.setFocus();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The clipboards belong to the whole application, so the edit's step changes what the
            // pane would find. They are kept here and put back before the pane's turn: after
            // Ctrl+X in the edit, for instance, the pane must cut for itself to end with the same
            // clipboard.
            const QString clipboard = QApplication::clipboard()->text();
            const QString primary = QApplication::clipboard()->text(QClipboard::Selection);
            // The two fields are windows of their own, so each is made active and given the focus
            // just before its step.
            edit_.activateWindow();
            edit_.setFocus();
            steps[i](edit);
            const Seen expected = seenIn(edit);
            setClipboards(clipboard, primary);
            pane_.activateWindow();
            pane_.setFocus();
            steps[i](pane);
            Seen actual = seenIn(pane);
            // Taking over the expected top line leaves it out of the comparison while everything
            // else is still compared.
            if (!view) actual.top = expected.top;
            EXPECT_EQ(actual, expected) << row << ", step " << i + 1;
            // Stops at the first difference. From there the two sides no longer start a step from
            // the same state, and later failures would only echo this one.
            if (actual != expected) return;
        }
    }

    QPlainTextEdit edit_;
    pane::SchedulePane pane_;
};

TEST_F(PlainTextParityTest, EveryHabitOfADesktopTextFieldActsAsInAPlainTextEdit) {
    const auto ctrl = Qt::ControlModifier;
    const auto shift = Qt::ShiftModifier;
    // The steps of one row build on each other: each acts on the text, caret and clipboards the
    // step before it left. A new step in the middle of a row therefore changes what all the later
    // ones test.
    const struct {
        const char* row;
        std::vector<Step> steps;
        // Whether the view (the top line) is compared too: where a
        // plain-text edit scrolls by a line more or less after a large
        // paste, depending on how far it has laid out its text, it is not.
        bool view = true;
    } rows[] = {
        // The table of what differed.
        {"right-click: the standard entries, enabled as they apply",
         {contextMenu(QContextMenuEvent::Mouse, at(2, 3)), key(Qt::Key_Right, shift), key(Qt::Key_Right, shift),
          contextMenu(QContextMenuEvent::Mouse, at(2, 3)), type(QStringLiteral("x")),
          contextMenu(QContextMenuEvent::Mouse, at(2, 3), QStringLiteral("&Undo")),
          contextMenu(QContextMenuEvent::Mouse, at(2, 3), QStringLiteral("&Redo")), key(Qt::Key_A, ctrl),
          contextMenu(QContextMenuEvent::Mouse, at(2, 3), QStringLiteral("&Copy")),
          contextMenu(QContextMenuEvent::Mouse, at(2, 3), QStringLiteral("Delete")),
          contextMenu(QContextMenuEvent::Mouse, at(0, 0), QStringLiteral("&Paste"))}},
        {"the Menu key: the same menu at the caret",
         {key(Qt::Key_Down), key(Qt::Key_End, shift), contextMenu(QContextMenuEvent::Keyboard, {}),
          contextMenu(QContextMenuEvent::Keyboard, {}, QStringLiteral("Cu&t")),
          contextMenu(QContextMenuEvent::Keyboard, {}, QStringLiteral("Select All"))}},
        {"Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y: typing runs, a line break, deletions",
         {type(QStringLiteral("ab cd")), key(Qt::Key_Return), type(QStringLiteral("ef")), key(Qt::Key_Z, ctrl),
          key(Qt::Key_Z, ctrl), key(Qt::Key_Z, ctrl), key(Qt::Key_Z, ctrl | shift), key(Qt::Key_Y, ctrl),
          key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(Qt::Key_Z, ctrl),
          key(Qt::Key_Delete), key(Qt::Key_Delete), key(Qt::Key_Z, ctrl), key(Qt::Key_Z, ctrl | shift)}},
        {"Ctrl+A, Delete, then undo and redo",
         {key(Qt::Key_A, ctrl), key(Qt::Key_Delete), key(Qt::Key_Z, ctrl), key(Qt::Key_Z, ctrl | shift),
          key(Qt::Key_Z, ctrl)}},
        {"double-click a figure, triple-click a row",
         {doubleClick(at(3, 5)), doubleClick(at(3, 0)), doubleClick(at(4, 9)), tripleClick(at(5, 4))}},
        {"select with the mouse, middle-click elsewhere",
         {drag(at(2, 4), at(2, 12)), click(at(6, 2), {}, Qt::MiddleButton), key(Qt::Key_Z, ctrl)}},
        {"word moves, word selection, word deletion, Ctrl+K",
         {key(Qt::Key_Down),
          key(Qt::Key_Right, ctrl),
          key(Qt::Key_Right, ctrl),
          key(Qt::Key_Right, ctrl),
          key(Qt::Key_Right, ctrl),
          key(Qt::Key_Left, ctrl),
          key(Qt::Key_Right, ctrl | shift),
          key(Qt::Key_Right, ctrl | shift),
          key(Qt::Key_Left, ctrl | shift),
          key(Qt::Key_End),
          key(Qt::Key_Right, ctrl),
          key(Qt::Key_Left, ctrl),
          key(Qt::Key_Backspace, ctrl),
          key(Qt::Key_Backspace, ctrl),
          key(Qt::Key_Home),
          key(Qt::Key_Delete, ctrl),
          key(Qt::Key_Delete, ctrl),
          key(Qt::Key_K, ctrl),
          key(Qt::Key_K, ctrl),
          key(Qt::Key_Z, ctrl)}},
        {"Ctrl+A keeps the view", {key(Qt::Key_PageDown), key(Qt::Key_A, ctrl), key(Qt::Key_C, ctrl)}},
        {"PageDown and PageUp",
         {key(Qt::Key_Right), key(Qt::Key_PageDown), key(Qt::Key_PageDown), key(Qt::Key_PageUp),
          key(Qt::Key_PageDown, shift), key(Qt::Key_PageUp), key(Qt::Key_Up), key(Qt::Key_PageUp), key(Qt::Key_PageUp),
          key(Qt::Key_PageUp)}},
        {"Ctrl+wheel and Shift+wheel turn a page", {wheel(1, shift), wheel(1, ctrl), wheel(-1, ctrl), wheel(1)}},
        // What matched before, kept.
        {"arrows, Home, End, Ctrl+Home, Ctrl+End, Shift selections",
         {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Down), key(Qt::Key_End),
          key(Qt::Key_Up), key(Qt::Key_Home), key(Qt::Key_Left), key(Qt::Key_Right, shift), key(Qt::Key_Down, shift),
          key(Qt::Key_End, shift), key(Qt::Key_Left), key(Qt::Key_End, ctrl), key(Qt::Key_Home, ctrl | shift),
          key(Qt::Key_Home, ctrl)}},
        {"click, drag, Shift+click",
         {click(at(3, 7)), drag(at(1, 2), at(4, 6)), click(at(6, 3), shift), click(at(0, 40))}},
        {"wheel", {wheel(2), wheel(-1)}},
        {"typing, Chinese, Enter, Backspace, Delete",
         {type(QStringLiteral("note ")), composed(QStringLiteral("备注")), key(Qt::Key_Return), key(Qt::Key_Backspace),
          key(Qt::Key_Delete), type(QStringLiteral("x"))}},
        {"Ctrl+A/C/X/V, Ctrl+Insert, Shift+Insert, Shift+Delete",
         {key(Qt::Key_End, shift), key(Qt::Key_C, ctrl), key(Qt::Key_Down), key(Qt::Key_V, ctrl),
          key(Qt::Key_Home, shift), key(Qt::Key_X, ctrl), key(Qt::Key_Insert, shift), key(Qt::Key_Right, shift),
          key(Qt::Key_Insert, ctrl), key(Qt::Key_Delete, shift), key(Qt::Key_A, ctrl), key(Qt::Key_X, ctrl),
          key(Qt::Key_V, ctrl)},
         false},
    };
    for (const auto& row : rows) {
        // Gives every row a fresh start, so a row that fails cannot disturb the next and the whole
        // table is always gone through.
        SetUp();
        expectSame(row.row, row.steps, row.view);
    }
}

// Held still past the lower edge, a drag goes on scrolling and selecting,
// in both; how fast is each one's own.
TEST_F(PlainTextParityTest, ADragHeldStillPastTheLowerEdgeGoesOnScrollingAndSelecting) {
    for (QAbstractScrollArea* field :
         {static_cast<QAbstractScrollArea*>(&edit_), static_cast<QAbstractScrollArea*>(&pane_)}) {
        QWidget* viewport = field->viewport();
        field->setFocus();
        // The press sets the anchor, on the same character in both fields because neither has
        // scrolled yet. The anchors are compared at the end.
        QTest::mousePress(viewport, Qt::LeftButton, {}, at(2, 3));
        const QPoint below(at(0, 3).x(), viewport->height() + 20);
        // The plain-text edit asks for the cursor's real position at each tick of its auto-scroll,
        // as no more move events arrive. The cursor itself must therefore stand below the edge, 20
        // px past the viewport.
        QCursor::setPos(viewport->mapToGlobal(below));
        QTest::mouseMove(viewport, below);
        // Taken after the move, so that the scrolling checked below comes from holding still and
        // not from the move itself.
        const int afterMove = field->verticalScrollBar()->value();
        // The pointer holds still until the auto-scroll has carried the
        // selection well down, however slowly the machine lets it go.
        const auto caretLine = [&] {
            return field == &edit_ ? edit_.textCursor().blockNumber() : static_cast<int>(pane_.caretPosition().line);
        };
        // An EXPECT and not an ASSERT, so that after a timeout the button is still released and
        // the other field still gets its turn.
        EXPECT_TRUE(QTest::qWaitFor([&] { return caretLine() > 14; }, kGenerousWaitMs))
            << field->metaObject()->className();
        EXPECT_GT(field->verticalScrollBar()->value(), afterMove) << field->metaObject()->className();
        // Ends the drag, and with it the auto-scroll, before the next field is pressed.
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
    }
    Side edit{&edit_, edit_.viewport(), {}};
    Side pane{&pane_, pane_.viewport(), {}};
    EXPECT_EQ(seenIn(pane).anchor, seenIn(edit).anchor);
    EXPECT_GT(pane_.caretPosition().line, 14);
    EXPECT_GT(edit_.textCursor().blockNumber(), 14);
}

// Text dropped from elsewhere lands where it is dropped, as it does in a
// plain-text edit: a move or a copy (Ctrl) alike, the selection there left.
TEST_F(PlainTextParityTest, TextDroppedFromElsewhereLandsAtTheDropPoint) {
    // Makes a step that sends what a real drag sends, in its order: enter, move, drop. No drag of
    // the application's own is under way, so the drop has no source widget and counts as text from
    // elsewhere.
    const auto drop = [&](Qt::DropAction action, QPoint point) -> Step {
        return [=](Side& side) {
            // May live on the stack, since the three events are delivered before sendEvent
            // returns.
            QMimeData data;
            data.setText(QStringLiteral("dropped"));
            QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(side.viewport, &enter);
            QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(side.viewport, &move);
            QDropEvent event(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                             action == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier);
            // Sets the action outright, so that it agrees with the modifier given above: Ctrl for
            // a copy, none for a move.
            event.setDropAction(action);
            QApplication::sendEvent(side.viewport, &event);
        };
    };
    expectSame("drop",
               {key(Qt::Key_Down), key(Qt::Key_End, Qt::ShiftModifier), drop(Qt::MoveAction, at(4, 6)),
                key(Qt::Key_Z, Qt::ControlModifier), drop(Qt::CopyAction, at(0, 2))},
               true);
    EXPECT_EQ(pane_.toPlainText().count(QStringLiteral("dropped")), 1);
}

}  // namespace
