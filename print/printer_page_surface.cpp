/*
 * Draws a print job with one painter that stays open from begin until endJob or abortJob.
 * Measuring and drawing share the font given to setFont, and sizes come from the printer in device
 * pixels. The printer is only referenced, so it must outlive the surface.
 */
#include "print/printer_page_surface.h"

#include <QCoreApplication>
#include <QPrinter>

namespace print {

// QFontMetrics has no default constructor; these metrics only serve until begin replaces them.
PrinterPageSurface::PrinterPageSurface(QPrinter& printer) : printer_(printer), metrics_(QFont(), &printer) {}

std::unique_ptr<PrinterPageSurface> PrinterPageSurface::begin(QPrinter& printer) {
    std::unique_ptr<PrinterPageSurface> surface(new PrinterPageSurface(printer));
    if (!surface->painter_.begin(&printer)) return nullptr;
    surface->metrics_ = QFontMetrics(surface->painter_.font(), &printer);
    return surface;
}

qint32 PrinterPageSurface::printableWidth() const { return printer_.width(); }
qint32 PrinterPageSurface::printableHeight() const { return printer_.height(); }
int PrinterPageSurface::dotsPerInch() const { return printer_.resolution(); }

void PrinterPageSurface::setFont(const QFont& font, const QColor& colour) {
    painter_.setFont(font);
    painter_.setPen(colour);
    // Metrics change together with the painter's font, or measured widths would not match the
    // drawn text.
    metrics_ = QFontMetrics(font, &printer_);
}

TextExtent PrinterPageSurface::measure(const QString& text) const {
    return {metrics_.horizontalAdvance(text), characterHeight()};
}

qint32 PrinterPageSurface::characterHeight() const { return metrics_.ascent() + metrics_.descent(); }
qint32 PrinterPageSurface::averageCharacterWidth() const { return metrics_.averageCharWidth(); }

void PrinterPageSurface::drawText(qint32 x, qint32 y, const QString& text) {
    // QPainter takes the baseline, so the ascent is added to the top edge.
    painter_.drawText(QPoint(x, y + metrics_.ascent()), text);
}

void PrinterPageSurface::newPage() {
    // What the printing system reports about a page is not the print
    // command's business; it carries on either way.
    printer_.newPage();
    // Event handlers run inside this call, so other program state may change before it returns.
    letEventsRun();
}

void PrinterPageSurface::endJob() {
    painter_.end();
    letEventsRun();
}

void PrinterPageSurface::abortJob() {
    // Aborts while the painter is still active, since ending it first would finish the job.
    printer_.abort();
    painter_.end();
}

void PrinterPageSurface::letEventsRun() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace print
