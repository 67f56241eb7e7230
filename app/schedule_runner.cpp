#include "app/schedule_runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <chrono>

#include "pane/schedule_pane.h"

namespace app {

namespace {

// How often the worker reports progress to the window.
constexpr auto kReportEvery = std::chrono::milliseconds(40);

}  // namespace

ScheduleRunner::ScheduleRunner(calc::FieldAccess& fields, calc::SupportReminder& reminder, ::pane::SchedulePane& pane,
                               QProgressBar& progress, Boundary boundary, QObject* parent)
    : QObject(parent),
      fields_(fields),
      reminder_(reminder),
      pane_(pane),
      progress_(&progress),
      boundary_(std::move(boundary)) {}

ScheduleRunner::~ScheduleRunner() { stop(); }

void ScheduleRunner::run(const std::function<std::shared_ptr<calc::ScheduleScan>()>& begin) {
    stop();
    const std::shared_ptr<calc::ScheduleScan> scan = begin();
    if (!scan) return;
    fields_.showRows(scan->pane(), scan);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + keystrokeBudget_;
    if (scan->scan([&] { return Clock::now() < deadline; })) {
        pane_.rowsGrew();
        scan->finish(fields_, reminder_);
        return;
    }
    startWorker(scan);
}

void ScheduleRunner::startWorker(std::shared_ptr<calc::ScheduleScan> scan) {
    scan_ = scan;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    started_.start();
    const unsigned generation = ++generation_;
    worker_ = std::thread([this, scan, cancel = cancel_, generation] {
        // Threads own no widgets: the worker only scans, and tells the window
        // through queued calls.
        auto reported = std::chrono::steady_clock::now();
        scan->scan([&] {
            if (cancel->load(std::memory_order_relaxed)) return false;
            const auto now = std::chrono::steady_clock::now();
            if (now - reported >= kReportEvery) {
                reported = now;
                QMetaObject::invokeMethod(
                    this, [this, generation] { onProgress(generation); }, Qt::QueuedConnection);
            }
            return true;
        });
        if (!cancel->load(std::memory_order_relaxed))
            QMetaObject::invokeMethod(
                this, [this, generation] { onScanned(generation); }, Qt::QueuedConnection);
    });
}

void ScheduleRunner::stop() {
    if (!scan_) return;
    cancel_->store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
    scan_.reset();
    ++generation_;  // whatever the stopped worker posted is now stale
    if (progress_) progress_->hide();
    emit settled(false);
}

void ScheduleRunner::onProgress(unsigned generation) {
    if (generation != generation_ || !scan_) return;
    pane_.rowsGrew();
    if (started_.elapsed() >= kQuietMs) showProgress();
}

void ScheduleRunner::showProgress() {
    if (!progress_ || !scan_) return;
    const std::int64_t months = scan_->monthCount();
    progress_->setRange(0, 1000);
    progress_->setValue(months > 0 ? static_cast<int>(scan_->rowsScanned() * 1000 / months) : 0);
    progress_->show();
}

void ScheduleRunner::onScanned(unsigned generation) {
    if (generation != generation_ || !scan_) return;
    // A box that is open waits for its answer; the run ends after it, as it
    // would have had the box come a moment later.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(50, this, [this, generation] { onScanned(generation); });
        return;
    }
    if (worker_.joinable()) worker_.join();
    const std::shared_ptr<calc::ScheduleScan> scan = std::move(scan_);
    scan_.reset();
    if (progress_) progress_->hide();
    pane_.rowsGrew();
    boundary_([&] { scan->finish(fields_, reminder_); });
    emit settled(true);
}

bool ScheduleRunner::waitForScan() {
    if (!scan_) return true;
    QEventLoop loop;
    bool completed = false;
    const auto connection = connect(this, &ScheduleRunner::settled, &loop, [&](bool done) {
        completed = done;
        loop.quit();
    });
    showProgress();
    loop.exec();
    disconnect(connection);
    return completed;
}

}  // namespace app
