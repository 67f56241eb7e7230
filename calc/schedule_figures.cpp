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

BlockExtremes::BlockExtremes(std::int64_t rows, std::int64_t rowsPerBlock)
    : rowsPerBlock_(rowsPerBlock),
      blocks_(rawStorage((rows + rowsPerBlock - 1) / rowsPerBlock)),
      groups_(rawStorage((rows + rowsPerBlock * kGroupBlocks - 1) / (rowsPerBlock * kGroupBlocks))) {}

void BlockExtremes::store(std::int64_t block) {
    DrawnExtremes& extremes = blocks_.get()[block];
    for (int i = 0; i < kDrawnCount; ++i) {
        extremes.low[i] = floatBelow(low_[i]);
        extremes.high[i] = floatAbove(high_[i]);
    }
    openGroup_.take(extremes);
    if ((block + 1) % kGroupBlocks == 0) {
        groups_.get()[block / kGroupBlocks] = openGroup_;
        openGroup_ = DrawnExtremes::empty();
    }
}

void BlockExtremes::FreeStorage::operator()(DrawnExtremes* storage) const { ::operator delete(storage); }

}  // namespace calc
