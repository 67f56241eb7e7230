// A plan's occurrences from its rows: the rows that do not repeat found by
// halving their sorted months, each repeat by its own arithmetic.
#include "plan_repeats.h"

#include <algorithm>

namespace calc::plan {

namespace {

bool occursIn(const PlanEvent& event, std::int64_t month) {
    return month >= event.month && month <= event.lastMonth && (month - event.month) % event.interval == 0;
}

}  // namespace

Occurrences::Occurrences(std::vector<PlanEvent> events) : events_(std::move(events)) {
    for (std::size_t i = 0; i < events_.size(); ++i) (events_[i].repeats() ? repeats_ : once_).push_back(i);
    std::stable_sort(once_.begin(), once_.end(), [&](std::size_t a, std::size_t b) {
        const PlanEvent &x = events_[a], &y = events_[b];
        if (x.month != y.month) return x.month < y.month;
        return x.kind == PlanEventKind::RateChange && y.kind == PlanEventKind::Prepayment;
    });
    onceMonths_.reserve(once_.size());
    for (std::size_t i : once_) onceMonths_.push_back(events_[i].month);
}

std::int64_t Occurrences::before(std::int64_t month) const {
    std::int64_t count = std::lower_bound(onceMonths_.begin(), onceMonths_.end(), month) - onceMonths_.begin();
    for (std::size_t i : repeats_) {
        const PlanEvent& event = events_[i];
        if (month <= event.month) continue;
        const std::int64_t last = std::min<std::int64_t>(month - 1, event.lastMonth);
        count += (last - event.month) / event.interval + 1;
    }
    return count;
}

std::int64_t Occurrences::nextMonth(std::int64_t month) const {
    std::int64_t next = kNone;
    const auto once = std::lower_bound(onceMonths_.begin(), onceMonths_.end(), month);
    if (once != onceMonths_.end()) next = *once;
    for (std::size_t i : repeats_) {
        const PlanEvent& event = events_[i];
        if (month > event.lastMonth) continue;
        const std::int64_t steps =
            month <= event.month ? 0 : (month - event.month + event.interval - 1) / event.interval;
        const std::int64_t at = event.month + steps * event.interval;
        if (at <= event.lastMonth) next = std::min(next, at);
    }
    return next;
}

void Occurrences::ofMonth(std::int64_t month, std::vector<std::size_t>& out) const {
    out.clear();
    const auto first = std::lower_bound(onceMonths_.begin(), onceMonths_.end(), month) - onceMonths_.begin();
    const auto end = std::upper_bound(onceMonths_.begin(), onceMonths_.end(), month) - onceMonths_.begin();
    auto once = once_.begin() + first;
    const auto onceEnd = once_.begin() + end;
    for (; once != onceEnd && events_[*once].kind == PlanEventKind::RateChange; ++once) out.push_back(*once);
    // The month's prepayments by their rows' order, the repeats among them.
    auto repeat = repeats_.begin();
    for (;;) {
        while (repeat != repeats_.end() && !occursIn(events_[*repeat], month)) ++repeat;
        if (once == onceEnd && repeat == repeats_.end()) return;
        if (repeat == repeats_.end() || (once != onceEnd && *once < *repeat))
            out.push_back(*once++);
        else
            out.push_back(*repeat++);
    }
}

}  // namespace calc::plan
