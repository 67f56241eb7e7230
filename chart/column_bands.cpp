/*
 * Finds the smallest and largest figures of each pixel column without keeping rows.
 * BlockSummary::update must run first, as layout goes by the rows it counted. layout gives each
 * column its row range and fills the bands, from the rows themselves in a short view, else from
 * block extremes. sharpen then steps rows in order, and band() passes from a column's block band
 * to its own once sharpUpTo_ has reached the column's end.
 */
#include "column_bands.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr std::int64_t kBlockRows = calc::BlockExtremes::kBlockRows;

calc::DrawnExtremes stepped(const calc::FigureRows& scan, std::int64_t first, std::int64_t end) {
    calc::DrawnExtremes extremes = calc::DrawnExtremes::empty();
    scan.readFigures(first, end, [&](std::int64_t, const calc::RowNumbers& row) {
        extremes.take(row);
        return true;
    });
    return extremes;
}

}  // namespace

void ColumnBands::layout(std::shared_ptr<const calc::FigureRows> scan, const BlockSummary& summary,
                         const MonthScale& scale) {
    // tail_ is kept by row count alone, and another scan can have the same count, so a new scan
    // voids it.
    if (scan != scan_) tailRows_ = -1;
    scan_ = std::move(scan);
    scale_ = scale;
    const int width = std::max(scale.width(), 0);
    // The rows the summary knows: a scan going on in a worker may have more by now.
    rows_ = scan_ ? std::clamp<std::int64_t>(summary.rows(), 0, scan_->rowCount()) : 0;
    first_.assign(width, 0);
    end_.assign(width, 0);
    for (int c = 0; c < width; ++c) {
        // Rounding outward gives a row to each column it touches: edges 2.4 and 4.1 cover rows 2,
        // 3 and 4, and the next column starts at row 4 again. Past the last row both ends clamp to
        // rows_, which makes the column empty.
        const double low = scale.edge(c);
        const double high = scale.edge(c + 1);
        first_[c] = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(low)), 0, rows_);
        end_[c] = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(high)), first_[c], rows_);
    }
    bands_.assign(width, calc::DrawnExtremes::empty());
    sharpBands_.assign(width, calc::DrawnExtremes::empty());
    sharpCursor_ = 0;
    const std::int64_t visibleFirst = width > 0 ? first_.front() : 0;
    const std::int64_t visibleEnd = width > 0 ? end_.back() : 0;
    sharpUpTo_ = visibleFirst;
    // With no scan the range is 0 to 0, so sharpen returns before it would use scan_.
    if (visibleEnd - visibleFirst <= kSteppedRows) {
        sharpEnd_ = visibleEnd;
        sharpen(kSteppedRows);
        return;
    }
    for (int c = 0; c < width; ++c) bands_[c] = blocksOf(summary, first_[c], end_[c]);
    // Where a column covers a block or more, whole blocks widen it by less
    // than a column: sharp enough. Narrower columns are sharpened.
    sharpEnd_ = scale.span() < static_cast<double>(kBlockRows) * width ? visibleEnd : visibleFirst;
}

bool ColumnBands::sharpen(std::int64_t rows) {
    if (sharp()) return true;
    const std::int64_t to = std::min(sharpEnd_, sharpUpTo_ + std::max<std::int64_t>(rows, 1));
    takeRows(sharpUpTo_, to, sharpBands_, sharpCursor_);
    sharpUpTo_ = to;
    return sharp();
}

// Rows must come in rising order and each slice must start where the last ended, since cursor
// never moves back. Column ends do not fall from left to right, so from cursor on they lie past
// the row and first_ alone needs testing.
void ColumnBands::takeRows(std::int64_t from, std::int64_t to, std::vector<calc::DrawnExtremes>& into,
                           int& cursor) const {
    const int width = this->width();
    scan_->readFigures(from, to, [&](std::int64_t row, const calc::RowNumbers& figures) {
        while (cursor < width && end_[cursor] <= row) ++cursor;
        for (int c = cursor; c < width && first_[c] <= row; ++c) into[c].take(figures);
        return true;
    });
}

calc::DrawnExtremes ColumnBands::blocksOf(const BlockSummary& summary, std::int64_t first, std::int64_t end) {
    // Without this an end of 0 would give lastBlock 0 and bring in block 0.
    if (first >= end) return calc::DrawnExtremes::empty();
    const std::int64_t wholeBlocks = rows_ / kBlockRows;
    const std::int64_t lastBlock = (end - 1) / kBlockRows;
    // If blocks held 100 rows, rows 130 to 219 of 250 would take block 1 whole, then the tail,
    // rows 200 to 249.
    calc::DrawnExtremes extremes = summary.blocks(*scan_, first / kBlockRows, std::min(lastBlock + 1, wholeBlocks));
    if (lastBlock >= wholeBlocks) {
        if (tailRows_ != rows_) {
            tail_ = stepped(*scan_, wholeBlocks * kBlockRows, rows_);
            tailRows_ = rows_;
        }
        extremes.take(tail_);
    }
    return extremes;
}

// Serves a single scan that grows: groups_ is never reset. If blocks held 100 rows and groups four
// blocks, 950 rows would give two groups, then block 8, then rows 900 to 949 stepped; whole_ is
// rebuilt from these when the count changes.
void BlockSummary::update(const calc::FigureRows& scan) {
    const std::int64_t rows = scan.rowCount();
    if (rows == rows_) return;
    const calc::BlockExtremes& extremes = scan.drawnExtremes();
    for (const std::int64_t complete = rows / (kBlockRows * kGroup); groupsTaken_ < complete; ++groupsTaken_)
        groups_.take(extremes.group(groupsTaken_));
    whole_ = groups_;
    const std::int64_t blocks = rows / kBlockRows;
    for (std::int64_t block = groupsTaken_ * kGroup; block < blocks; ++block) whole_.take(extremes.block(block));
    whole_.take(stepped(scan, blocks * kBlockRows, rows));
    rows_ = rows;
}

calc::DrawnExtremes BlockSummary::blocks(const calc::FigureRows& scan, std::int64_t first, std::int64_t end) const {
    const calc::BlockExtremes& source = scan.drawnExtremes();
    calc::DrawnExtremes extremes = calc::DrawnExtremes::empty();
    end = std::min(end, std::max<std::int64_t>(rows_, 0) / kBlockRows);
    std::int64_t block = first;
    // If groups held four blocks, blocks 2 to 10 would be read as 2 and 3, the group of 4 to 7,
    // then 8, 9 and 10.
    for (; block < end && block % kGroup != 0; ++block) extremes.take(source.block(block));
    for (; block + kGroup <= end; block += kGroup) extremes.take(source.group(block / kGroup));
    for (; block < end; ++block) extremes.take(source.block(block));
    return extremes;
}

}  // namespace chart
