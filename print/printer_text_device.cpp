#include "print/printer_text_device.h"

#include <QTextBoundaryFinder>

#include "print/errors.h"

namespace print {

namespace {

constexpr QChar kLineFeed = u'\n';
constexpr QChar kCarriageReturn = u'\r';
constexpr QChar kFormFeed = u'\f';
constexpr QChar kTab = u'\t';

// Where the last whole character of `text` starts.
qsizetype lastCharacterStart(const QString& text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(text.size());
    const qsizetype start = graphemes.toPreviousBoundary();
    return start < 0 ? 0 : start;
}

}  // namespace

PrinterTextDevice::PrinterTextDevice() = default;
PrinterTextDevice::~PrinterTextDevice() = default;

void PrinterTextDevice::requirePrinting() const {
    if (!printing()) throw EPrinter("Printer is not currently printing");
}

void PrinterTextDevice::open(std::unique_ptr<PageSurface> surface) {
    if (printing()) throw EPrinter("Printing in progress");
    surface_ = std::move(surface);
    pageNumber_ = 1;
    position_ = Position{};
    position_.printableWidth = surface_->printableWidth();
    position_.printableHeight = surface_->printableHeight();
    if (!font_.families.isEmpty()) setFont(font_);
}

void PrinterTextDevice::setFont(const DeviceFont& font) {
    font_ = font;
    if (printing()) surface_->setFont(qtFontFor(font_, surface_->dotsPerInch()), font_.colour);
}

void PrinterTextDevice::write(QStringView text) {
    requirePrinting();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != kLineFeed && c != kCarriageReturn && c != kFormFeed && c != kTab) continue;
        layOutRun(text.sliced(runStart, i - runStart));
        runStart = i + 1;
        if (c == kLineFeed)
            newLine();
        else if (c == kFormFeed)
            newPage();
        else if (c == kTab)
            tab();
        // A carriage return only ends the run: the next text goes on where
        // this one stopped.
    }
    layOutRun(text.sliced(runStart));
}

void PrinterTextDevice::abort() {
    requirePrinting();
    std::unique_ptr<PageSurface> surface = std::move(surface_);
    pageNumber_ = 0;
    surface->abortJob();
}

void PrinterTextDevice::close() {
    requirePrinting();
    // The job counts as running until the printing system has taken it.
    struct Finish {
        PrinterTextDevice& device;
        ~Finish() {
            device.surface_.reset();
            device.pageNumber_ = 0;
        }
    } finish{*this};
    surface_->endJob();
}

TextExtent PrinterTextDevice::measure(const QString& piece) const {
    // Nothing to draw has no height either, so a line that only met the
    // right edge still counts as a line without text.
    return piece.isEmpty() ? TextExtent{} : surface_->measure(piece);
}

void PrinterTextDevice::layOutRun(QStringView run) {
    QString rest = run.toString();
    while (!rest.isEmpty()) {
        QString piece = rest;
        TextExtent extent = measure(piece);
        while (!piece.isEmpty() && position_.x + extent.width > position_.printableWidth) {
            const qsizetype cut = lastCharacterStart(piece);
            // A character wider than the whole line would never fit anywhere:
            // it stands alone at the left edge and the page cuts it off.
            if (cut == 0 && position_.x == 0) break;
            piece.truncate(cut);
            extent = measure(piece);
        }
        if (extent.height > position_.lineHeight) position_.lineHeight = extent.height + 2;
        if (!piece.isEmpty()) surface_->drawText(position_.x, position_.y, piece);
        rest.remove(0, piece.size());
        if (rest.isEmpty())
            position_.x += extent.width;
        else
            newLine();
    }
}

void PrinterTextDevice::tab() {
    const quint16 stop = static_cast<quint16>(8 * surface_->averageCharacterWidth());
    if (stop == 0) return;
    const qint32 x = position_.x;
    position_.x = x + stop - ((x + stop + 1) % stop) + 1;
    if (position_.x > position_.printableWidth) newLine();
}

void PrinterTextDevice::newLine() {
    Position& p = position_;
    p.x = 0;
    p.y += p.lineHeight == 0 ? surface_->characterHeight() : p.lineHeight;
    if (p.y > p.printableHeight - 2 * p.lineHeight) newPage();
    p.lineHeight = 0;
}

void PrinterTextDevice::newPage() {
    position_.x = 0;
    position_.y = 0;
    ++pageNumber_;
    surface_->newPage();
}

}  // namespace print
