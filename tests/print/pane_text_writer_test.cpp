// What a print command puts on the pages for a pane, on a recording surface
// where a character is 10 pixels high: the top margin of seven line feeds is
// 70 pixels, lines with text follow 12 pixels apart, 80 pane lines a page.
#include <gtest/gtest.h>
#include <numeric>

#include "fake_pane.h"
#include "print/lines_above_pane.h"
#include "print/pane_text_writer.h"
#include "recording_surface.h"

namespace {

std::shared_ptr<Recording> printed(const print::PaneLines& pane, SurfaceMetrics metrics = {},
                                   print::PrinterTextDevice::Position* endPosition = nullptr) {
    auto recording = std::make_shared<Recording>();
    print::PrinterTextDevice device;
    device.open(std::make_unique<RecordingSurface>(std::move(metrics), recording));
    print::writePaneText(device, pane);
    if (endPosition) *endPosition = device.position();
    device.close();
    return recording;
}

// Pane line k (from 1) of a job without automatic breaks: 80 to a page, each
// page starting below the margin.
DrawnPiece expectedPlace(int k, QString text) {
    return {(k - 1) / 80 + 1, 0, 70 + 12 * ((k - 1) % 80), std::move(text)};
}

struct PagesCase {
    int lines;
    int pages;
};

class PaneOnPages : public testing::TestWithParam<PagesCase> {};

TEST_P(PaneOnPages, EightyLinesToAPageBelowTheMarginAndABreakAfterEveryEightieth) {
    const FakePane pane = numberedPane(GetParam().lines);
    const auto recording = printed(pane);

    std::vector<DrawnPiece> expected;
    for (int k = 1; k <= GetParam().lines; ++k) expected.push_back(expectedPlace(k, pane.lines[k - 1]));
    EXPECT_EQ(recording->pieces, expected);
    EXPECT_EQ(recording->pages, GetParam().pages);
    EXPECT_TRUE(recording->ended);

    // Counted once, then every line read once, in order, as it is written.
    EXPECT_EQ(pane.countReads, 1);
    std::vector<int> inOrder(GetParam().lines);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(pane.lineReads, inOrder);
}

INSTANTIATE_TEST_SUITE_P(PaneText, PaneOnPages,
                         testing::Values(PagesCase{0, 1},                    // one page without text
                                         PagesCase{1, 1}, PagesCase{80, 2},  // then a page without text
                                         PagesCase{81, 2},                   // line 81 alone below the margin
                                         PagesCase{160, 3}),                 // two full pages and an empty one
                         [](const testing::TestParamInfo<PagesCase>& info) {
                             return std::to_string(info.param.lines) + "Lines";
                         });

TEST(PaneText, SpotChecksOfTheLayout) {
    const auto recording = printed(numberedPane(81));
    EXPECT_EQ(recording->pieces.front(), (DrawnPiece{1, 0, 70, "L1"}));
    EXPECT_EQ(recording->pieces.at(79), (DrawnPiece{1, 0, 1018, "L80"}));
    EXPECT_EQ(recording->pieces.back(), (DrawnPiece{2, 0, 70, "L81"}));
}

TEST(PaneText, WrappedContinuationDoesNotCountTowardsTheEighty) {
    FakePane pane = numberedPane(81);
    pane.lines[0] = QString(101, u'a');  // one character more than the 600 pixels
    const auto recording = printed(pane);

    const std::vector<DrawnPiece> first = recording->onPage(1);
    ASSERT_EQ(first.size(), 81u);
    EXPECT_EQ(first[0], (DrawnPiece{1, 0, 70, QString(100, u'a')}));
    EXPECT_EQ(first[1], (DrawnPiece{1, 0, 82, "a"}));
    EXPECT_EQ(first[2], (DrawnPiece{1, 0, 94, "L2"}));
    EXPECT_EQ(first[80], (DrawnPiece{1, 0, 1030, "L80"}));
    EXPECT_EQ(recording->onPage(2), (std::vector<DrawnPiece>{{2, 0, 70, "L81"}}));
    EXPECT_EQ(recording->pages, 2);
}

TEST(PaneText, PageTooShortForEightyLinesBreaksByItselfAndGoesOnAtTheVeryTop) {
    // After pane line k the next line would be at 70 + 12k; past 693 − 24 the
    // page is full, which first happens after line 50.
    const FakePane pane = numberedPane(81);
    const auto recording = printed(pane, SurfaceMetrics{.printableHeight = 693});

    const std::vector<DrawnPiece> first = recording->onPage(1);
    const std::vector<DrawnPiece> second = recording->onPage(2);
    ASSERT_EQ(first.size(), 50u);
    EXPECT_EQ(first.back(), (DrawnPiece{1, 0, 658, "L50"}));
    ASSERT_EQ(second.size(), 30u);
    EXPECT_EQ(second.front(), (DrawnPiece{2, 0, 0, "L51"}));
    EXPECT_EQ(second.back(), (DrawnPiece{2, 0, 348, "L80"}));
    // The command's own break still follows line 80, with a fresh margin.
    EXPECT_EQ(recording->onPage(3), (std::vector<DrawnPiece>{{3, 0, 70, "L81"}}));
    EXPECT_EQ(recording->pages, 3);
}

TEST(PaneText, AutomaticBreakOnTheEightiethLineEndLeavesAPageWithoutText) {
    // 70 + 12 × 80 = 1030 is past 1050 − 24, 70 + 12 × 79 = 1018 is not: the
    // line end of line 80 breaks the page, and the form feed after it ends
    // that new page at once.
    const auto recording = printed(numberedPane(81), SurfaceMetrics{.printableHeight = 1050});
    EXPECT_EQ(recording->onPage(1).size(), 80u);
    EXPECT_TRUE(recording->onPage(2).empty());
    EXPECT_EQ(recording->onPage(3), (std::vector<DrawnPiece>{{3, 0, 70, "L81"}}));
    EXPECT_EQ(recording->pages, 3);
}

TEST(PaneText, ASummaryAboveThePaneComesFirstAndCountsTowardsItsPages) {
    const QStringList above = print::summaryLines(
        QStringLiteral("计划"), {{"原利息总额", "1.00 元"}, {"现利息总额", "0.50 元"}, {"还清时间", "提前 1 年还清"}});
    EXPECT_EQ(above,
              (QStringList{"计划", "原利息总额：1.00 元", "现利息总额：0.50 元", "还清时间：提前 1 年还清", ""}));

    const FakePane pane = numberedPane(78);
    const print::LinesAbovePane pages(above, pane);
    EXPECT_EQ(pages.lineCount(), 83);
    const auto recording = printed(pages);
    const std::vector<DrawnPiece> first = recording->onPage(1);
    ASSERT_EQ(first.size(), 4u + 75u);
    EXPECT_EQ(first[0], (DrawnPiece{1, 0, 70, "计划"}));
    EXPECT_EQ(first[3], (DrawnPiece{1, 0, 106, "还清时间：提前 1 年还清"}));
    // The empty line between is a character high, and the eighty lines of a
    // page count it and the summary's.
    EXPECT_EQ(first[4], (DrawnPiece{1, 0, 128, "L1"}));
    EXPECT_EQ(first.back().text, QStringLiteral("L75"));
    EXPECT_EQ(recording->onPage(2).front(), (DrawnPiece{2, 0, 70, "L76"}));
    EXPECT_EQ(pane.countReads, 2);  // by the check above, then once by the print
    std::vector<int> inOrder(78);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(pane.lineReads, inOrder);

    // Without entries nothing is set above the pane.
    EXPECT_TRUE(print::summaryLines(QStringLiteral("计划"), {}).isEmpty());
    EXPECT_EQ(printed(print::LinesAbovePane({}, pane))->pieces, printed(pane)->pieces);
}

// A calculation rewrites the pane while its pages go out.
class RewrittenWhilePrinting : public print::PaneLines {
public:
    std::int64_t lineCount() const override {
        ++countReads;
        const std::int64_t count = lines_.size();
        lines_ = {"X", "Y"};
        return count;
    }
    QString lineAt(std::int64_t position) const override {
        return position < lines_.size() ? lines_[static_cast<qsizetype>(position)] : QString();
    }
    mutable int countReads = 0;

private:
    mutable QStringList lines_{"A", "B", "C", "D"};
};

TEST(PaneText, LineGoneByTheTimeItIsDuePrintsEmpty) {
    RewrittenWhilePrinting pane;
    print::PrinterTextDevice::Position end;
    const auto recording = printed(pane, {}, &end);
    EXPECT_EQ(pane.countReads, 1);
    EXPECT_EQ(recording->pieces, (std::vector<DrawnPiece>{{1, 0, 70, "X"}, {1, 0, 82, "Y"}}));
    // Two lines without text follow, 10 pixels each.
    EXPECT_EQ(end.y, 94 + 10 + 10);
}

TEST(PaneText, CarriageReturnInsideAPaneLinePrintsNothingAndMovesNothing) {
    const auto recording = printed(FakePane({"AB\rCD", "E"}));
    EXPECT_EQ(recording->pieces, (std::vector<DrawnPiece>{{1, 0, 70, "AB"}, {1, 12, 70, "CD"}, {1, 0, 82, "E"}}));
}

TEST(PaneText, ProgressAfterEveryPageCanStopTheJob) {
    const FakePane pane = numberedPane(400);
    auto recording = std::make_shared<Recording>();
    print::PrinterTextDevice device;
    device.open(std::make_unique<RecordingSurface>(SurfaceMetrics{}, recording));
    std::vector<std::pair<std::int64_t, std::int64_t>> told;
    const bool completed = print::writePaneText(device, pane, [&](std::int64_t written, std::int64_t total) {
        told.emplace_back(written, total);
        return written < 160;
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(told, (std::vector<std::pair<std::int64_t, std::int64_t>>{{80, 400}, {160, 400}}));
    EXPECT_EQ(recording->pieces.back().text, QStringLiteral("L160"));
    device.abort();
    EXPECT_FALSE(device.printing());
    EXPECT_EQ(device.pageNumber(), 0);
    EXPECT_TRUE(recording->aborted);
    EXPECT_FALSE(recording->ended);
}

}  // namespace
