/*
 * Works out the expected pages by walking a y position down the page, without using the text
 * device, so the tests have something separate to compare against. The queue overload takes sizes
 * from a probe printer and hands them to the integer overload.
 */
#include "pages_by_the_rules.h"

#include <QFont>
#include <QFontMetrics>
#include <QPrinter>

#include "print/device_font.h"

std::vector<QStringList> pagesByTheRules(const QStringList& lines, int characterHeight, int pageHeight) {
    std::vector<QStringList> pages(1);
    int y = 0;
    const int lineHeight = characterHeight + 2;
    // The page is added at once, so a break after the last line leaves an empty page at the end.
    auto newPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    auto lineEndWithoutText = [&] {
        if ((y += characterHeight) > pageHeight) newPage();
    };
    auto topMargin = [&] {
        for (int i = 0; i < 7; ++i) lineEndWithoutText();
    };
    topMargin();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            lineEndWithoutText();
        } else {
            pages.back() << lines[i].simplified();
            if ((y += lineHeight) > pageHeight - 2 * lineHeight) newPage();
        }
        if ((i + 1) % 80 == 0) {
            newPage();
            topMargin();
        }
    }
    return pages;
}

std::vector<QStringList> pagesByTheRules(const QStringList& lines, const QString& queue) {
    QPrinter probe(QPrinter::HighResolution);
    probe.setPrinterName(queue);
    QFont face;
    face.setFamilies({QString::fromLatin1(print::kPrinterStandInFamily)});
    // Points to device pixels: at 600 dots per inch, 8 × 600 / 72 = 66.7, rounded to 67.
    face.setPixelSize(qRound(8 * probe.resolution() / 72.0));
    const QFontMetrics metrics(face, &probe);
    return pagesByTheRules(lines, metrics.ascent() + metrics.descent(), probe.height());
}

QStringList simplifiedText(const QStringList& lines) {
    QStringList result;
    for (const QString& line : lines)
        if (!line.simplified().isEmpty()) result << line.simplified();
    return result;
}
