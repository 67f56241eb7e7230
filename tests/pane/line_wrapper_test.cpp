// A long line is wrapped a stretch at a time and, after an edit, again only
// from the row before the edit: the rows must be those a plain-text edit
// makes of the whole line at once.
#include <gtest/gtest.h>
#include <QFont>
#include <QTextLayout>

#include "pane/line_wrapper.h"

namespace {

QFont paneFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

constexpr qreal kWidth = 320;

// The rows of the whole line laid out at once.
std::vector<std::pair<int, int>> wholeRows(const QString& text) {
    QTextLayout layout(text, paneFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(kWidth);
    layout.endLayout();
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < layout.lineCount(); ++i)
        rows.emplace_back(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return rows;
}

std::vector<std::pair<int, int>> rowsOf(const pane::LineWrapper& wrapper, const QString& text) {
    std::vector<std::pair<int, int>> rows;
    for (const pane::LineWrapper::Span& span : *wrapper.spans(text)) rows.emplace_back(span.start, span.length);
    return rows;
}

QString scheduleRows(int count) {
    QString text;
    for (int i = 1; i <= count; ++i) text += QStringLiteral("%1  1,234.56  78.90  %2.54 ").arg(i).arg(9000 - i);
    return text;
}

class LineWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        wrapper_.setFont(paneFont());
        wrapper_.setWidth(kWidth);
    }
    pane::LineWrapper wrapper_;
};

TEST_F(LineWrapperTest, ALongLineWrapsAsWhenLaidOutWhole) {
    const QString texts[] = {
        scheduleRows(400),                                             // words and blanks
        QStringLiteral("row 1 ") + QString(12'000, QLatin1Char('x')),  // one word wider than many rows
        QStringLiteral("期数 月供 利息 余额 ").repeated(600),          // Chinese
    };
    for (const QString& text : texts) {
        ASSERT_GT(text.size(), pane::LineWrapper::kLongLine);
        EXPECT_EQ(rowsOf(wrapper_, text), wholeRows(text)) << text.left(20).toStdString();
    }
}

TEST_F(LineWrapperTest, AfterEachEditTheRowsAreThoseOfTheEditedLine) {
    QString text = scheduleRows(400);
    rowsOf(wrapper_, text);
    const struct {
        int at;
        int removed;
        QString inserted;
    } edits[] = {
        {5000, 0, QStringLiteral("x")},  // typing in the middle
        {5001, 0, QStringLiteral("yz")},
        {100, 0, QStringLiteral(" ")},                              // a blank splits a word
        {100, 1, {}},                                               // and joins it again
        {0, 0, QStringLiteral("note ")},                            // at the start
        {static_cast<int>(text.size()), 0, QStringLiteral("end")},  // at the end
        {8000, 300, {}},                                            // a stretch deleted
        {2000, 0, QString(500, QLatin1Char('w'))},                  // a long word pasted
    };
    for (const auto& edit : edits) {
        text = text.left(edit.at) + edit.inserted + text.mid(edit.at + edit.removed);
        EXPECT_EQ(rowsOf(wrapper_, text), wholeRows(text)) << "edit at " << edit.at;
    }
}

}  // namespace
