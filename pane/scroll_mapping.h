#pragma once
// A scroll bar holds an int; a pane can hold more text lines than that.
// Beyond INT_MAX the bar's positions stand for proportional line positions.
#include <climits>
#include <cstdint>

namespace pane {

inline int scrollBarValue(std::int64_t top, std::int64_t maxTop) {
    if (maxTop <= INT_MAX) return static_cast<int>(top);
    return static_cast<int>(static_cast<__int128>(top) * INT_MAX / maxTop);
}

inline std::int64_t topFromScrollBar(int value, std::int64_t maxTop) {
    if (maxTop <= INT_MAX) return value;
    return static_cast<std::int64_t>(static_cast<__int128>(value) * maxTop / INT_MAX);
}

}  // namespace pane
