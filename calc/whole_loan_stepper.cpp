#include "whole_loan_stepper.h"

#include "plan_texts.h"
#include "text_scanning.h"
#include "whole_loan_part.h"

namespace calc::whole {

namespace {

const char* partName(int part) { return part == kCommercial ? kCommercialPartName : kFundPartName; }

// "—— 第 k 期 " of a part's own event line: the part's name goes after it.
std::size_t afterMonth(const std::string& line) {
    const std::size_t month = line.find(" 期 ");
    return month == std::string::npos ? line.size() : month + std::string_view(" 期 ").size();
}

}  // namespace

const char* const Stepper::kLetters = "商业贷款公积金";

std::int64_t Stepper::lineLengthBound(std::int64_t periodDigits) {
    // The longer name and the blank after it.
    return plan::eventLineLengthBound(periodDigits) + static_cast<std::int64_t>(detail::utf8Length(kFundPartName)) + 1;
}

Stepper::Stepper(std::array<plan::Stepper, 2> parts, std::vector<PartEvent> announced)
    : parts_(std::move(parts)), announced_(std::move(announced)) {
    start.parts[kCommercial] = parts_[kCommercial].start;
    start.parts[kFund] = parts_[kFund].start;
}

RowFigures Stepper::lineFigures(State& s, std::int32_t k, Notes& notes, Tally* tally) const {
    // An ended part's events of this month are never reached.
    for (int p : {kCommercial, kFund})
        if (s.ended[p] && parts_[p].hasEventsIn(s.parts[p], k)) throw UnreachedEvent{};
    RowFigures rows[2];
    bool events = false;
    bool fundTaken = false;
    Ext fund;
    for (int p : {kCommercial, kFund}) {
        if (s.ended[p]) {
            rows[p].cumulativeInterest = s.parts[p].running.S;
            continue;
        }
        events = events || parts_[p].hasEventsIn(s.parts[p], k);
        rows[p] = parts_[p].lineFigures(s.parts[p], k, notes.parts[p], nullptr);
        s.ended[p] = notes.parts[p].last;
        // The borrower's fund, the same in both parts, is not added.
        if (!fundTaken) fund = rows[p].fund;
        fundTaken = true;
    }
    notes.last = s.ended[kCommercial] && s.ended[kFund];
    const RowFigures& a = rows[kCommercial];
    const RowFigures& b = rows[kFund];
    const RowFigures row{a.payment + b.payment, a.interest + b.interest, a.cumulativeInterest + b.cumulativeInterest,
                         a.remaining + b.remaining, fund};
    if (tally) {
        if (events) {
            tally->paymentAfterEvent = Ext(0);
            tally->takePayment = true;
        } else if (tally->takePayment) {
            tally->paymentAfterEvent = row.payment;
            tally->takePayment = false;
        }
    }
    return row;
}

std::string Stepper::announcement(std::size_t j, const Notes& notes) const {
    const PartEvent& event = announced_[j];
    std::string line = parts_[event.part].announcement(event.position, notes.parts[event.part]);
    line.insert(afterMonth(line), std::string(partName(event.part)) + " ");
    return line;
}

std::vector<std::int32_t> Stepper::eventMonths() const {
    std::vector<std::int32_t> months[2] = {parts_[kCommercial].eventMonths(), parts_[kFund].eventMonths()};
    std::vector<std::int32_t> combined;
    combined.reserve(announced_.size());
    for (const PartEvent& event : announced_) combined.push_back(months[event.part][event.position]);
    return combined;
}

}  // namespace calc::whole
