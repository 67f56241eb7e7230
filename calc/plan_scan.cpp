// The plan's scan: months stepped in slices with a checkpoint of the running
// figures every kCheckpointEvery months and a record of every month that has
// events (its row, and the terms and figures after it), so any line is made
// again from the nearest checkpoint without redoing an event's arithmetic,
// and nothing is kept per month.
#include <algorithm>
#include <new>
#include <type_traits>

#include "plan.h"
#include "plan_rules.h"
#include "plan_texts.h"
#include "schedule_lines.h"
#include "text_scanning.h"

namespace calc {

namespace {

constexpr std::int64_t kLongestFigure = 25;  // a "%8.2f" text from 10^17 up: sign, 18 digits, separator, E, exponent

std::int64_t digitsOf(std::int64_t value) { return static_cast<std::int64_t>(std::to_string(value).size()); }

}  // namespace

struct PlanScan::Private {
    // The chart's view: months, not lines.
    class Figures final : public FigureRows {
    public:
        explicit Figures(const PlanScan& scan) : scan_(scan) {}
        std::int64_t rowCount() const override { return scan_.monthsPublished(); }
        std::string rowLine(std::int64_t index) const override {
            if (index < 0 || index >= rowCount()) return {};
            return scan_.rowLine(scan_.d_->lineOfMonth(static_cast<std::int32_t>(index + 1)));
        }
        std::int64_t maxRowLength() const override { return scan_.maxRowLength(); }
        std::string rowCharacters() const override { return scan_.rowCharacters(); }
        std::int64_t monthCount() const override {
            return scan_.finished() ? scan_.d_->lastMonth : std::max<std::int32_t>(scan_.d_->loan.n, 0);
        }
        bool finished() const override { return scan_.finished(); }
        void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const override {
            end = std::min(end, rowCount());
            if (first >= end) return;
            scan_.d_->stepMonths(static_cast<std::int32_t>(first + 1), [&](std::int32_t k, const RowFigures& row) {
                return take(k - 1, RowNumbers::of(row)) && k < end;
            });
        }
        const BlockExtremes& drawnExtremes() const override { return scan_.d_->extremes; }

    private:
        const PlanScan& scan_;
    };

