// What a repayment plan costs, always for a plan the window would show (every
// event reached before the loan ends, nothing overflowing): a recompute after
// one edit of the events table at 360 months (every row read again, the plan
// scanned, the first screen and the summary made), the first screen at the
// largest term, and a whole plan at the largest term scanned as the worker
// scans it, with the peak resident memory; each again with one row that
// repeats a prepayment every month to the end.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/plan.h"
#include "calc/plan_comparison.h"
#include "plan_rows.h"
#include "resident_memory.h"

namespace {

std::vector<calc::PlanEvent> readEvents(const std::vector<calc::PlanEventTexts>& rows, const calc::PlanLoan& loan) {
    std::vector<calc::PlanEvent> events;
    events.reserve(rows.size());
    for (const auto& row : rows)
        events.push_back(std::get<calc::PlanEvent>(calc::readPlanEvent(row, calc::NumberText(), loan.n)));
    return events;
}

// The first screen: 40 lines from the top.
std::size_t firstScreen(const calc::PlanScan& plan) {
    std::size_t bytes = 0;
    for (const std::string& line : plan.headLines()) bytes += line.size();
    plan.readLines(0, 40, [&](std::string_view line) { bytes += line.size(); });
    return bytes;
}

// Skips a benchmark whose plan the window would refuse or end at a fault.
bool shown(benchmark::State& state, const calc::PlanScan& plan) {
    if (!bench::finishedAsShown(state, plan)) return false;
    if (!plan.finished() && plan.rowsScanned() < calc::PlanScan::kSliceMonths) {
        state.SkipWithError("the plan's first slice ends at a fault");
        return false;
    }
    return true;
}

// One edit's recompute: every row read again, the plan scanned, the first
// screen and the summary made.
void timeRecompute(benchmark::State& state, const calc::PlanLoan& loan, const std::vector<calc::PlanEventTexts>& rows) {
    const calc::NumberText numbers;
    for (auto _ : state) {
        std::vector<calc::PlanEvent> events;
        events.reserve(rows.size());
        for (const auto& row : rows)
            events.push_back(std::get<calc::PlanEvent>(calc::readPlanEvent(row, numbers, loan.n)));
        const auto plan = calc::beginPlan(loan, std::move(events), numbers);
        plan->scan();
        benchmark::DoNotOptimize(firstScreen(*plan));
        benchmark::DoNotOptimize(plan->summaryTexts());
    }
}

// The worker's first round of the plan of `loan` with `events`, once the
// plan is one the window shows: its first slice and its first screen.
void timeFirstScreen(benchmark::State& state, const calc::PlanLoan& loan, const std::vector<calc::PlanEvent>& events) {
    const calc::NumberText numbers;
    {
        const auto plan = calc::beginPlan(loan, events, numbers);
        plan->scan([] { return false; });
        if (!shown(state, *plan)) return;
    }
    for (auto _ : state) {
        const auto plan = calc::beginPlan(loan, events, numbers);
        plan->scan([] { return false; });
        benchmark::DoNotOptimize(firstScreen(*plan));
    }
}

// Every month of the plan of `loan` with `events`, as the worker scans it
// (keeping the drawn extremes), with the peak resident memory and the last
// month; `count` adds a benchmark's own counters while the plan is held.
void timeWholePlan(benchmark::State& state, const calc::PlanLoan& loan, const std::vector<calc::PlanEvent>& events,
                   const std::function<void(const calc::PlanScan&)>& count = {}) {
    const calc::NumberText numbers;
    for (auto _ : state) {
        bench::resetPeakResident();
        const auto plan = calc::beginPlan(loan, events, numbers);
        plan->keepDrawnExtremes();
        plan->scan();
        if (!shown(state, *plan)) return;
        state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
        state.counters["last_month"] = plan->summary().lastMonthAfter;
        if (count) count(*plan);
    }
}

void RecomputeAfterOneEdit360MonthsEveryEventReached(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(1));
    const calc::PlanLoan loan = bench::loanOf(method, 360, 0.003225);
    const std::vector<calc::PlanEventTexts> rows =
        bench::eventRows(static_cast<int>(state.range(0)), bench::kUsualRates);
    const calc::NumberText numbers;
    {
        const auto plan = calc::beginPlan(loan, readEvents(rows, loan), numbers);
        plan->scan();
        if (!shown(state, *plan)) return;
        state.counters["last_month"] = plan->summary().lastMonthAfter;
    }
    timeRecompute(state, loan, rows);
}
BENCHMARK(RecomputeAfterOneEdit360MonthsEveryEventReached)
    ->ArgsProduct({{1, 100, 10000}, {0, 1}})
    ->ArgNames({"events", "principal"})
    ->Unit(benchmark::kMicrosecond);

