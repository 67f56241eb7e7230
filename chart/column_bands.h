#pragma once
// What each pixel column of a chart shows of one schedule: the smallest and
// largest value of each drawn figure over the rows the column covers. No row
// is formatted or stored. A view of few rows steps them all from their
// checkpoint; a wider view takes the extremes the scan kept for each block of
// rows, widened to whole blocks (so every row's value still lies within its
// column's band), and then, where a block is wider than a column, sharpens the
// columns to their own rows a slice of rows at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "calc/figure_rows.h"
#include "chart/month_scale.h"

namespace chart {

// The drawn extremes of a schedule over any run of whole blocks, from the
// groups of blocks the scan keeps and the blocks at the run's ends, and of
// every scanned row, kept up to date as the scan grows by reading only the
// groups completed since.
class BlockSummary {
public:
    static constexpr std::int64_t kGroup = calc::BlockExtremes::kGroupBlocks;

    void update(const calc::FigureRows& scan);
    // The extremes of blocks first .. end - 1 (those complete at the last update).
    calc::DrawnExtremes blocks(const calc::FigureRows& scan, std::int64_t first, std::int64_t end) const;
    // The extremes of every row scanned at the last update.
    const calc::DrawnExtremes& whole() const { return whole_; }
    // The scan's row count at the last update (-1: none yet).
    std::int64_t rows() const { return rows_; }

private:
    calc::DrawnExtremes groups_ = calc::DrawnExtremes::empty();  // of the complete groups
    std::int64_t groupsTaken_ = 0;
    calc::DrawnExtremes whole_ = calc::DrawnExtremes::empty();
    std::int64_t rows_ = -1;
};

class ColumnBands {
public:
    // Column c of `scale` covers every row that overlaps its months.
    // `summary` has been updated for the scan's rows now.
    void layout(std::shared_ptr<const calc::FigureRows> scan, const BlockSummary& summary, const MonthScale& scale);

    // Steps about `rows` more rows into the columns that still show whole
    // blocks; true when every column shows its own rows only.
    bool sharpen(std::int64_t rows);
    bool sharp() const { return sharpUpTo_ >= sharpEnd_; }

    int width() const { return static_cast<int>(first_.size()); }
    // The band of column c: empty where it covers no scanned row.
    const calc::DrawnExtremes& band(int column) const {
        return end_[column] <= sharpUpTo_ ? sharpBands_[column] : bands_[column];
    }
    // The rows column c covers: first(c) .. end(c) - 1.
    std::int64_t first(int column) const { return first_[column]; }
    std::int64_t end(int column) const { return end_[column]; }
    // The scale the columns were laid out over.
    const MonthScale& scale() const { return scale_; }
    int columnOfRow(std::int64_t row) const { return scale_.columnOfRow(row); }
    std::int64_t rowAtColumn(int column) const { return scale_.rowAtColumn(column); }

    // Rows read at most at once when a layout steps every visible row: a few
    // milliseconds' worth.
    static constexpr std::int64_t kSteppedRows = 24 * 1024;

private:
    void takeRows(std::int64_t from, std::int64_t to, std::vector<calc::DrawnExtremes>& into, int& cursor) const;
    calc::DrawnExtremes blocksOf(const BlockSummary& summary, std::int64_t first, std::int64_t end);

    std::shared_ptr<const calc::FigureRows> scan_;
    MonthScale scale_;
    std::int64_t rows_ = 0;  // the scan's rowCount() at the layout
    std::vector<std::int64_t> first_, end_;
    std::vector<calc::DrawnExtremes> bands_, sharpBands_;
    std::int64_t sharpUpTo_ = 0, sharpEnd_ = 0;  // rows below sharpUpTo_ are in sharpBands_
    int sharpCursor_ = 0;
    // The rows past the last complete block, stepped once per row count.
    calc::DrawnExtremes tail_ = calc::DrawnExtremes::empty();
    std::int64_t tailRows_ = -1;
};

}  // namespace chart
