#pragma once
// Lays a stream of text out on printer pages: line feeds, carriage returns,
// form feeds and tabs act as on a line printer, long lines wrap after the last
// whole character that fits, and a page that fills up breaks by itself.
//
// Text is Qt's Unicode. LF, CR, FF and TAB are the control characters; every
// other QChar joins the pending run, and a run is only ever cut between
// grapheme clusters, so surrogate pairs and combined characters stay whole.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <memory>

#include "print/device_font.h"
#include "print/page_surface.h"

namespace print {

class PrinterTextDevice {
public:
    // In device pixels, origin at the top-left of the printable area.
    struct Position {
        qint32 x = 0;               // left edge for the next text on this line
        qint32 y = 0;               // top edge of this line
        qint32 printableWidth = 0;  // taken when the job starts
        qint32 printableHeight = 0;
        qint32 lineHeight = 0;  // 0 while this line has no text
    };

    PrinterTextDevice();
    ~PrinterTextDevice();
    PrinterTextDevice(const PrinterTextDevice&) = delete;
    PrinterTextDevice& operator=(const PrinterTextDevice&) = delete;

    // Starts a job on a surface whose first page has begun.
    void open(std::unique_ptr<PageSurface> surface);
    void setFont(const DeviceFont& font);
    void write(QStringView text);
    // Ends the last page and the job.
    void close();
    // Ends the job without printing it, where the printer allows.
    void abort();

    bool printing() const { return surface_ != nullptr; }
    // 1 for the first page of a job, 0 when no job runs.
    int pageNumber() const { return pageNumber_; }
    const Position& position() const { return position_; }
    const DeviceFont& font() const { return font_; }

private:
    void requirePrinting() const;
    TextExtent measure(const QString& piece) const;
    void layOutRun(QStringView run);
    void tab();
    void newLine();
    void newPage();

    std::unique_ptr<PageSurface> surface_;
    Position position_;
    DeviceFont font_;
    int pageNumber_ = 0;
};

}  // namespace print