    Private(const PlanScan& scan, const PlanLoan& planLoan, std::vector<PlanEvent> tableEvents, const NumberText& nt)
        : numbers(nt),
          loan(planLoan),
          rules(planLoan.method, planLoan.fundOnce, planLoan.fundMonthly),
          events(std::move(tableEvents)),
          checkpoints(static_cast<plan::Running*>(
              ::operator new(sizeof(plan::Running) *
                             static_cast<std::size_t>((std::max<std::int64_t>(planLoan.n, 0) + kCheckpointEvery - 1) /
                                                      kCheckpointEvery)))),
          extremes(std::max<std::int64_t>(planLoan.n, 0)),
          figures(scan) {
        // The events that can apply, in the order they do.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].month >= 1 && events[i].month <= loan.n) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const PlanEvent &x = events[a], &y = events[b];
            if (x.month != y.month) return x.month < y.month;
            return x.kind == PlanEventKind::RateChange && y.kind == PlanEventKind::Prepayment;
        });
        for (std::size_t j = 0; j < order.size(); ++j) {
            const PlanEvent& event = events[order[j]];
            ordered.push_back(&event);
            orderMonths.push_back(event.month);
            lineKeys.push_back(event.month - 1 + static_cast<std::int64_t>(j));
            if (months.empty() || months.back() != event.month) {
                months.push_back(event.month);
                monthStart.push_back(j);
            }
        }
        monthStart.push_back(order.size());
        records.resize(months.size());
        paid.resize(order.size());
    }

    // The head lines and the terms of month 1; a fault ends the plan before its first month.
    void start() {
        head = plan::headLines(loan, numbers);
        rules.start(loan, terms, running);
        startTerms = terms;
    }

    // Line index of month k's row.
    std::int64_t lineOfMonth(std::int32_t k) const {
        const auto before = std::upper_bound(orderMonths.begin(), orderMonths.end(), k) - orderMonths.begin();
        return k - 1 + static_cast<std::int64_t>(before);
    }

    // Steps months from `first` on (all below the published count), giving
    // each row to `take` until it returns false. Event lines go to `announce`
    // (order position) just before their month's row when it is given.
    template <class Take, class Announce>
    void stepMonths(std::int32_t first, const Take& take, const Announce& announce) const {
        const std::int64_t checkpoint = (first - 1) / kCheckpointEvery;
        auto k = static_cast<std::int32_t>(checkpoint * kCheckpointEvery + 1);
        plan::Running s = checkpoints.get()[checkpoint];
        std::size_t j = std::lower_bound(months.begin(), months.end(), k) - months.begin();
        plan::Terms t = j == 0 ? startTerms : records[j - 1].terms;
        for (;; ++k) {
            RowFigures row;
            if (j < months.size() && months[j] == k) {
                if (k >= first)
                    for (std::size_t q = monthStart[j]; q < monthStart[j + 1]; ++q)
                        if (!announce(q)) return;
                row = records[j].row;
                t = records[j].terms;
                s = records[j].running;
                ++j;
            } else {
                bool last = false;
                row = rules.month(t, s, k, last);
            }
            if (k >= first && !take(k, row)) return;
        }
    }
    template <class Take>
    void stepMonths(std::int32_t first, const Take& take) const {
        stepMonths(first, take, [](std::size_t) { return true; });
    }

    // One slice of the plan's months; returns when the plan ends or the slice does.
    void scanPlan(std::int64_t slice) {
        const std::int64_t last = std::min<std::int64_t>(loan.n, monthsScanned + slice);
        for (std::int64_t m = monthsScanned + 1; m <= last; ++m) {
            const auto k = static_cast<std::int32_t>(m);
            if ((m - 1) % kCheckpointEvery == 0) checkpoints.get()[(m - 1) / kCheckpointEvery] = running;
            bool ends = false;
            RowFigures row;
            if (nextRecord < months.size() && months[nextRecord] == k) {
                if (nextRecord == 0 && !givenBefore) {
                    // The original schedule goes its own way from here.
                    originalActive = true;
                    originalRunning = running;
                    originalNext = m;
                }
                const std::size_t j = nextRecord;
                const std::span<const PlanEvent* const> monthEvents(ordered.data() + monthStart[j],
                                                                    monthStart[j + 1] - monthStart[j]);
                row = rules.eventMonth(numbers, terms, running, k, monthEvents, paid.data() + monthStart[j], ends);
                records[j] = {terms, running, row};
                totalPaid = store(totalPaid + row.payment);
                for (std::size_t q = monthStart[j]; q < monthStart[j + 1]; ++q) {
                    totalPaid = store(totalPaid + paid[q].amount);
                    totalPrepaid = store(totalPrepaid + paid[q].amount);
                }
                paymentAfterEvent = Ext(0);
                takePayment = true;
                ++nextRecord;
            } else {
                row = rules.month(terms, running, k, ends);
                totalPaid = store(totalPaid + row.payment);
                if (takePayment) {
                    paymentAfterEvent = row.payment;
                    takePayment = false;
                }
            }
            extremes.take(m - 1, row);
            widest(0, row.payment);
            widest(1, row.interest);
            widest(2, row.cumulativeInterest);
            widest(3, row.remaining);
            widest(4, row.fund);
            monthsScanned = m;
            if (ends) {
                planEnded = true;
                lastMonth = k;
                return;
            }
        }
    }

    // The original schedule up to the plan's months, or a slice on once the plan has ended.
    void scanOriginal(std::int64_t slice) {
        if (!originalActive) return;
        const std::int64_t upTo = planEnded ? std::min<std::int64_t>(loan.n, originalNext + slice - 1) : monthsScanned;
        for (; originalNext <= upTo; ++originalNext) {
            bool last = false;
            rules.month(startTerms, originalRunning, static_cast<std::int32_t>(originalNext), last);
        }
    }

    bool done() const { return planEnded && (!originalActive || originalNext > loan.n); }

    void widest(int column, Ext value) {
        const long double v = value.value();
        magnitude[column] = std::max(magnitude[column], v < 0 ? -v : v);
        negative[column] = negative[column] || v < 0;
    }

    std::int64_t lineLengthBound() const {
        std::int64_t length = std::max<std::int64_t>(3, digitsOf(monthsScanned)) + 3 + 4 * 2;
        for (int column = 0; column < 5; ++column) {
            if (magnitude[column] >= 1e17L) {
                length += kLongestFigure;
                continue;
            }
            length += static_cast<std::int64_t>(detail::utf8Length(numbers.fixed(Ext(magnitude[column]), 8, 2))) +
                      (negative[column] ? 1 : 0);
        }
        if (!order.empty()) length = std::max(length, plan::eventLineLengthBound(digitsOf(monthsScanned)));
        return length;
    }

    struct FreeStorage {
        void operator()(plan::Running* storage) const { ::operator delete(storage); }
    };
    static_assert(std::is_trivially_copyable_v<plan::Running> && std::is_trivially_destructible_v<plan::Running>);

    const NumberText numbers;
    const PlanLoan loan;
    const plan::Rules rules;
    const std::vector<PlanEvent> events;  // in table order
    std::vector<std::size_t> order;       // the events that can apply, in the order they do
    std::vector<const PlanEvent*> ordered;
    std::vector<std::int32_t> orderMonths;
    std::vector<std::int64_t> lineKeys;   // the line of order[j]: its month - 1 + j
    std::vector<std::int32_t> months;     // the months with events, ascending
    std::vector<std::size_t> monthStart;  // order position of each such month's first event, and the end
    struct MonthRecord {
        plan::Terms terms;
        plan::Running running;
        RowFigures row;
    };
    std::vector<MonthRecord> records;  // per month with events, written as the scan passes it
    std::vector<plan::Payout> paid;    // per order position, likewise
    const std::unique_ptr<plan::Running, FreeStorage> checkpoints;
    BlockExtremes extremes;
    Figures figures;

    std::vector<std::string> head;
    std::optional<std::string> fault;
    std::optional<Ext> givenBefore;  // the original's interest, read from the panel's scan
    plan::Terms startTerms, terms;
    plan::Running running;
    std::int64_t monthsScanned = 0;
    std::size_t nextRecord = 0;
    bool planEnded = false;
    std::int32_t lastMonth = 0;
    bool originalActive = false;
    plan::Running originalRunning;
    std::int64_t originalNext = 0;
    Dbl totalPaid, totalPrepaid;
    Ext paymentAfterEvent;
    bool takePayment = true;
    long double magnitude[5] = {};
    bool negative[5] = {};
};

