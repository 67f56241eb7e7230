#pragma once
// Scans a repayment plan for its window as the panels' runs scan theirs: for
// a keystroke's budget on the window's thread, and past it in a worker that
// owns no widgets and reports by queued calls. A newer plan supersedes a
// running scan: it is stopped and its reports count for nothing.
#include <QObject>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/schedule_runner.h"
#include "calc/plan.h"

namespace app {

class PlanRunner final : public QObject {
    Q_OBJECT

public:
    explicit PlanRunner(QObject* parent = nullptr);
    ~PlanRunner() override;

    // Stops any running scan and scans `plan`; true when it finished within
    // the budget. Otherwise the worker goes on and finished() follows.
    bool run(const std::shared_ptr<calc::PlanScan>& plan);
    void stop();
    bool scanning() const { return static_cast<bool>(plan_); }
    // The plan the worker scans; null when none.
    const std::shared_ptr<calc::PlanScan>& running() const { return plan_; }

    void setKeystrokeBudget(std::chrono::milliseconds budget) { keystrokeBudget_ = budget; }

signals:
    // The running scan has published more rows.
    void rowsGrew();
    // The running scan finished: every row decided, or a fault met. `failure`
    // is the text of what stopped the worker itself (running out of memory),
    // empty otherwise.
    void finished(std::shared_ptr<calc::PlanScan> plan, QString failure);

private:
    void onReport(unsigned generation, bool done, const QString& failure);

    std::shared_ptr<calc::PlanScan> plan_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;
    unsigned generation_ = 0;
    std::chrono::milliseconds keystrokeBudget_ = ScheduleRunner::kKeystrokeBudget;
};

}  // namespace app
