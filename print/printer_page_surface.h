#pragma once
// Pages of a real print job: a QPainter on a QPrinter.
#include <QFontMetrics>
#include <QPainter>
#include <memory>

#include "print/page_surface.h"

class QPrinter;

namespace print {

class PrinterPageSurface : public PageSurface {
public:
    // Starts the job; null when the printer cannot be opened for drawing.
    static std::unique_ptr<PrinterPageSurface> begin(QPrinter& printer);

    qint32 printableWidth() const override;
    qint32 printableHeight() const override;
    int dotsPerInch() const override;
    void setFont(const QFont& font, const QColor& colour) override;
    TextExtent measure(const QString& text) const override;
    qint32 characterHeight() const override;
    qint32 averageCharacterWidth() const override;
    void drawText(qint32 x, qint32 y, const QString& text) override;
    void newPage() override;
    void endJob() override;
    void abortJob() override;

private:
    explicit PrinterPageSurface(QPrinter& printer);
    // While the printing system takes a page the window goes on handling its
    // events, as it would on any other long wait.
    static void letEventsRun();

    QPrinter& printer_;
    QPainter painter_;
    QFontMetrics metrics_;
};

}  // namespace print
