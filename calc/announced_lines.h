#pragma once
// Lines a schedule announces before some of its rows (a plan's events, each
// just before the row of its month): where each line stands among the rows'
// lines, which row or announcement a line is, and what such a line may hold.
// A schedule without announcements has one line per row.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calc {

class AnnouncedLines {
public:
    AnnouncedLines() = default;
    // `rows`: the row (from 1) each announcement comes before, ascending, the
    // announcements of a row in the order they are read. Each announcement
    // has no more characters than `longest(digits)` for rows of `digits`
    // digits, each of them one of `characters` or of a row line's.
    using Longest = std::int64_t (*)(std::int64_t periodDigits);
    AnnouncedLines(std::vector<std::int32_t> rows, std::string characters, Longest longest)
        : rows_(std::move(rows)), characters_(std::move(characters)), longest_(longest) {}

    bool empty() const { return rows_.empty(); }
    std::size_t count() const { return rows_.size(); }
    std::int32_t rowOf(std::size_t announcement) const { return rows_[announcement]; }

    // The first announcement of row `row` or of a later one.
    std::size_t firstFrom(std::int64_t row) const {
        return static_cast<std::size_t>(std::lower_bound(rows_.begin(), rows_.end(), row) - rows_.begin());
    }
    // The line (from 0) of row `row`'s own line, after its announcements.
    std::int64_t lineOfRow(std::int64_t row) const {
        return row - 1 + static_cast<std::int64_t>(std::upper_bound(rows_.begin(), rows_.end(), row) - rows_.begin());
    }
    std::int64_t lineOfAnnouncement(std::size_t announcement) const {
        return rows_[announcement] - 1 + static_cast<std::int64_t>(announcement);
    }
    // Lines up to and including row `rows`' own line.
    std::int64_t linesThrough(std::int64_t rows) const { return rows > 0 ? lineOfRow(rows) + 1 : 0; }

    // What line `index` is: row `row`'s own line, or its announcement.
    struct Line {
        std::int64_t row = 0;
        std::optional<std::size_t> announcement;
    };
    Line lineAt(std::int64_t index) const {
        // The announcements' lines ascend: the first at or after `index` says.
        std::size_t low = 0, high = rows_.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (lineOfAnnouncement(middle) < index)
                low = middle + 1;
            else
                high = middle;
        }
        if (low < rows_.size() && lineOfAnnouncement(low) == index) return {rows_[low], low};
        return {index - static_cast<std::int64_t>(low) + 1, std::nullopt};
    }

    const std::string& characters() const { return characters_; }
    std::int64_t longest(std::int64_t periodDigits) const { return longest_ ? longest_(periodDigits) : 0; }

private:
    std::vector<std::int32_t> rows_;
    std::string characters_;
    Longest longest_ = nullptr;
};

}  // namespace calc
