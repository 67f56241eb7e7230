// The plan's scan: its months stepped by the row engine over the plan's
// stepper, its event lines announced before their months' rows, and what the
// summary adds: the original schedule's interest (read from the panel's
// finished scan, or stepped alongside from the first event on) and the first
// event the loan ends before.
#include <algorithm>

#include "plan.h"
#include "plan_stepper.h"
#include "plan_texts.h"
#include "row_scan.h"

namespace calc {

static_assert(PlanScan::kSliceMonths == RowScanBase::kSliceRows &&
                  PlanScan::kCheckpointEvery == RowScanBase::kCheckpointEvery,
              "a plan's months are scanned as any schedule's rows");

struct PlanScan::Private {
    using Months = RowScan<plan::Stepper>;

    Private(const PlanLoan& planLoan, std::vector<PlanEvent> tableEvents, const NumberText& numbers)
        : numbers(numbers), loan(planLoan), events(std::move(tableEvents)) {
        // The events that can apply, in table order; the stepper finds the order they apply in.
        std::vector<PlanEvent> applying;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].month < 1 || events[i].month > loan.n) continue;
            order.push_back(i);
            applying.push_back(events[i]);
        }
        plan::Stepper stepper(loan, std::move(applying), numbers);
        // The head lines and the terms of month 1; a fault ends the plan before its first month.
        try {
            head = plan::headLines(loan, numbers);
            stepper.begin(loan);
        } catch (const Exception& e) {
            fault = e.message();
        }
        firstEventMonth = stepper.firstEventMonth();
        occurrences = stepper.occurrences();
        AnnouncedLines announced;
        if (!order.empty())
            announced = AnnouncedLines(occurrences, std::max<std::int32_t>(loan.n, 0), plan::kEventLineLetters,
                                       &plan::eventLineLengthBound);
        months = std::make_unique<Months>(std::move(stepper), numbers, fault ? 0 : loan.n, std::move(announced));
    }

    // The original schedule: from the first event month, once the plan has
    // passed it, up to the plan's months, or a slice on once the plan is done.
    void followOriginal(std::int64_t slice) {
        if (givenBefore || firstEventMonth == 0) return;
        const std::int64_t scanned = months->rowsScanned();
        if (!originalActive) {
            if (scanned < firstEventMonth) return;
            originalActive = true;
            originalRunning = months->stateBefore(firstEventMonth).running;
            originalNext = firstEventMonth;
        }
        const std::int64_t upTo =
            months->finished() ? std::min<std::int64_t>(loan.n, originalNext + slice - 1) : scanned;
        for (; originalNext <= upTo; ++originalNext)
            months->stepper().originalMonth(originalRunning, static_cast<std::int32_t>(originalNext));
    }

    bool done() const { return months->finished() && (!originalActive || originalNext > loan.n); }

    // The plan's last row, once it ended there; 0 when a fault ended it.
    std::int32_t lastMonth() const {
        return months->finished() && !months->fault() ? static_cast<std::int32_t>(months->rowsScanned()) : 0;
    }

    const NumberText numbers;
    const PlanLoan loan;
    const std::vector<PlanEvent> events;                   // in table order
    std::vector<std::size_t> order;                        // the table index of each event that applies
    std::shared_ptr<const plan::Occurrences> occurrences;  // where those fall
    std::vector<std::string> head;
    std::optional<std::string> fault;  // before the first month, in a month, or in the original's
    std::optional<Ext> givenBefore;    // the original's interest, read from the panel's scan
    std::int32_t firstEventMonth = 0;
    std::unique_ptr<Months> months;
    bool originalActive = false;
    plan::Running originalRunning;
    std::int64_t originalNext = 0;
};

PlanScan::PlanScan(std::unique_ptr<Private> state) : d_(std::move(state)) {}
PlanScan::~PlanScan() = default;

std::shared_ptr<PlanScan> beginPlan(const PlanLoan& loan, std::vector<PlanEvent> events, const NumberText& numbers,
                                    std::shared_ptr<const FigureRows> original) {
    setArithmeticMode();
    std::shared_ptr<PlanScan> scan(new PlanScan(std::make_unique<PlanScan::Private>(loan, std::move(events), numbers)));
    if (original && original->finished() && loan.n >= 1 && original->rowCount() == loan.n)
        original->readFigures(loan.n - 1, loan.n, [&](std::int64_t, const RowNumbers& row) {
            scan->d_->givenBefore = Ext(row.cumulativeInterest);
            return false;
        });
    if (scan->d_->done()) scan->finished_.store(true, std::memory_order_release);
    return scan;
}

