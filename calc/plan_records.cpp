// The event lines of a plan with repeats, each with its row's cells: the
// lines are read in order, each month's events found once from the rows.
#include "plan_records.h"

#include <algorithm>
#include <vector>

namespace calc {

namespace {

// A tab, the part's name (five characters at most) and two tabs, each before
// a month of up to ten digits.
constexpr std::int64_t kCellsLength = 1 + 5 + 2 * (1 + 10);

class RecordLines final : public ScheduleRows {
public:
    explicit RecordLines(std::shared_ptr<const PlanScan> plan) : plan_(std::move(plan)) {}

    std::int64_t rowCount() const override { return plan_->rowCount(); }
    std::string rowLine(std::int64_t index) const override {
        std::string line;
        readLines(index, index + 1, [&](std::string_view text) { line = text; });
        return line;
    }
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override {
        end = std::min(end, rowCount());
        if (first < 0 || first >= end) return;
        // Where the first line stands: its month, and its place among the month's event lines.
        const PlanScan::Line at = plan_->lineAt(first);
        std::int32_t month = at.month;
        std::vector<std::size_t> events = plan_->eventsOfMonth(month);
        std::size_t place =
            at.event ? static_cast<std::size_t>(std::find(events.begin(), events.end(), *at.event) - events.begin())
                     : events.size();
        std::string record;
        plan_->readLines(first, end, [&](std::string_view line) {
            if (place == events.size()) {  // the month's row; the next month's lines follow
                take(line);
                events = plan_->eventsOfMonth(++month);
                place = 0;
                return;
            }
            const PlanEvent& event = plan_->events()[events[place++]];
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
    std::int64_t maxRowLength() const override { return plan_->maxRowLength() + kCellsLength; }
    std::string rowCharacters() const override {
        return plan_->rowCharacters() + "\t" + kCommercialPartName + kFundPartName;
    }

private:
    std::shared_ptr<const PlanScan> plan_;
};

}  // namespace

std::shared_ptr<const ScheduleRows> planRecordLines(std::shared_ptr<const PlanScan> plan) {
    if (!plan->hasRepeats()) return plan;
    return std::make_shared<const RecordLines>(std::move(plan));
}

}  // namespace calc
