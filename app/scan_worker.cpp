#include "app/scan_worker.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <new>
#include <system_error>

namespace app {

namespace {

// How often the worker reports progress to the window.
constexpr auto kReportEvery = std::chrono::milliseconds(40);

// Tells the window that its worker failed. Made before the worker starts, so
// telling takes no memory when there is none left.
class WorkerFailed final : public QEvent {
public:
    explicit WorkerFailed(unsigned generation) : QEvent(type()), generation(generation) {}
    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    const unsigned generation;
};

}  // namespace

ScanWorker::ScanWorker(Boundary boundary, QProgressBar* progress, QObject* parent)
    : QObject(parent), boundary_(std::move(boundary)), progress_(progress) {}

ScanWorker::~ScanWorker() { stop(); }

bool ScanWorker::scanInKeystroke(calc::ScanJob& scan) const {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = start + keystrokeBudget_;
    return scan.scan([&] {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        // The rows left at the pace of those scanned, against the time left.
        const auto scanned = static_cast<double>(scan.rowsScanned());
        const auto left = static_cast<double>(scan.monthCount()) - scanned;
        return left * std::chrono::duration<double>(now - start).count() <=
               scanned * std::chrono::duration<double>(deadline - now).count();
    });
}

bool ScanWorker::handOff(const std::shared_ptr<calc::ScanJob>& scan, Notice notice) {
    stop();
    // All or nothing: the scan is the worker's only once its thread runs.
    const unsigned generation = generation_ + 1;
    const WorkerHook hook = workerHook_;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::thread worker;
    try {
        if (hook) hook(WorkerStep::Prepare);
        cancel = std::make_shared<std::atomic<bool>>(false);
        auto failureNotice = std::make_unique<WorkerFailed>(generation);
        if (hook) hook(WorkerStep::StartThread);
        worker = std::thread([this, scan, cancel, generation, hook, notice = std::move(notice),
                              failure = std::move(failureNotice)]() mutable {
            work(scan, *cancel, generation, hook, notice, std::move(failure));
        });
    } catch (const std::bad_alloc&) {
        // No worker: the rest of the scan runs here, as every run once did.
    } catch (const std::system_error&) {
    }
    if (!worker.joinable()) {
        scan->keepDrawnExtremes();
        scan->scan({});
        return false;
    }
    generation_ = generation;
    cancel_ = std::move(cancel);
    worker_ = std::move(worker);
    scan_ = scan;
    started_.start();
    return true;
}

void ScanWorker::work(const std::shared_ptr<calc::ScanJob>& scan, const std::atomic<bool>& cancel, unsigned generation,
                      const WorkerHook& hook, const Notice& notice, std::unique_ptr<QEvent> failureNotice) noexcept {
    // Threads own no widgets: the worker only scans, and tells the window
    // through queued calls.
    try {
        const auto tell = [&](void (ScanWorker::*slot)(unsigned)) {
            if (hook) hook(WorkerStep::Report);
            QMetaObject::invokeMethod(
                this, [this, slot, generation] { (this->*slot)(generation); }, Qt::QueuedConnection);
        };
        auto reported = std::chrono::steady_clock::now();
        scan->keepDrawnExtremes();  // a chart of a long schedule must not step its rows again
        scan->scan([&] {
            if (cancel.load(std::memory_order_relaxed)) return false;
            if (notice && notice()) tell(&ScanWorker::onNoticed);
            const auto now = std::chrono::steady_clock::now();
            if (now - reported >= kReportEvery) {
                reported = now;
                tell(&ScanWorker::onGrew);
            }
            return true;
        });
        if (!cancel.load(std::memory_order_relaxed)) tell(&ScanWorker::onScanned);
    } catch (...) {
        // Only telling the window takes memory here; out of it, the window
        // hears of the failure from the notice made before.
        try {
            QCoreApplication::postEvent(this, failureNotice.release());
        } catch (...) {
            // Not even the notice could be queued; the next scan supersedes this one.
        }
    }
}

bool ScanWorker::event(QEvent* event) {
    if (event->type() != WorkerFailed::type()) return QObject::event(event);
    onFailed(static_cast<WorkerFailed*>(event)->generation);
    return true;
}

void ScanWorker::stop() {
    if (!scan_) return;
    cancel_->store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
    ++generation_;  // whatever the stopped worker posted is now stale
    release();
}

void ScanWorker::release() {
    scan_.reset();
    cancel_.reset();
    if (progress_) progress_->hide();
}

void ScanWorker::showProgress() {
    if (!progress_ || !scan_) return;
    const std::int64_t months = scan_->monthCount();
    progress_->setRange(0, 1000);
    progress_->setValue(months > 0 ? static_cast<int>(scan_->rowsScanned() * 1000 / months) : 0);
    progress_->show();
}

void ScanWorker::onGrew(unsigned generation) {
    boundary_([&] {
        if (!current(generation)) return;
        emit grew();
        if (scan_ && started_.elapsed() >= kQuietMs) showProgress();
    });
}

void ScanWorker::onNoticed(unsigned generation) {
    boundary_([&] {
        if (current(generation)) emit noticed();
    });
}

void ScanWorker::onScanned(unsigned generation) {
    boundary_([&] {
        if (!current(generation)) return;
        if (worker_.joinable()) worker_.join();
        ++generation_;  // nothing more is to come from it
        emit completed();
    });
}

void ScanWorker::onFailed(unsigned generation) {
    boundary_([&] {
        if (!current(generation)) return;
        if (worker_.joinable()) worker_.join();
        ++generation_;
        emit failed();
    });
}

}  // namespace app
