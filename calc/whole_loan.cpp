// The whole loan: each part's own plan, and the combined months stepped by
// the row engine over both parts' steppers. Without a second part, the
// panel's plan as it is.
#include "whole_loan.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "plan_records.h"
#include "plan_stepper.h"
#include "plan_texts.h"
#include "row_scan.h"
#include "whole_loan_head.h"
#include "whole_loan_stepper.h"

namespace calc {

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

const char* const kNoFigure = "—";

Entries dashes(Entries entries) {
    for (auto& entry : entries) entry.second = kNoFigure;
    return entries;
}

// A part's entries after the whole loan's: its own summary, or dashes after its fault.
void addPartEntries(Entries& entries, const PlanScan* part, const char* name, const NumberText& numbers) {
    Entries own = part && !part->faultMessage() ? part->summaryTexts() : dashes(plan::summaryTexts({}, numbers));
    for (auto& [label, figure] : own) entries.emplace_back(label + "（" + name + "）", std::move(figure));
}

// A part's lines, its events named by their table rows.
class PartLines final : public PlanLines {
public:
    PartLines(std::shared_ptr<const PlanScan> plan, const std::vector<std::size_t>* tableRows)
        : plan_(std::move(plan)), tableRows_(tableRows) {}
    std::int64_t rowCount() const override { return plan_->rowCount(); }
    std::string rowLine(std::int64_t index) const override { return plan_->rowLine(index); }
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override {
        plan_->readLines(first, end, take);
    }
    std::int64_t maxRowLength() const override { return plan_->maxRowLength(); }
    std::string rowCharacters() const override { return plan_->rowCharacters(); }
    double maxRowWidth(const Advance& advance) const override { return plan_->maxRowWidth(advance); }
    PlanScan::Line lineAt(std::int64_t index) const override {
        PlanScan::Line line = plan_->lineAt(index);
        if (line.event && tableRows_) line.event = (*tableRows_)[*line.event];
        return line;
    }
    bool finished() const override { return plan_->finished(); }

private:
    std::shared_ptr<const PlanScan> plan_;
    const std::vector<std::size_t>* tableRows_;  // null: the table's own order
};

}  // namespace

struct WholeLoanScan::Private {
    using Months = RowScan<whole::Stepper>;

    // The combined lines: the engine's, each event line's table row from the stepper.
    class CombinedLines final : public PlanLines {
    public:
        explicit CombinedLines(const Private& d) : d_(d) {}
        const ScheduleRows& lines() const { return d_.shown().lines(); }
        std::int64_t rowCount() const override { return lines().rowCount(); }
        std::string rowLine(std::int64_t index) const override { return lines().rowLine(index); }
        void readLines(std::int64_t first, std::int64_t end,
                       const std::function<void(std::string_view line)>& take) const override {
            lines().readLines(first, end, take);
        }
        std::int64_t maxRowLength() const override { return lines().maxRowLength(); }
        std::string rowCharacters() const override { return lines().rowCharacters(); }
        double maxRowWidth(const Advance& advance) const override { return lines().maxRowWidth(advance); }
        PlanScan::Line lineAt(std::int64_t index) const override {
            const Months& months = d_.shown();
            const AnnouncedLines::Line at = months.announced().lineAt(index);
            PlanScan::Line line{static_cast<std::int32_t>(at.row), std::nullopt};
            if (at.announcement) {
                // The announcement's place among its month's events.
                const whole::Stepper& stepper = months.stepper();
                const auto place = static_cast<std::size_t>(*at.announcement - stepper.count()->before(at.row));
                line.event = stepper.eventsOfMonth(line.month).at(place);
            }
            return line;
        }
        bool finished() const override { return d_.shown().finished(); }
        // The table rows of month k's events, in the order they are announced.
        std::vector<std::size_t> eventsOfMonth(std::int32_t k) const { return d_.shown().stepper().eventsOfMonth(k); }

    private:
        const Private& d_;
    };

