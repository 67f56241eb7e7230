#pragma once
// The whole loan of a plan: the panel's loan (商业贷款) and, when the plan
// window has one, a provident-fund part (公积金贷款), each a plan of its own
// by the plan's rules with the events that name it, and the combined loan
// month by month (合计) with its eight head lines and the summary's 27
// entries (README, "The whole loan"). Without a second part it is the
// panel's plan, line for line and entry for entry.
//
// For the window: beginWholeLoan() returns the scan; scan() it as a plan's
// (it is one job for the worker), show a view's head lines and lines, give a
// view's figures to the chart; once finished(): faultMessage(),
// eventError(), summaryTexts(). No Qt here. Texts are UTF-8.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plan.h"
#include "scan_job.h"
#include "whole_loan_part.h"

namespace calc {

// Which schedule a view shows.
enum class PlanView { WholeLoan, Commercial, Fund };

// A view's lines as the pane reads them, and which month or event each is.
class PlanLines : public ScheduleRows {
public:
    virtual PlanScan::Line lineAt(std::int64_t index) const = 0;
    virtual bool finished() const = 0;
};

class WholeLoanScan final : public ScanJob, public std::enable_shared_from_this<WholeLoanScan> {
public:
    // ScanJob: the combined months first, then each part's own plan, a slice
    // of each in turn.
    bool scan(const std::function<bool()>& keepGoing = {}) override;
    bool finished() const override { return finished_.load(std::memory_order_acquire); }
    std::int64_t rowsScanned() const override;
    std::int64_t monthCount() const override;
    void keepDrawnExtremes() override;

    bool hasSecondPart() const { return fund_ != nullptr || fundLoanFault_.has_value(); }
    // The plan of a part (the panel's alone without a second part); the
    // fund part's is null when its amount or rate cannot be stored.
    const std::shared_ptr<PlanScan>& commercial() const { return commercial_; }
    const std::shared_ptr<PlanScan>& fund() const { return fund_; }
    // Why the fund part has no plan: its amount or rate beyond the double range.
    const std::optional<std::string>& fundLoanFault() const { return fundLoanFault_; }

    // A view's head lines (none when they faulted) and its lines: each
    // part's own plan, or the combined months; without a second part every
    // view is the panel's plan. The lines are null when there are none.
    std::vector<std::string> headLines(PlanView view) const;
    std::shared_ptr<const PlanLines> lines(PlanView view) const;
    // A view's lines as a file records them (calc/plan_records.h): once a row
    // repeats, each event line followed by its row's part, interval and last month.
    std::shared_ptr<const ScheduleRows> recordLines(PlanView view) const;
    // The months as the chart reads them (row index = month - 1).
    std::shared_ptr<const FigureRows> figures(PlanView view) const;

    // Once finished. The fault that ended the whole loan (either part's, the
    // first month's; in one month the commercial part's), if any.
    std::optional<std::string> faultMessage() const;
    // The first events row (index in the table) whose month comes after its
    // part's last row, and the message at its month's cell; none after a fault.
    std::optional<std::pair<std::size_t, PlanCellError>> eventError() const;

    // The whole loan's figures, as a part's summary has them (no fault).
    PlanScan::Summary summary() const;
    // The entries as the window shows and prints them: the panel's plan's
    // nine, or the whole loan's nine and each part's nine labelled
    // "原利息总额（商业贷款）" and so on. After a fault the whole loan's figures
    // are "—", and so are those of a part that faulted.
    std::vector<std::pair<std::string, std::string>> summaryTexts() const;
    // A view's total interest and total rate as a panel writes its own
    // ("%8.2f", the rate interest ÷ P × 100 with " %"), for the chart's
    // legend; "—" for a figure a fault (or a loan of nothing) leaves out.
    std::pair<std::string, std::string> totalTexts(PlanView view) const;

    ~WholeLoanScan() override;
    struct Private;

private:
    friend std::shared_ptr<WholeLoanScan> beginWholeLoan(const PlanLoan&, const std::optional<SecondPart>&,
                                                         std::vector<PlanEvent>, const NumberText&,
                                                         std::shared_ptr<const FigureRows>,
                                                         std::shared_ptr<const FigureRows>);
    WholeLoanScan();

    std::unique_ptr<Private> d_;
    std::shared_ptr<PlanScan> commercial_, fund_;
    std::optional<std::string> fundLoanFault_;  // the fund part's amount or rate beyond the double range
    std::atomic<bool> finished_{false};
};

// The plan of `panelLoan` and, when given, `second`, with `events` (each read
// against the loan's months and parts, in table order; an event of the
// provident-fund part goes to that part's plan). `original` as
// for beginPlan: the panel's finished scan of the commercial part's loan;
// `fundOriginal` likewise a finished scan of the fund part's loan without
// events, when the caller has one (else that schedule is stepped alongside).
std::shared_ptr<WholeLoanScan> beginWholeLoan(const PlanLoan& panelLoan, const std::optional<SecondPart>& second,
                                              std::vector<PlanEvent> events, const NumberText& numbers,
                                              std::shared_ptr<const FigureRows> original = nullptr,
                                              std::shared_ptr<const FigureRows> fundOriginal = nullptr);

}  // namespace calc
