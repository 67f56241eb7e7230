#pragma once
// A schedule's figures as numbers, for drawing it: the figures of a row
// stepped from the checkpoint before it, never formatted, and the extremes of
// the drawn figures over each checkpoint block, kept as the scan goes, so a
// picture of two billion rows reads a million blocks instead of every row.
#include <cstdint>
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

// The drawn extremes of each whole block of `rowsPerBlock` rows, and of each
// whole group of kGroupBlocks blocks, filled in as a scan completes them: a
// chart of two billion rows reads sixteen thousand groups and the blocks at
// their ends instead of a million blocks. Raw storage like the checkpoints: a
// block is written when the scan completes it, so a keystroke pays nothing for
// the blocks it never scans. A reader takes only blocks and groups whose rows
// have all been published.
class BlockExtremes {
public:
    static constexpr std::int64_t kGroupBlocks = 64;

    BlockExtremes(std::int64_t rows, std::int64_t rowsPerBlock);

    // Row `index` (from 0, in order) has these figures. The block's extremes
    // are kept exact while its rows come and rounded to floats when its last
    // row has come. (Rows in between may be left out when the first and the
    // last row of the block hold its extremes.)
    void take(std::int64_t index, const RowFigures& figures) {
        const long double values[kDrawnCount] = {figures.payment.value(), figures.interest.value(),
                                                 figures.remaining.value()};
        const std::int64_t inBlock = index % rowsPerBlock_;
        for (int i = 0; i < kDrawnCount; ++i) {
            if (inBlock == 0 || values[i] < low_[i]) low_[i] = values[i];
            if (inBlock == 0 || values[i] > high_[i]) high_[i] = values[i];
        }
        if (inBlock == rowsPerBlock_ - 1) store(index / rowsPerBlock_);
    }

    const DrawnExtremes& block(std::int64_t block) const { return blocks_.get()[block]; }
    const DrawnExtremes& group(std::int64_t group) const { return groups_.get()[group]; }

private:
    void store(std::int64_t block);

    struct FreeStorage {
        void operator()(DrawnExtremes* storage) const;
    };
    const std::int64_t rowsPerBlock_;
    const std::unique_ptr<DrawnExtremes, FreeStorage> blocks_, groups_;
    long double low_[kDrawnCount] = {}, high_[kDrawnCount] = {};  // of the block being scanned
    DrawnExtremes openGroup_ = DrawnExtremes::empty();            // of the group being scanned
};

}  // namespace calc
