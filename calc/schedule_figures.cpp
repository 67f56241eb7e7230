#include "schedule_figures.h"

#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

namespace calc {

namespace {

static_assert(std::is_trivially_copyable_v<DrawnExtremes> && std::is_trivially_destructible_v<DrawnExtremes>);

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The largest float not above v, and the smallest not below it.
float floatBelow(long double v) {
    const float f = static_cast<float>(v);
    return static_cast<long double>(f) > v ? std::nextafter(f, -kInfinity) : f;
}
float floatAbove(long double v) {
    const float f = static_cast<float>(v);
    return static_cast<long double>(f) < v ? std::nextafter(f, kInfinity) : f;
}

}  // namespace

DrawnExtremes DrawnExtremes::empty() {
    DrawnExtremes e;
    for (int i = 0; i < kDrawnCount; ++i) {
        e.low[i] = kInfinity;
        e.high[i] = -kInfinity;
    }
    return e;
}

void DrawnExtremes::take(const RowNumbers& row) {
    for (int i = 0; i < kDrawnCount; ++i) {
        const long double v = drawnValue(row, static_cast<Drawn>(i));
        if (!(v >= low[i])) low[i] = floatBelow(v);  // also the first value, against +inf
        if (!(v <= high[i])) high[i] = floatAbove(v);
    }
}

void DrawnExtremes::take(const DrawnExtremes& other) {
    for (int i = 0; i < kDrawnCount; ++i) {
        if (other.low[i] < low[i]) low[i] = other.low[i];
        if (other.high[i] > high[i]) high[i] = other.high[i];
    }
}

namespace {
DrawnExtremes* rawStorage(std::int64_t count) {
    return static_cast<DrawnExtremes*>(::operator new(sizeof(DrawnExtremes) * static_cast<std::size_t>(count)));
}
}  // namespace

BlockExtremes::BlockExtremes(std::int64_t rows)
    : blocks_(rawStorage((rows + kBlockRows - 1) / kBlockRows)),
      groups_(rawStorage((rows + kBlockRows * kGroupBlocks - 1) / (kBlockRows * kGroupBlocks))) {}

void BlockExtremes::store(std::int64_t block) {
    // A double rounded to nearest is within half its unit of the row's value,
    // far less than a float's unit: a float strictly beyond the double is
    // beyond the value too, and one that equals it is stepped once more.
    DrawnExtremes& extremes = blocks_.get()[block];
    for (int i = 0; i < kDrawnCount; ++i) {
        extremes.low[i] = floatBelow(low_[i]);
        if (extremes.low[i] == low_[i]) extremes.low[i] = std::nextafter(extremes.low[i], -kInfinity);
        extremes.high[i] = floatAbove(high_[i]);
        if (extremes.high[i] == high_[i]) extremes.high[i] = std::nextafter(extremes.high[i], kInfinity);
    }
    openGroup_.take(extremes);
    if ((block + 1) % kGroupBlocks == 0) {
        groups_.get()[block / kGroupBlocks] = openGroup_;
        openGroup_ = DrawnExtremes::empty();
    }
}

void BlockExtremes::FreeStorage::operator()(DrawnExtremes* storage) const { ::operator delete(storage); }

}  // namespace calc
