// The schedule panes as printing reads them: display lines, wrapped pieces
// counted one by one, an empty last line left out.
#include <QScrollBar>
#include <QTest>

#include "calc/schedule_lines.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using SchedulePaneTest = WindowTest;

TEST_F(SchedulePaneTest, ALongLineWrapsIntoSeveralDisplayLines) {
    pane::SchedulePane& pane = *form().Memo1;
    const QString longLine = QStringLiteral("一二三四五六七八九十").repeated(6);
    pane.setPlainText(QStringLiteral("first\n") + longLine + QStringLiteral("\nlast\n"));

    const QStringList lines = displayLines(pane);
    // "first", "last" and at least two pieces of the 60-character line between them.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("first"));
    EXPECT_EQ(lines.last(), QStringLiteral("last"));
    // Joined without a separator, the pieces must give back the line exactly: wrapping neither
    // drops nor adds a character.
    EXPECT_EQ(lines.mid(1, lines.size() - 2).join(QString()), longLine);
    for (const QString& piece : lines.mid(1, lines.size() - 2))
        EXPECT_LE(pane.fontMetrics().horizontalAdvance(piece), pane.viewport()->width());
}

TEST_F(SchedulePaneTest, OnlyAnEmptyLastLineIsLeftOut) {
    pane::SchedulePane& pane = *form().Memo2;
    pane.setPlainText(QStringLiteral("a\n\nb"));
    EXPECT_EQ(displayLines(pane), (QStringList{"a", "", "b"}));
    pane.setPlainText(QStringLiteral("a\n\nb\n"));
    // The final line break opens an empty fourth line, which is dropped; the empty line in the
    // middle stays.
    EXPECT_EQ(displayLines(pane), (QStringList{"a", "", "b"}));
    pane.setPlainText(QString());
    // An empty pane counts no lines at all, and reading outside the range, even at -1, gives an
    // empty string.
    EXPECT_EQ(pane.lineCount(), 0);
    EXPECT_EQ(pane.lineAt(0), QString());
    EXPECT_EQ(pane.lineAt(-1), QString());
}

TEST_F(SchedulePaneTest, LinesBelowTheVisiblePartAreCountedAndRead) {
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("0"));  // 100 years: 1200 rows
    pane::SchedulePane& pane = *form().Memo1;
    ASSERT_EQ(pane.lineCount(), 7 + 1200);
    // The seven other lines all stand above the rows, so row 1200 is at index 7 + 1199 = 1206;
    // index 1207 is already past the end.
    EXPECT_TRUE(pane.lineAt(7 + 1199).startsWith(QStringLiteral("1200   ")));
    EXPECT_EQ(pane.lineAt(7 + 1200), QString());
    // Reading a line far below must not scroll the pane.
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0);
}

TEST_F(SchedulePaneTest, WhatTheUserTypesIsReadBackUntilTheNextRun) {
    pane::SchedulePane& pane = *form().Memo1;
    pane.setFocus(Qt::TabFocusReason);
    pane.moveCaretToEnd();
    QTest::keyClicks(&pane, QStringLiteral("my note"));
    // Before a run the pane holds just the column header, so the note typed at the end becomes the
    // second line.
    EXPECT_EQ(displayLines(pane),
              (QStringList{QString::fromUtf8(calc::lines::kColumnHeader), QStringLiteral("my note")}));

    caretToEnd(form().Edit1);
    type(form().Edit1, QStringLiteral("1"));
    EXPECT_FALSE(displayLines(pane).contains(QStringLiteral("my note")));
}

TEST_F(SchedulePaneTest, LinesAppendedWithoutEmptyingFollowWhatThePaneHolds) {
    pane::SchedulePane& pane = *form().Memo2;
    pane.setPlainText(QStringLiteral("typed, no line break"));
    pane.appendLine(QStringLiteral("one"));
    pane.appendLine(QStringLiteral("two"));
    EXPECT_TRUE(pane.hasPendingLines());
    EXPECT_EQ(pane.lineCount(), 1);  // not yet in the pane
    pane.flushLines();
    // The held text lacks a line break, so the flush puts one before "one". Each appended line
    // then brings its own closing break, which is why "three" later follows "two" without an empty
    // line between them.
    EXPECT_EQ(pane.toPlainText(), QStringLiteral("typed, no line break\none\ntwo\n"));
    pane.appendLine(QStringLiteral("three"));
    pane.flushLines();
    EXPECT_EQ(displayLines(pane), (QStringList{"typed, no line break", "one", "two", "three"}));
}

}  // namespace

namespace {

// A pane refuses a copy over its limits; the window shows why, over itself.
TEST_F(SchedulePaneTest, ARefusedCopyIsToldInANoticeByTheWindow) {
    // Emitting the signal by hand tests the window's answer alone, without filling a pane beyond
    // its limits.
    emit form().Memo1->copyRefused(2'000'000, -1);
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].text,
              QStringLiteral("选中的内容太多，无法复制：一次最多复制一百万行、64 MB 文字。请缩小选择范围后再复制。"));
    EXPECT_EQ(recorder_.boxes[0].icon, QMessageBox::Information);
}

}  // namespace
