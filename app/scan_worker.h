#pragma once
// Hands a long scan to a worker thread for the window: the scan goes on for
// as long as a keystroke may take, and past it in a thread that owns no
// widgets and tells the window through queued calls (rows grew, news the
// window must hear at once, the scan complete, or the worker failed). A newer
// scan of the same owner supersedes a running one: stopped, whatever it
// already sent is stale. A progress bar, when given, shows how far the scan
// has come once it has run for the quiet time. A panel's runs and a plan's
// window each hand their scans to one of these.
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
#include "calc/scan_job.h"

class QProgressBar;

namespace app {

class ScanWorker final : public QObject {
    Q_OBJECT

public:
    // Every report the worker sends runs inside `boundary`.
    ScanWorker(Boundary boundary, QProgressBar* progress, QObject* parent = nullptr);
    ~ScanWorker() override;

    // How long a keystroke may scan rows before the worker takes over: short
    // enough that the pane is painted within a frame of the keystroke. Tests
    // shorten it to send small schedules to the worker.
    static constexpr std::chrono::milliseconds kKeystrokeBudget{8};
    void setKeystrokeBudget(std::chrono::milliseconds budget) { keystrokeBudget_ = budget; }
    // How long a scan runs before its progress is shown.
    static constexpr int kQuietMs = 500;

    // Scans on the window's thread for the keystroke's budget; true when the
    // scan finished in it. A scan whose pace shows it cannot finish in the
    // budget stops as soon as that shows (after its first slice), so that a
    // long schedule's first screen is shown at once and the rest goes to the
    // worker.
    bool scanInKeystroke(calc::ScanJob& scan) const;

    // Asked on the worker's thread after each slice: true, once, when the
    // scan has news the window must hear at once (noticed()).
    using Notice = std::function<bool()>;
    // Hands an unfinished scan to a thread, stopping any running one; true
    // when it runs there. Out of memory or threads, it is finished here
    // instead (keeping its drawn extremes, as the worker would have) and
    // nothing is left running: false.
    bool handOff(const std::shared_ptr<calc::ScanJob>& scan, Notice notice = {});

    // The scan handed off, until it is stopped or, once completed or failed,
    // released; null when none.
    const std::shared_ptr<calc::ScanJob>& scan() const { return scan_; }
    bool scanning() const { return static_cast<bool>(scan_); }
    // Stops the worker and forgets its scan; what it sent is stale.
    void stop();
    // Forgets the scan once completed or failed.
    void release();
    // Shows the progress bar now, quiet time or not.
    void showProgress();

    // The steps of handing a scan to the worker that take memory or a
    // thread: the start's own allocations, the thread's start, and each
    // report the worker sends the window.
    enum class WorkerStep { Prepare, StartThread, Report };
    // Runs before each step, on the thread that takes it; tests put in one
    // that makes a chosen step fail as it would when memory or threads run
    // out. Taken by each scan as it is handed off.
    using WorkerHook = std::function<void(WorkerStep)>;
    void setWorkerHook(WorkerHook hook) { workerHook_ = std::move(hook); }

signals:
    // The running scan has published more rows.
    void grew();
    // The notice said yes.
    void noticed();
    // The worker has scanned to the end (or to a fault) and is joined; the
    // scan stays until released or stopped.
    void completed();
    // The worker ran out of memory and is joined; the scan stays until
    // released or stopped.
    void failed();

protected:
    bool event(QEvent* event) override;

private:
    void work(const std::shared_ptr<calc::ScanJob>& scan, const std::atomic<bool>& cancel, unsigned generation,
              const WorkerHook& hook, const Notice& notice, std::unique_ptr<QEvent> failureNotice) noexcept;
    void onGrew(unsigned generation);
    void onNoticed(unsigned generation);
    void onScanned(unsigned generation);
    void onFailed(unsigned generation);
    bool current(unsigned generation) const { return generation == generation_ && scan_; }

    Boundary boundary_;
    QPointer<QProgressBar> progress_;
    std::shared_ptr<calc::ScanJob> scan_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::thread worker_;
    unsigned generation_ = 0;  // tells a current worker's messages from a superseded one's
    QElapsedTimer started_;
    std::chrono::milliseconds keystrokeBudget_ = kKeystrokeBudget;
    WorkerHook workerHook_;
};

}  // namespace app
