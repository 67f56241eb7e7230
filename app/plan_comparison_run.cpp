#include "app/plan_comparison_run.h"

#include <QTimer>
#include <chrono>
#include <new>

#include "app/plan_comparison_view.h"
#include "app/schedule_runner.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Outside the keystroke the comparison is computed a few slices at a time
// between the window's events, so the window stays live.
constexpr std::chrono::milliseconds kSliceBudget{4};

}  // namespace

PlanComparisonRun::PlanComparisonRun(PlanComparisonView& view, QObject* parent)
    : QObject(parent),
      view_(view),
      keystrokeBudget_(ScheduleRunner::kKeystrokeBudget),
      continuation_(new QTimer(this)) {
    continuation_->setInterval(0);
    connect(continuation_, &QTimer::timeout, this, [this] {
        try {
            scanFor(kSliceBudget);
        } catch (...) {
            // Showing the figures failed: nothing more is computed until the next plan.
            failed_ = true;
            continuation_->stop();
        }
    });
}

PlanComparisonRun::~PlanComparisonRun() = default;

void PlanComparisonRun::prepare(const calc::PlanLoan& loan, std::vector<calc::PlanEvent> events,
                                const calc::NumberText& numbers, std::shared_ptr<const calc::FigureRows> original) {
    continuation_->stop();
    prepared_.emplace(Prepared{loan, std::move(events), numbers, std::move(original), {}});
    prepared_->since.start();
}

void PlanComparisonRun::start(const std::shared_ptr<const calc::PlanScan>& plan) {
    continuation_->stop();
    comparison_.reset();
    failed_ = false;
    if (!prepared_ || !calc::comparesOptions(prepared_->events)) {
        view_.clearFigures();
        emit completed();
        return;
    }
    comparison_ = std::make_shared<calc::PlanComparison>(plan, prepared_->loan, prepared_->events, prepared_->numbers,
                                                         prepared_->original);
    // What the plan left of the keystroke's budget; none once the plan went
    // on outside the keystroke.
    const auto spent = std::chrono::milliseconds(prepared_->since.elapsed());
    scanFor(std::max(keystrokeBudget_ - spent, std::chrono::milliseconds(0)));
}

void PlanComparisonRun::resume() {
    if (computing() && !continuation_->isActive()) continuation_->start();
}

bool PlanComparisonRun::computing() const { return comparison_ && !comparison_->finished() && !failed_; }

void PlanComparisonRun::scanFor(std::chrono::milliseconds budget) {
    if (!comparison_) return;
    try {
        // No budget left: not even a slice before the window's next events.
        const auto deadline = Clock::now() + budget;
        if (budget.count() > 0) comparison_->scan([&] { return Clock::now() < deadline; });
    } catch (const std::bad_alloc&) {
        failed_ = true;
    }
    showFigures();
    if (computing()) {
        if (!continuation_->isActive()) continuation_->start();
        return;
    }
    continuation_->stop();
    emit completed();
}

calc::PlanComparison::Texts PlanComparisonRun::shownTexts() const {
    calc::PlanComparison::Texts texts = comparison_->texts();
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
