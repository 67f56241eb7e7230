#pragma once
// What a copy of the pane puts on the clipboard. Text editors take the plain
// text, unchanged. When the copied text is whole schedule lines (rows, the
// column header, and the summary above them; a plan's event lines among its
// rows, each one cell), spreadsheets get the same figures one per cell: an
// HTML table, and tab-separated text under its own type.
#include <QString>

class QMimeData;

namespace exporting {

inline constexpr char kTabSeparatedType[] = "text/tab-separated-values";

// Copies larger than this (in UTF-16 code units) carry the plain text only:
// the table would take several times its size, and no spreadsheet takes
// more rows than such a copy holds.
inline constexpr qsizetype kMostTableText = 16 << 20;

// A new QMimeData for `plainText`, owned by the caller (the clipboard takes it).
QMimeData* makeScheduleMimeData(const QString& plainText);

}  // namespace exporting