bool PlanScan::scan(const std::function<bool()>& keepGoing) {
    setArithmeticMode();
    Private& d = *d_;
    while (!finished()) {
        bool faulted = false;
        try {
            if (!d.months->finished()) {
                d.months->scan([] { return false; });  // one slice
                // A fault that is not an arithmetic one (out of memory) leaves the scan as it came.
                if (d.months->fault()) std::rethrow_exception(d.months->fault());
            }
            d.followOriginal(kSliceMonths);
        } catch (const Exception& e) {
            d.fault = e.message();
            faulted = true;
        }
        if (faulted || d.done()) finished_.store(true, std::memory_order_release);
        if (!finished() && keepGoing && !keepGoing()) break;
    }
    return finished();
}

std::int64_t PlanScan::rowsScanned() const { return d_->months->rowsScanned(); }

std::int64_t PlanScan::monthCount() const { return std::max<std::int32_t>(d_->loan.n, 0); }

void PlanScan::keepDrawnExtremes() { d_->months->keepDrawnExtremes(); }

std::optional<std::string> PlanScan::faultMessage() const { return d_->fault; }

std::optional<std::pair<std::size_t, PlanCellError>> PlanScan::eventError() const {
    const Private& d = *d_;
    if (d.fault) return std::nullopt;
    const std::int32_t last = d.lastMonth();
    for (std::size_t i = 0; i < d.events.size(); ++i) {
        const std::int32_t month = d.events[i].month;
        if (month < 1 || month > d.loan.n)
            return std::pair{
                i, PlanCellError{PlanColumn::Month, "期数须在 1 到 " + NumberText::integer(d.loan.n) + " 之间"}};
        if (month > last)
            return std::pair{
                i, PlanCellError{PlanColumn::Month, "贷款已于第 " + NumberText::integer(last) + " 期还清，第 " +
                                                        NumberText::integer(month) + " 期已无贷款"}};
    }
    return std::nullopt;
}

std::vector<std::string> PlanScan::headLines() const { return d_->head; }

PlanScan::Summary PlanScan::summary() const {
    const Private& d = *d_;
    const plan::Stepper::Tally& tally = d.months->tally();
    Summary s;
    s.interestAfter = d.months->lastState().running.S;
    s.interestBefore = d.givenBefore ? *d.givenBefore : d.originalActive ? Ext(d.originalRunning.S) : s.interestAfter;
    s.interestSaved = s.interestBefore - s.interestAfter;
    s.lastMonthBefore = std::max<std::int32_t>(d.loan.n, 0);
    s.lastMonthAfter = d.lastMonth();
    s.paymentAfterLastEvent = tally.takePayment ? Ext(0) : tally.paymentAfterEvent;
    s.totalPaid = tally.totalPaid;
    s.totalPrepaid = tally.totalPrepaid;
    return s;
}

std::vector<std::pair<std::string, std::string>> PlanScan::summaryTexts() const {
    return plan::summaryTexts(summary(), d_->numbers);
}

PlanScan::Line PlanScan::lineAt(std::int64_t index) const {
    const AnnouncedLines::Line at = d_->months->announced().lineAt(index);
    if (at.announcement) {
        // The announcement's place among its month's events.
        const auto place = static_cast<std::size_t>(*at.announcement - d_->occurrences->before(at.row));
        return {static_cast<std::int32_t>(at.row), eventsOfMonth(static_cast<std::int32_t>(at.row)).at(place)};
    }
    return {static_cast<std::int32_t>(at.row), std::nullopt};
}

std::vector<std::size_t> PlanScan::eventsOfMonth(std::int32_t month) const {
    std::vector<std::size_t> events;
    d_->occurrences->ofMonth(month, events);
    for (std::size_t& event : events) event = d_->order[event];
    return events;
}

const std::vector<PlanEvent>& PlanScan::events() const { return d_->events; }

bool PlanScan::hasRepeats() const {
    return std::any_of(d_->events.begin(), d_->events.end(), [](const PlanEvent& event) { return event.repeats(); });
}

std::shared_ptr<const FigureRows> PlanScan::figures() const {
    return std::shared_ptr<const FigureRows>(shared_from_this(), d_->months.get());
}

const ScheduleRows& PlanScan::lines() const { return d_->months->lines(); }
std::int64_t PlanScan::rowCount() const { return lines().rowCount(); }
std::string PlanScan::rowLine(std::int64_t index) const { return lines().rowLine(index); }
void PlanScan::readLines(std::int64_t first, std::int64_t end,
                         const std::function<void(std::string_view line)>& take) const {
    lines().readLines(first, end, take);
}
std::int64_t PlanScan::maxRowLength() const { return lines().maxRowLength(); }
std::string PlanScan::rowCharacters() const { return lines().rowCharacters(); }
double PlanScan::maxRowWidth(const Advance& advance) const { return lines().maxRowWidth(advance); }

}  // namespace calc
