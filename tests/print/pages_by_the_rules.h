#pragma once
// Where a pane's lines should land when printed on a test queue, worked out
// from the layout rules with that printer's page and the face that prints in
// the panes' place, at the panes' 8 points.
#include <QString>
#include <QStringList>
#include <vector>

// Lines with text are a character height plus 2 apart, lines without text a
// character height. A page ends when a line end after text leaves less than
// two such lines below, or one without text goes past the bottom. The print
// command puts a top margin of seven line ends at the start and after the
// form feed that follows every 80th line. Every line must fit the width.
std::vector<QStringList> pagesByTheRules(const QStringList& lines, int characterHeight, int pageHeight);

// The same on `queue`, with its printable height and the stand-in face.
std::vector<QStringList> pagesByTheRules(const QStringList& lines, const QString& queue);

// Lines with their runs of blanks made single, empty ones left out, as
// pdftotext gives them back.
QStringList simplifiedText(const QStringList& lines);
