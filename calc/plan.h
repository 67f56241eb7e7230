#pragma once
// A repayment plan over one panel's loan: prepayments and rate changes, and
// the schedule, the interest and the end that follow from them, in the panels'
// own arithmetic (README, "The repayment plan", states every rule).
//
// For the window:
//  - readPlanLoan() takes the loan of the panel's last completed run from its
//    field texts; readPlanEvent() reads one row of the events table, or says
//    which cell cannot be used and why;
//  - beginPlan() returns the plan's scan; scan() it (in slices, from a worker
//    for a long term, as a panel's scan), show it in a pane (it is a
//    ScheduleRows: the panel's row lines, each event announced by a line of
//    its own just before its month's row) and give figures() to the chart;
//  - once finished(): faultMessage(), eventError(), summary(), summaryTexts().
// No Qt here. Texts are UTF-8.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fields.h"
#include "figure_rows.h"
#include "number_text.h"
#include "scan_job.h"

namespace calc {

enum class PlanMethod { EqualInstallment, EqualPrincipal };  // left / right panel
enum class PlanEventKind { Prepayment, RateChange };         // "提前还款" / "利率调整"
enum class PrepaymentOption { ShortenTerm, LowerPayment };   // "缩短期限" / "减少月供"
enum class PlanPart { Commercial, Fund };                    // "商业贷款" / "公积金贷款"

// The events table's columns, in order: a cell error names one.
struct PlanColumn {
    enum : int { Month, Kind, Figure, Option, Part, Interval, LastMonth, Count };
};

// The names the events table shows and reads, exactly.
extern const char* const kPrepaymentName;      // "提前还款"
extern const char* const kRateChangeName;      // "利率调整"
extern const char* const kShortenTermName;     // "缩短期限"
extern const char* const kLowerPaymentName;    // "减少月供"
extern const char* const kCommercialPartName;  // "商业贷款"
extern const char* const kFundPartName;        // "公积金贷款"

// The loan of a panel's last completed run, read back from that run's field
// texts by the same numeric text rules: P (Edit1 / Edit16, stored as double),
// n (Edit12 / Edit19, integer text), r (Edit13 / Edit20 read and divided by
// 100, stored as double), and the fund texts (Edit7, Edit8 / Edit24, Edit25,
// extended; read only when n >= 1, as the panel's first row reads them).
struct PlanLoan {
    PlanMethod method = PlanMethod::EqualInstallment;
    Dbl P;
    std::int32_t n = 0;
    Dbl r;
    Ext fundOnce;     // A / O: the one-off fund
    Ext fundMonthly;  // B / M: the monthly addition
};
// Throws the panels' conversion errors (EConvertError) with their messages.
PlanLoan readPlanLoan(PlanMethod method, const FieldAccess& completedRun, const NumberText& numbers);

// One row of the events table as typed (the kind, option and part cells hold
// the names above). The last three cells are new to the table: a row read
// from four cells has them empty.
struct PlanEventTexts {
    std::string month, kind, figure, option;
    std::string part{}, interval{}, lastMonth{};
    friend bool operator==(const PlanEventTexts&, const PlanEventTexts&) = default;
};
// A usable row. The figure is the amount in yuan for a prepayment and the new
// annual rate in percent for a rate change (whose option means nothing). A
// prepayment that repeats falls in months month, month + interval, ... up to
// lastMonth; a row that does not repeat has interval 0 and lastMonth = month.
struct PlanEvent {
    std::int32_t month = 0;
    PlanEventKind kind = PlanEventKind::Prepayment;
    Ext figure;
    PrepaymentOption option = PrepaymentOption::ShortenTerm;
    PlanPart part = PlanPart::Commercial;
    std::int32_t interval = 0;
    std::int32_t lastMonth = 0;
    bool repeats() const { return interval > 0; }
};
// Why a cell cannot be used: its column (a PlanColumn) and a message for the
// window's status line, in Simplified Chinese.
struct PlanCellError {
    int column = 0;
    std::string message;
    friend bool operator==(const PlanCellError&, const PlanCellError&) = default;
};
// What a row is read against: the loan's months, and whether the loan has a
// provident-fund part for a row to name.
struct PlanRowContext {
    std::int32_t months = 0;
    bool fundPart = false;
};
// Reads a row by the panels' numeric text rules (the month, interval and last
// month by the integer rule, the figure by the decimal rule with `numbers`'
// separator). Columns are checked in order and the first unusable one is
// reported: a month that is not an integer text or lies outside 1 .. months;
// a kind that is neither name; a figure that is not a decimal text, a
// prepayment not above 0, a negative rate; for a prepayment, an option that is
// neither name; a part that is neither name (nothing but blanks is the
// commercial part), or the fund part of a loan without one; for a
// prepayment, an interval that is not blank (once) and not an integer of at
// least 1; for a repeat, a last month that is not blank (the loan's last) and
// not an integer from the row's month to the loan's last. Kind, option and
// part cells may have blanks around the name.
std::variant<PlanEvent, PlanCellError> readPlanEvent(const PlanEventTexts& texts, const NumberText& numbers,
                                                     const PlanRowContext& context);
// A row of a loan of one part.
std::variant<PlanEvent, PlanCellError> readPlanEvent(const PlanEventTexts& texts, const NumberText& numbers,
                                                     std::int32_t months);

// Rows as tab-separated text, one row a line, for paste and copy. Parsing
// takes "\n" or "\r\n" line ends, skips blank lines, leaves missing cells
// empty and ignores cells after the seventh. A row whose last three cells are
// empty is written as its first four (month, kind, figure, option), as a table
// without them wrote it; any other as its seven. The text written ends every
// row with "\n" and parses back to the same rows.
std::vector<PlanEventTexts> parsePlanEventRows(std::string_view tabSeparated);
std::string planEventRowsText(const std::vector<PlanEventTexts>& rows);
// Whether the copy writes the row's seven cells: one of its last three is not empty.
bool writesSevenCells(const PlanEventTexts& row);

// The plan's schedule, a scan of its months by the row engine (calc/row_scan.h)
// over the plan's stepper (calc/plan_stepper.h). As a ScheduleRows its lines
// are the panel's row lines with one line per applied event just before its
// month's row (the events of a month in the order they apply: rate changes,
// then prepayments, each group in table order). The chart's rows are months,
// not lines: figures() is a FigureRows whose row index is month - 1 (event
// lines are not figure rows).
//
// Threads: scan() from one thread at a time; the rows below rowCount() (and
// figures()' below its rowCount()) may be read from any thread meanwhile;
// the summary and the errors once finished().
class PlanScan final : public ScheduleRows, public ScanJob, public std::enable_shared_from_this<PlanScan> {
public:
    // Rows (months) and lines are scanned in slices of this many months.
    static constexpr std::int64_t kSliceMonths = 1 << 14;
    static constexpr std::int64_t kCheckpointEvery = BlockExtremes::kBlockRows;