PlanScan::PlanScan(std::unique_ptr<Private> state) : d_(std::move(state)) {}
PlanScan::~PlanScan() = default;

std::shared_ptr<PlanScan> beginPlan(const PlanLoan& loan, std::vector<PlanEvent> events, const NumberText& numbers,
                                    std::shared_ptr<const FigureRows> original) {
    setArithmeticMode();
    std::shared_ptr<PlanScan> scan(new PlanScan(nullptr));
    scan->d_ = std::make_unique<PlanScan::Private>(*scan, loan, std::move(events), numbers);
    if (original && original->finished() && loan.n >= 1 && original->rowCount() == loan.n)
        original->readFigures(loan.n - 1, loan.n, [&](std::int64_t, const RowNumbers& row) {
            scan->d_->givenBefore = Ext(row.cumulativeInterest);
            return false;
        });
    if (loan.n < 1) scan->d_->planEnded = true;
    try {
        scan->d_->start();
    } catch (const Exception& e) {
        scan->d_->fault = e.message();
        scan->d_->planEnded = true;
    }
    if (scan->d_->done() || scan->d_->fault) scan->finished_.store(true, std::memory_order_release);
    return scan;
}

bool PlanScan::scan(const std::function<bool()>& keepGoing) {
    setArithmeticMode();
    Private& d = *d_;
    while (!finished()) {
        bool faulted = false;
        try {
            if (!d.planEnded) d.scanPlan(kSliceMonths);
            d.scanOriginal(kSliceMonths);
        } catch (const Exception& e) {
            d.fault = e.message();
            faulted = true;
        }
        // The bound first: a reader that sees the new count sees a bound that covers it.
        maxLineLength_.store(d.lineLengthBound(), std::memory_order_release);
        const std::int64_t lines =
            d.monthsScanned > 0 ? d.lineOfMonth(static_cast<std::int32_t>(d.monthsScanned)) + 1 : 0;
        linesPublished_.store(lines, std::memory_order_release);
        monthsPublished_.store(d.monthsScanned, std::memory_order_release);
        if (faulted || d.done()) finished_.store(true, std::memory_order_release);
        if (!finished() && keepGoing && !keepGoing()) break;
    }
    return finished();
}

std::int64_t PlanScan::monthCount() const { return std::max<std::int32_t>(d_->loan.n, 0); }

std::optional<std::string> PlanScan::faultMessage() const { return d_->fault; }

std::optional<std::pair<std::size_t, PlanCellError>> PlanScan::eventError() const {
    const Private& d = *d_;
    if (d.fault) return std::nullopt;
    for (std::size_t i = 0; i < d.events.size(); ++i) {
        const std::int32_t month = d.events[i].month;
        if (month < 1 || month > d.loan.n)
            return std::pair{
                i, PlanCellError{PlanColumn::Month, "期数须在 1 到 " + NumberText::integer(d.loan.n) + " 之间"}};
        if (month > d.lastMonth)
            return std::pair{
                i, PlanCellError{PlanColumn::Month, "贷款已于第 " + NumberText::integer(d.lastMonth) + " 期还清，第 " +
                                                        NumberText::integer(month) + " 期已无贷款"}};
    }
    return std::nullopt;
}

