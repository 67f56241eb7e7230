#pragma once
// Runs one panel's calculation for the window. A run writes its fields and
// header lines at once and scans its rows for as long as a keystroke may take;
// a longer scan goes on in a worker thread while the window stays live, the
// pane growing and a progress bar showing how far it is. The fields, the
// error box and the reminder that end a run follow when its scan completes.
// A newer run of the same panel supersedes a running scan: it is stopped, and
// it neither ends with a box nor counts for the reminder.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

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
    // Runs `handler` at the window's handler boundary: an error that escapes
    // it is shown in the error box.
    using Boundary = std::function<void(const std::function<void()>& handler)>;

    ScheduleRunner(calc::FieldAccess& fields, calc::SupportReminder& reminder, ::pane::SchedulePane& pane,
                   QProgressBar& progress, Boundary boundary, QObject* parent = nullptr);
    ~ScheduleRunner() override;

    // A keystroke's run: `begin` writes the fields and header lines and returns
    // the rows' scan (nullptr when the run stopped at an empty field). Called
    // inside a handler; a run that completes in time ends inside it too.
    void run(const std::function<std::shared_ptr<calc::ScheduleScan>()>& begin);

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

signals:
    // The running scan ended its run (true), or was stopped (false).
    void settled(bool completed);

private:
    void startWorker(std::shared_ptr<calc::ScheduleScan> scan);
    void onProgress(unsigned generation);
    void onScanned(unsigned generation);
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
};

}  // namespace app