    // The combined lines as a file records them once a row repeats: each
    // event line followed by its row's part, interval and last month.
    class CombinedRecords final : public RecordLinesOf<CombinedLines> {
    public:
        explicit CombinedRecords(const Private& d) : d_(d) {}
        std::string rowCharacters() const override { return d_.combinedLines.rowCharacters() + "\t"; }

    private:
        const CombinedLines& lines() const override { return d_.combinedLines; }
        const std::vector<PlanEvent>& table() const override { return d_.tableEvents; }

        const Private& d_;
    };

    explicit Private(const NumberText& nt) : numbers(nt), combinedLines(*this), combinedRecords(*this) {}

    // The combined months as readers see them.
    const Months& shown() const { return *shownMonths.load(std::memory_order_acquire); }
    // The combined months of the parts' events up to `lastMonths` (each
    // part's, 0 for one not yet ended; none: all of them), every part begun.
    std::unique_ptr<Months> combine(const std::int32_t* lastMonths);

    const NumberText numbers;
    bool combined = false;  // a second part
    bool fundLoan = false;  // its amount and rate were stored
    PlanLoan loans[2];
    std::vector<PlanEvent> tableEvents;     // both parts', in table order
    std::vector<PlanEvent> events[2];       // each part's, in table order
    std::vector<std::size_t> tableRows[2];  // the table row of each part's event
    std::vector<std::string> head;          // the combined months' eight lines
    std::optional<std::string> headFault;   // forming the eight lines
    // The combined months. An event of a part that has ended (a row it never
    // reaches, or a repeat's occurrence after its end) stops the first scan
    // short of that month, its line having no place; the months are then
    // scanned again without such events, and shown once they have come as far.
    std::unique_ptr<Months> months[2];
    std::atomic<const Months*> shownMonths{nullptr};
    Months* scanning = nullptr;  // the worker's
    bool keepsExtremes = false;  // the worker keeps the drawn extremes, of a rescan too
    bool unreached = false;
    std::unique_ptr<PartLines> partLines[2];
    CombinedLines combinedLines;
    CombinedRecords combinedRecords;
};

WholeLoanScan::WholeLoanScan() = default;
WholeLoanScan::~WholeLoanScan() = default;

namespace {

// A part's events that fall up to `last` (0: all): rows that begin later go,
// and a repeat's last month is brought back to it.
std::vector<PlanEvent> eventsUpTo(const std::vector<PlanEvent>& events, std::int32_t last,
                                  std::vector<std::size_t>& tableRows) {
    std::vector<PlanEvent> kept;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < events.size(); ++i) {
        PlanEvent event = events[i];
        if (last != 0 && event.month > last) continue;
        if (last != 0 && event.repeats()) event.lastMonth = std::min(event.lastMonth, last);
        kept.push_back(event);
        rows.push_back(tableRows[i]);
    }
    tableRows = std::move(rows);
    return kept;
}

}  // namespace

std::unique_ptr<WholeLoanScan::Private::Months> WholeLoanScan::Private::combine(const std::int32_t* lastMonths) {
    const std::int32_t n = loans[whole::kCommercial].n;
    const PlanLoan& fund = fundLoan ? loans[whole::kFund] : loans[whole::kCommercial];
    std::array<std::vector<std::size_t>, 2> rows{tableRows[whole::kCommercial], tableRows[whole::kFund]};
    std::array<plan::Stepper, 2> parts{
        plan::Stepper(loans[whole::kCommercial],
                      eventsUpTo(events[whole::kCommercial], lastMonths ? lastMonths[0] : 0, rows[0]), numbers),
        plan::Stepper(fund, eventsUpTo(events[whole::kFund], lastMonths ? lastMonths[1] : 0, rows[1]), numbers)};
    // Without its head lines, or when a part faults before its first month,
    // the combined loan has no months.
    std::int64_t count = fundLoan && !headFault ? n : 0;
    try {
        if (count > 0) {
            parts[whole::kCommercial].begin(loans[whole::kCommercial]);
            parts[whole::kFund].begin(fund);
        }
    } catch (const Exception&) {
        count = 0;
    }
    whole::Stepper stepper(std::move(parts), std::move(rows));
    AnnouncedLines announced;
    if (stepper.hasEvents())
        announced = AnnouncedLines(stepper.count(), std::max<std::int32_t>(n, 0),
                                   std::string(plan::kEventLineLetters) + whole::Stepper::kLetters,
                                   &whole::Stepper::lineLengthBound);
    return std::make_unique<Months>(std::move(stepper), numbers, count, std::move(announced));
}

