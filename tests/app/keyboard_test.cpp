// Keyboard navigation, selection on focus, and the click bindings of the edits.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/hint_banner.h"
#include "app/hint_texts.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using KeyboardTest = WindowTest;

// Object names in focus order, starting with the edit that holds the focus when a test begins. The
// fourteen edits come before the panes and buttons, and the thirteen-step loop further down
// depends on that. Disabled result fields such as Edit4 are absent because Qt's Tab chain skips
// them.
const QStringList kTabOrder = {"Edit1",  "Edit2",  "Edit3",  "Edit12", "Edit13",  "Edit7",
                               "Edit8",  "Edit16", "Edit17", "Edit18", "Edit19",  "Edit20",
                               "Edit24", "Edit25", "Memo1",  "Memo2",  "Button2", "Button3"};

// With no focus this gives a placeholder, so a lost focus shows up as a mismatch in the compared
// lists instead of a null dereference.
QString focusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

TEST_F(KeyboardTest, TabVisitsTheEnabledControlsInOrderAndWrapsAround) {
    // The starting control is recorded before the first key, so 18 presses give 19 names and the
    // last must be Edit1 again.
    QStringList visited{focusedName()};
    for (int i = 0; i < kTabOrder.size(); ++i) {
        press(Qt::Key_Tab);
        visited << focusedName();
    }
    EXPECT_EQ(visited, kTabOrder + QStringList{"Edit1"});
}

TEST_F(KeyboardTest, ShiftTabVisitsTheSameControlsBackwards) {
    QStringList visited{focusedName()};
    for (int i = 0; i < kTabOrder.size(); ++i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        visited << focusedName();
    }
    // Going backwards from Edit1 wraps at once to Button3, then runs through Button2 and Memo2
    // down to Edit1.
    QStringList expected{"Edit1"};
    for (auto it = kTabOrder.crbegin(); it != kTabOrder.crend(); ++it) expected << *it;
    EXPECT_EQ(visited, expected);
}

TEST_F(KeyboardTest, ReachingAnEditByTabSelectsItsWholeTextAndRunsNoHandler) {
    form().Memo3->showText(QStringLiteral("marker"));
    // Thirteen steps from Edit1 end on Edit25, the last edit; a fourteenth would reach Memo1 and
    // fail the cast.
    for (int i = 0; i < 13; ++i) {
        press(Qt::Key_Tab);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr) << focusedName().toStdString();
        EXPECT_EQ(edit->selectedText(), edit->text()) << focusedName().toStdString();
    }
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), form().Edit24);
    EXPECT_EQ(form().Edit24->selectedText(), form().Edit24->text());
    EXPECT_EQ(banner(), QStringLiteral("marker"));
}

TEST_F(KeyboardTest, ClickingAnEditPutsTheCaretThereAndThenRunsItsClickHandler) {
    struct Case {
        const char* edit;
        QString hint;
    };
    const Case cases[] = {
        {"Edit1", app::hints::general()},     {"Edit2", app::hints::general()},
        {"Edit3", app::hints::general()},     {"Edit12", app::hints::general()},
        {"Edit13", app::hints::general()},    {"Edit16", app::hints::general()},
        {"Edit17", app::hints::general()},    {"Edit18", app::hints::general()},
        {"Edit19", app::hints::general()},    {"Edit20", app::hints::general()},
        {"Edit7", app::hints::oneOffFund()},  {"Edit24", app::hints::oneOffFund()},
        {"Edit8", app::hints::monthlyFund()}, {"Edit25", app::hints::monthlyFund()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* edit = form().findChild<QLineEdit*>(QString::fromLatin1(c.edit));
        // Neighbouring cases share a hint, so without this reset a handler that never ran would
        // pass on the text left by the case before.
        form().Memo3->showText(QStringLiteral("marker"));
        // Four pixels from the right edge lies beyond a short text, and Qt then puts the caret
        // after the last character.
        clickAt(edit, QPoint(edit->width() - 4, edit->height() / 2));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        EXPECT_EQ(banner(), c.hint);
    }
    // A press in one field released in another is no click.
    form().Memo3->showText(QStringLiteral("marker"));
    // Both events go to the window, so Qt chooses the receiver: the edit that took the press also
    // gets the release, at a position outside its own area.
    QTest::mousePress(form().windowHandle(), Qt::LeftButton, {}, inWindow(form().Edit1, {5, 5}));
    QTest::mouseRelease(form().windowHandle(), Qt::LeftButton, {}, inWindow(form().Label2, {5, 5}));
    EXPECT_EQ(banner(), QStringLiteral("marker"));
}

TEST_F(KeyboardTest, ClickingAResultFieldRunsNothing) {
    for (QLineEdit* result : {form().Edit4, form().Edit9, form().Edit21, form().Edit26}) {
        SCOPED_TRACE(result->objectName().toStdString());
        moveMouseTo(result);  // the move itself runs the group's hint
        form().Memo3->showText(QStringLiteral("marker"));
        clickAt(result);
        // A disabled field takes no focus from a click, so it stays where the test began.
        EXPECT_EQ(QApplication::focusWidget(), form().Edit1);
        EXPECT_EQ(banner(), QStringLiteral("marker"));
    }
}

TEST_F(KeyboardTest, SchedulePaneTakesEnterAsALineBreakAndLetsTabMoveOn) {
    form().Memo1->setFocus(Qt::TabFocusReason);
    // The typed text must land after the existing lines for the endsWith check to hold.
    form().Memo1->moveCaretToEnd();
    QTest::keyClicks(form().Memo1, QStringLiteral("note"));
    press(Qt::Key_Return);
    QTest::keyClicks(form().Memo1, QStringLiteral("more"));
    // The line break before "note" is not typed here, so the pane's text must already end with
    // one.
    EXPECT_TRUE(form().Memo1->toPlainText().endsWith(QStringLiteral("\nnote\nmore")));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("Memo2"));
}

}  // namespace