    // Scans on; after every slice it publishes its rows and asks `keepGoing`
    // whether to go on. Returns finished(). (Unless beginPlan() was given the
    // panel's finished scan, the original loan's schedule is stepped
    // alongside from the first event on, for the interest it would have
    // cost; so such a plan that ends early still scans to the original end
    // before it is finished.)
    bool scan(const std::function<bool()>& keepGoing = {}) override;
    bool finished() const override { return finished_.load(std::memory_order_acquire); }
    // Months decided so far (the plan's rows, the faulty one excluded).
    std::int64_t rowsScanned() const override;
    // The loan's months: the plan ends with them at the latest.
    std::int64_t monthCount() const override;
    // From the next slice on, the months' drawn extremes are kept as the scan
    // goes (a worker's scan); else they are stepped when a chart first asks.
    void keepDrawnExtremes() override;

    // An arithmetic fault (the panels' messages) ended the plan at the month
    // after the last row; once finished.
    std::optional<std::string> faultMessage() const;
    // The first event (in table order) that the plan never reaches because
    // the loan ended before its month: its index in the table and a message
    // at its month's cell; once finished.
    std::optional<std::pair<std::size_t, PlanCellError>> eventError() const;

    // The pane's head lines: the panel's seven (title, loan, rate, payment or
    // first month, interest, section, column header) for the original loan,
    // so that without events the pane is the panel's, line for line.
    std::vector<std::string> headLines() const;

