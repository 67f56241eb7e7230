#pragma once
// Schedule rows for view tests: row i (from 0) reads "row <i + 1>", padded
// with a tail when asked, formatted on demand and counted, so a test can see
// how few rows a view looked at. The count can grow as a running scan's does.
#include <atomic>
#include <cstdint>
#include <string>

#include "calc/schedule_rows.h"

class CountingRows final : public calc::ScheduleRows {
public:
    explicit CountingRows(std::int64_t count, std::string tail = {}) : count_(count), tail_(std::move(tail)) {}

    std::int64_t rowCount() const override { return count_.load(); }
    std::string rowLine(std::int64_t index) const override {
        ++formatted;
        return "row " + std::to_string(index + 1) + tail_;
    }
    std::int64_t maxRowLength() const override {
        return 4 + static_cast<std::int64_t>(std::to_string(rowCount()).size() + tail_.size());
    }
    std::string rowCharacters() const override { return "row 0123456789" + tail_; }

    void grow(std::int64_t count) { count_ = count; }

    mutable std::atomic<std::int64_t> formatted{0};

private:
    std::atomic<std::int64_t> count_;
    std::string tail_;
};

// The most rows a schedule can have: 2^31 - 1 months.
inline constexpr std::int64_t kMostRows = 2147483647;
