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
    int rows = -top.row;
    for (std::int64_t line = top.line; line < at.line; ++line) {
        rows += rowsOf(line);
        if (rows >= limit) return std::nullopt;
    }
    rows += at.row;
    return rows < limit ? std::optional<int>(rows) : std::nullopt;
}

std::unique_ptr<QTextLayout> DisplayRows::layOut(std::int64_t line) const { return wrapper_.layOut(lines_.line(line)); }

Spot DisplayRows::spotOf(Position at) const {
    const std::vector<LineWrapper::Span> spans = wrapper_.wrap(lines_.line(at.line));
    int row = 0;
    while (row + 1 < static_cast<int>(spans.size()) && spans[static_cast<std::size_t>(row) + 1].start <= at.column)
        ++row;
    return {at.line, row};
}

qreal DisplayRows::xOf(Position at) const {
    const std::unique_ptr<QTextLayout> layout = layOut(at.line);
    const QTextLine row = layout->lineAt(spotOf(at).row);
    return row.isValid() ? row.cursorToX(at.column) : 0;
}

Position DisplayRows::positionIn(Spot spot, qreal x) const {
    const std::unique_ptr<QTextLayout> layout = layOut(spot.line);
    const QTextLine row = layout->lineAt(std::clamp(spot.row, 0, layout->lineCount() - 1));
    return {spot.line, row.isValid() ? row.xToCursor(x) : 0};
}

Position DisplayRows::rowEdge(Position at, bool end) const {
    const QString text = lines_.line(at.line);
    const std::vector<LineWrapper::Span> spans = wrapper_.wrap(text);
    const int row = spotOf(at).row;
    const LineWrapper::Span span = spans[static_cast<std::size_t>(row)];
    if (!end) return {at.line, span.start};
    int column = span.start + span.length;
    if (row + 1 < static_cast<int>(spans.size()) && column > span.start && text.at(column - 1).isSpace()) --column;
    return {at.line, column};
}

}  // namespace pane
