#pragma once
// The font a print job uses, carried over from a schedule pane's font.
#include <QColor>
#include <QFont>
#include <QStringList>

namespace print {

struct DeviceFont {
    QStringList families;
    bool fixedPitch = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour = Qt::black;
    int pointSize = 0;
    // Where the font came from: its pixel height there and that device's
    // resolution. A device of the same resolution takes the pixel height as
    // it is instead of going through whole points.
    int pixelHeight = 0;
    int pixelsPerInch = 0;
};

// The face that prints in place of "MS Sans Serif", which Linux does not
// have. A Ming face, as Chinese systems print that font; it covers the panes'
// Chinese text, and its line height (1.06 em) lets the top margin and 80 lines
// share one A4 or Letter page, where taller CJK sans faces spill two lines
// onto the next page.
inline constexpr const char* kPrinterStandInFamily = "AR PL UMing CN";

// a × b ÷ c rounded to the nearest integer, halves away from zero.
int mulDivRounded(int a, int b, int c);

// The pane font as the printer gets it: its pixel height on a screen of
// `screenDpi` turned into whole points.
DeviceFont deviceFontFromPane(const QFont& paneFont, int screenDpi);

// The font's height in pixels on a device of `deviceDpi`.
int devicePixelHeight(const DeviceFont& font, int deviceDpi);

// The Qt font to draw with on a device of `deviceDpi`.
QFont qtFontFor(const DeviceFont& font, int deviceDpi);

}  // namespace print
