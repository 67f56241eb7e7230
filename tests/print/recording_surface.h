#pragma once
// A page surface that keeps every drawn piece with its page and position and
// measures text by fixed rules, so layouts can be checked to the pixel.
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "print/page_surface.h"

struct DrawnPiece {
    int page = 0;
    qint32 x = 0;
    qint32 y = 0;
    QString text;
    bool operator==(const DrawnPiece&) const = default;
};
void PrintTo(const DrawnPiece& piece, std::ostream* out);

struct Recording {
    std::vector<DrawnPiece> pieces;
    int pages = 1;  // the first page is begun with the job
    bool ended = false;
    bool aborted = false;
    std::vector<QFont> fonts;
    std::vector<QColor> colours;
    // Pieces measured or drawn with half a character in them.
    std::vector<QString> brokenPieces;

    std::vector<DrawnPiece> onPage(int page) const;
};

struct SurfaceMetrics {
    qint32 printableWidth = 600;
    qint32 printableHeight = 2000;
    int dotsPerInch = 600;
    qint32 characterHeight = 10;
    qint32 averageCharacterWidth = 6;
    // Width of one character (code point); by default 6 for Latin text,
    // 12 for CJK text and 2 for combining marks.
    std::function<qint32(char32_t)> characterWidth = {};
};

class RecordingSurface : public print::PageSurface {
public:
    RecordingSurface(SurfaceMetrics metrics, std::shared_ptr<Recording> recording);

    qint32 printableWidth() const override { return metrics_.printableWidth; }
    qint32 printableHeight() const override { return metrics_.printableHeight; }
    int dotsPerInch() const override { return metrics_.dotsPerInch; }
    void setFont(const QFont& font, const QColor& colour) override;
    print::TextExtent measure(const QString& text) const override;
    qint32 characterHeight() const override { return metrics_.characterHeight; }
    qint32 averageCharacterWidth() const override { return metrics_.averageCharacterWidth; }
    void drawText(qint32 x, qint32 y, const QString& text) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;

private:
    void checkWhole(const QString& text) const;

    SurfaceMetrics metrics_;
    std::shared_ptr<Recording> recording_;
};
