// The event lines of a plan with repeats, each with its row's cells: the
// lines are read in order, each month's events found once from the rows.
#include "plan_records.h"

#include <algorithm>
#include <vector>

namespace calc {

namespace {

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
        readRecordLines(*plan_, plan_->events(), first, end, take);
    }
    std::int64_t maxRowLength() const override { return plan_->maxRowLength() + kRecordCellsLength; }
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
