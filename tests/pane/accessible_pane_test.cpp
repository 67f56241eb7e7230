// The pane read and driven through QAccessible, as the accessibility bus
// relays it to a screen reader: role, states, text, the line at the caret,
// selection, edits, and the events after moves, edits and a calculation.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QRandomGenerator>
#include <QTest>
#include <vector>

#include "fake_pane.h"
#include "pane/accessible_pane.h"
#include "text_events.h"

namespace {

using Event = pane_testing::TextEvent;

std::vector<Event>& recorded() {
    // The sink gets nothing but the event, so the list it fills is shared by the whole file; SetUp
    // empties it for each test.
    static std::vector<Event> events;
    return events;
}

void record(QAccessibleEvent* event) {
    // Every event names the pane's own interface.
    EXPECT_NE(event->accessibleInterface()->textInterface(), nullptr);
    recorded().push_back(pane_testing::readTextEvent(event).value_or(Event{event->type(), -1, -1, {}, {}}));
}

// Five lines of 8, 12, 23, 23 and 23 characters without a final break, 93 in all with the four
// breaks. The lines start at offsets 0, 9, 22, 46 and 70.
const QString kSchedule = QStringLiteral(
    "等额本息还款方式\n"
    "期数  月还款额  利息\n"
    "  1  5,368.22  4,166.67\n"
    "  2  5,368.22  4,161.66\n"
    "  3  5,368.22  4,156.63");

class AccessiblePaneTest : public ::testing::Test {
public:
    // Asks as a reader does, caret offset first and then the line around it, so it checks both
    // answers together. Public because replayRandomEdits, a free function, calls it.
    QString lineAtCaret() {
        int start = 0, end = 0;
        return text()->textAtOffset(text()->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    }

protected:
    void SetUp() override {
        recorded().clear();
        pane::setAccessibleEventSink(record);
    }
    // The sink must be gone before the fixture destroys pane_, or events of its destruction would
    // be recorded.
    void TearDown() override { pane::setAccessibleEventSink(nullptr); }

    // Replaces the pane of an earlier call, so a reference or interface obtained from that one is
    // dead afterwards.
    FakePane& makePane(const QString& text, pane::ExposureLimits limits = {}) {
        pane_ = std::make_unique<FakePane>(text);
        pane::makeAccessible(pane_.get(), limits);
        return *pane_;
    }
    QAccessibleInterface* face() { return QAccessible::queryAccessibleInterface(pane_.get()); }
    QAccessibleTextInterface* text() { return face()->textInterface(); }
    // All that a reader can reach: the whole text, or the window around the caret when the text is
    // over the limits.
    QString exposedText() { return text()->text(0, text()->characterCount()); }

    std::unique_ptr<FakePane> pane_;
};

TEST_F(AccessiblePaneTest, ReadsAsAnEditableMultiLineTextWithItsName) {
    FakePane& pane = makePane(kSchedule);
    pane.setAccessibleName(QStringLiteral("等额本息还款方式 详细还款明细"));
    pane.show();
    pane.activateWindow();
    pane.setFocus();
    // The focused state checked below needs an active window, and activation arrives
    // asynchronously from the window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));

    QAccessibleInterface* accessible = face();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("等额本息还款方式 详细还款明细"));
    EXPECT_EQ(accessible->text(QAccessible::Value), kSchedule);
    ASSERT_NE(accessible->textInterface(), nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    QAccessible::State state = accessible->state();
    EXPECT_TRUE(state.editable);
    EXPECT_FALSE(state.readOnly);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.selectableText);
    EXPECT_TRUE(state.focusable);
    EXPECT_TRUE(state.focused);

