#pragma once
// What the text device draws on: one page at a time, in device pixels, with
// the origin at the top-left corner of the printable area.
#include <QtGlobal>

class QColor;
class QFont;
class QString;

namespace print {

struct TextExtent {
    qint32 width = 0;
    qint32 height = 0;
};

class PageSurface {
public:
    virtual ~PageSurface() = default;

    virtual qint32 printableWidth() const = 0;
    virtual qint32 printableHeight() const = 0;
    virtual int dotsPerInch() const = 0;

    // Every later measurement and drawing uses this font; its size is in
    // device pixels already.
    virtual void setFont(const QFont& font, const QColor& colour) = 0;
    virtual TextExtent measure(const QString& text) const = 0;
    // Ascent plus descent: how far a line without text advances.
    virtual qint32 characterHeight() const = 0;
    virtual qint32 averageCharacterWidth() const = 0;

    // `x`, `y` is the top-left corner of the text.
    virtual void drawText(qint32 x, qint32 y, const QString& text) = 0;
    // Ends the current page and begins the next.
    virtual void newPage() = 0;
    // Ends the last page and hands the job to the printing system.
    virtual void endJob() = 0;
    // Ends the job without printing it, where the printing system allows;
    // otherwise what was drawn is printed.
    virtual void abortJob() { endJob(); }
};

}  // namespace print