// The same recompute with the comparison of both options after it: the
// three other plans scanned and the 24 figures written.
void ComparisonAfterOneEdit360Months(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(1));
    const calc::PlanLoan loan = bench::loanOf(method, 360, 0.003225);
    const std::vector<calc::PlanEventTexts> rows =
        bench::eventRows(static_cast<int>(state.range(0)), bench::kUsualRates);
    const calc::NumberText numbers;
    for (auto _ : state) {
        const std::vector<calc::PlanEvent> events = readEvents(rows, loan);
        const auto plan = calc::beginPlan(loan, events, numbers);
        plan->scan();
        benchmark::DoNotOptimize(firstScreen(*plan));
        benchmark::DoNotOptimize(plan->summaryTexts());
        calc::PlanComparison comparison(plan, loan, events, numbers);
        comparison.scan();
        benchmark::DoNotOptimize(comparison.entries());
    }
}
BENCHMARK(ComparisonAfterOneEdit360Months)
    ->ArgsProduct({{1, 100, 10000}, {0, 1}})
    ->ArgNames({"events", "principal"})
    ->Unit(benchmark::kMicrosecond);

// The first slice scanned and the first screen shown, as an edit does before
// the worker takes the rest.
void FirstScreenLargestTermNoOverflow(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(0));
    const calc::PlanLoan loan = bench::longestTermLoan(method);
    timeFirstScreen(state, loan, readEvents(bench::eventRows(100, bench::kLongestTermRates), loan));
}
BENCHMARK(FirstScreenLargestTermNoOverflow)->Arg(0)->Arg(1)->ArgName("principal")->Unit(benchmark::kMicrosecond);

// Every month of the largest term, as the worker scans it (keeping the drawn
// extremes): what a plan holds at its longest. No panel's run is given, so
// the original schedule is stepped alongside to its end; a left plan whose
// shortened term ends early spends its time there.
void WholePlanLargestTermNoOverflow(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(0));
    const calc::PlanLoan loan = bench::longestTermLoan(method);
    timeWholePlan(state, loan, readEvents(bench::eventRows(100, bench::kLongestTermRates), loan));
}
BENCHMARK(WholePlanLargestTermNoOverflow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("principal")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The comparison of the largest term's plan, as its worker computes it: the
// original and both options each every month, one plan at a time; the peak
// resident memory is that of the plan shown and one more.
void WholeComparisonLargestTermNoOverflow(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(0));
    const calc::PlanLoan loan = bench::longestTermLoan(method);
    const calc::NumberText numbers;
    const std::vector<calc::PlanEvent> events = readEvents(bench::eventRows(100, bench::kLongestTermRates), loan);
    for (auto _ : state) {
        state.PauseTiming();
        const auto plan = calc::beginPlan(loan, events, numbers);
        plan->keepDrawnExtremes();
        plan->scan();
        if (!shown(state, *plan)) return;
        bench::resetPeakResident();
        const double planMegabytes = bench::peakResidentMegabytes();
        state.ResumeTiming();
        calc::PlanComparison comparison(plan, loan, events, numbers);
        comparison.scan();
        state.counters["plan_rss_MB"] = planMegabytes;
        state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
        state.counters["months_scanned"] = static_cast<double>(comparison.rowsScanned());
    }
}
BENCHMARK(WholeComparisonLargestTermNoOverflow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("principal")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One row: a prepayment of `figure` yuan every month from month 1 to the end.
std::vector<calc::PlanEvent> monthlyRepeat(const calc::PlanLoan& loan, const std::string& figure, const char* option) {
    return readEvents({{"1", "提前还款", figure, option, "", "1"}}, loan);
}

void RecomputeAfterOneEdit360MonthsMonthlyRepeat(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(1));
    const calc::PlanLoan loan = bench::loanOf(method, 360, 0.003225);
    const char* option = state.range(0) == 0 ? "减少月供" : "缩短期限";
    const calc::NumberText numbers;
    const std::vector<calc::PlanEventTexts> rows = {{"1", "提前还款", "100", option, "", "1"}};
    {
        const auto plan = calc::beginPlan(loan, readEvents(rows, loan), numbers);
        plan->scan();
        if (!shown(state, *plan)) return;
        state.counters["last_month"] = plan->summary().lastMonthAfter;
        state.counters["lines"] = static_cast<double>(plan->rowCount());
    }
    timeRecompute(state, loan, rows);
}
BENCHMARK(RecomputeAfterOneEdit360MonthsMonthlyRepeat)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"shorten", "principal"})
    ->Unit(benchmark::kMicrosecond);

void FirstScreenLargestTermMonthlyRepeat(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(0));
    const calc::PlanLoan loan = bench::longestTermLoan(method);
    timeFirstScreen(state, loan, monthlyRepeat(loan, "0.01", "减少月供"));
}
BENCHMARK(FirstScreenLargestTermMonthlyRepeat)->Arg(0)->Arg(1)->ArgName("principal")->Unit(benchmark::kMicrosecond);

// Every month of the largest term with a prepayment in each, from one row:
// the plan's memory is the one without it (the whole plan above).
void WholePlanLargestTermMonthlyRepeat(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(0));
    const calc::PlanLoan loan = bench::longestTermLoan(method);
    timeWholePlan(state, loan, monthlyRepeat(loan, "0.00001", "减少月供"),
                  [&](const calc::PlanScan& plan) { state.counters["lines"] = static_cast<double>(plan.rowCount()); });
}
BENCHMARK(WholePlanLargestTermMonthlyRepeat)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("principal")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
