#include "app/plan_pane_place.h"

#include <algorithm>

#include "pane/schedule_pane.h"

namespace app {

namespace {

PlanPaneSpot spotOf(std::int64_t textLine, int offset, const calc::PlanLines& plan, std::int64_t headLines) {
    const std::int64_t line = textLine - headLines;
    if (line < 0 || line >= plan.rowCount()) return {std::max<std::int64_t>(textLine, 0), 0, false, offset};
    const calc::PlanScan::Line what = plan.lineAt(line);
    return {0, what.month, what.event.has_value(), offset};
}

// The text line of `spot` in `plan`, and whether the plan has scanned that far.
std::pair<std::int64_t, bool> lineOf(const PlanPaneSpot& spot, const calc::PlanLines& plan, std::int64_t headLines,
                                     std::int64_t textLines) {
    if (spot.month == 0) return {std::min(spot.headLine, textLines - 1), true};
    // Months never go down from line to line: the first line of the month,
    // then past its event lines to its row when the spot was the row.
    std::int64_t low = 0;
    std::int64_t high = plan.rowCount();
    while (low < high) {
        const std::int64_t mid = low + (high - low) / 2;
        if (plan.lineAt(mid).month < spot.month)
            low = mid + 1;
        else
            high = mid;
    }
    if (!spot.eventLine)
        while (low < plan.rowCount() && plan.lineAt(low).month == spot.month && plan.lineAt(low).event) ++low;
    const bool reached = low < plan.rowCount() || plan.finished();
    return {std::clamp<std::int64_t>(headLines + low, 0, std::max<std::int64_t>(textLines - 1, 0)), reached};
}

}  // namespace

std::optional<PlanPanePlace> notePlanPanePlace(const pane::SchedulePane& pane, const calc::PlanLines* plan,
                                               std::int64_t headLines) {
    if (!plan || pane.textLineCount() == 0) return std::nullopt;
    const pane::Position caret = pane.caret();
    return PlanPanePlace{spotOf(pane.topLine(), pane.topRow(), *plan, headLines),
                         spotOf(caret.line, caret.column, *plan, headLines)};
}

bool restorePlanPanePlace(pane::SchedulePane& pane, const calc::PlanLines& plan, std::int64_t headLines,
                          const PlanPanePlace& place) {
    const std::int64_t lines = pane.textLineCount();
    if (lines == 0) return true;
    const auto [caretLine, caretReached] = lineOf(place.caret, plan, headLines, lines);
    const auto [topLine, topReached] = lineOf(place.top, plan, headLines, lines);
    // The caret first: moving it scrolls to it, and the top is set after.
    const int column = std::min<int>(place.caret.offset, static_cast<int>(pane.textLine(caretLine).size()));
    pane.select({caretLine, column}, {caretLine, column});
    pane.scrollToLine(topLine, place.top.offset);
    return caretReached && topReached;
}

}  // namespace app
