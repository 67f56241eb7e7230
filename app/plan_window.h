#pragma once
// A panel's repayment plan: the loan of the panel's last completed run, the
// prepayments and rate changes typed into a table, and what they make of it
// (a summary beside the original loan and the new schedule in a pane that
// prints, copies and exports as the panels' do). Every edit recomputes it;
// a cell that cannot be used is marked and said in the status line, and the
// last plan stays, marked as not matching the table. A tool window: nothing
// here opens a box for what is still being typed.
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/field_snapshot.h"
#include "app/handler_boundary.h"
#include "app/plan_events_model.h"
#include "app/plan_pane_place.h"
#include "calc/fields.h"
#include "calc/figure_rows.h"
#include "calc/plan.h"
#include "calc/whole_loan.h"

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace pane {
class SchedulePane;
}  // namespace pane

namespace print {
class SchedulePrinter;
}  // namespace print

namespace app {

class PlanComparisonRun;
class PlanEventsTable;
class PlanFileActions;
class PlanSecondPartFields;
class PlanViewChoice;
class PlanSummaryView;
class ScanWorker;
class SpokenNotice;

class PlanWindow final : public QWidget {
    Q_OBJECT

public:
    using Separator = std::function<std::string()>;

    PlanWindow(calc::Pane panel, Boundary boundary, Separator decimalSeparator, const QFont& paneFont, QWidget* parent);
    ~PlanWindow() override;

    static QString titleFor(calc::Pane panel);
    calc::Pane panel() const { return panel_; }

    // The field texts of the panel's last completed run (none: the window
    // says what to type first); the plan is recomputed with the same events.
    // `original`, the run's rows, gives the original's total interest without
    // stepping its schedule again.
    void setLoan(std::optional<FieldSnapshot> loan, std::shared_ptr<const calc::FigureRows> original = nullptr);

    // Recomputes the plan from the loan and the table as they are.
    void recompute() noexcept;

    // The loan the plan is computed for (none before the panel's first completed run).
    const std::optional<FieldSnapshot>& loan() const { return loan_; }

    PlanEventsModel& events() { return events_; }
    // The plan's file: saving, opening, the title and the question on closing.
    PlanFileActions& file() { return *file_; }
    PlanEventsTable& table() { return *table_; }
    ::pane::SchedulePane& schedulePane() { return *pane_; }
    ScanWorker& runner() { return *runner_; }
    print::SchedulePrinter& printer() { return *printer_; }
    QString statusText() const;
    // What the window last said to a screen reader wherever its focus is.
    SpokenNotice& notice() { return *notice_; }
    // The plan shown does not match the table (or there is none).
    bool showsStalePlan() const { return stale_; }
    // The plan the pane and the summary show (with a second part, the
    // panel's loan's own); null before the first.
    std::shared_ptr<const calc::PlanScan> shownPlan() const { return shown_ ? shown_->commercial() : nullptr; }
    // The whole loan shown, and the view of it the pane shows.
    std::shared_ptr<const calc::WholeLoanScan> shownWholeLoan() const { return shown_; }
    calc::PlanView shownView() const;
    // The provident-fund part's texts, and the choice of view above the pane.
    PlanSecondPartFields& secondPart() { return *secondPart_; }
    PlanViewChoice& viewChoice() { return *viewChoice_; }
    // The summary as shown: each label beside its figure.
    std::vector<std::pair<QString, QString>> summaryTexts() const;
    PlanSummaryView& summary() { return *summary_; }
    // The comparison of both options below the summary.
    PlanComparisonRun& comparison() { return *comparison_; }
    // The shown plan's total interest and total rate, written as the panel
    // writes its own (the rate with " %"); for the chart's legend.
    std::pair<QString, QString> totalTexts() const { return totals_; }

signals:
    // A plan was computed to its end and is shown.
    void planShown();

protected:
    // Unsaved events are asked about first; 取消 keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void recomputeNow();
    void finishPlan(const std::shared_ptr<calc::WholeLoanScan>& plan, const QString& failure);
    void showPlanRows(const std::shared_ptr<const calc::WholeLoanScan>& plan);
    calc::PlanView viewOf(const calc::WholeLoanScan& plan) const;
    void showChosenView();
    void showSummary(const calc::WholeLoanScan& plan);
    void takeTotals();
    void keepLastPlan(const QString& why);
    void markCell(int row, int column, const QString& message);
    void showWaitingRow();
    void setStatus(const QString& text);
    void tellMarkChange(const QString& status);
    void setStale(bool stale);
    void onRowsGrew();
    void finishScanned(const QString& failure);
    void printPlan();
    void exportPlan();
    std::vector<std::pair<std::string, std::string>> shownSummary() const;

    const calc::Pane panel_;
    Boundary boundary_;
    Separator separator_;
    std::optional<FieldSnapshot> loan_;
    std::shared_ptr<const calc::FigureRows> original_;

    PlanEventsModel events_;
    PlanEventsTable* table_ = nullptr;
    PlanFileActions* file_ = nullptr;
    PlanSummaryView* summary_ = nullptr;
    PlanComparisonRun* comparison_ = nullptr;
    PlanSecondPartFields* secondPart_ = nullptr;
    PlanViewChoice* viewChoice_ = nullptr;
    QLabel* status_ = nullptr;
    SpokenNotice* notice_ = nullptr;
    // The marked cell a reader was last told of, with what it was told.
    struct SaidMark {
        int row = -1;
        int column = -1;
        QString status;
        friend bool operator==(const SaidMark&, const SaidMark&) = default;
    };
    std::optional<SaidMark> saidMark_;
    QLabel* paneCaption_ = nullptr;
    ::pane::SchedulePane* pane_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    // The row of the plan's commands along the window's foot: commands on
    // the plan as a whole go at its start, before the stretch.
    QHBoxLayout* commands_ = nullptr;
    std::unique_ptr<print::SchedulePrinter> printer_;
    ScanWorker* runner_ = nullptr;

    std::vector<int> plannedRows_;  // the table's row of each of its events
    std::pair<QString, QString> totals_;
    std::shared_ptr<const calc::WholeLoanScan> shown_;    // the last plan computed to its end
    std::shared_ptr<const calc::WholeLoanScan> inPane_;   // the plan the pane shows (a long one while it is scanned)
    std::shared_ptr<const calc::PlanLines> inPaneLines_;  // the lines of its view the pane shows, after
    std::int64_t inPaneHead_ = 0;                         // this many head lines
    bool stale_ = true;
    std::optional<PlanPanePlace> keptPlace_;  // where the pane goes once a long plan's rows reach it
};

}  // namespace app
