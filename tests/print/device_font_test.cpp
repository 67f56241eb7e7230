// How a pane's font becomes the printer's font.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPageSize>
#include <QPrinter>

#include "print/device_font.h"

namespace {

using print::DeviceFont;

// The halves matter: 14 * 72 / 96 is 10.5, which plain integer division would cut to 10. For
// -10.5, adding a half and rounding down would give -10 instead of -11.
TEST(DeviceFont, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(print::mulDivRounded(11, 72, 96), 8);     // 8.25
    EXPECT_EQ(print::mulDivRounded(14, 72, 96), 11);    // 10.5
    EXPECT_EQ(print::mulDivRounded(-14, 72, 96), -11);  // -10.5
    EXPECT_EQ(print::mulDivRounded(8, 1200, 72), 133);  // 133.3
    EXPECT_EQ(print::mulDivRounded(10, 600, 72), 83);   // 83.3
    EXPECT_EQ(print::mulDivRounded(11, 600, 72), 92);   // 91.7
}

// One way through the conversion: pixels on the screen become whole points, and these become
// pixels on the printer.
struct SizeCase {
    int panePixels;
    int screenDpi;
    int points;
    int printerDpi;
    int printerPixels;
};

class FontSize : public testing::TestWithParam<SizeCase> {};

// Rounding to points in between changes the result: 11 pixels at 96 dpi are 8.25, so 8 points, and
// 8 * 600 / 72 gives 67 pixels. Scaling 11 directly by 600 / 96 would give 69.
TEST_P(FontSize, PassesThroughWholePointsUnlessBothResolutionsAgree) {
    QFont pane;
    pane.setPixelSize(GetParam().panePixels);
    const DeviceFont font = print::deviceFontFromPane(pane, GetParam().screenDpi);
    EXPECT_EQ(font.pointSize, GetParam().points);
    EXPECT_EQ(print::devicePixelHeight(font, GetParam().printerDpi), GetParam().printerPixels);
    EXPECT_EQ(print::qtFontFor(font, GetParam().printerDpi).pixelSize(), GetParam().printerPixels);
}

// In the last case 11 * 72 / 120 is 6.6, so 7 points, and 7 * 300 / 72 is 29.2, so 29 pixels.
INSTANTIATE_TEST_SUITE_P(DeviceFont, FontSize,
                         testing::Values(SizeCase{11, 96, 8, 1200, 133},  // the panes' own font
                                         SizeCase{11, 96, 8, 600, 67}, SizeCase{11, 96, 8, 96, 11},
                                         // 10.5 points round up to 11, which would
                                         // come back as 15 pixels; same resolution
                                         // keeps 14.
                                         SizeCase{14, 96, 11, 96, 14}, SizeCase{14, 96, 11, 600, 92},
                                         SizeCase{11, 120, 7, 300, 29}));

TEST(DeviceFont, PaneFontInPointsIsFirstTakenToScreenPixels) {
    QFont pane;
    pane.setPointSize(8);  // 10.7 pixels at 96 dpi, so 11
    const DeviceFont font = print::deviceFontFromPane(pane, 96);
    // The points given back are worked out again from the 11 pixels: 11 * 72 / 96 is 8.25, so 8.
    EXPECT_EQ(font.pixelHeight, 11);
    EXPECT_EQ(font.pointSize, 8);
}

TEST(DeviceFont, StandInReplacesMsSansSerifAndBacksEveryOtherFace) {
    QFont pane(QStringLiteral("MS Sans Serif"));
    pane.setPixelSize(11);
    EXPECT_EQ(print::deviceFontFromPane(pane, 96).families, QStringList{"AR PL UMing CN"});

    QFont other;
    other.setFamilies({"DejaVu Sans", "MS Sans Serif"});
    other.setPixelSize(11);
    EXPECT_EQ(print::deviceFontFromPane(other, 96).families, (QStringList{"DejaVu Sans", "AR PL UMing CN"}));
}

TEST(DeviceFont, StyleCarriesOverAndTheColourIsBlack) {
    QFont pane(QStringLiteral("MS Sans Serif"));
    pane.setPixelSize(11);
    pane.setBold(true);
    pane.setUnderline(true);
    pane.setFixedPitch(true);
    const DeviceFont font = print::deviceFontFromPane(pane, 96);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.underline);
    EXPECT_FALSE(font.italic);
    EXPECT_FALSE(font.strikeOut);
    EXPECT_TRUE(font.fixedPitch);
    EXPECT_EQ(font.colour, QColor(Qt::black));

    // The style has to survive both steps, from the pane to DeviceFont and from there to the QFont
    // used for printing.
    const QFont printerFont = print::qtFontFor(font, 600);
    EXPECT_TRUE(printerFont.bold());
    EXPECT_TRUE(printerFont.underline());
    EXPECT_TRUE(printerFont.fixedPitch());
}

TEST(DeviceFont, StandInHoldsTheTopMarginAndEightyLinesOnA4AndLetter) {
    QFont pane;
    pane.setFamilies({"MS Sans Serif", "WenQuanYi Micro Hei"});
    pane.setPixelSize(11);
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(size).toStdString());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(size));
        // The printer is passed as the paint device so that the metrics are in its pixels, the
        // unit of printer.height() below.
        const QFontMetrics metrics(print::qtFontFor(print::deviceFontFromPane(pane, 96), printer.resolution()),
                                   &printer);
        const int characterHeight = metrics.ascent() + metrics.descent();
        const int lineHeight = characterHeight + 2;
        // Seven empty line advances, 80 lines, and the 80th line's end must
        // not break the page by itself.
        EXPECT_LE(7 * characterHeight + 80 * lineHeight, printer.height() - 2 * lineHeight);
    }
}

}  // namespace
