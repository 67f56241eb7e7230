#pragma once
// Both prepayment options compared: beside the plan as entered, the loan
// without any event, and the same plan with every prepayment shortening the
// term or with every one lowering the payment. Each column is a whole plan by
// the plan's own rules; its six figures are its summary's, as the summary
// writes them, and the greatest interest saved is marked in words.
//
// For the window: once the plan as entered is finished, make a
// PlanComparison of it and scan() it (in slices, from a worker when long, as
// the plan itself); texts() and entries() may be read meanwhile from another
// thread, a column still being computed reading "…".
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "plan.h"
#include "scan_job.h"
#include "whole_loan.h"

namespace calc {

// The columns, in the order they are shown, printed and exported.
enum class ComparedPlan { Original, AsEntered, AllShortenTerm, AllLowerPayment };
inline constexpr std::size_t kComparedPlans = 4;
inline constexpr std::size_t kComparisonRows = 6;
// "原贷款", "按输入", "全部缩短期限", "全部减少月供".
extern const char* const kComparedPlanNames[kComparedPlans];
// "利息总额", "节省利息", "还清期数", "提前还清", "末次调整后月供", "还款总额".
extern const char* const kComparisonRowNames[kComparisonRows];
// What a column shows while it is being computed, and when its plan faulted.
extern const char* const kPendingFigure;  // "…"
extern const char* const kFaultedFigure;  // "—"
// After the greatest interest saved, in every column that has it.
extern const char* const kBestMark;  // "（最省）"

// A table calls for the comparison when it has a prepayment.
bool comparesOptions(std::span<const PlanEvent> events);

// The events of a column's plan: none for the original loan, the table's as
// entered, or the table's with every prepayment's option replaced (rate
// changes, months and figures as entered).
std::vector<PlanEvent> comparedEvents(ComparedPlan column, std::vector<PlanEvent> entered);

// A column's six figures from its finished plan: its summary's 现利息总额,
// 节省利息, 现还清期数, 还清时间, 末次调整后月供 and 还款总额 as written
// there, or "—" in each for a plan that faulted.
std::array<std::string, kComparisonRows> comparedFigures(const PlanScan& plan);
// The same of a whole loan: its own figures (a combined loan's sums, the
// panel's plan's without a second part), "—" in each when it faulted.
std::array<std::string, kComparisonRows> comparedFigures(const WholeLoanScan& plan);

// The four columns of a plan as entered, as a scan a worker drives.
//
// Threads: scan() from one thread at a time; texts(), entries() and done()
// from any thread meanwhile.
class PlanComparison final : public ScanJob {
public:
    // texts()[row][column].
    using Texts = std::array<std::array<std::string, kComparedPlans>, kComparisonRows>;

    // `asEntered` is the finished plan of `loan` with `events`; `original`
    // as for beginPlan. The other columns' plans are made one at a time as
    // scan() reaches them, and let go once their figures are taken.
    PlanComparison(std::shared_ptr<const PlanScan> asEntered, const PlanLoan& loan, std::vector<PlanEvent> events,
                   const NumberText& numbers, std::shared_ptr<const FigureRows> original = nullptr);
    // The same of a whole loan, with a second part when given: each column
    // is the whole loan of its events.
    PlanComparison(std::shared_ptr<const WholeLoanScan> asEntered, const PlanLoan& loan,
                   std::optional<SecondPart> second, std::vector<PlanEvent> events, const NumberText& numbers,
                   std::shared_ptr<const FigureRows> original = nullptr);
    ~PlanComparison() override;

    // Scans the columns' plans in turn; after every slice asks `keepGoing`
    // whether to go on. Returns finished().
    bool scan(const std::function<bool()>& keepGoing = {}) override;
    bool finished() const override { return columnsDone_.load(std::memory_order_acquire) == kComparedPlans; }
    // Months scanned so far of the columns still to be computed, and the
    // most there may be (each column's plan at most the loan's months).
    std::int64_t rowsScanned() const override { return monthsScanned_.load(std::memory_order_acquire); }
    std::int64_t monthCount() const override { return monthCount_; }
    // The columns' plans are never drawn.
    void keepDrawnExtremes() override {}

    // Whether a column's figures are taken.
    bool done(ComparedPlan column) const;

    // The figures as shown, texts()[row][column]: "…" in a column not yet
    // done, "—" in one whose plan faulted, and once every column is done
    // "（最省）" after the greatest 节省利息 of the three plans (the texts
    // compared as the numbers they write) in every column that has it.
    Texts texts() const;
    // The 24 entries a print or a file writes after the summary's (see
    // comparisonEntries).
    std::vector<std::pair<std::string, std::string>> entries() const;

private:
    struct Column;
    void takeAsEntered(const std::array<std::string, kComparisonRows>& entered);
    bool scanColumn(std::size_t at, const std::function<bool()>& keepGoing);

    const PlanLoan loan_;
    const std::optional<SecondPart> second_;
    const std::vector<PlanEvent> events_;
    const NumberText numbers_;
    const std::shared_ptr<const FigureRows> original_;
    std::unique_ptr<Column[]> columns_;
    std::shared_ptr<WholeLoanScan> scanning_;  // the plan of the column being computed
    std::int64_t monthCount_ = 0;
    std::int64_t monthsBefore_ = 0;  // of the columns already done by scan()
    std::atomic<std::int64_t> monthsScanned_{0};
    std::atomic<std::size_t> columnsDone_{0};
};

// The entries of figures as texts() gives them, row by row and each row's
// columns in order: ("利息总额（原贷款）", figure), ….
std::vector<std::pair<std::string, std::string>> comparisonEntries(const PlanComparison::Texts& texts);

}  // namespace calc