    // Once finished.
    struct Summary {
        Ext interestBefore;                // the original schedule's last cumulative interest
        Ext interestAfter;                 // the plan's last cumulative interest
        Ext interestSaved;                 // before - after
        std::int32_t lastMonthBefore = 0;  // n, or 0 for a loan without months
        std::int32_t lastMonthAfter = 0;   // the plan's last row
        // The payment of the first month after the last applied event's month
        // (0 when the loan ends in that month); without events, the first month's.
        Ext paymentAfterLastEvent;
        Ext totalPaid;     // every row's payment and every prepayment
        Ext totalPrepaid;  // the prepayments as paid (a prepayment beyond what is owed pays what is owed)
    };
    Summary summary() const;
    // (label, value) pairs as the window shows them: figures by "%1.2f" with
    // " 元", the end as "第 N 期" and the change as "提前 8 年 3 个月还清",
    // "按原期限还清" or "推迟 1 年还清".
    std::vector<std::pair<std::string, std::string>> summaryTexts() const;

    // What line `index` (below rowCount()) is: the row of `month`, or the
    // line announcing event `event` (its index in the table) before it.
    struct Line {
        std::int32_t month = 0;
        std::optional<std::size_t> event;
    };
    Line lineAt(std::int64_t index) const;
    // The events of `month` in the order they apply, each as its index in
    // the table (a repeat's occurrence as its row's).
    std::vector<std::size_t> eventsOfMonth(std::int32_t month) const;
    // The events as given to beginPlan(), in table order, and whether one repeats.
    const std::vector<PlanEvent>& events() const;
    bool hasRepeats() const;

    // The months as the chart reads them (row index = month - 1). Shares
    // ownership of this scan.
    std::shared_ptr<const FigureRows> figures() const;

    // ScheduleRows.
    std::int64_t rowCount() const override;
    std::string rowLine(std::int64_t index) const override;
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view line)>& take) const override;
    std::int64_t maxRowLength() const override;
    std::string rowCharacters() const override;
    double maxRowWidth(const Advance& advance) const override;

    ~PlanScan() override;

    struct Private;  // the implementation's state, in plan_scan.cpp

private:
    friend std::shared_ptr<PlanScan> beginPlan(const PlanLoan&, std::vector<PlanEvent>, const NumberText&,
                                               std::shared_ptr<const FigureRows>);
    explicit PlanScan(std::unique_ptr<Private> state);
    const ScheduleRows& lines() const;

    std::unique_ptr<Private> d_;
    std::atomic<bool> finished_{false};
};

// The plan of `loan` with `events` (each read by readPlanEvent against
// loan.n, in table order). Nothing is scanned yet.
// `original`, when given, is the panel's finished scan of the same loan (the
// run the loan was read from): the summary's interest before is then read from
// its last row, the same figure, instead of stepping the original schedule
// again alongside the plan (which, at two billion months, is most of the
// work when a prepayment ends the loan early). An unfinished one, or one of
// another length, is not used.
std::shared_ptr<PlanScan> beginPlan(const PlanLoan& loan, std::vector<PlanEvent> events, const NumberText& numbers,
                                    std::shared_ptr<const FigureRows> original = nullptr);

}  // namespace calc
