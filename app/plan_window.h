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
#include "calc/fields.h"
#include "calc/figure_rows.h"
#include "calc/plan.h"

class QGridLayout;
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

class PlanEventsTable;
class ScanWorker;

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

    PlanEventsModel& events() { return events_; }
    PlanEventsTable& table() { return *table_; }
    ::pane::SchedulePane& schedulePane() { return *pane_; }
    ScanWorker& runner() { return *runner_; }
    print::SchedulePrinter& printer() { return *printer_; }
    QString statusText() const;
    // The plan shown does not match the table (or there is none).
    bool showsStalePlan() const { return stale_; }
    // The plan the pane and the summary show; null before the first.
    std::shared_ptr<const calc::PlanScan> shownPlan() const { return shown_; }
    // The summary as shown: each label beside its figure.
    std::vector<std::pair<QString, QString>> summaryTexts() const;
    // The shown plan's total interest and total rate, written as the panel
    // writes its own (the rate with " %"); for the chart's legend.
    std::pair<QString, QString> totalTexts() const { return totals_; }

signals:
    // A plan was computed to its end and is shown.
    void planShown();

private:
    void recomputeNow();
    void finishPlan(const std::shared_ptr<calc::PlanScan>& plan, const QString& failure);
    void showPlanRows(const std::shared_ptr<const calc::PlanScan>& plan);
    void showSummary(const calc::PlanScan* plan);
    void takeTotals(const calc::PlanScan& plan);
    void keepLastPlan(const QString& why);
    void setStatus(const QString& text);
    void setStale(bool stale);
    void onRowsGrew();
    void finishScanned(const QString& failure);
    void printPlan();
    void exportPlan();
    std::vector<std::pair<std::string, std::string>> shownSummary() const;
    std::vector<calc::PlanEventTexts> eventTexts() const;

    const calc::Pane panel_;
    Boundary boundary_;
    Separator separator_;
    std::optional<FieldSnapshot> loan_;
    std::shared_ptr<const calc::FigureRows> original_;

    PlanEventsModel events_;
    PlanEventsTable* table_ = nullptr;
    QGridLayout* summaryGrid_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> summaryLabels_;
    QLabel* status_ = nullptr;
    QLabel* paneCaption_ = nullptr;
    ::pane::SchedulePane* pane_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    std::unique_ptr<print::SchedulePrinter> printer_;
    ScanWorker* runner_ = nullptr;

    calc::PlanLoan startedLoan_;  // the loan of the plan being scanned
    std::pair<QString, QString> totals_;
    std::shared_ptr<const calc::PlanScan> shown_;   // the last plan computed to its end
    std::shared_ptr<const calc::PlanScan> inPane_;  // the plan the pane shows (a long one while it is scanned)
    bool stale_ = true;
};

}  // namespace app