std::shared_ptr<WholeLoanScan> beginWholeLoan(const PlanLoan& panelLoan, const std::optional<SecondPart>& second,
                                              std::vector<PlanEvent> events, const NumberText& numbers,
                                              std::shared_ptr<const FigureRows> original,
                                              std::shared_ptr<const FigureRows> fundOriginal) {
    setArithmeticMode();
    std::shared_ptr<WholeLoanScan> scan(new WholeLoanScan());
    scan->d_ = std::make_unique<WholeLoanScan::Private>(numbers);
    WholeLoanScan::Private& d = *scan->d_;
    d.loans[whole::kCommercial] = panelLoan;
    if (!second) {
        scan->commercial_ = beginPlan(panelLoan, std::move(events), numbers, std::move(original));
        d.partLines[whole::kCommercial] = std::make_unique<PartLines>(scan->commercial_, nullptr);
        if (scan->commercial_->finished()) scan->finished_.store(true, std::memory_order_release);
        return scan;
    }

    d.combined = true;
    d.tableEvents = events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const int p = events[i].part == PlanPart::Fund ? whole::kFund : whole::kCommercial;
        d.events[p].push_back(events[i]);
        d.tableRows[p].push_back(i);
    }
    try {
        d.loans[whole::kFund] = secondPartLoan(panelLoan, *second, numbers);
        d.fundLoan = true;
    } catch (const Exception& e) {
        scan->fundLoanFault_ = e.message();
    }
    if (d.fundLoan) {
        try {
            d.head = whole::headLines(d.loans[whole::kCommercial], d.loans[whole::kFund], numbers);
        } catch (const Exception& e) {
            d.headFault = e.message();
        }
    }
    // The combined months step each part again beside the part's own plan.
    d.months[0] = d.combine(nullptr);
    d.scanning = d.months[0].get();
    d.shownMonths.store(d.scanning, std::memory_order_release);

    scan->commercial_ = beginPlan(panelLoan, d.events[whole::kCommercial], numbers, std::move(original));
    if (d.fundLoan)
        scan->fund_ = beginPlan(d.loans[whole::kFund], d.events[whole::kFund], numbers, std::move(fundOriginal));
    d.partLines[whole::kCommercial] = std::make_unique<PartLines>(scan->commercial_, &d.tableRows[whole::kCommercial]);
    if (scan->fund_) d.partLines[whole::kFund] = std::make_unique<PartLines>(scan->fund_, &d.tableRows[whole::kFund]);
    if (d.scanning->finished() && scan->commercial_->finished() && (!scan->fund_ || scan->fund_->finished()))
        scan->finished_.store(true, std::memory_order_release);
    return scan;
}