    pane.setEditable(false);
    // State is a value, a snapshot of the moment it was asked for, so it has to be fetched again
    // after the change.
    state = accessible->state();
    EXPECT_FALSE(state.editable);
    EXPECT_TRUE(state.readOnly);
}

TEST_F(AccessiblePaneTest, CaretSelectionAndTheLineAtTheCaret) {
    FakePane& pane = makePane(kSchedule);
    // Row 2 starts after two lines of 8 and 12 characters and their breaks.
    const int row2 = kSchedule.indexOf(QStringLiteral("  2"));
    text()->setCursorPosition(row2 + 4);
    EXPECT_EQ(pane.caretPosition(), (pane::Position{3, 4}));
    EXPECT_EQ(text()->cursorPosition(), row2 + 4);
    EXPECT_EQ(lineAtCaret(), QStringLiteral("  2  5,368.22  4,161.66"));
    int start = 0, end = 0;
    // Column 5 of the row is the 5 of 5,368.22 and column 6 its comma: a figure is split at its
    // separators, and a separator is a word of its own.
    EXPECT_EQ(text()->textAtOffset(row2 + 5, QAccessible::WordBoundary, &start, &end), QStringLiteral("5"));
    EXPECT_EQ(text()->textAtOffset(row2 + 6, QAccessible::WordBoundary, &start, &end), QStringLiteral(","));
    EXPECT_EQ(text()->textAtOffset(row2 + 4, QAccessible::CharBoundary, &start, &end), QStringLiteral(" "));

    // The selection runs from offset 22 + 2 = 24 to 70 + 3 = 73, so its text holds two line
    // breaks.
    pane.select({2, 2}, {4, 3});
    EXPECT_EQ(text()->selectionCount(), 1);
    text()->selection(0, &start, &end);
    EXPECT_EQ(text()->text(start, end), QStringLiteral("1  5,368.22  4,166.67\n  2  5,368.22  4,161.66\n  3"));

    // Anchor 49 and caret 46, a backward selection: the two must not be put in ascending order,
    // for the caret belongs at the start.
    text()->setSelection(0, row2 + 3, row2);
    EXPECT_EQ(pane.anchorPosition(), (pane::Position{3, 3}));
    EXPECT_EQ(pane.caretPosition(), (pane::Position{3, 0}));
    // Dropping the selection leaves the caret where it was and does not jump to the other end.
    text()->removeSelection(0);
    EXPECT_EQ(text()->selectionCount(), 0);
    EXPECT_EQ(pane.caretPosition(), (pane::Position{3, 0}));

    // Offsets out of the text move nothing.
    text()->setCursorPosition(text()->characterCount() + 1);
    EXPECT_EQ(pane.caretPosition(), (pane::Position{3, 0}));
}

TEST_F(AccessiblePaneTest, EditsGoThroughThePanesOwnEditing) {
    FakePane& pane = makePane(QStringLiteral("ab\ncd"));
    QAccessibleEditableTextInterface* edit = face()->editableTextInterface();
    edit->insertText(1, QStringLiteral("X\nY"));
    EXPECT_EQ(pane.wholeText(), QStringLiteral("aX\nYb\ncd"));
    // Covers offsets 2 to 6 of "aX\nYb\ncd", that is "\nYb\n", so both breaks go and the remains
    // join into one line.
    edit->deleteText(6, 2);  // either order, as a range
    EXPECT_EQ(pane.wholeText(), QStringLiteral("aXcd"));
    edit->replaceText(0, 2, QStringLiteral("新"));
    EXPECT_EQ(pane.wholeText(), QStringLiteral("新cd"));
    // Setting the Value replaces everything, as one edit from start to end would.
    face()->setText(QAccessible::Value, QStringLiteral("whole\nnew"));
    EXPECT_EQ(pane.wholeText(), QStringLiteral("whole\nnew"));
    // The text has 9 characters. An offset past its end makes the call do nothing; it is not
    // clamped to an append.
    edit->insertText(100, QStringLiteral("nowhere"));
    EXPECT_EQ(pane.wholeText(), QStringLiteral("whole\nnew"));

    pane.setEditable(false);
    // Once the pane is not editable, the interface still accepts the calls, but they must leave
    // the text alone.
    edit->insertText(0, QStringLiteral("refused"));
    edit->deleteText(0, 3);
    EXPECT_EQ(pane.wholeText(), QStringLiteral("whole\nnew"));
}

TEST_F(AccessiblePaneTest, AnnouncesMovesSelectionsEditsAndARefill) {
    FakePane& pane = makePane(QStringLiteral("first\nsecond\nthird"));
    EXPECT_EQ(exposedText(), QStringLiteral("first\nsecond\nthird"));

    recorded().clear();
    pane.select({1, 2}, {1, 2});
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextCaretMoved);
    EXPECT_EQ(recorded()[0].position, 8);

