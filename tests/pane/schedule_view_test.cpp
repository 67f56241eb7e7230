// The schedule pane as a view over rows made on demand: two billion rows are
// counted, read, scrolled, edited and copied without formatting them all.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <climits>

#include "counting_rows.h"
#include "pane/schedule_pane.h"

namespace {

const QStringList kHeader = {"title", "loan", "rate", "payment", "interest", "section", "columns"};

// The window's font: 11 pixels, a sans-serif face.
QFont paneFont() {
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

class ScheduleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane_.setFont(paneFont());
        pane_.resize(340, 182);  // as the left pane of the window
        pane_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane_));
        pane_.setFocus(Qt::OtherFocusReason);
    }

    std::shared_ptr<CountingRows> fill(std::int64_t rows, std::string tail = {}) {
        auto made = std::make_shared<CountingRows>(rows, std::move(tail));
        pane_.emptyLines();
        for (const QString& line : kHeader) pane_.appendLine(line);
        pane_.attachRows(made);
        pane_.flushLines();
        return made;
    }

    // Puts the caret at the start of the top line on screen, as a click there does.
    void clickTopLine() { QTest::mouseClick(pane_.viewport(), Qt::LeftButton, {}, QPoint(5, 6)); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&pane_, key, modifiers);
    }

    static QString row(std::int64_t number) { return QStringLiteral("row %1").arg(number); }

    pane::SchedulePane pane_;
};

TEST_F(ScheduleViewTest, TwoBillionRowsAreCountedAndReadWithoutFormattingThemAll) {
    const auto rows = fill(kMostRows);
    pane_.grab();  // the first screen is painted

    EXPECT_EQ(pane_.lineCount(), 7 + kMostRows);
    EXPECT_EQ(pane_.lineAt(0), QStringLiteral("title"));
    EXPECT_EQ(pane_.lineAt(6), QStringLiteral("columns"));
    EXPECT_EQ(pane_.lineAt(7), row(1));
    EXPECT_EQ(pane_.lineAt(7 + 1'500'000'000), row(1'500'000'001));
    EXPECT_EQ(pane_.lineAt(6 + kMostRows), row(kMostRows));
    EXPECT_EQ(pane_.lineAt(7 + kMostRows), QString());  // the empty last line does not count
    EXPECT_EQ(pane_.lineAt(-1), QString());
    EXPECT_LT(rows->formatted.load(), 200);
}

TEST_F(ScheduleViewTest, ScrollingReachesTheLastRowThroughTheKeysAndTheScrollBar) {
    const auto rows = fill(kMostRows);
    QScrollBar* bar = pane_.verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);

    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(pane_.caret().line, 7 + kMostRows);  // on the empty last line
    const std::int64_t lastTop = pane_.topLine();
    EXPECT_GT(lastTop, 7 + kMostRows - 20);
    EXPECT_EQ(pane_.lineAt(lastTop), row(lastTop - 6));

    // Half way down the bar is half way down the rows.
    bar->setValue(bar->maximum() / 2);
    EXPECT_NEAR(static_cast<double>(pane_.topLine()) / static_cast<double>(lastTop), 0.5, 1e-6);

    // A page down moves the top by the lines on screen.
    clickTopLine();
    const std::int64_t top = pane_.topLine();
    press(Qt::Key_PageDown);
    EXPECT_GT(pane_.topLine(), top + 5);
    EXPECT_LT(pane_.topLine(), top + 20);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(pane_.topLine(), 0);
    pane_.grab();
    EXPECT_LT(rows->formatted.load(), 500);
}

TEST_F(ScheduleViewTest, AScrollBarOfMorePositionsThanAnIntHoldsStandsForLinesInProportion) {
    pane_.resize(340, 60);  // four lines on screen: more tops than an int counts
    fill(kMostRows);
    QScrollBar* bar = pane_.verticalScrollBar();
    EXPECT_EQ(bar->maximum(), INT_MAX);

    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), INT_MAX);
    const std::int64_t lastTop = pane_.topLine();
    EXPECT_GT(lastTop, std::int64_t{INT_MAX});
    EXPECT_EQ(pane_.lineAt(lastTop + 2), row(kMostRows));  // the empty last line below it

    bar->setValue(INT_MAX / 4);
    EXPECT_NEAR(static_cast<double>(pane_.topLine()) / static_cast<double>(lastTop), 0.25, 1e-6);
    bar->setValue(0);
    EXPECT_EQ(pane_.topLine(), 0);
}

