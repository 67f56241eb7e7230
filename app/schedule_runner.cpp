#include "app/schedule_runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <chrono>
#include <new>
#include <system_error>

#include "pane/schedule_pane.h"

namespace app {

namespace {

// How often the worker reports progress to the window.
constexpr auto kReportEvery = std::chrono::milliseconds(40);

// Passes every write through to the window's fields, and calls
// `beforeEmptying` just before a pane is emptied: the moment a run starts to
// replace what the pane shows. Notes the last text the run read of each
// field: the loan the run computed, whatever the fields hold by the time its
// scan completes (a derived field is written, then read back, by the run).
class EmptyingWatch final : public calc::FieldAccess {
public:
    EmptyingWatch(calc::FieldAccess& fields, FieldSnapshot& read, std::function<void()> beforeEmptying)
        : fields_(fields), read_(read), beforeEmptying_(std::move(beforeEmptying)) {}

    std::string text(calc::Field field) const override {
        std::string text = fields_.text(field);
        read_.keep(field, text);
        return text;
    }
    void setText(calc::Field field, std::string_view text) override { fields_.setText(field, text); }
    void clearPane(calc::Pane pane) override {
        beforeEmptying_();
        fields_.clearPane(pane);
    }
    void appendLine(calc::Pane pane, std::string_view line) override { fields_.appendLine(pane, line); }
    void setBanner(std::string_view text) override { fields_.setBanner(text); }
    void showRows(calc::Pane pane, std::shared_ptr<const calc::ScheduleRows> rows) override {
        fields_.showRows(pane, std::move(rows));
    }

private:
    calc::FieldAccess& fields_;
    FieldSnapshot& read_;
    std::function<void()> beforeEmptying_;
};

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

ScheduleRunner::ScheduleRunner(calc::FieldAccess& fields, calc::SupportReminder& reminder, ::pane::SchedulePane& pane,
                               QProgressBar& progress, Boundary boundary, QObject* parent)
    : QObject(parent),
      fields_(fields),
      reminder_(reminder),
      pane_(pane),
      progress_(&progress),
      boundary_(std::move(boundary)) {}

ScheduleRunner::~ScheduleRunner() { stop(); }

void ScheduleRunner::run(const Begin& begin) {
    // The running scan goes only when this run replaces the pane: a run that
    // ends before (an empty field, an unreadable number) leaves it to end as
    // it would have.
    auto read = std::make_shared<FieldSnapshot>();
    EmptyingWatch fields(fields_, *read, [this] { stop(); });
    const std::shared_ptr<calc::ScheduleScan> scan = begin(fields);
    if (!scan) return;
    stop();
    fields_.showRows(scan->pane(), scan);

    // The rows wait in the pane with its header lines until the keystroke's
    // flush shows them, at whatever count the scan has reached by then; the
    // pane has no rows of this run to refresh before that.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + keystrokeBudget_;
    if (scan->scan([&] { return Clock::now() < deadline; })) {
        complete(scan, *read);
        return;
    }
    scan->writePayoff(fields_);
    startWorker(scan, read);
}

void ScheduleRunner::complete(const std::shared_ptr<calc::ScheduleScan>& scan, const FieldSnapshot& read) {
    // A run that ends in the error box, even from one of its rows, is no
    // completed run: what follows completed runs keeps the last one.
    if (!scan->faulted()) emit scanCompleted(scan, read);
    scan->finish(fields_, reminder_);
}

void ScheduleRunner::startWorker(const std::shared_ptr<calc::ScheduleScan>& scan,
                                 const std::shared_ptr<const FieldSnapshot>& read) {
    // All or nothing: the scan is the runner's only once its thread runs.
    const unsigned generation = generation_ + 1;
    const WorkerHook hook = workerHook_;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::thread worker;
    try {
        if (hook) hook(WorkerStep::Prepare);
        cancel = std::make_shared<std::atomic<bool>>(false);
        auto failureNotice = std::make_unique<WorkerFailed>(generation);
        if (hook) hook(WorkerStep::StartThread);
        worker = std::thread([this, scan, cancel, generation, hook, notice = std::move(failureNotice)]() mutable {
            work(scan, *cancel, generation, hook, std::move(notice));
        });
    } catch (const std::bad_alloc&) {
        // No worker: the rest of the scan runs here, as every run once did.
    } catch (const std::system_error&) {
    }
    if (!worker.joinable()) {
        scan->keepDrawnExtremes();
        scan->scan();  // still in the keystroke: its flush shows every row
        complete(scan, *read);
        return;
    }
    generation_ = generation;
    cancel_ = std::move(cancel);
    worker_ = std::move(worker);
    scan_ = scan;
    read_ = read;
    started_.start();
    pane_.setBusy(true);
}

void ScheduleRunner::work(const std::shared_ptr<calc::ScheduleScan>& scan, const std::atomic<bool>& cancel,
                          unsigned generation, const WorkerHook& hook, std::unique_ptr<QEvent> failureNotice) noexcept {
    // Threads own no widgets: the worker only scans, and tells the window
    // through queued calls.
    try {
        const auto tell = [&](void (ScheduleRunner::*slot)(unsigned)) {
            if (hook) hook(WorkerStep::Report);
            QMetaObject::invokeMethod(
                this, [this, slot, generation] { (this->*slot)(generation); }, Qt::QueuedConnection);
        };
        bool payoffTold = scan->payoffFound();  // a payoff found within the keystroke is written already
        auto reported = std::chrono::steady_clock::now();
        scan->keepDrawnExtremes();  // a chart of a long schedule must not step its rows again
        scan->scan([&] {
            if (cancel.load(std::memory_order_relaxed)) return false;
            if (!payoffTold && scan->payoffFound()) {
                payoffTold = true;
                tell(&ScheduleRunner::onPayoff);
            }
            const auto now = std::chrono::steady_clock::now();
            if (now - reported >= kReportEvery) {
                reported = now;
                tell(&ScheduleRunner::onProgress);
            }
            return true;
        });
        if (!cancel.load(std::memory_order_relaxed)) tell(&ScheduleRunner::onScanned);
    } catch (...) {
        // Only telling the window takes memory here; out of it, the window
        // ends the run with the out-of-memory box.
        try {
            QCoreApplication::postEvent(this, failureNotice.release());
        } catch (...) {
            // Not even the notice could be queued; the next run of the panel supersedes this one.
        }
    }
}

bool ScheduleRunner::event(QEvent* event) {
    if (event->type() != WorkerFailed::type()) return QObject::event(event);
    onWorkerFailed(static_cast<WorkerFailed*>(event)->generation);
    return true;
}

void ScheduleRunner::stop() {
    if (!scan_) return;
    cancel_->store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
    ++generation_;  // whatever the stopped worker posted is now stale
    settle(false);
}

void ScheduleRunner::settle(bool completed) {
    release();
    emit settled(completed);
}

void ScheduleRunner::release() {
    scan_.reset();
    read_.reset();
    cancel_.reset();
    if (progress_) progress_->hide();
    pane_.setBusy(false);
}

void ScheduleRunner::onProgress(unsigned generation) {
    boundary_([&] {
        if (generation != generation_ || !scan_) return;
        pane_.rowsGrew();
        emit rowsGrew();
        if (started_.elapsed() >= kQuietMs) showProgress();
    });
}

void ScheduleRunner::onPayoff(unsigned generation) {
    boundary_([&] {
        if (generation == generation_ && scan_) scan_->writePayoff(fields_);
    });
}

void ScheduleRunner::showProgress() {
    if (!progress_ || !scan_) return;
    const std::int64_t months = scan_->monthCount();
    progress_->setRange(0, 1000);
    progress_->setValue(months > 0 ? static_cast<int>(scan_->rowsScanned() * 1000 / months) : 0);
    progress_->show();
}

void ScheduleRunner::onScanned(unsigned generation) {
    boundary_([&] {
        if (generation != generation_ || !scan_) return;
        // A box that is open waits for its answer; the run ends after it, as
        // it would have had the box come a moment later.
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(50, this, [this, generation] { onScanned(generation); });
            return;
        }
        if (worker_.joinable()) worker_.join();
        const std::shared_ptr<calc::ScheduleScan> scan = scan_;
        const std::shared_ptr<const FieldSnapshot> read = read_;
        // Released before the run ends: a keystroke behind its reminder box
        // starts a run of its own, with nothing left to supersede.
        release();
        boundary_([&] {
            pane_.rowsGrew();
            complete(scan, *read);
        });
        emit settled(true);
    });
}

void ScheduleRunner::onWorkerFailed(unsigned generation) {
    boundary_([&] {
        if (generation != generation_ || !scan_) return;
        if (worker_.joinable()) worker_.join();
        settle(false);
        throw std::bad_alloc();  // what the worker ran out of
    });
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
