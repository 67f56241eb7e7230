#pragma once
// Computes the comparison of the plan shown and keeps its view up to date.
// The comparison comes after the plan: it starts once the plan is shown, in
// what is left of the keystroke's budget, and goes on in a worker when long,
// never before the plan's own first screen. A newer plan stops it; when that
// plan is never shown (a cell cannot be used), the comparison of the plan
// that stays goes on.
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/plan.h"
#include "calc/plan_comparison.h"
#include "calc/whole_loan.h"

namespace app {

class PlanComparisonView;
class ScanWorker;

class PlanComparisonRun final : public QObject {
    Q_OBJECT

public:
    PlanComparisonRun(PlanComparisonView& view, QObject* parent);
    ~PlanComparisonRun() override;

    // A new plan of `loan` (with `second`, a combined loan) with `events`
    // begins: what its comparison needs; the comparison under way stops.
    void prepare(const calc::PlanLoan& loan, const std::optional<calc::SecondPart>& second,
                 std::vector<calc::PlanEvent> events, const calc::NumberText& numbers,
                 std::shared_ptr<const calc::FigureRows> original);
    // That plan is shown (finished, or ended by a fault): its comparison
    // replaces the one shown, or the view hides when the table has no
    // prepayment.
    void start(const std::shared_ptr<const calc::WholeLoanScan>& plan);
    // The plan shown stays: a comparison of it that was stopped goes on.
    void resume();

    // The comparison shown is still being computed: the window has not yet
    // heard that it is complete.
    bool computing() const;
    // Its worker, for the tests of its failures.
    ScanWorker& worker() { return *worker_; }
    // Tests shorten the keystroke's budget to see a comparison go on outside it.
    void setKeystrokeBudget(std::chrono::milliseconds budget) { keystrokeBudget_ = budget; }
    // Its 24 entries as a print or a file writes them; none without one.
    std::vector<std::pair<std::string, std::string>> entries() const;

signals:
    // The comparison shown is complete, or there is none.
    void completed();

private:
    void onGrew();
    void onDone(bool failed);
    void showFigures();
    calc::PlanComparison::Texts shownTexts() const;

    PlanComparisonView& view_;
    struct Prepared {
        calc::PlanLoan loan;
        std::optional<calc::SecondPart> second;
        std::vector<calc::PlanEvent> events;
        calc::NumberText numbers;
        std::shared_ptr<const calc::FigureRows> original;
        QElapsedTimer since;  // the plan's start: the keystroke's budget counts from it
    };
    std::optional<Prepared> prepared_;
    std::shared_ptr<calc::PlanComparison> comparison_;  // of the plan shown
    std::chrono::milliseconds keystrokeBudget_;
    bool failed_ = false;    // memory ran out while computing it: what is not done reads "—"
    bool complete_ = false;  // the window has its last figures
    ScanWorker* worker_ = nullptr;
};

}  // namespace app