bool WholeLoanScan::scan(const std::function<bool()>& keepGoing) {
    Private& d = *d_;
    if (!d.combined) {
        const bool done = commercial_->scan(keepGoing);
        if (done) finished_.store(true, std::memory_order_release);
        return done;
    }
    setArithmeticMode();
    const auto oneSlice = [] { return false; };
    const auto partsDone = [&] { return commercial_->finished() && (!fund_ || fund_->finished()); };
    const auto settle = [&] {
        if (d.scanning->finished() && &d.shown() == d.scanning && partsDone())
            finished_.store(true, std::memory_order_release);
    };
    // After each slice, of any of the three, the scan may be asked to stop:
    // a keystroke's share ends with the whole loan's first screen.
    const auto goOn = [&] { return finished() || !keepGoing || keepGoing(); };
    while (!finished()) {
        if (!d.scanning->finished()) {
            d.scanning->scan(oneSlice);
            if (d.scanning->fault()) {
                try {
                    std::rethrow_exception(d.scanning->fault());
                } catch (const whole::UnreachedEvent&) {
                    d.unreached = true;
                } catch (const Exception&) {
                    // The part that faulted says so in its own plan.
                }
            }
            if (d.unreached && d.scanning == d.months[0].get()) {
                // The parts that have ended have their last months: their events after them go.
                const whole::Stepper::State before = d.scanning->stateBefore(d.scanning->rowsScanned() + 1);
                d.months[1] = d.combine(before.endedAt);
                d.scanning = d.months[1].get();
                if (d.keepsExtremes) d.scanning->keepDrawnExtremes();
            }
            // The months scanned again take the first scan's place once they have come as far.
            if (&d.shown() != d.scanning &&
                (d.scanning->finished() || d.scanning->rowsScanned() >= d.months[0]->rowsScanned()))
                d.shownMonths.store(d.scanning, std::memory_order_release);
            settle();
            if (!goOn()) break;
        }
        for (PlanScan* part : {commercial_.get(), fund_.get()}) {
            if (!part || part->finished()) continue;
            part->scan(oneSlice);
            settle();
            if (!goOn()) return finished();
        }
    }
    return finished();
}

std::int64_t WholeLoanScan::rowsScanned() const {
    std::int64_t rows = commercial_->rowsScanned();
    if (d_->combined) rows += d_->shown().rowsScanned();
    if (fund_) rows += fund_->rowsScanned();
    return rows;
}

std::int64_t WholeLoanScan::monthCount() const {
    std::int64_t months = commercial_->monthCount();
    if (d_->combined) months += d_->shown().monthCount();
    if (fund_) months += fund_->monthCount();
    return months;
}

void WholeLoanScan::keepDrawnExtremes() {
    commercial_->keepDrawnExtremes();
    if (d_->combined) {
        d_->keepsExtremes = true;
        d_->scanning->keepDrawnExtremes();
    }
    if (fund_) fund_->keepDrawnExtremes();
}

std::vector<std::string> WholeLoanScan::headLines(PlanView view) const {
    if (view == PlanView::WholeLoan && d_->combined) return d_->head;
    if (view == PlanView::Fund && d_->combined) return fund_ ? fund_->headLines() : std::vector<std::string>();
    return commercial_->headLines();
}

std::shared_ptr<const PlanLines> WholeLoanScan::lines(PlanView view) const {
    const auto own = [this](const PlanLines* lines) {
        return lines ? std::shared_ptr<const PlanLines>(shared_from_this(), lines) : nullptr;
    };
    if (view == PlanView::WholeLoan && d_->combined) return own(&d_->combinedLines);
    if (view == PlanView::Fund && d_->combined) return own(d_->partLines[whole::kFund].get());
    return own(d_->partLines[whole::kCommercial].get());
}

std::shared_ptr<const ScheduleRows> WholeLoanScan::recordLines(PlanView view) const {
    if (view == PlanView::WholeLoan && d_->combined) {
        const bool repeats = commercial_->hasRepeats() || (fund_ && fund_->hasRepeats());
        if (!repeats) return lines(view);
        return std::shared_ptr<const ScheduleRows>(shared_from_this(), &d_->combinedRecords);
    }
    const std::shared_ptr<PlanScan>& part = view == PlanView::Fund && d_->combined ? fund_ : commercial_;
    return part ? planRecordLines(part) : nullptr;
}

std::shared_ptr<const FigureRows> WholeLoanScan::figures(PlanView view) const {
    if (view == PlanView::WholeLoan && d_->combined)
        return std::shared_ptr<const FigureRows>(shared_from_this(), &d_->shown());
    if (view == PlanView::Fund && d_->combined) return fund_ ? fund_->figures() : nullptr;
    return commercial_->figures();
}

