#pragma once
// The display-row arithmetic of a pane: a text line wraps into display rows
// at the pane's width; a spot names one of them. Stepping, counting and
// placing go one text line at a time, so they cost the lines they cross and
// never the whole text.
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "pane/line_pieces.h"
#include "pane/line_wrapper.h"
#include "pane/pane_text.h"

namespace pane {

// A display row named by its text line and its place among that line's rows.
struct Spot {
    std::int64_t line = 0;
    int row = 0;
    friend auto operator<=>(const Spot&, const Spot&) = default;
};

class DisplayRows {
public:
    DisplayRows(const LinePieces& lines, const LineWrapper& wrapper) : lines_(lines), wrapper_(wrapper) {}

    const LinePieces& lines() const { return lines_; }
    const LineWrapper& wrapper() const { return wrapper_; }
    qreal lineHeight() const { return wrapper_.lineHeight(); }

    // Display rows of one text line: one at least.
    int rowsOf(std::int64_t line) const;
    // `from` moved by `rows` display rows, stopping at the first and the last.
    Spot stepRows(Spot from, std::int64_t rows) const;
    // Display rows from `top` down to `at`, when fewer than `limit`.
    std::optional<int> rowsBetween(Spot top, Spot at, int limit) const;
    // The last row of the text.
    Spot lastRow() const;

    // The row that shows `at`; at a wrap the caret stands at the start of
    // the next row, as in a plain-text edit.
    Spot spotOf(Position at) const;
    // The x of `at` in its row, from the text's left edge.
    qreal xOf(Position at) const;
    // The place in row `spot` nearest to `x`.
    Position positionIn(Spot spot, qreal x) const;
    // The start or the end of the row that shows `at`; a wrapped row ends
    // before the blank it was broken at.
    Position rowEdge(Position at, bool end) const;

    // Each row of text line `line` from `firstRow` on, laid out for
    // painting: `paint` gets the layout, the row's first column and the
    // row's y offset from the line's first row; it returns false to stop.
    template <typename Paint>
    void forEachRow(std::int64_t line, int firstRow, Paint paint) const;

private:
    const LinePieces& lines_;
    const LineWrapper& wrapper_;
};

template <typename Paint>
void DisplayRows::forEachRow(std::int64_t line, int firstRow, Paint paint) const {
    const QString text = lines_.line(line);
    if (text.size() <= LineWrapper::kLongLine) {
        // A short line is laid out whole, as a plain-text edit lays it out.
        const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(text);
        paint(*layout, 0, 0, layout->lineCount());
        return;
    }
    const std::shared_ptr<const LineWrapper::Spans> spans = wrapper_.spans(text);
    for (int row = std::max(0, firstRow); row < static_cast<int>(spans->size()); ++row) {
        const std::unique_ptr<QTextLayout> layout = wrapper_.layOutRow(text, (*spans)[static_cast<std::size_t>(row)]);
        if (!paint(*layout, (*spans)[static_cast<std::size_t>(row)].start, row, 1)) return;
    }
}

}  // namespace pane
