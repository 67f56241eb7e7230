#pragma once
// A combined loan month by month (合计) as a stepper of the row engine
// (calc/row_scan.h), over the two parts' own plan steppers: each month steps
// every part that has not ended, and the row is the sum of the parts' rows,
// each figure one extended addition, the commercial part's first, never
// stored. A part that has ended adds 0 to the payment, the interest and the
// remaining principal, and its last cumulative interest to that sum. The
// whole loan ends with the later part. Before a month's row come its events
// of both parts, rate changes first, each group in table order, each line
// naming its part.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plan_stepper.h"

namespace calc::whole {

// The parts, in the order their figures are added.
inline constexpr int kCommercial = 0;
inline constexpr int kFund = 1;

// An event of a part, as the combined lines announce it: the part, its place
// in that part's stepper (the order the part applies its events in), and the
// table row it came from.
struct PartEvent {
    int part = kCommercial;
    std::size_t position = 0;
    std::size_t tableRow = 0;
};

class Stepper {
public:
    struct State {
        plan::Stepper::State parts[2];
        bool ended[2] = {false, false};
    };
    struct Notes {
        plan::Stepper::Notes parts[2];
        bool last = false;
    };
    struct Tally {
        Ext paymentAfterEvent;    // the payment of the first month after the last month with events
        bool takePayment = true;  // the next month without events gives it
    };

    // `parts` each begun; `announced`: every event of both parts in the order
    // the combined lines show them (by month, then rate changes before
    // prepayments, then table row).
    Stepper(std::array<plan::Stepper, 2> parts, std::vector<PartEvent> announced);

    State start;

    RowFigures lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const;
    bool afterLine(State&, std::int32_t, const RowFigures&, const Notes& notes, Tally*) const { return notes.last; }
    // The line announcing event j (of announced) before its month's row:
    // its part's own line with the part's name after the month.
    std::string announcement(std::size_t j, const Notes& notes) const;

    const std::vector<PartEvent>& announced() const { return announced_; }
    // The month of each announced event.
    std::vector<std::int32_t> eventMonths() const;

    // What a combined line may hold besides a plan's event line, and how long it may be.
    static const char* const kLetters;
    static std::int64_t lineLengthBound(std::int64_t periodDigits);

private:
    std::array<plan::Stepper, 2> parts_;
    std::vector<PartEvent> announced_;
};

// Thrown by a month that would announce an event of a part that has already
// ended: that event is never reached, so the table cannot be planned as it
// stands, and the combined lines stop short of it.
struct UnreachedEvent {};

}  // namespace calc::whole