std::optional<std::string> WholeLoanScan::faultMessage() const {
    if (!d_->combined) return commercial_->faultMessage();
    // Before any month: a part's own head, then the combined head.
    const auto headFault = [](const std::shared_ptr<PlanScan>& part) {
        return part->faultMessage() && part->headLines().empty() ? part->faultMessage() : std::nullopt;
    };
    if (auto fault = headFault(commercial_)) return fault;
    if (fundLoanFault_) return fundLoanFault_;
    if (auto fault = headFault(fund_)) return fault;
    if (d_->headFault) return d_->headFault;
    // In a month: the part that faulted first, the commercial part in the same month.
    const auto faulted = [](const std::shared_ptr<PlanScan>& part) { return part->faultMessage().has_value(); };
    if (faulted(commercial_) && (!faulted(fund_) || commercial_->rowsScanned() <= fund_->rowsScanned()))
        return commercial_->faultMessage();
    return fund_->faultMessage();
}

std::optional<std::pair<std::size_t, PlanCellError>> WholeLoanScan::eventError() const {
    if (!d_->combined) return commercial_->eventError();
    if (faultMessage()) return std::nullopt;
    std::optional<std::pair<std::size_t, PlanCellError>> first;
    const std::string loanName = "贷款已于";
    for (int p : {whole::kCommercial, whole::kFund}) {
        auto error = (p == whole::kCommercial ? commercial_ : fund_)->eventError();
        if (!error) continue;
        error->first = d_->tableRows[p][error->first];
        // The part that has ended is named in place of the loan.
        std::string& message = error->second.message;
        if (message.starts_with(loanName))
            message.replace(0, std::string_view("贷款").size(),
                            p == whole::kCommercial ? kCommercialPartName : kFundPartName);
        if (!first || error->first < first->first) first = std::move(error);
    }
    return first;
}

PlanScan::Summary WholeLoanScan::summary() const {
    if (!d_->combined) return commercial_->summary();
    const PlanScan::Summary a = commercial_->summary();
    const PlanScan::Summary b = fund_->summary();
    PlanScan::Summary s;
    s.interestBefore = a.interestBefore + b.interestBefore;
    s.interestAfter = a.interestAfter + b.interestAfter;
    s.interestSaved = s.interestBefore - s.interestAfter;
    s.lastMonthBefore = a.lastMonthBefore;
    s.lastMonthAfter = std::max(a.lastMonthAfter, b.lastMonthAfter);
    const whole::Stepper::Tally& tally = d_->shown().tally();
    s.paymentAfterLastEvent = tally.takePayment ? Ext(0) : tally.paymentAfterEvent;
    s.totalPaid = a.totalPaid + b.totalPaid;
    s.totalPrepaid = a.totalPrepaid + b.totalPrepaid;
    return s;
}

std::vector<std::pair<std::string, std::string>> WholeLoanScan::summaryTexts() const {
    if (!d_->combined) {
        Entries entries = commercial_->summaryTexts();
        return commercial_->faultMessage() ? dashes(std::move(entries)) : entries;
    }
    Entries entries =
        faultMessage() ? dashes(plan::summaryTexts({}, d_->numbers)) : plan::summaryTexts(summary(), d_->numbers);
    addPartEntries(entries, commercial_.get(), kCommercialPartName, d_->numbers);
    addPartEntries(entries, fund_.get(), kFundPartName, d_->numbers);
    return entries;
}

std::pair<std::string, std::string> WholeLoanScan::totalTexts(PlanView view) const {
    std::optional<Ext> interest;
    Ext P;
    if (view == PlanView::WholeLoan && d_->combined) {
        if (!faultMessage()) interest = summary().interestAfter;
        P = d_->loans[whole::kCommercial].P + d_->loans[whole::kFund].P;
    } else {
        const bool fund = view == PlanView::Fund && d_->combined;
        const PlanScan* part = fund ? fund_.get() : commercial_.get();
        if (part && !part->faultMessage()) interest = part->summary().interestAfter;
        P = d_->loans[fund ? whole::kFund : whole::kCommercial].P;
    }
    std::pair<std::string, std::string> texts{kNoFigure, kNoFigure};
    if (!interest) return texts;
    texts.first = d_->numbers.fixed(*interest, 8, 2);
    try {
        texts.second = d_->numbers.fixed(*interest / P * 100, 8, 2) + " %";
    } catch (const Exception&) {
        // A loan of nothing has no rate to show.
    }
    return texts;
}

}  // namespace calc
