#pragma once
// A small schedule for the chart's model tests, without a loan: `months` rows
// in all, `rows` of them readable, finished or not, the remaining principal
// falling by 100 a row and a payment of 1000 split by it.
#include <cstdint>
#include <string>

#include "calc/figure_rows.h"

namespace chart_testing {

class FakeFigureRows final : public calc::FigureRows {
public:
    FakeFigureRows(std::int64_t months, std::int64_t rows, bool finished)
        : months_(months), rows_(rows), finished_(finished), extremes_(rows) {
        for (std::int64_t row = 0; row < rows; ++row) extremes_.take(row, figures(row));
    }
    std::int64_t monthCount() const override { return months_; }
    bool finished() const override { return finished_; }
    std::int64_t rowCount() const override { return rows_; }
    std::string rowLine(std::int64_t row) const override {
        return std::to_string(row + 1) + " 1000.00 " + std::to_string(remaining(row) / 100) + ".00 0.00 " +
               std::to_string(remaining(row)) + ".00 0.00";
    }
    std::int64_t maxRowLength() const override { return 64; }
    std::string rowCharacters() const override { return "0123456789. "; }
    void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const override {
        for (std::int64_t row = first; row < end; ++row)
            if (!take(row, calc::RowNumbers::of(figures(row)))) return;
    }
    const calc::BlockExtremes& drawnExtremes() const override { return extremes_; }

private:
    std::int64_t remaining(std::int64_t row) const { return 100 * (rows_ - row); }
    calc::RowFigures figures(std::int64_t row) const {
        const auto r = static_cast<long double>(remaining(row));
        return {calc::Ext(1000.0L), calc::Ext(r / 100), calc::Ext(0.0L), calc::Ext(r), calc::Ext(0.0L)};
    }

    std::int64_t months_, rows_;
    bool finished_;
    calc::BlockExtremes extremes_;
};

}  // namespace chart_testing