    recorded().clear();
    pane.select({1, 2}, {2, 1});
    ASSERT_EQ(recorded().size(), 2u);
    EXPECT_EQ(recorded()[1].type, QAccessible::TextSelectionChanged);
    EXPECT_EQ(recorded()[1].position, 8);  // the anchor, then the caret, as a plain-text edit sends them
    EXPECT_EQ(recorded()[1].end, 14);

    recorded().clear();
    pane.replaceText({1, 6}, {1, 6}, QStringLiteral(" line\n2b"));
    // The edit must come first, for a reader has to change its copy of the text before a later
    // caret offset makes sense; caret events may follow it.
    ASSERT_GE(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextInserted);
    EXPECT_EQ(recorded()[0].position, 12);
    EXPECT_EQ(recorded()[0].inserted, QStringLiteral(" line\n2b"));
    EXPECT_EQ(exposedText(), QStringLiteral("first\nsecond line\n2b\nthird"));
    EXPECT_EQ(lineAtCaret(), QStringLiteral("2b"));

    recorded().clear();
    pane.replaceText({0, 3}, {2, 1}, QString());
    ASSERT_GE(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextRemoved);
    EXPECT_EQ(recorded()[0].position, 3);
    EXPECT_EQ(recorded()[0].removed, QStringLiteral("st\nsecond line\n2"));
    EXPECT_EQ(exposedText(), QStringLiteral("firb\nthird"));

    recorded().clear();
    pane.refill(QStringLiteral("new schedule\nrow"));
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(recorded()[0].position, 0);
    // The old text "firb\nthird" had 10 characters. A refill reports blanks of that length, so its
    // former content is not repeated.
    EXPECT_EQ(recorded()[0].removed, QString(10, u' '));
    EXPECT_EQ(recorded()[0].inserted, QStringLiteral("new schedule\nrow"));
    EXPECT_EQ(text()->characterCount(), 16);
}

TEST_F(AccessiblePaneTest, NothingIsWorkedOutWhileNobodyListens) {
    FakePane& pane = makePane(kSchedule);
    // The text is read once beforehand, so the edit below meets an interface already in use.
    EXPECT_EQ(text()->characterCount(), kSchedule.size());
    pane::setAccessibleEventSink(nullptr);  // no bridge on this platform: nobody listens
    pane.resetLinesRead();
    pane.replaceText({2, 0}, {2, 0}, QStringLiteral("x"));
    pane.select({0, 0}, {1, 1});
    // Neither the edit nor the move may read a line of the pane when there is no one to tell.
    EXPECT_EQ(pane.linesRead(), 0);
    EXPECT_TRUE(recorded().empty());
    // A reader that comes later reads the text as it is.
    EXPECT_EQ(exposedText(), pane.wholeText());
}

