// The event lines of a plan with repeats, each with its row's cells: the
// lines are read in order, each month's events found once from the rows.
#include "plan_records.h"

#include <algorithm>
#include <vector>

namespace calc {

namespace {

class RecordLines final : public RecordLinesOf<PlanScan> {
public:
    explicit RecordLines(std::shared_ptr<const PlanScan> plan) : plan_(std::move(plan)) {}

    std::string rowCharacters() const override {
        return plan_->rowCharacters() + "\t" + kCommercialPartName + kFundPartName;
    }

private:
    const PlanScan& lines() const override { return *plan_; }
    const std::vector<PlanEvent>& table() const override { return plan_->events(); }

    std::shared_ptr<const PlanScan> plan_;
};

}  // namespace

std::shared_ptr<const ScheduleRows> planRecordLines(std::shared_ptr<const PlanScan> plan) {
    if (!plan->hasRepeats()) return plan;
    return std::make_shared<const RecordLines>(std::move(plan));
}

}  // namespace calc
