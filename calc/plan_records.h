#pragma once
// A plan's lines as a file records them. Once a row of the plan repeats, each
// event line is followed, after tabs, by its row's part (商业贷款 or
// 公积金贷款), its interval and its last month (both empty for a row that does
// not repeat), which the export writes as cells of the event's record after
// its sentence; a pane's line holds no tab. Without a repeating row the lines
// are the plan's own.
#include <memory>

#include "plan.h"
#include "schedule_rows.h"

namespace calc {

std::shared_ptr<const ScheduleRows> planRecordLines(std::shared_ptr<const PlanScan> plan);

}  // namespace calc
