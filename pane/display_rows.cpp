/*
 * Converts between text positions, display rows and x coordinates, wrapping one text line at a
 * time. Lookups by column share one search over a line's row spans, which settles the row that
 * owns a wrap point. For a line above the wrapper's length limit just the wanted row is laid out;
 * a shorter one is laid out whole. No row counts are kept here, so a spot held across an edit or a
 * width change may name a row that is gone.
 */
#include "pane/display_rows.h"

#include <QTextLayout>
#include <algorithm>

namespace pane {

int DisplayRows::rowsOf(std::int64_t line) const { return wrapper_.count(lines_.line(line)); }

Spot DisplayRows::lastRow() const {
    const std::int64_t last = lines_.lineCount() - 1;
    return {last, rowsOf(last) - 1};
}

Spot DisplayRows::stepRows(Spot from, std::int64_t rows) const {
    const std::int64_t lastLine = lines_.lineCount() - 1;
    from.line = std::clamp<std::int64_t>(from.line, 0, lastLine);
    while (rows > 0) {
        const int below = rowsOf(from.line) - 1 - from.row;
        if (rows <= below) return {from.line, from.row + static_cast<int>(rows)};
        if (from.line == lastLine) return {from.line, from.row + std::max(0, below)};
        // Leaving a line uses up the rows below plus the step onto the next line. Going 4 down
        // from row 1 of a 3-row line leaves 2; a 2-row line uses those up, and the result is row 0
        // of the line after.
        rows -= below + 1;
        from = {from.line + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= from.row) return {from.line, from.row + static_cast<int>(rows)};
        if (from.line == 0) return {};
        rows += from.row + 1;
        from = {from.line - 1, rowsOf(from.line - 1) - 1};
    }
    return from;
}

std::optional<int> DisplayRows::rowsBetween(Spot top, Spot at, int limit) const {
    if (at < top) return std::nullopt;
    // Starting below zero discounts the top line's rows above the spot: from row 1 of a 4-row
    // line, past a 1-row line, to row 2 of the next is -1 + 4 + 1 + 2 = 6.
    int rows = -top.row;
    for (std::int64_t line = top.line; line < at.line; ++line) {
        rows += rowsOf(line);
        // Later lines can only add rows, so a distant spot is given up early instead of being
        // walked to.
        if (rows >= limit) return std::nullopt;
    }
    rows += at.row;
    return rows < limit ? std::optional<int>(rows) : std::nullopt;
}

namespace {

int rowOfColumn(const LineWrapper::Spans& spans, int column) {
    // The search starts at the second span, so there must be at least one. With row starts 0, 10
    // and 20, column 9 is in row 0 and column 10 in row 1.
    const auto after = std::upper_bound(spans.begin() + 1, spans.end(), column,
                                        [](int at, const LineWrapper::Span& row) { return at < row.start; });
    return static_cast<int>(after - spans.begin()) - 1;
}

bool isLong(const QString& text) { return text.size() > LineWrapper::kLongLine; }

}  // namespace

Spot DisplayRows::spotOf(Position at) const {
    return {at.line, rowOfColumn(*wrapper_.spans(lines_.line(at.line)), at.column)};
}

qreal DisplayRows::xOf(Position at) const {
    const QString text = lines_.line(at.line);
    if (isLong(text)) {
        const std::shared_ptr<const LineWrapper::Spans> spans = wrapper_.spans(text);
        const LineWrapper::Span span = (*spans)[static_cast<std::size_t>(rowOfColumn(*spans, at.column))];
        const std::unique_ptr<QTextLayout> layout = wrapper_.layOutRow(text, span);
        // This layout holds one row, so its columns count from the row's start, unlike those of
        // the whole-line layout below.
        return layout->lineAt(0).cursorToX(at.column - span.start);
    }
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(text);
    const QTextLine row = layout->lineAt(spotOf(at).row);
    return row.isValid() ? row.cursorToX(at.column) : 0;
}

Position DisplayRows::positionIn(Spot spot, qreal x) const {
    const QString text = lines_.line(spot.line);
    if (isLong(text)) {
        const std::shared_ptr<const LineWrapper::Spans> spans = wrapper_.spans(text);
        const int row = std::clamp(spot.row, 0, static_cast<int>(spans->size()) - 1);
        const LineWrapper::Span span = (*spans)[static_cast<std::size_t>(row)];
        int column = span.start + wrapper_.layOutRow(text, span)->lineAt(0).xToCursor(x);
        // Past the end of a wrapped row is its last place, not the next row's first.
        if (row + 1 < static_cast<int>(spans->size()) && column >= span.start + span.length && span.length > 0)
            column = span.start + span.length - 1;
        return {spot.line, column};
    }
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(text);
    const QTextLine row = layout->lineAt(std::clamp(spot.row, 0, layout->lineCount() - 1));
    return {spot.line, row.isValid() ? row.xToCursor(x) : 0};
}

Position DisplayRows::rowEdge(Position at, bool end) const {
    const QString text = lines_.line(at.line);
    const std::shared_ptr<const LineWrapper::Spans> shared = wrapper_.spans(text);
    const LineWrapper::Spans& spans = *shared;
    const int row = rowOfColumn(spans, at.column);
    const LineWrapper::Span span = spans[static_cast<std::size_t>(row)];
    if (!end) return {at.line, span.start};
    int column = span.start + span.length;
    // Just one blank is dropped: "hello world" broken after its blank has a first row of length 6
    // that ends at column 5. The comparison with the row's start keeps an empty row from looking
    // at the character before it.
    if (row + 1 < static_cast<int>(spans.size()) && column > span.start && text.at(column - 1).isSpace()) --column;
    return {at.line, column};
}

}  // namespace pane
