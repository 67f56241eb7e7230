#pragma once
// A schedule's figures as numbers, for drawing it: the figures of a row
// stepped from the checkpoint before it, never formatted, and the extremes of
// the drawn figures over each checkpoint block, so a picture of two billion
// rows reads a million blocks instead of every row.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "extended.h"

namespace calc {

// The figures a row line shows, in its order.
struct RowFigures {
    Ext payment, interest, cumulativeInterest, remaining, fund;
};

// A row's figures as plain numbers: the values its line's texts are made of.
struct RowNumbers {
    long double payment = 0, interest = 0, cumulativeInterest = 0, remaining = 0, fund = 0;

    static RowNumbers of(const RowFigures& f) {
        return {f.payment.value(), f.interest.value(), f.cumulativeInterest.value(), f.remaining.value(),
                f.fund.value()};
    }
};

// The figures a chart draws of every row.
enum class Drawn { Payment, Interest, Remaining };
constexpr int kDrawnCount = 3;

inline long double drawnValue(const RowNumbers& row, Drawn figure) {
    switch (figure) {
        case Drawn::Payment:
            return row.payment;
        case Drawn::Interest:
            return row.interest;
        case Drawn::Remaining:
            return row.remaining;
    }
    return 0;
}

// The smallest and largest value of each drawn figure over some rows, rounded
// outwards to float: every row's value lies within, whatever its magnitude
// (beyond the float range a bound is infinite).
struct DrawnExtremes {
    float low[kDrawnCount];
    float high[kDrawnCount];

    static DrawnExtremes empty();
    bool isEmpty() const { return low[0] > high[0]; }
    void take(const RowNumbers& row);
    void take(const DrawnExtremes& other);
};

// The drawn extremes of each whole block of kBlockRows rows, and of each
// whole group of kGroupBlocks blocks, filled in block by block, in order, as
// their rows are taken (by a long scan as it goes, or by a schedule's rows
// stepped again when a chart first asks): a chart of two billion rows reads
// sixteen thousand groups and the blocks at their ends instead of a million
// blocks. Raw storage like the checkpoints: a block is written when its last
// row is taken, so nobody pays for blocks never filled. A reader takes only
// blocks and groups whose rows have all been taken.
class BlockExtremes {
public:
    // A power of two: the scan's step from row to row divides by no variable.
    static constexpr std::int64_t kBlockRows = 2048;
    static constexpr std::int64_t kGroupBlocks = 64;

    explicit BlockExtremes(std::int64_t rows);

    // Row `index` (from 0) has these figures. Rows come in order: a block's
    // first row starts it and its last row stores it, and the block holds
    // the rows taken in between (a caller that knows the first and last rows
    // hold a block's extremes may take those two alone). Within a block the
    // extremes are kept as doubles and rounded outwards to floats when the
    // block is stored.
    void take(std::int64_t index, const RowFigures& figures) {
        const double values[kDrawnCount] = {static_cast<double>(figures.payment.value()),
                                            static_cast<double>(figures.interest.value()),
                                            static_cast<double>(figures.remaining.value())};
        const std::int64_t inBlock = index % kBlockRows;
        if (inBlock == 0) startBlock();
        for (int i = 0; i < kDrawnCount; ++i) {
            low_[i] = std::min(low_[i], values[i]);
            high_[i] = std::max(high_[i], values[i]);
        }
        if (inBlock == kBlockRows - 1) store(index / kBlockRows);
    }

    const DrawnExtremes& block(std::int64_t block) const { return blocks_.get()[block]; }
    const DrawnExtremes& group(std::int64_t group) const { return groups_.get()[group]; }

private:
    void startBlock() {
        for (int i = 0; i < kDrawnCount; ++i) {
            low_[i] = std::numeric_limits<double>::infinity();
            high_[i] = -std::numeric_limits<double>::infinity();
        }
    }
    void store(std::int64_t block);

    struct FreeStorage {
        void operator()(DrawnExtremes* storage) const;
    };
    const std::unique_ptr<DrawnExtremes, FreeStorage> blocks_, groups_;
    double low_[kDrawnCount] = {}, high_[kDrawnCount] = {};  // of the block being scanned, rounded to nearest
    DrawnExtremes openGroup_ = DrawnExtremes::empty();       // of the group being scanned
};

}  // namespace calc