TEST_F(ScheduleViewTest, TypingAndEnterInTheMiddleLeaveEverythingElseInPlace) {
    const auto rows = fill(kMostRows);
    const std::int64_t middle = 1'000'000'000;
    pane_.scrollToLine(middle);
    clickTopLine();
    QTest::keyClicks(&pane_, QStringLiteral("my"));
    press(Qt::Key_Return);
    QTest::keyClicks(&pane_, QStringLiteral("note "));

    EXPECT_EQ(pane_.lineCount(), 7 + kMostRows + 1);
    EXPECT_EQ(pane_.lineAt(middle - 1), row(middle - 7));
    EXPECT_EQ(pane_.lineAt(middle), QStringLiteral("my"));
    EXPECT_EQ(pane_.lineAt(middle + 1), QStringLiteral("note ") + row(middle - 6));
    EXPECT_EQ(pane_.lineAt(middle + 2), row(middle - 5));
    EXPECT_EQ(pane_.lineAt(7), row(1));
    EXPECT_EQ(pane_.lineAt(7 + kMostRows), row(kMostRows));

    // Backspace at the start of a line joins it to the line before.
    press(Qt::Key_Home);
    press(Qt::Key_Backspace);
    EXPECT_EQ(pane_.lineAt(middle), QStringLiteral("mynote ") + row(middle - 6));
    EXPECT_EQ(pane_.lineCount(), 7 + kMostRows);
    EXPECT_LT(rows->formatted.load(), 500);
}

TEST_F(ScheduleViewTest, ASmallSelectionIsCopiedAndAHugeOneRefusedWithANotice) {
    fill(kMostRows);
    QSignalSpy refused(&pane_, &pane::SchedulePane::copyRefused);
    pane_.scrollToLine(7 + 41);  // row 42 on top
    clickTopLine();
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("row 42\nrow 43\n"));
    EXPECT_EQ(refused.count(), 0);

    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    // The pane tells the window, which shows the notice (see the window's tests).
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toLongLong(), 7 + kMostRows + 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("row 42\nrow 43\n"));
    EXPECT_TRUE(pane_.toPlainText().isNull());  // too large to put together

    // Deleting all of it is an edit like any other.
    press(Qt::Key_Delete);
    EXPECT_EQ(pane_.lineCount(), 0);
    EXPECT_EQ(pane_.toPlainText(), QString());
}

TEST_F(ScheduleViewTest, RowsWiderThanThePaneCountEveryWrappedPiece) {
    const std::string tail(120, 'x');  // one word, wider than the pane: broken anywhere
    const auto rows = fill(300, " " + tail);
    const std::int64_t count = pane_.lineCount();
    ASSERT_GT(count, 7 + 2 * 300);

    // Reading the display lines back gives every row, whole, in order.
    QStringList joined;
    QString current;
    for (std::int64_t i = 7; i < count; ++i) {
        const QString piece = pane_.lineAt(i);
        EXPECT_LE(pane_.fontMetrics().horizontalAdvance(piece), pane_.viewport()->width()) << i;
        if (piece.startsWith(QStringLiteral("row ")) && !current.isEmpty()) {
            joined << current;
            current.clear();
        }
        current += piece;
    }
    joined << current;
    ASSERT_EQ(joined.size(), 300);
    EXPECT_EQ(joined.first(), QStringLiteral("row 1 ") + QString::fromStdString(tail));
    EXPECT_EQ(joined.last(), QStringLiteral("row 300 ") + QString::fromStdString(tail));
}

