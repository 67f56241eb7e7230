#pragma once
// A plan's lines as a file records them. Once a row of the plan repeats, each
// event line is followed, after tabs, by its row's part (商业贷款 or
// 公积金贷款), its interval and its last month (both empty for a row that does
// not repeat), which the export writes as cells of the event's record after
// its sentence; a pane's line holds no tab. Without a repeating row the lines
// are the plan's own.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "number_text.h"
#include "plan.h"
#include "schedule_rows.h"

namespace calc {

// What the record cells add to a line at most: a tab, the part's name (five
// characters at most) and two tabs, each before a month of up to ten digits.
inline constexpr std::int64_t kRecordCellsLength = 1 + 5 + 2 * (1 + 10);

// Lines [first, end) of `lines` as records, each event line followed by its
// row's cells from `table`. `lines` tells, as a plan does, where a line stands
// (lineAt) and which rows a month announces (eventsOfMonth); each month's
// events are found once, when its row is read.
template <class Lines>
void readRecordLines(const Lines& lines, const std::vector<PlanEvent>& table, std::int64_t first, std::int64_t end,
                     const std::function<void(std::string_view line)>& take) {
    end = std::min(end, lines.rowCount());
    if (first < 0 || first >= end) return;
    // Where the first line stands: its month, and its place among the month's event lines.
    const PlanScan::Line at = lines.lineAt(first);
    std::int32_t month = at.month;
    std::vector<std::size_t> events = lines.eventsOfMonth(month);
    std::size_t place =
        at.event ? static_cast<std::size_t>(std::find(events.begin(), events.end(), *at.event) - events.begin())
                 : events.size();
    std::string record;
    lines.readLines(first, end, [&](std::string_view line) {
        if (place == events.size()) {  // the month's row; the next month's lines follow
            take(line);
            events = lines.eventsOfMonth(++month);
            place = 0;
            return;
        }
        const PlanEvent& event = table[events[place++]];
        record.assign(line);
        record += '\t';
        record += event.part == PlanPart::Fund ? kFundPartName : kCommercialPartName;
        record += '\t';
        if (event.repeats()) record += NumberText::integer(event.interval);
        record += '\t';
        if (event.repeats()) record += NumberText::integer(event.lastMonth);
        take(record);
    });
}

// The record lines of lines(), each event line with its row's cells from
// table(): what a plan and a combined loan share, each naming its own lines,
// its table and the characters its records hold.
template <class Lines>
class RecordLinesOf : public ScheduleRows {
public:
    std::int64_t rowCount() const override { return lines().rowCount(); }
    std::string rowLine(std::int64_t index) const override {
        std::string line;
        readLines(index, index + 1, [&](std::string_view text) { line = text; });
        return line;
    }
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override {
        readRecordLines(lines(), table(), first, end, take);
    }
    std::int64_t maxRowLength() const override { return lines().maxRowLength() + kRecordCellsLength; }

protected:
    virtual const Lines& lines() const = 0;
    virtual const std::vector<PlanEvent>& table() const = 0;
};

std::shared_ptr<const ScheduleRows> planRecordLines(std::shared_ptr<const PlanScan> plan);

}  // namespace calc
