/*
 * Runs a plan's scan on the calling thread until a time budget is spent, then lets a worker thread
 * carry on with the same scan object. The worker posts queued calls that carry a generation
 * number, and onReport drops those whose number is no longer current. The members are changed on
 * the window's side only: the worker works from its own copies of the plan, the cancel flag and
 * the number.
 */
#include "app/plan_runner.h"

#include <exception>
#include <new>
#include <system_error>

#include "app/message_boxes.h"

namespace app {

namespace {

// Least time between two growth reports, so a fast scan does not flood the window's event queue.
constexpr auto kReportEvery = std::chrono::milliseconds(40);

}  // namespace

PlanRunner::PlanRunner(QObject* parent) : QObject(parent) {}

PlanRunner::~PlanRunner() { stop(); }

bool PlanRunner::run(const std::shared_ptr<calc::PlanScan>& plan) {
    stop();
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + keystrokeBudget_;
    if (plan->scan([&] { return Clock::now() < deadline; })) return true;

    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // Stored in the member only once the thread exists, so a failed start leaves the runner idle.
    const unsigned generation = generation_ + 1;
    std::thread worker;
    try {
        worker = std::thread([this, plan, cancel, generation] {
            // Threads own no widgets: the worker only scans, and tells the
            // window through queued calls.
            const auto tell = [&](bool done, const QString& failure) {
                QMetaObject::invokeMethod(
                    this, [this, generation, done, failure] { onReport(generation, done, failure); },
                    Qt::QueuedConnection);
            };
            try {
                auto reported = Clock::now();
                plan->scan([&] {
                    if (cancel->load(std::memory_order_relaxed)) return false;
                    if (Clock::now() - reported >= kReportEvery) {
                        reported = Clock::now();
                        tell(false, {});
                    }
                    return true;
                });
                if (!cancel->load(std::memory_order_relaxed)) tell(true, {});
            } catch (...) {
                try {
                    tell(true, QString::fromUtf8(kOutOfMemoryMessage));
                } catch (...) {
                    // Nothing left to tell with; the next plan supersedes this one.
                }
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the rest of the scan runs here.
        plan->scan();
        return true;
    }
    generation_ = generation;
    cancel_ = std::move(cancel);
    worker_ = std::move(worker);
    plan_ = plan;
    return false;
}

void PlanRunner::stop() {
    if (!plan_) return;
    cancel_->store(true, std::memory_order_relaxed);
    // After this join nothing else scans the plan, so the caller may start another.
    if (worker_.joinable()) worker_.join();
    ++generation_;  // what the stopped worker posted is now stale
    plan_.reset();
    cancel_.reset();
}

void PlanRunner::onReport(unsigned generation, bool done, const QString& failure) {
    if (generation != generation_ || !plan_) return;
    if (!done) {
        emit rowsGrew();
        return;
    }
    if (worker_.joinable()) worker_.join();
    // Emptied before the signal, so a slot that asks scanning() or calls run() finds the runner
    // idle.
    const std::shared_ptr<calc::PlanScan> plan = std::move(plan_);
    plan_.reset();
    cancel_.reset();
    emit finished(plan, failure);
}

}  // namespace app