// Rows wider than the pane: no row can be shown to take a single display
// line, so anything that needed the display lines of the whole text would lay
// out two billion rows.
TEST_F(ScheduleViewTest, TwoBillionWrappingRowsScrollPageAndTakeEditsLayingOutOnlyWhatIsShown) {
    // Appended, not " " + ...: GCC 12 misreads that as reading past the blank at -O3.
    const std::string tail = std::string(1, ' ').append(120, 'x');
    const auto rows = std::make_shared<CountingRows>(kMostRows - 1000, tail);
    pane_.emptyLines();
    for (const QString& line : kHeader) pane_.appendLine(line);
    pane_.attachRows(rows);
    pane_.flushLines();
    pane_.grab();
    QScrollBar* bar = pane_.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);

    // The worker finds more rows: the range follows.
    const int maximumBefore = bar->maximum();
    rows->grow(kMostRows);
    pane_.rowsGrew();
    EXPECT_GT(bar->maximum(), maximumBefore);
    pane_.grab();

    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pane_.caret().line, 7 + kMostRows);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(pane_.topLine(), 7 + kMostRows - 20);
    pane_.grab();

    // Paging up and back down again moves by a screen of display lines: a
    // few rows, each of several display lines.
    const std::int64_t lastTop = pane_.topLine();
    press(Qt::Key_PageUp);
    const std::int64_t pagedUp = pane_.topLine();
    EXPECT_LT(pagedUp, lastTop);
    EXPECT_GT(pagedUp, lastTop - 20);
    press(Qt::Key_PageDown);
    EXPECT_GT(pane_.topLine(), pagedUp);
    pane_.grab();

    // The wheel scrolls by display lines, within a row and on to the next.
    pane_.scrollToLine(1'000'000'000);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent down(QPointF(20, 20), pane_.mapToGlobal(QPointF(20, 20)), {}, {0, -120}, Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane_.viewport(), &down);
    }
    EXPECT_GT(pane_.topLine(), 1'000'000'000);
    EXPECT_LT(pane_.topLine(), 1'000'000'000 + 9);
    pane_.grab();

    // Typing in the middle splits the rows where the caret is.
    pane_.scrollToLine(1'000'000'000);
    clickTopLine();
    QTest::keyClicks(&pane_, QStringLiteral("my"));
    press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(pane_.selectedText(), QStringLiteral("my"));
    EXPECT_EQ(pane_.caret().line, 1'000'000'000);
    pane_.grab();
    EXPECT_LT(rows->formatted.load(), 1000);
}

TEST_F(ScheduleViewTest, WrappedRowsScrollByTheirDisplayLines) {
    const auto rows = fill(300, std::string(1, ' ').append(120, 'x'));
    int piecesOfRowOne = 1;
    while (!pane_.lineAt(7 + piecesOfRowOne).startsWith(QStringLiteral("row 2"))) ++piecesOfRowOne;
    ASSERT_GT(piecesOfRowOne, 1);

    // One notch of the wheel from the first row: three display lines further,
    // inside the first row or into the next.
    pane_.scrollToLine(7);
    QWheelEvent down(QPointF(20, 20), pane_.mapToGlobal(QPointF(20, 20)), {}, {0, -120}, Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane_.viewport(), &down);
    const int step = QApplication::wheelScrollLines();
    EXPECT_EQ(pane_.topLine(), step < piecesOfRowOne ? 7 : 8);
    EXPECT_EQ(pane_.topRow(), step < piecesOfRowOne ? step : step - piecesOfRowOne);

    // A click on the top of the pane then puts the caret in the display line
    // shown there; Down moves it to the next display line.
    clickTopLine();
    EXPECT_EQ(pane_.caret().line, pane_.topLine());
    const int column = pane_.caret().column;
    press(Qt::Key_Down);
    EXPECT_TRUE(pane_.caret().line > pane_.topLine() || pane_.caret().column > column);

    // The end of the bar shows the last display line at the bottom of the pane.
    QScrollBar* bar = pane_.verticalScrollBar();
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QRect caret = static_cast<QWidget&>(pane_).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(pane_.viewport()->geometry().contains(caret)) << caret.y();
    EXPECT_GT(caret.bottom(), pane_.viewport()->geometry().bottom() - 2 * caret.height());
    // Paging back up from there and down again returns to the same last screen.
    const std::int64_t lastTop = pane_.topLine();
    const int lastRow = pane_.topRow();
    press(Qt::Key_PageUp);
    press(Qt::Key_PageUp);
    EXPECT_LT(pane_.topLine(), lastTop);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pane_.topLine(), lastTop);
    EXPECT_EQ(pane_.topRow(), lastRow);
}

TEST_F(ScheduleViewTest, RowsThatGrowWidenTheScrollRangeAndShowWhenOnScreen) {
    const auto rows = fill(3);
    EXPECT_EQ(pane_.lineCount(), 7 + 3);
    const int maximumBefore = pane_.verticalScrollBar()->maximum();

    rows->grow(5000);
    pane_.rowsGrew();
    EXPECT_EQ(pane_.lineCount(), 7 + 5000);
    EXPECT_EQ(pane_.lineAt(7 + 4999), row(5000));
    EXPECT_GT(pane_.verticalScrollBar()->maximum(), maximumBefore + 4900);

    // What waits to be flushed is not shown; discarded, it never is.
    pane_.appendLine(QStringLiteral("lost"));
    pane_.attachRows(std::make_shared<CountingRows>(10));
    pane_.discardPendingLines();
    pane_.flushLines();
    EXPECT_EQ(pane_.lineCount(), 7 + 5000);
}

TEST_F(ScheduleViewTest, WhileBusyThePaneScrollsButTakesNoEdits) {
    fill(100);
    pane_.setBusy(true);
    clickTopLine();
    QTest::keyClicks(&pane_, QStringLiteral("x"));
    press(Qt::Key_Return);
    EXPECT_EQ(pane_.lineAt(0), QStringLiteral("title"));
    EXPECT_EQ(pane_.lineCount(), 7 + 100);
    pane_.setBusy(false);
    QTest::keyClicks(&pane_, QStringLiteral("x"));
    EXPECT_EQ(pane_.lineAt(0), QStringLiteral("xtitle"));
}

}  // namespace

namespace {

// While its schedule is scanned the pane reads as read-only: no caret, no
// input method, the menu's editing entries off; moving, selecting, copying
// and scrolling go on.
TEST_F(ScheduleViewTest, WhileBusyTheMenuOffersNoEditsAndTheCaretHides) {
    fill(100);
    pane_.select({7, 0}, {7, 3});
    pane_.setBusy(true);
    EXPECT_FALSE(pane_.isEditable());
    EXPECT_FALSE(static_cast<QWidget&>(pane_).inputMethodQuery(Qt::ImEnabled).toBool());
    std::unique_ptr<QMenu> menu(pane_.createContextMenu());
    QStringList enabled;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isEnabled()) enabled << action->objectName();
    EXPECT_EQ(enabled, (QStringList{"edit-copy", "select-all"}));
    QImage busy = pane_.viewport()->grab().toImage();

    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("row 1\nrow"));
    pane_.replaceText({7, 0}, {7, 3}, QStringLiteral("x"));
    EXPECT_EQ(pane_.lineAt(7), row(1));

    // Taking edits again, the pane shows its caret again.
    pane_.setBusy(false);
    pane_.select({7, 0}, {7, 0});
    pane_.setBusy(true);
    busy = pane_.viewport()->grab().toImage();
    pane_.setBusy(false);
    EXPECT_NE(pane_.viewport()->grab().toImage(), busy);
    EXPECT_TRUE(pane_.isEditable());
}

