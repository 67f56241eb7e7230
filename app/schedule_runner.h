#pragma once
// Runs one panel's calculation for the window. A run writes its fields and
// header lines at once and scans its rows for as long as a keystroke may take;
// a longer scan goes on in the panel's worker (app/scan_worker) while the
// window stays live, the pane growing (and taking no edits) and a progress
// bar showing how far it is. What a panel's run adds to the worker: the
// early-payoff fields as soon as the scan passes their row, the error box and
// the reminder that end a run when it completes (after any box that is open),
// inside the window's handler boundary. A newer run of the same panel
// supersedes a running scan once it replaces the pane: the scan is stopped,
// and it neither ends with a box nor counts for the reminder. A newer run that
// ends before it empties the pane (an empty field, an unreadable number)
// leaves the running scan alone.
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

#include "app/field_snapshot.h"
#include "app/handler_boundary.h"
#include "app/scan_worker.h"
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
    bool scanning() const { return worker_.scanning(); }

    // Waits, handling events, until the running scan has ended its run; false
    // when it was stopped or superseded instead. True at once when none runs.
    bool waitForScan();

    static constexpr std::chrono::milliseconds kKeystrokeBudget = ScanWorker::kKeystrokeBudget;
    void setKeystrokeBudget(std::chrono::milliseconds budget) { worker_.setKeystrokeBudget(budget); }
    static constexpr int kQuietMs = ScanWorker::kQuietMs;

    using WorkerStep = ScanWorker::WorkerStep;
    using WorkerHook = ScanWorker::WorkerHook;
    void setWorkerHook(WorkerHook hook) { worker_.setWorkerHook(std::move(hook)); }

signals:
    // The running scan ended its run (true), or was stopped (false).
    void settled(bool completed);
    // The running scan has published more rows.
    void rowsGrew();
    // A run's scan has decided every row without a fault, in the keystroke or
    // in the worker, just before the run ends: `read` holds the texts the run
    // read (the fields may hold others by now: a derived field typed over
    // while the worker scanned), and `scan` is its rows (a plan over the run
    // reads the original's totals there). A run whose rows meet a fault ends
    // in the error box and is not told here.
    void scanCompleted(const std::shared_ptr<const calc::FigureRows>& scan, const app::FieldSnapshot& read);

private:
    std::shared_ptr<calc::ScheduleScan> running() const;
    void complete(const std::shared_ptr<calc::ScheduleScan>& scan, const FieldSnapshot& read);
    void onGrew();
    void onPayoff();
    void onScanned();
    void onFailed();
    void settle(bool completed);
    void release();

    calc::FieldAccess& fields_;
    calc::SupportReminder& reminder_;
    ::pane::SchedulePane& pane_;
    Boundary boundary_;
    ScanWorker worker_;
    std::shared_ptr<const FieldSnapshot> read_;  // what the run of the worker's scan read
};

}  // namespace app
