/*
 * Carries a font from screen to printer by way of whole points. deviceFontFromPane records both
 * the pixel height and the rounded point size, devicePixelHeight picks between them for the target
 * resolution, and qtFontFor builds the drawable font from the result.
 */
#include "print/device_font.h"

#include <cstdlib>

namespace print {

int mulDivRounded(int a, int b, int c) {
    // The product is widened first so that it cannot overflow an int; c must not be zero.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DeviceFont deviceFontFromPane(const QFont& paneFont, int screenDpi) {
    DeviceFont font;
    for (QString family : paneFont.families().isEmpty() ? QStringList{paneFont.family()} : paneFont.families()) {
        if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
            family = QString::fromLatin1(kPrinterStandInFamily);
        if (!family.isEmpty() && !font.families.contains(family)) font.families << family;
    }
    // Whatever the pane's face, its Chinese text needs a face that has it.
    if (!font.families.contains(QLatin1String(kPrinterStandInFamily)))
        font.families << QString::fromLatin1(kPrinterStandInFamily);

    font.fixedPitch = paneFont.fixedPitch();
    font.bold = paneFont.bold();
    font.italic = paneFont.italic();
    font.underline = paneFont.underline();
    font.strikeOut = paneFont.strikeOut();
    font.colour = Qt::black;
    font.pixelsPerInch = screenDpi;
    // A font sized in points reports a pixel size of -1, so its height is worked out from the
    // points.
    font.pixelHeight =
        paneFont.pixelSize() > 0 ? paneFont.pixelSize() : qRound(paneFont.pointSizeF() * screenDpi / 72.0);
    // 13 pixels at 96 dpi are 9.75 points, stored as 10; at 600 dpi that gives 83 pixels.
    font.pointSize = mulDivRounded(font.pixelHeight, 72, screenDpi);
    return font;
}

int devicePixelHeight(const DeviceFont& font, int deviceDpi) {
    if (font.pixelsPerInch == deviceDpi && font.pixelHeight > 0) return font.pixelHeight;
    return mulDivRounded(font.pointSize, deviceDpi, 72);
}

QFont qtFontFor(const DeviceFont& font, int deviceDpi) {
    QFont qt;
    qt.setFamilies(font.families);
    qt.setFixedPitch(font.fixedPitch);
    if (font.fixedPitch) qt.setStyleHint(QFont::TypeWriter);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline);
    qt.setStrikeOut(font.strikeOut);
    // Qt accepts only pixel sizes above zero.
    qt.setPixelSize(qMax(1, devicePixelHeight(font, deviceDpi)));
    return qt;
}

}  // namespace print
