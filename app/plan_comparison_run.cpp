/*
 * Takes one comparison at a time from prepare(), which stops the worker and stores the inputs,
 * through start(), which may scan a first part on the calling thread and hands the rest to the
 * worker, to onDone(), which releases the worker and emits completed(). The worker's reports
 * refresh the view on the way.
 */
#include "app/plan_comparison_run.h"

#include <algorithm>
#include <new>

#include "app/plan_comparison_view.h"
#include "app/scan_worker.h"

namespace app {

PlanComparisonRun::PlanComparisonRun(PlanComparisonView& view, QObject* parent)
    : QObject(parent), view_(view), keystrokeBudget_(ScanWorker::kKeystrokeBudget) {
    // The worker's reports open no box: a comparison whose figures cannot be
    // shown says so in them.
    const auto quietly = [this](const std::function<void()>& handler) {
        // An exception from a report's handler ends here; failed_ then makes figures still pending
        // read as faulted when next shown.
        try {
            handler();
        } catch (...) {
            failed_ = true;
        }
    };
    worker_ = new ScanWorker(quietly, nullptr, this);
    connect(worker_, &ScanWorker::grew, this, [this] { onGrew(); });
    connect(worker_, &ScanWorker::completed, this, [this] { onDone(false); });
    connect(worker_, &ScanWorker::failed, this, [this] { onDone(true); });
}

// Stopped while the members are alive: the worker is a child object, deleted by the QObject base
// only after comparison_ is gone.
PlanComparisonRun::~PlanComparisonRun() { worker_->stop(); }

void PlanComparisonRun::prepare(const calc::PlanLoan& loan, const std::optional<calc::SecondPart>& second,
                                std::vector<calc::PlanEvent> events, const calc::NumberText& numbers,
                                std::shared_ptr<const calc::FigureRows> original) {
    worker_->stop();
    prepared_.emplace(Prepared{loan, second, std::move(events), numbers, std::move(original), {}});
    prepared_->since.start();
}

void PlanComparisonRun::start(const std::shared_ptr<const calc::WholeLoanScan>& plan) {
    worker_->stop();
    comparison_.reset();
    failed_ = false;
    complete_ = false;
    // comparison_ stays null on this way out, so computing() is false although complete_ was not
    // set.
    if (!prepared_ || !calc::comparesOptions(prepared_->events)) {
        view_.clearFigures();
        emit completed();
        return;
    }
    comparison_ = std::make_shared<calc::PlanComparison>(plan, prepared_->loan, prepared_->second, prepared_->events,
                                                         prepared_->numbers, prepared_->original);
    // What the plan left of the keystroke's budget; none once the plan went
    // on in its worker, and then not even a slice is scanned here.
    const auto left = keystrokeBudget_ - std::chrono::milliseconds(prepared_->since.elapsed());
    bool done = false;
    // If the budget were 50 ms and 30 had passed since prepare(), 20 would be left; after 50 or
    // more the scan goes straight to the worker.
    if (left.count() > 0) {
        worker_->setKeystrokeBudget(left);
        done = worker_->scanInKeystroke(*comparison_);
    }
    // A false handOff() counts as done, and onDone() is then called from here, not by the worker's
    // signal.
    if (!done) done = !worker_->handOff(comparison_);
    showFigures();
    if (done) onDone(false);
}

void PlanComparisonRun::resume() {
    if (computing() && !failed_ && !worker_->scanning() && !worker_->handOff(comparison_)) onDone(false);
}

bool PlanComparisonRun::computing() const { return comparison_ && !complete_; }

void PlanComparisonRun::onGrew() {
    if (comparison_) showFigures();
}

void PlanComparisonRun::onDone(bool failed) {
    worker_->release();
    failed_ = failed_ || failed;
    complete_ = true;
    if (comparison_) showFigures();
    emit completed();
}

calc::PlanComparison::Texts PlanComparisonRun::shownTexts() const {
    calc::PlanComparison::Texts texts = comparison_->texts();
    // Figures computed before the fault keep their values; only those still pending change.
    if (failed_)
        for (auto& row : texts)
            for (std::string& figure : row)
                if (figure == calc::kPendingFigure) figure = calc::kFaultedFigure;
    return texts;
}

void PlanComparisonRun::showFigures() { view_.showFigures(shownTexts()); }

std::vector<std::pair<std::string, std::string>> PlanComparisonRun::entries() const {
    if (!comparison_) return {};
    return calc::comparisonEntries(shownTexts());
}

}  // namespace app