// A calculation's refill and growing rows are told as a refill; an edit as
// the text it took away and put in.
TEST_F(ScheduleViewTest, RefillsAndEditsAreAnnounced) {
    QSignalSpy refilled(&pane_, &pane::SchedulePane::textRefilled);
    QSignalSpy inserted(&pane_, &pane::SchedulePane::textEdited);
    const auto rows = fill(10);
    EXPECT_EQ(refilled.count(), 1);
    rows->grow(20);
    pane_.rowsGrew();
    EXPECT_EQ(refilled.count(), 2);
    pane_.scrollToLine(0);
    clickTopLine();
    QTest::keyClicks(&pane_, QStringLiteral("a"));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].value<pane::Position>(), (pane::Position{0, 0}));
    EXPECT_EQ(inserted[0][1].toString(), QString());
    EXPECT_EQ(inserted[0][2].toString(), QStringLiteral("a"));
}

}  // namespace

namespace {

// A pasted line far longer than the pane: keys, the caret and painting work
// on the rows around the caret.
TEST_F(ScheduleViewTest, AVeryLongLineTakesKeysWhereTheCaretIs) {
    QString line;
    while (line.size() < 200'000) line += QStringLiteral("12  1,234.56  78.90 ");
    pane_.setPlainText(QStringLiteral("head\n") + line);
    pane_.select({1, 100'000}, {1, 100'000});
    QTest::keyClicks(&pane_, QStringLiteral("ab"));
    EXPECT_EQ(pane_.textLine(1).mid(99'998, 6), line.mid(99'998, 2) + QStringLiteral("ab") + line.mid(100'000, 2));

    // The caret is on screen, where the pane places it.
    const QRect caret = pane_.characterRect(pane_.caret());
    ASSERT_FALSE(caret.isEmpty());
    EXPECT_EQ(pane_.positionAt(caret.center() - QPoint(caret.width() / 2 - 1, 0)), pane_.caret());
    pane_.grab();

    // Home and End stay within the caret's display row.
    press(Qt::Key_Home);
    const int start = pane_.caret().column;
    EXPECT_LE(start, 100'002);
    EXPECT_GT(start, 100'002 - 100);
    press(Qt::Key_End);
    EXPECT_GE(pane_.caret().column, 100'002);
    EXPECT_LT(pane_.caret().column, start + 100);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane_.textLine(1), line);
}

}  // namespace