// What a screen reader rebuilds from the events must be what it reads, after
// any edit, whole or in a window.
void replayRandomEdits(AccessiblePaneTest& test, FakePane& pane, QAccessibleTextInterface* text, bool window) {
    // A fixed seed gives the same edits in each run, so the step number in a failure message is
    // enough to reach it again.
    QRandomGenerator random(20240613);
    // Read once, then changed by nothing but the events, so an event that is missing, doubled or
    // misplaced makes it differ from the text read later.
    QString mirror = text->text(0, text->characterCount());
    const QString pieces[] = {QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("ab\ncd"),
                              QStringLiteral("中文"), QStringLiteral("\n\n")};
    for (int step = 0; step < 300; ++step) {
        recorded().clear();
        const std::int64_t lines = pane.textLineCount();
        const auto line = static_cast<std::int64_t>(random.bounded(static_cast<int>(lines)));
        // bounded(n) stays below n, so the + 1 lets the column be the line's end as well, and an
        // empty line gives column 0.
        const pane::Position from{line,
                                  static_cast<int>(random.bounded(static_cast<int>(pane.textLine(line).size()) + 1))};
        pane::Position to = from;
        // In the other half of the steps the range stays empty, which makes the step an insertion,
        // or no change when the new text is empty too.
        if (random.bounded(2) == 0) {
            to.line = std::min<std::int64_t>(lines - 1, from.line + random.bounded(3));
            const int length = static_cast<int>(pane.textLine(to.line).size());
            // On the same line the end is drawn from the start column onwards, so that the range
            // never runs backwards; on a later line any column will do.
            to.column = to.line == from.line ? from.column + static_cast<int>(random.bounded(length - from.column + 1))
                                             : static_cast<int>(random.bounded(length + 1));
        }
        // About a third of the steps insert nothing, so that pure removals come up as well.
        const QString inserted = random.bounded(3) == 0 ? QString() : pieces[random.bounded(5)];
        // Half the time the caret stays where it was, so that edits far from
        // it are seen without the caret following them there.
        pane.setCaretFollowsEdits(random.bounded(2) == 0);
        pane.replaceText(from, to, inserted);
        for (const Event& event : recorded()) {
            if (event.type == QAccessible::TextInserted) mirror.insert(event.position, event.inserted);
            if (event.type == QAccessible::TextRemoved) {
                // Checked before it is applied: the text named as removed must be what the
                // reader's copy holds at that place.
                ASSERT_EQ(mirror.mid(event.position, event.removed.size()), event.removed) << "step " << step;
                mirror.remove(event.position, event.removed.size());
            }
            if (event.type == QAccessible::TextUpdated) {
                // A refill is told in blanks as long as the old text; an
                // edit by the text it replaced.
                ASSERT_LE(event.removed.size(), mirror.size() - event.position) << "step " << step;
                // Taken for a refill when it covers the whole copy from 0 and names nothing but
                // white space. Anything else must match the copy word for word.
                const bool refill =
                    event.position == 0 && event.removed.size() == mirror.size() && event.removed.trimmed().isEmpty();
                if (!refill) {
                    ASSERT_EQ(mirror.mid(event.position, event.removed.size()), event.removed) << "step " << step;
                }
                mirror.replace(event.position, event.removed.size(), event.inserted);
            }
        }
        const QString read = text->text(0, text->characterCount());
        ASSERT_EQ(mirror, read) << "step " << step;
        // In a window the exposed text is just a part of the pane's, so it can be compared with
        // the whole text only when no window is in use.
        if (!window) {
            ASSERT_EQ(read, pane.wholeText()) << "step " << step;
        }
        // The line at the caret is the pane's.
        ASSERT_EQ(test.lineAtCaret(), pane.textLine(pane.caretPosition().line)) << "step " << step;
    }
}

TEST_F(AccessiblePaneTest, EventsKeepAReaderInStepWithEveryEditOfAWholeText) {
    FakePane& pane = makePane(kSchedule);
    replayRandomEdits(*this, pane, text(), false);
}

TEST_F(AccessiblePaneTest, EventsKeepAReaderInStepWithEveryEditInAWindow) {
    QStringList rows;
    // 60 lines against a limit of 20, so the replay starts with a window of 12.
    for (int row = 0; row < 60; ++row) rows << FakePane::generatedLine(row);
    pane::ExposureLimits limits;
    limits.wholeLines = 20;
    limits.windowLines = 12;
    limits.windowMargin = 3;
    FakePane& pane = makePane(rows.join(u'\n'), limits);
    // Starts in the middle, so the random edits land above, within and below the window.
    pane.select({30, 0}, {30, 0});
    replayRandomEdits(*this, pane, text(), true);
}

