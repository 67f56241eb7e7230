#pragma once
// Runs one panel's calculation for the window. A run writes its fields and
// header lines at once and scans its rows for as long as a keystroke may take;
// a longer scan goes on in a worker thread while the window stays live, the
// pane growing (and taking no edits) and a progress bar showing how far it
// is. The early-payoff fields follow as soon as the scan passes their row;
// the error box and the reminder that end a run follow when it completes.
// A newer run of the same panel supersedes a running scan once it replaces
// the pane: the scan is stopped, and it neither ends with a box nor counts
// for the reminder. A newer run that ends before it empties the pane (an
// empty field, an unreadable number) leaves the running scan alone.
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/handler_boundary.h"
#include "calc/fields.h"
#include "calc/reminder.h"
#include "calc/schedule_scan.h"

class QProgressBar;

namespace pane {
class SchedulePane;
}  // namespace pane

namespace app {

class ScheduleRunner final : public QObject {
    Q_OBJECT

public:
    ScheduleRunner(calc::FieldAccess& fields, calc::SupportReminder& reminder, ::pane::SchedulePane& pane,
                   QProgressBar& progress, Boundary boundary, QObject* parent = nullptr);
    ~ScheduleRunner() override;

    // A keystroke's run: `begin` writes the fields and header lines through
    // the fields it is given and returns the rows' scan (nullptr when the run
    // stopped at an empty field). Called inside a handler; a run that
    // completes in time ends inside it too.
    using Begin = std::function<std::shared_ptr<calc::ScheduleScan>(calc::FieldAccess& fields)>;
    void run(const Begin& begin);

    // Stops a running scan without ending its run.
    void stop();

    // A scan is running in the worker.
    bool scanning() const { return static_cast<bool>(scan_); }

    // Waits, handling events, until the running scan has ended its run; false
    // when it was stopped or superseded instead. True at once when none runs.
    bool waitForScan();

    // How long a keystroke may scan rows before the worker takes over: short
    // enough that the pane is painted within a frame of the keystroke. Tests
    // shorten it to send small schedules to the worker.
    static constexpr std::chrono::milliseconds kKeystrokeBudget{8};
    void setKeystrokeBudget(std::chrono::milliseconds budget) { keystrokeBudget_ = budget; }
    // How long a scan runs before its progress is shown.
    static constexpr int kQuietMs = 500;

    // The steps of handing a scan to the worker that take memory or a
    // thread: the start's own allocations, the thread's start, and each
    // report the worker sends the window.
    enum class WorkerStep { Prepare, StartThread, Report };
    // Runs before each step, on the thread that takes it; tests put in one
    // that makes a chosen step fail as it would when memory or threads run
    // out. Taken by each scan as it starts.
    using WorkerHook = std::function<void(WorkerStep)>;
    void setWorkerHook(WorkerHook hook) { workerHook_ = std::move(hook); }

signals:
    // The running scan ended its run (true), or was stopped (false).
    void settled(bool completed);
    // The running scan has published more rows.
    void rowsGrew();
    // A run's scan has decided every row, in the keystroke or in the worker,
    // just before the run ends: the fields still hold what the run read, and
    // `scan` is its rows (a plan over the run reads the original's totals there).
    void scanCompleted(const std::shared_ptr<const calc::FigureRows>& scan);

protected:
    bool event(QEvent* event) override;

private:
    void startWorker(const std::shared_ptr<calc::ScheduleScan>& scan);
    void work(const std::shared_ptr<calc::ScheduleScan>& scan, const std::atomic<bool>& cancel, unsigned generation,
              const WorkerHook& hook, std::unique_ptr<QEvent> failureNotice) noexcept;
    void onProgress(unsigned generation);
    void onPayoff(unsigned generation);
    void onScanned(unsigned generation);
    void onWorkerFailed(unsigned generation);
    void settle(bool completed);
    void release();
    void showProgress();

    calc::FieldAccess& fields_;
    calc::SupportReminder& reminder_;
    ::pane::SchedulePane& pane_;
    QPointer<QProgressBar> progress_;
    Boundary boundary_;

    std::shared_ptr<calc::ScheduleScan> scan_;  // the scan the worker runs; empty when none
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;
    unsigned generation_ = 0;  // tells a current worker's messages from a superseded one's
    QElapsedTimer started_;
    std::chrono::milliseconds keystrokeBudget_ = kKeystrokeBudget;
    WorkerHook workerHook_;
};

}  // namespace app