std::vector<std::string> PlanScan::headLines() const { return d_->head; }

PlanScan::Summary PlanScan::summary() const {
    const Private& d = *d_;
    Summary s;
    s.interestAfter = d.running.S;
    s.interestBefore = d.givenBefore ? *d.givenBefore : d.originalActive ? Ext(d.originalRunning.S) : s.interestAfter;
    s.interestSaved = s.interestBefore - s.interestAfter;
    s.lastMonthBefore = std::max<std::int32_t>(d.loan.n, 0);
    s.lastMonthAfter = d.lastMonth;
    s.paymentAfterLastEvent = d.takePayment ? Ext(0) : d.paymentAfterEvent;
    s.totalPaid = d.totalPaid;
    s.totalPrepaid = d.totalPrepaid;
    return s;
}

std::vector<std::pair<std::string, std::string>> PlanScan::summaryTexts() const {
    const Summary s = summary();
    const NumberText& nt = d_->numbers;
    auto yuan = [&](Ext value) { return nt.fixed(value, 1, 2) + " 元"; };
    auto month = [](std::int32_t m) { return "第 " + NumberText::integer(m) + " 期"; };
    return {{"原利息总额", yuan(s.interestBefore)},
            {"现利息总额", yuan(s.interestAfter)},
            {"节省利息", yuan(s.interestSaved)},
            {"原还清期数", month(s.lastMonthBefore)},
            {"现还清期数", month(s.lastMonthAfter)},
            {"还清时间", plan::endChangeText(static_cast<std::int64_t>(s.lastMonthBefore) - s.lastMonthAfter)},
            {"末次调整后月供", yuan(s.paymentAfterLastEvent)},
            {"还款总额", yuan(s.totalPaid)},
            {"提前还款总额", yuan(s.totalPrepaid)}};
}

PlanScan::Line PlanScan::lineAt(std::int64_t index) const {
    const Private& d = *d_;
    const auto j =
        static_cast<std::size_t>(std::lower_bound(d.lineKeys.begin(), d.lineKeys.end(), index) - d.lineKeys.begin());
    if (j < d.lineKeys.size() && d.lineKeys[j] == index) return {d.orderMonths[j], d.order[j]};
    return {static_cast<std::int32_t>(index - static_cast<std::int64_t>(j) + 1), std::nullopt};
}

std::shared_ptr<const FigureRows> PlanScan::figures() const {
    return std::shared_ptr<const FigureRows>(shared_from_this(), &d_->figures);
}

std::int64_t PlanScan::rowCount() const { return linesPublished_.load(std::memory_order_acquire); }

std::string PlanScan::rowLine(std::int64_t index) const {
    std::string line;
    readLines(index, index + 1, [&](std::string_view text) { line = text; });
    return line;
}

void PlanScan::readLines(std::int64_t first, std::int64_t end,
                         const std::function<void(std::string_view line)>& take) const {
    end = std::min(end, rowCount());
    if (first < 0 || first >= end) return;
    const Private& d = *d_;
    const NumberText& nt = d.numbers;
    const bool onStack = nt.decimalSeparator().size() <= NumberText::kMaxSeparatorBytes;
    char buffer[lines::kMaxRowLength];
    d.stepMonths(
        lineAt(first).month,
        [&](std::int32_t k, const RowFigures& f) {
            const std::int64_t index = d.lineOfMonth(k);
            if (index >= end) return false;
            if (index >= first) {
                if (onStack)
                    take({buffer, lines::rowTo(buffer, nt, k, f.payment, f.interest, f.cumulativeInterest, f.remaining,
                                               f.fund)});
                else
                    take(lines::row(nt, k, f.payment, f.interest, f.cumulativeInterest, f.remaining, f.fund));
            }
            return index + 1 < end;
        },
        [&](std::size_t q) {
            const std::int64_t index = d.lineKeys[q];
            if (index >= end) return false;
            if (index >= first) take(plan::eventLine(nt, *d.ordered[q], d.paid[q]));
            return true;
        });
}

std::string PlanScan::rowCharacters() const {
    std::string characters = "0123456789 -E" + d_->numbers.decimalSeparator();
    if (!d_->order.empty()) characters += plan::kEventLineLetters;
    return characters;
}

}  // namespace calc