TEST_F(AccessiblePaneTest, ATextOverTheLimitsIsShownAsAWindowAroundTheCaret) {
    pane::ExposureLimits limits;
    limits.wholeLines = 10;
    limits.wholeCharacters = 40;
    limits.windowLines = 4;
    limits.windowMargin = 1;
    // 40 characters in 10 lines: whole.
    FakePane& pane = makePane(QStringLiteral("abc\nabc\nabc\nabc\nabc\nabc\nabc\nabc\nabc\nabc"), limits);
    // 10 x 3 characters and 9 breaks make 39. Ten lines equal the limit, and a text at the limit
    // is still shown whole.
    EXPECT_EQ(text()->characterCount(), 39);
    pane.select({9, 3}, {9, 3});
    recorded().clear();
    // One more line: a window of 4 lines around the caret, announced.
    pane.replaceText({9, 3}, {9, 3}, QStringLiteral("\nxyz"));
    ASSERT_FALSE(recorded().empty());
    // The pane now has 11 lines and 43 characters, over both limits. The change to a window is
    // told as one update that replaces all 39 characters with the last four lines.
    EXPECT_EQ(recorded()[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(recorded()[0].removed.size(), 39);
    EXPECT_EQ(recorded()[0].inserted, QStringLiteral("abc\nabc\nabc\nxyz"));
    EXPECT_EQ(exposedText(), QStringLiteral("abc\nabc\nabc\nxyz"));
    EXPECT_EQ(lineAtCaret(), QStringLiteral("xyz"));
}

// The text of a two-billion-row schedule, seen around the caret: at the
// start, in the middle and at the end, reading only the lines around it.
TEST_F(AccessiblePaneTest, AtTwoBillionLinesTheCaretsNeighbourhoodIsRead) {
    // 2147483655 lines, more than a signed 32-bit integer can hold, so a line number cut to int on
    // the way would show here.
    const std::int64_t lines = (std::int64_t{1} << 31) + 7;
    pane_ = std::make_unique<FakePane>(lines);
    FakePane& pane = *pane_;
    pane::makeAccessible(&pane);
    for (std::int64_t caretLine : {std::int64_t{0}, lines / 2, lines - 1}) {
        SCOPED_TRACE(caretLine);
        // The caret stands at column 3, which is why the character checked below is the fourth of
        // its line.
        pane.select({caretLine, 3}, {caretLine, 3});
        // Reset after the caret is placed, so the bound at the end of the loop is for the reader's
        // queries alone.
        pane.resetLinesRead();
        const int count = text()->characterCount();
        EXPECT_GT(count, 0);
        EXPECT_EQ(lineAtCaret(), FakePane::generatedLine(caretLine));
        int start = 0, end = 0;
        const int caret = text()->cursorPosition();
        EXPECT_EQ(text()->textAtOffset(caret, QAccessible::CharBoundary, &start, &end),
                  FakePane::generatedLine(caretLine).mid(3, 1));
        // The first line has none before it and the last none after it, so each neighbour is asked
        // for only where there is one.
        if (caretLine > 0) {
            EXPECT_EQ(text()->textBeforeOffset(caret, QAccessible::LineBoundary, &start, &end),
                      FakePane::generatedLine(caretLine - 1));
        }
        if (caretLine < lines - 1) {
            // Past the line's end, as a plain-text edit's line after an offset
            // is the one after the offset's line end.
            text()->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
            // A line's range ends before its break, so end + 1 steps over the break to the first
            // character of the next line.
            EXPECT_EQ(text()->textAtOffset(end + 1, QAccessible::LineBoundary, &start, &end),
                      FakePane::generatedLine(caretLine + 1));
        }
        // The last exposed character can be read: the count is an exclusive end that fits what
        // text() gives.
        EXPECT_EQ(text()->text(count - 1, count).size(), 1);
        EXPECT_LT(pane.linesRead(), 1000);
        EXPECT_EQ(face()->state().readOnly, true);
    }

    // Moving far from the window moves it, announced, and reads only the new
    // window.
    pane.select({lines / 2, 0}, {lines / 2, 0});
    (void)text()->characterCount();
    // The window already lies around the middle, so what is recorded from here on belongs to the
    // long move.
    recorded().clear();
    pane.resetLinesRead();
    pane.select({lines / 2 + 400, 0}, {lines / 2 + 400, 0});
    // The new window must be told before the caret, because the caret's position is an offset into
    // that window and means nothing in the old one.
    ASSERT_EQ(recorded().size(), 2u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(recorded()[0].inserted, exposedText());
    EXPECT_EQ(recorded()[1].type, QAccessible::TextCaretMoved);
    EXPECT_EQ(recorded()[1].position, text()->cursorPosition());
    EXPECT_EQ(lineAtCaret(), FakePane::generatedLine(lines / 2 + 400));
    // Measured, announced and read here: three times a window's lines.
    EXPECT_LT(pane.linesRead(), 2000);

    // A step within the window's inner part leaves it where it is.
    recorded().clear();
    pane.select({lines / 2 + 401, 0}, {lines / 2 + 401, 0});
    // A single caret event shows that the text was not announced again for a short step.
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextCaretMoved);
}

// While a scan appends rows, a window they do not reach stays as it was and
// nothing is announced; a window they reach is announced anew.
TEST_F(AccessiblePaneTest, RowsAppendedBeyondTheWindowAreNotAnnounced) {
    const std::int64_t lines = 1'000'000;
    pane_ = std::make_unique<FakePane>(lines);
    FakePane& pane = *pane_;
    pane::makeAccessible(&pane);
    const QString before = exposedText();
    recorded().clear();
    pane.growTo(2 * lines);
    // The caret has not been moved, so the exposed window lies far from the rows added at the end.
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(exposedText(), before);

    // On the last line the window touches the end of the text, and rows added there change what it
    // shows.
    pane.select({2 * lines - 1, 0}, {2 * lines - 1, 0});
    recorded().clear();
    pane.growTo(3 * lines);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_EQ(recorded()[0].type, QAccessible::TextUpdated);
    EXPECT_EQ(recorded()[0].inserted, exposedText());
    EXPECT_EQ(lineAtCaret(), FakePane::generatedLine(2 * lines - 1));
}

// An interface Qt made for the widget before it was made accessible gives way.
TEST_F(AccessiblePaneTest, AnEarlierPlainInterfaceGivesWay) {
    pane_ = std::make_unique<FakePane>(QStringLiteral("text"));
    // This query makes Qt create a plain interface and keep it, which a pane from makePane would
    // never have had.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(pane_.get())->textInterface(), nullptr);
    pane::makeAccessible(pane_.get());
    // Without the replacement, the lookup would go on returning the kept interface, which has no
    // text.
    ASSERT_NE(text(), nullptr);
    EXPECT_EQ(exposedText(), QStringLiteral("text"));
}

TEST_F(AccessiblePaneTest, RectanglesAndPointsAreOnTheScreen) {
    FakePane& pane = makePane(kSchedule);
    pane.move(100, 50);
    pane.show();
    const QPoint origin = pane.mapToGlobal(QPoint(0, 0));
    const int row1 = kSchedule.indexOf(QStringLiteral("  1"));
    const QRect rect = text()->characterRect(row1 + 2);
    EXPECT_EQ(rect, QRect(origin + QPoint(2 * FakePane::kCharacterWidth, 2 * FakePane::kLineHeight),
                          QSize(FakePane::kCharacterWidth, FakePane::kLineHeight)));
    // The way back: a point one pixel inside the character's rectangle gives its offset again,
    // while a point outside the pane gives -1.
    EXPECT_EQ(text()->offsetAtPoint(rect.topLeft() + QPoint(1, 1)), row1 + 2);
    EXPECT_EQ(text()->offsetAtPoint(origin - QPoint(5, 5)), -1);

    // Scrolling to a range brings its start into view.
    pane.resize(pane.width(), 2 * FakePane::kLineHeight);
    const int last = text()->characterCount();
    text()->scrollToSubstring(last - 1, last);
    EXPECT_EQ(pane.topLine(), 3);
    // The range is longer than the view; its start decides, so the pane goes back to the top.
    text()->scrollToSubstring(0, last);
    EXPECT_EQ(pane.topLine(), 0);
}

}  // namespace
