/*
 * Runs the two parts' plans side by side and adds their figures into one line a month.
 * lineFigures() moves the State on and fills the Notes, from which announcement() then words that
 * month's event lines, so the notes must be those of the same month. eventsOfMonth() needs neither
 * and looks the month up in the occurrences. Both take their order from merge(), which keeps an
 * event line and its table row in step.
 */
#include "whole_loan_stepper.h"

#include <algorithm>
#include <tuple>

#include "plan_texts.h"
#include "text_scanning.h"

namespace calc::whole {

namespace {

const char* partName(int part) { return part == kCommercial ? kCommercialPartName : kFundPartName; }

// "—— 第 k 期 " of a part's own event line: the part's name goes after it.
std::size_t afterMonth(const std::string& line) {
    // Sizes are in UTF-8 bytes, as insert() needs. Without the mark the name goes at the end of
    // the line.
    const std::size_t month = line.find(" 期 ");
    return month == std::string::npos ? line.size() : month + std::string_view(" 期 ").size();
}

// Both parts' announcements before each month.
class BothParts final : public AnnouncementCount {
public:
    BothParts(std::shared_ptr<const plan::Occurrences> commercial, std::shared_ptr<const plan::Occurrences> fund)
        : parts_{std::move(commercial), std::move(fund)} {}
    // With two commercial announcements and one of the fund part before a row, the combined count
    // is 3.
    std::int64_t before(std::int64_t row) const override { return parts_[0]->before(row) + parts_[1]->before(row); }

private:
    std::shared_ptr<const plan::Occurrences> parts_[2];
};

}  // namespace

const char* const Stepper::kLetters = "商业贷款公积金";

std::int64_t Stepper::lineLengthBound(std::int64_t periodDigits) {
    // The longer name and the blank after it.
    return plan::eventLineLengthBound(periodDigits) + static_cast<std::int64_t>(detail::utf8Length(kFundPartName)) + 1;
}

// count_ is built from the parts_ member because the argument has been moved from by then; parts_
// must therefore stay declared before count_ in the class.
Stepper::Stepper(std::array<plan::Stepper, 2> parts, std::array<std::vector<std::size_t>, 2> tableRows)
    : parts_(std::move(parts)),
      tableRows_(std::move(tableRows)),
      count_(std::make_shared<const BothParts>(parts_[kCommercial].occurrences(), parts_[kFund].occurrences())) {
    start.parts[kCommercial] = parts_[kCommercial].start;
    start.parts[kFund] = parts_[kFund].start;
}

bool Stepper::hasEvents() const {
    return !parts_[kCommercial].occurrences()->empty() || !parts_[kFund].occurrences()->empty();
}

// Each pair is a part and a position in that part's list, not an event index; announcement() adds
// the position to the part's own first number.
std::vector<std::pair<int, std::size_t>> Stepper::merge(const std::vector<std::size_t> (&ofParts)[2]) const {
    std::vector<std::pair<int, std::size_t>> merged;
    for (int p : {kCommercial, kFund})
        for (std::size_t at = 0; at < ofParts[p].size(); ++at) merged.emplace_back(p, at);
    // Rate changes of both parts first, then prepayments, each group in table order.
    const auto key = [&](const std::pair<int, std::size_t>& e) {
        // The index counts within the part's own events; tableRows_ turns it into the row of the
        // shared table. False sorts before true, so a fund rate change in row 3, key (false, 3),
        // precedes a commercial prepayment in row 0, key (true, 0).
        const std::size_t event = ofParts[e.first][e.second];
        const PlanEvent& of = parts_[static_cast<std::size_t>(e.first)].occurrences()->events()[event];
        return std::tuple(of.kind == PlanEventKind::Prepayment, tableRows_[static_cast<std::size_t>(e.first)][event]);
    };
    std::stable_sort(merged.begin(), merged.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return merged;
}

// The check for unreached events comes before either part is stepped, so that throw leaves the
// state untouched.
RowFigures Stepper::lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const {
    // An ended part's events of this month are never reached.
    for (int p : {kCommercial, kFund})
        if (s.endedAt[p] != 0 && parts_[p].hasEventsIn(s.parts[p], k)) throw UnreachedEvent{};
    RowFigures rows[2];
    bool events[2] = {false, false};
    bool fundTaken = false;
    Ext fund;
    for (int p : {kCommercial, kFund}) {
        if (s.endedAt[p] != 0) {
            // A repaid part still contributes its interest to date; without this the combined
            // cumulative interest would drop in the month after it ended.
            rows[p].cumulativeInterest = s.parts[p].running.S;
            continue;
        }
        // Asked before the part's step, which receives the same state to change; the answer is
        // kept for the merging and the tally below.
        events[p] = parts_[p].hasEventsIn(s.parts[p], k);
        // No tally is passed down, since the payment after an event is taken from the combined row
        // below.
        rows[p] = parts_[p].lineFigures(s.parts[p], k, notes.parts[p], nullptr);
        if (notes.parts[p].last) s.endedAt[p] = k;
        // The borrower's fund, the same in both parts, is not added.
        if (!fundTaken) fund = rows[p].fund;
        fundTaken = true;
    }
    // If one part ends in month 118 and the other in month 120, only month 120 is the last.
    notes.last = s.endedAt[kCommercial] != 0 && s.endedAt[kFund] != 0;
    if (events[kCommercial] || events[kFund]) {
        // An ended part was not stepped, so its notes may still list an earlier month's events;
        // the empty list keeps them out.
        const std::vector<std::size_t> none;
        const std::vector<std::size_t> ofParts[2] = {events[kCommercial] ? notes.parts[kCommercial].events : none,
                                                     events[kFund] ? notes.parts[kFund].events : none};
        notes.merged = merge(ofParts);
        notes.firstEvent = count_->before(k);
    }
    const RowFigures& a = rows[kCommercial];
    const RowFigures& b = rows[kFund];
    const RowFigures row{a.payment + b.payment, a.interest + b.interest, a.cumulativeInterest + b.cumulativeInterest,
                         a.remaining + b.remaining, fund};
    if (tally) {
        // An event month clears the figure and the next month without events fills it: with events
        // in months 5 and 6, month 7's payment is taken. If no such month follows, it stays 0.
        if (events[kCommercial] || events[kFund]) {
            tally->paymentAfterEvent = Ext(0);
            tally->takePayment = true;
        } else if (tally->takePayment) {
            tally->paymentAfterEvent = row.payment;
            tally->takePayment = false;
        }
    }
    return row;
}

// j numbers announcements through the whole schedule: with firstEvent 3, j = 4 is the second
// merged entry. It must belong to the month the notes describe.
std::string Stepper::announcement(std::size_t j, const Notes& notes) const {
    const auto& [part, place] = notes.merged[j - static_cast<std::size_t>(notes.firstEvent)];
    const plan::Stepper::Notes& own = notes.parts[part];
    std::string line =
        parts_[static_cast<std::size_t>(part)].announcement(static_cast<std::size_t>(own.firstEvent) + place, own);
    line.insert(afterMonth(line), std::string(partName(part)) + " ");
    return line;
}

std::vector<std::size_t> Stepper::eventsOfMonth(std::int32_t k) const {
    std::vector<std::size_t> ofParts[2];
    for (int p : {kCommercial, kFund}) parts_[static_cast<std::size_t>(p)].occurrences()->ofMonth(k, ofParts[p]);
    std::vector<std::size_t> rows;
    for (const auto& [part, place] : merge(ofParts))
        rows.push_back(tableRows_[static_cast<std::size_t>(part)][ofParts[part][place]]);
    return rows;
}

}  // namespace calc::whole
