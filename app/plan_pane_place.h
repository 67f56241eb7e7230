#pragma once
// Where the user is in the plan's pane, as months rather than lines: the
// line at the top and the caret's line, each as the head line it is or as
// the month's row or event line. A recompute puts an edited plan in the pane
// afresh; its lines shift as events come and go, its months do not, so the
// pane is put back at the same months.
#include <cstdint>
#include <optional>

#include "calc/whole_loan.h"

namespace pane {
class SchedulePane;
}  // namespace pane

namespace app {

struct PlanPaneSpot {
    std::int64_t headLine = 0;  // a head line's index, when month is 0
    std::int32_t month = 0;     // the month whose row or event line it is
    bool eventLine = false;     // one of the month's event lines, not its row
    int offset = 0;             // the display row (top) or the column (caret) in that line
};

struct PlanPanePlace {
    PlanPaneSpot top;
    PlanPaneSpot caret;
};

// Where the pane is, over `plan`'s lines after `headLines` head lines; none
// when the pane shows no plan.
std::optional<PlanPanePlace> notePlanPanePlace(const pane::SchedulePane& pane, const calc::PlanLines* plan,
                                               std::int64_t headLines);

// Puts the pane, which shows `plan` after `headLines` head lines, at the
// same months: a month the plan no longer has goes to its last line. False
// when a month lies beyond the rows scanned so far (the rest of a long plan
// is still being scanned): the pane is then at the last line scanned.
bool restorePlanPanePlace(pane::SchedulePane& pane, const calc::PlanLines& plan, std::int64_t headLines,
                          const PlanPanePlace& place);

}  // namespace app
