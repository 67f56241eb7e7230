// The text device's layout rules, checked piece by piece on a recording
// surface: Latin characters 6 pixels wide, CJK 12, text 10 high, so a line
// with text is 12 pixels and a line without text 10.
#include <gtest/gtest.h>

#include "print/errors.h"
#include "print/printer_text_device.h"
#include "recording_surface.h"

using print::PrinterTextDevice;

namespace {

// An open print job on a recording surface. The device owns the surface, while the recording is
// shared, so tests can read it after the job has closed. Both members are initialised before the
// constructor body runs, so the recording exists when the surface receives it.
struct Job {
    explicit Job(SurfaceMetrics metrics = {}) {
        device.open(std::make_unique<RecordingSurface>(std::move(metrics), recording));
    }
    std::shared_ptr<Recording> recording = std::make_shared<Recording>();
    PrinterTextDevice device;
};

QString repeated(QStringView piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(PrinterTextDevice, OpenStartsPageOneAtTheTopLeftOfThePrintableArea) {
    Job job(SurfaceMetrics{.printableWidth = 640, .printableHeight = 900});
    const PrinterTextDevice::Position& p = job.device.position();
    EXPECT_TRUE(job.device.printing());
    EXPECT_EQ(job.device.pageNumber(), 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.printableWidth, 640);
    EXPECT_EQ(p.printableHeight, 900);
    EXPECT_EQ(p.lineHeight, 0);

    // Two form feeds make three pages. Closing sets the device's page number back to 0, while the
    // recording keeps its count of 3.
    job.device.write(u"A\fB\fC");
    EXPECT_EQ(job.device.pageNumber(), 3);
    job.device.close();
    EXPECT_FALSE(job.device.printing());
    EXPECT_EQ(job.device.pageNumber(), 0);
    EXPECT_TRUE(job.recording->ended);
    EXPECT_EQ(job.recording->pages, 3);
}

TEST(PrinterTextDevice, RefusesToWorkWithoutAJob) {
    PrinterTextDevice device;
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one braced list.
    for (auto act : {+[](PrinterTextDevice& d) { d.write(u"A"); }, +[](PrinterTextDevice& d) { d.close(); }}) {
        try {
            act(device);
            ADD_FAILURE() << "no error";
        } catch (const print::EPrinter& e) {
            EXPECT_EQ(e.message(), "Printer is not currently printing");
        }
    }
}

TEST(PrinterTextDevice, LineFeedAdvancesByTextHeightPlusTwoOrByCharacterHeightWithoutText) {
    Job job;
    job.device.write(u"A\nB\n\n\nC\n");
    EXPECT_EQ(job.recording->pieces, (std::vector<DrawnPiece>{
                                         {1, 0, 0, "A"}, {1, 0, 12, "B"}, {1, 0, 44, "C"},  // 12 + 12 + 10 + 10
                                     }));
    // C stands at 44 and its line feed adds 12, giving 56. That feed also clears the line height,
    // so another one straight after would add only the character height of 10.
    EXPECT_EQ(job.device.position().y, 56);
    EXPECT_EQ(job.device.position().lineHeight, 0);
}

TEST(PrinterTextDevice, RunsOnOneLineFollowOnFromEachOther) {
    Job job;
    job.device.write(u"AB");
    // A second write goes on where the first stopped: AB ends at 12, and the wide character takes
    // x to 24. The line height is the text height of 10 plus 2.
    job.device.write(u"中");
    EXPECT_EQ(job.recording->pieces, (std::vector<DrawnPiece>{{1, 0, 0, "AB"}, {1, 12, 0, "中"}}));
    EXPECT_EQ(job.device.position().x, 24);
    EXPECT_EQ(job.device.position().lineHeight, 12);
}

TEST(PrinterTextDevice, CarriageReturnEndsTheRunAndMovesNothing) {
    Job job;
    // Nothing stands between the two returns in a row, so no empty piece may be drawn there. The
    // line still counts as one with text, and its feed moves down 12.
    job.device.write(u"AB\rCD\r\rE\n");
    EXPECT_EQ(job.recording->pieces, (std::vector<DrawnPiece>{{1, 0, 0, "AB"}, {1, 12, 0, "CD"}, {1, 24, 0, "E"}}));
    EXPECT_EQ(job.device.position().y, 12);
}

// The name becomes part of the gtest test name, so it has to be unique and made of letters, digits
// or underscores.
struct WrapCase {
    const char* name;
    QString text;
    std::vector<DrawnPiece> pieces;
};

class LongRun : public testing::TestWithParam<WrapCase> {};

TEST_P(LongRun, WrapsAfterTheLastWholeCharacterThatFits) {
    Job job;  // 600 pixels wide
    job.device.write(GetParam().text);
    EXPECT_EQ(job.recording->pieces, GetParam().pieces);
    // The surface checks text it measures as well as text it draws, so this also fails if the
    // device merely tries out a cut through the middle of a character.
    EXPECT_TRUE(job.recording->brokenPieces.empty());
}

// 99 characters take 594 of the 600 pixels, which leaves too little for a wide character of 12. 98
// take 588 and leave exactly 12.
const QString k99 = repeated(u"a", 99);
const QString k98 = repeated(u"a", 98);

// In the combined case the base letter alone would end exactly at 600. Its mark adds 2 pixels, so
// the pair reaches 602 and has to move down together. In InsideAWord, 96 letters, the space and
// "bcd" make up the 100 characters that fit.
INSTANTIATE_TEST_SUITE_P(
    PrinterTextDevice, LongRun,
    testing::Values(
        WrapCase{"ExactlyFullLine", repeated(u"a", 100), {{1, 0, 0, repeated(u"a", 100)}}},
        WrapCase{"OneCharacterOver", repeated(u"a", 101), {{1, 0, 0, repeated(u"a", 100)}, {1, 0, 12, "a"}}},
        // Not at a word boundary: the cut falls inside the word.
        WrapCase{
            "InsideAWord", repeated(u"a", 96) + " bcdef", {{1, 0, 0, repeated(u"a", 96) + " bcd"}, {1, 0, 12, "ef"}}},
        WrapCase{"WideCharacterThatWouldStickOut", k99 + "中b", {{1, 0, 0, k99}, {1, 0, 12, "中b"}}},
        WrapCase{"WideCharacterThatJustFits", k98 + "中b", {{1, 0, 0, k98 + "中"}, {1, 0, 12, "b"}}},
        // U+20000 is one character in two UTF-16 units.
        WrapCase{"SurrogatePairStaysWhole",
                 k99 + QString::fromUcs4(U"\U00020000x"),
                 {{1, 0, 0, k99}, {1, 0, 12, QString::fromUcs4(U"\U00020000x")}}},
        WrapCase{
            "CombinedCharacterStaysWhole", k99 + "a\u0301", {{1, 0, 0, k99}, {1, 0, 12, QStringLiteral("a\u0301")}}},
        WrapCase{"SeveralLines",
                 repeated(u"中", 120),
                 {{1, 0, 0, repeated(u"中", 50)}, {1, 0, 12, repeated(u"中", 50)}, {1, 0, 24, repeated(u"中", 20)}}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(PrinterTextDevice, RunStartingPartWayAlongWrapsToTheLeftEdge) {
    Job job;
    job.device.write(repeated(u"a", 90));
    // The first run ends at 540, leaving 60 pixels for ten characters. The other five go to x 0,
    // not back to where this run began.
    job.device.write(repeated(u"b", 15));
    EXPECT_EQ(job.recording->pieces,
              (std::vector<DrawnPiece>{
                  {1, 0, 0, repeated(u"a", 90)}, {1, 540, 0, repeated(u"b", 10)}, {1, 0, 12, repeated(u"b", 5)}}));
}

TEST(PrinterTextDevice, RunMeetingTheEdgeOnALineWithoutTextStartsTheNextLineACharacterHeightDown) {
    Job job(SurfaceMetrics{.printableWidth = 580});
    // No text has been written on the line when the wrap comes, so it moves down by the character
    // height of 10, not by 12.
    job.device.write(QString(12, u'\t') + "中");  // tabs reach 576, the character would end at 588
    EXPECT_EQ(job.recording->pieces, (std::vector<DrawnPiece>{{1, 0, 10, "中"}}));
}

TEST(PrinterTextDevice, CharacterWiderThanTheLineStandsAloneOnItsOwnLine) {
    // Narrower than a single wide character, which therefore fits nowhere. It is still drawn at x
    // 0, and the next one wraps below it, so the run always gets further.
    Job job(SurfaceMetrics{.printableWidth = 8});
    job.device.write(u"a");
    job.device.write(u"中中\nb");
    EXPECT_EQ(job.recording->pieces, (std::vector<DrawnPiece>{{1, 0, 0, "a"},
                                                              // At x 6 it does not fit: a new line first.
                                                              {1, 0, 12, "中"},
                                                              {1, 0, 24, "中"},
                                                              {1, 0, 36, "b"}}));
}

struct TabCase {
    const char* name;
    QString before;  // text before the tab, one pixel per 'i'
    qint32 xAfter;
};

class Tab : public testing::TestWithParam<TabCase> {};

TEST_P(Tab, MovesToTheNextStopOfEightAverageCharacters) {
    SurfaceMetrics metrics;
    // A width of one pixel lets the cases put x on any pixel, right up to either side of a tab
    // stop.
    metrics.characterWidth = [](char32_t c) { return c == U'i' ? 1 : 6; };
    Job job(metrics);  // stops every 48 pixels
    job.device.write(GetParam().before + "\tB");
    ASSERT_FALSE(job.recording->pieces.empty());
    // Text before the tab is a piece of its own, so B is looked for at the end of the list.
    EXPECT_EQ(job.recording->pieces.back(), (DrawnPiece{1, GetParam().xAfter, 0, "B"}));
}

// The next stop is the first multiple of 48 beyond x + 1. From 46 that is 48, since 47 falls short
// of it; from 6, after one ordinary character, it is 48 too.
INSTANTIATE_TEST_SUITE_P(PrinterTextDevice, Tab,
                         testing::Values(TabCase{"AtTheLeftEdge", "", 48}, TabCase{"AfterOneCharacter", "A", 48},
                                         TabCase{"TwoPixelsBeforeAStop", repeated(u"i", 46), 48},
                                         // x + 1 reaches the stop, so the tab goes on to the next.
                                         TabCase{"OnePixelBeforeAStop", repeated(u"i", 47), 96},
                                         TabCase{"OnAStop", repeated(u"i", 48), 96}, TabCase{"TwoTabs", "A\t", 96}),
                         [](const testing::TestParamInfo<TabCase>& info) { return info.param.name; });

TEST(PrinterTextDevice, TabPastTheRightEdgeStartsANewLine) {
    Job job;
    job.device.write(repeated(u"a", 95) + "\tB");         // 570 → 576
    job.device.write("\n" + repeated(u"a", 96) + "\tC");  // 576 → 624, past 600
    EXPECT_EQ(job.recording->pieces.at(1), (DrawnPiece{1, 576, 0, "B"}));
    // Pieces 0 and 2 are the runs of a. The second line stands at y 12 and has text, so the tab
    // that passes the edge moves down 12 more, to 24.
    EXPECT_EQ(job.recording->pieces.at(3), (DrawnPiece{1, 0, 24, "C"}));
}

TEST(PrinterTextDevice, FormFeedStartsANewPageAtTheTop) {
    Job job;
    // The line feed after C only moves down page 2. The form feed that follows ends that page, so
    // D lands on page 3, and no page is skipped.
    job.device.write(u"A\nB\fC\n\fD");
    EXPECT_EQ(job.recording->pieces,
              (std::vector<DrawnPiece>{{1, 0, 0, "A"}, {1, 0, 12, "B"}, {2, 0, 0, "C"}, {3, 0, 0, "D"}}));
    EXPECT_EQ(job.recording->pages, 3);
}

TEST(PrinterTextDevice, LineWithTextBreaksThePageWhenTwoMoreWouldNotFit) {
    // Lines with text are 12 apart; after line k, y = 12k, and the page breaks
    // once that exceeds 100 − 2 × 12 = 76: after line 7.
    Job job(SurfaceMetrics{.printableHeight = 100});
    for (int i = 1; i <= 9; ++i) job.device.write(QStringLiteral("L%1\n").arg(i));
    const std::vector<DrawnPiece> secondPage = job.recording->onPage(2);
    EXPECT_EQ(job.recording->onPage(1).size(), 7u);
    // L7 is drawn at 72, and only its line feed, taking y to 84, passes the limit. The check comes
    // after a line, never before drawing it.
    EXPECT_EQ(job.recording->onPage(1).back(), (DrawnPiece{1, 0, 72, "L7"}));
    EXPECT_EQ(secondPage, (std::vector<DrawnPiece>{{2, 0, 0, "L8"}, {2, 0, 12, "L9"}}));
}

TEST(PrinterTextDevice, LineWithoutTextBreaksThePageOnlyPastTheBottom) {
    // Empty lines are 10 apart: y = 100 still fits, 110 does not.
    Job fits(SurfaceMetrics{.printableHeight = 100});
    fits.device.write(repeated(u"\n", 10) + "A");
    EXPECT_EQ(fits.recording->pieces, (std::vector<DrawnPiece>{{1, 0, 100, "A"}}));

    Job breaks(SurfaceMetrics{.printableHeight = 100});
    // The eleventh feed turns the page and y restarts at 0; the 10 pixels past the bottom are not
    // carried over.
    breaks.device.write(repeated(u"\n", 11) + "B");
    EXPECT_EQ(breaks.recording->pieces, (std::vector<DrawnPiece>{{2, 0, 0, "B"}}));
}

TEST(PrinterTextDevice, FontPassesInPointsToTheDeviceResolution) {
    print::DeviceFont font;
    font.families = {"WenQuanYi Micro Hei"};
    font.pointSize = 8;
    // Set apart from the point size on purpose: scaling these 11 pixels from 96 to 600 dots per
    // inch would give 69, so the 67 expected below shows that the points were used.
    font.pixelHeight = 11;
    font.pixelsPerInch = 96;
    Job job(SurfaceMetrics{.dotsPerInch = 600});
    job.device.setFont(font);
    job.device.write(u"A\fB");
    ASSERT_EQ(job.recording->fonts.size(), 1u);          // one font for every page
    EXPECT_EQ(job.recording->fonts[0].pixelSize(), 67);  // 8 × 600 / 72 = 66.7
    EXPECT_EQ(job.recording->fonts[0].families(), QStringList{"WenQuanYi Micro Hei"});
    EXPECT_EQ(job.recording->colours[0], QColor(Qt::black));
}

}  // namespace
