#pragma once
// Where a plan's events fall: a row that does not repeat in its month, a
// prepayment that repeats in its month, month + interval, ... up to its last
// month. The occurrences are found from the rows and counted by arithmetic,
// never listed, so a prepayment every month of two billion costs what one
// row does.
//
// In one month the occurrences apply as if each were a row typed there at its
// row's place in the table: the month's rate changes first, in table order,
// then its prepayments in table order, an occurrence in its row's place among
// the rows that do not repeat.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "announced_lines.h"
#include "plan.h"

namespace calc::plan {

class Occurrences final : public AnnouncementCount {
public:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

    // `events`: the events of one plan, in table order, each within its
    // loan's months (a repeat's last month included).
    explicit Occurrences(std::vector<PlanEvent> events);

    const std::vector<PlanEvent>& events() const { return events_; }
    bool empty() const { return events_.empty(); }

    // Occurrences in the months before `month`.
    std::int64_t before(std::int64_t month) const override;
    // The first month from `month` on with an occurrence; kNone when there is none.
    std::int64_t nextMonth(std::int64_t month) const;
    // The occurrences of `month`, in the order they apply, as the events'
    // indices (into events()).
    void ofMonth(std::int64_t month, std::vector<std::size_t>& out) const;
    // All three at once, as a scan steps a month with events: its
    // occurrences into `out`, those before it, and the next month with one.
    struct Around {
        std::int64_t before = 0;
        std::int64_t next = kNone;
    };
    Around visit(std::int64_t month, std::vector<std::size_t>& out) const;

private:
    std::vector<PlanEvent> events_;
    // The events that do not repeat, by month, a month's rate changes first,
    // each group in table order; their months, ascending, beside them.
    std::vector<std::size_t> once_;
    std::vector<std::int32_t> onceMonths_;
    // The repeating prepayments, in table order.
    std::vector<std::size_t> repeats_;
};

}  // namespace calc::plan
