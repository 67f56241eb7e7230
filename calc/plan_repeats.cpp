// A plan's occurrences from its rows: the rows that do not repeat found by
// halving their sorted months, each repeat by its own arithmetic.
#include "plan_repeats.h"

#include <algorithm>
#include <utility>

namespace calc::plan {

namespace {

// A repeat's occurrences: whether one falls in `month`, how many fall before
// it, and the first from `month` on (kNone when there is none).
bool occursIn(const PlanEvent& event, std::int64_t month) {
    return month >= event.month && month <= event.lastMonth && (month - event.month) % event.interval == 0;
}
std::int64_t occurrencesBefore(const PlanEvent& event, std::int64_t month) {
    if (month <= event.month) return 0;
    return (std::min<std::int64_t>(month - 1, event.lastMonth) - event.month) / event.interval + 1;
}
std::int64_t occurrenceFrom(const PlanEvent& event, std::int64_t month) {
    if (month > event.lastMonth) return Occurrences::kNone;
    const std::int64_t steps = month <= event.month ? 0 : (month - event.month + event.interval - 1) / event.interval;
    const std::int64_t at = event.month + steps * event.interval;
    return at <= event.lastMonth ? at : Occurrences::kNone;
}

}  // namespace

Occurrences::Occurrences(std::vector<PlanEvent> events) : events_(std::move(events)) {
    // By month, a month's rate changes first, each group in table order: one
    // key of the first two, sorted stably without looking at the events again.
    std::vector<std::pair<std::int64_t, std::size_t>> keys;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const PlanEvent& event = events_[i];
        if (event.repeats())
            repeats_.push_back(i);
        else
            keys.emplace_back(std::int64_t{event.month} * 2 + (event.kind == PlanEventKind::Prepayment), i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    once_.reserve(keys.size());
    onceMonths_.reserve(keys.size());
    for (const auto& [key, i] : keys) {
        once_.push_back(i);
        onceMonths_.push_back(events_[i].month);
    }
}

std::int64_t Occurrences::before(std::int64_t month) const {
    std::int64_t count = std::lower_bound(onceMonths_.begin(), onceMonths_.end(), month) - onceMonths_.begin();
    for (std::size_t i : repeats_) count += occurrencesBefore(events_[i], month);
    return count;
}

std::int64_t Occurrences::nextMonth(std::int64_t month) const {
    const auto once = std::lower_bound(onceMonths_.begin(), onceMonths_.end(), month);
    std::int64_t next = once == onceMonths_.end() ? kNone : *once;
    for (std::size_t i : repeats_) next = std::min(next, occurrenceFrom(events_[i], month));
    return next;
}

void Occurrences::ofMonth(std::int64_t month, std::vector<std::size_t>& out) const { visit(month, out); }

Occurrences::Around Occurrences::visit(std::int64_t month, std::vector<std::size_t>& out) const {
    out.clear();
    const auto [firstOnce, endOnce] = std::equal_range(onceMonths_.begin(), onceMonths_.end(), month);
    const auto first = firstOnce - onceMonths_.begin();
    const auto end = endOnce - onceMonths_.begin();
    Around around{first, endOnce == onceMonths_.end() ? kNone : *endOnce};
    for (std::size_t i : repeats_) {
        around.before += occurrencesBefore(events_[i], month);
        around.next = std::min(around.next, occurrenceFrom(events_[i], month + 1));
    }
    auto once = once_.begin() + first;
    const auto onceEnd = once_.begin() + end;
    for (; once != onceEnd && events_[*once].kind == PlanEventKind::RateChange; ++once) out.push_back(*once);
    // The month's prepayments by their rows' order, the repeats among them.
    auto repeat = repeats_.begin();
    for (;;) {
        while (repeat != repeats_.end() && !occursIn(events_[*repeat], month)) ++repeat;
        if (once == onceEnd && repeat == repeats_.end()) return around;
        if (repeat == repeats_.end() || (once != onceEnd && *once < *repeat))
            out.push_back(*once++);
        else
            out.push_back(*repeat++);
    }
}

}  // namespace calc::plan
