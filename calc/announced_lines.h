#pragma once
// Lines a schedule announces before some of its rows (a plan's events, each
// just before the row of its month): where each line stands among the rows'
// lines, which row or announcement a line is, and what such a line may hold.
// A schedule without announcements has one line per row.
//
// The lines are counted, never listed: all the arithmetic asks is how many
// announcements come before a row, so a prepayment repeated every month of
// two billion is counted from its one table row, not kept once a month.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calc {

// How many announcements come before each row.
class AnnouncementCount {
public:
    virtual ~AnnouncementCount() = default;
    // The announcements of the rows before row `row` (from 1); it never falls as `row` grows.
    virtual std::int64_t before(std::int64_t row) const = 0;
};

// Announcements given one by one: the row each comes before, ascending.
class ListedAnnouncements final : public AnnouncementCount {
public:
    explicit ListedAnnouncements(std::vector<std::int32_t> rows) : rows_(std::move(rows)) {}
    std::int64_t before(std::int64_t row) const override {
        return std::lower_bound(rows_.begin(), rows_.end(), row) - rows_.begin();
    }

private:
    std::vector<std::int32_t> rows_;
};

class AnnouncedLines {
public:
    AnnouncedLines() = default;
    // `count` says how many announcements come before each row; none comes
    // after row `rows`. The announcements of a row are read in their order. Each
    // announcement has no more characters than `longest(digits)` for rows of
    // `digits` digits, each of them one of `characters` or of a row line's.
    using Longest = std::int64_t (*)(std::int64_t periodDigits);
    AnnouncedLines(std::shared_ptr<const AnnouncementCount> count, std::int64_t rows, std::string characters,
                   Longest longest)
        : count_(std::move(count)),
          rows_(std::max<std::int64_t>(rows, 0)),
          total_(count_ ? count_->before(rows_ + 1) : 0),
          characters_(std::move(characters)),
          longest_(longest) {}
    // Announcements given one by one (ListedAnnouncements), the last row theirs.
    AnnouncedLines(std::vector<std::int32_t> rows, std::string characters, Longest longest)
        : AnnouncedLines(std::make_shared<const ListedAnnouncements>(rows), rows.empty() ? 0 : rows.back(),
                         std::move(characters), longest) {}

    bool empty() const { return total_ == 0; }
    std::int64_t count() const { return total_; }

    // The first announcement of row `row` or of a later one.
    std::int64_t firstFrom(std::int64_t row) const { return count_ ? count_->before(row) : 0; }
    // The row (from 1) announcement `announcement` comes before.
    std::int64_t rowOf(std::int64_t announcement) const {
        // The first row whose announcements reach past it.
        std::int64_t low = 1, high = rows_;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (firstFrom(middle + 1) > announcement)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
    // The line (from 0) of row `row`'s own line, after its announcements.
    std::int64_t lineOfRow(std::int64_t row) const { return row - 1 + firstFrom(row + 1); }
    std::int64_t lineOfAnnouncement(std::int64_t announcement) const { return rowOf(announcement) - 1 + announcement; }
    // Lines up to and including row `rows`' own line.
    std::int64_t linesThrough(std::int64_t rows) const { return rows > 0 ? lineOfRow(rows) + 1 : 0; }

    // What line `index` is: row `row`'s own line, or its announcement.
    struct Line {
        std::int64_t row = 0;
        std::optional<std::int64_t> announcement;
    };
    Line lineAt(std::int64_t index) const {
        // Past the last row with announcements, a line a row.
        if (rows_ == 0 || index > lineOfRow(rows_)) return {index - total_ + 1, std::nullopt};
        // The first row whose own line is at `index` or after it; a line
        // before that row's own is one of its announcements.
        std::int64_t low = 1, high = rows_;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (lineOfRow(middle) < index)
                low = middle + 1;
            else
                high = middle;
        }
        if (lineOfRow(low) == index) return {low, std::nullopt};
        return {low, index - (low - 1)};
    }

    const std::string& characters() const { return characters_; }
    std::int64_t longest(std::int64_t periodDigits) const { return longest_ ? longest_(periodDigits) : 0; }

private:
    std::shared_ptr<const AnnouncementCount> count_;
    std::int64_t rows_ = 0;
    std::int64_t total_ = 0;
    std::string characters_;
    Longest longest_ = nullptr;
};

}  // namespace calc
