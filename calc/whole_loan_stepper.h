#pragma once
// A combined loan month by month (合计) as a stepper of the row engine
// (calc/row_scan.h), over the two parts' own plan steppers: each month steps
// every part that has not ended, and the row is the sum of the parts' rows,
// each figure one extended addition, the commercial part's first, never
// stored. A part that has ended adds 0 to the payment, the interest and the
// remaining principal, and its last cumulative interest to that sum. The
// whole loan ends with the later part. Before a month's row come its events
// of both parts (a repeat's occurrences among them), rate changes first, each
// group in table order, each line naming its part.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "announced_lines.h"
#include "plan_stepper.h"

namespace calc::whole {

// The parts, in the order their figures are added.
inline constexpr int kCommercial = 0;
inline constexpr int kFund = 1;

class Stepper {
public:
    struct State {
        plan::Stepper::State parts[2];
        std::int32_t endedAt[2] = {0, 0};  // the part's last month once it has ended
    };
    struct Notes {
        plan::Stepper::Notes parts[2];
        // The month's events as announced: the part and the place among that part's events of the month.
        std::vector<std::pair<int, std::size_t>> merged;
        std::int64_t firstEvent = 0;  // the announcement of the month's first event
        bool last = false;
    };
    struct Tally {
        Ext paymentAfterEvent;    // the payment of the first month after the last month with events
        bool takePayment = true;  // the next month without events gives it
    };

    // `parts` each begun; `tableRows[p][i]` the table row of events()[i] of part p.
    Stepper(std::array<plan::Stepper, 2> parts, std::array<std::vector<std::size_t>, 2> tableRows);

    State start;

    RowFigures lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const;
    bool afterLine(State&, std::int32_t, const RowFigures&, const Notes& notes, Tally*) const { return notes.last; }
    // The line announcing announcement j before its month's row: its part's
    // own line with the part's name after the month.
    std::string announcement(std::size_t j, const Notes& notes) const;

    // How many events of both parts are announced before each month.
    const std::shared_ptr<const AnnouncementCount>& count() const { return count_; }
    bool hasEvents() const;
    // The table rows of month k's events, in the order they are announced.
    std::vector<std::size_t> eventsOfMonth(std::int32_t k) const;

    // What a combined line may hold besides a plan's event line, and how long it may be.
    static const char* const kLetters;
    static std::int64_t lineLengthBound(std::int64_t periodDigits);

private:
    // The month's events of both parts in the order they are announced, from
    // each part's events of the month (indices into its events()).
    std::vector<std::pair<int, std::size_t>> merge(const std::vector<std::size_t> (&ofParts)[2]) const;

    std::array<plan::Stepper, 2> parts_;
    std::array<std::vector<std::size_t>, 2> tableRows_;
    std::shared_ptr<const AnnouncementCount> count_;
};

// Thrown by a month that would announce an event of a part that has already
// ended: the combined lines have no place for it, so the scan stops short of
// that month and is made again without such events (see whole_loan.cpp).
struct UnreachedEvent {};

}  // namespace calc::whole
