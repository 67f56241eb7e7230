#pragma once
// A panel's finished scan of two billion months, as far as a plan reads it:
// its last row, for the summary's interest before.
#include <cstdint>
#include <string>

#include "calc/figure_rows.h"

namespace testing_support {

class FinishedOriginal final : public calc::FigureRows {
public:
    FinishedOriginal(std::int64_t months, long double lastInterest) : months_(months), extremes_(0) {
        last_.cumulativeInterest = lastInterest;
    }
    std::int64_t rowCount() const override { return months_; }
    std::string rowLine(std::int64_t) const override { return {}; }
    std::int64_t maxRowLength() const override { return 0; }
    std::string rowCharacters() const override { return {}; }
    std::int64_t monthCount() const override { return months_; }
    bool finished() const override { return true; }
    void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const override {
        if (first == months_ - 1 && end == months_) take(first, last_);
    }
    const calc::BlockExtremes& drawnExtremes() const override { return extremes_; }

private:
    std::int64_t months_;
    calc::RowNumbers last_;
    calc::BlockExtremes extremes_;
};

}  // namespace testing_support
