// What a combined loan (the panel's loan and a provident-fund part) costs,
// beside the panel's loan alone in the same run, always for plans the window
// would show: a recompute after one edit at 360 months (every row read
// again, both parts and the whole loan scanned, the first screen and the 27
// entries made), the first screen at the largest term (the worker's first
// round: a slice of the whole loan and of each part), and a whole combined
// loan at the largest term scanned as the worker scans it, with the peak
// resident memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/plan.h"
#include "calc/whole_loan.h"
#include "plan_rows.h"
#include "resident_memory.h"

namespace {

// The part of 200,000 at the given annual rate; none for the loan alone.
std::optional<calc::SecondPart> partOf(bool combined, const char* annualRate) {
    if (!combined) return std::nullopt;
    return std::get<std::optional<calc::SecondPart>>(calc::readSecondPart("200000", annualRate, calc::NumberText()));
}

// Every other row is the provident-fund part's, with a second part.
std::vector<calc::PlanEventTexts> withParts(std::vector<calc::PlanEventTexts> rows, bool combined) {
    for (std::size_t i = 0; combined && i < rows.size(); ++i)
        if (i % 2 == 1) rows[i].part = calc::kFundPartName;
    return rows;
}

calc::PlanEvent read(const calc::PlanEventTexts& row, const calc::NumberText& numbers, std::int32_t months) {
    return std::get<calc::PlanEvent>(calc::readPlanEvent(row, numbers, calc::PlanRowContext{months, true}));
}

std::size_t firstScreen(const calc::WholeLoanScan& plan) {
    std::size_t bytes = 0;
    for (const std::string& line : plan.headLines(calc::PlanView::WholeLoan)) bytes += line.size();
    plan.lines(calc::PlanView::WholeLoan)->readLines(0, 40, [&](std::string_view line) { bytes += line.size(); });
    return bytes;
}

bool shown(benchmark::State& state, const calc::WholeLoanScan& plan) { return bench::finishedAsShown(state, plan); }

void RecomputeAfterOneEdit360Months(benchmark::State& state) {
    const auto method = bench::methodOf(state.range(1));
    const bool combined = state.range(2) == 1;
    const calc::PlanLoan loan = bench::loanOf(method, 360, 0.003225);
    const std::vector<calc::PlanEventTexts> rows =
        withParts(bench::eventRows(static_cast<int>(state.range(0)), bench::kUsualRates), combined);
    const auto part = partOf(combined, "3.1");
    const calc::NumberText numbers;
    for (auto _ : state) {
        std::vector<calc::PlanEvent> events;
        events.reserve(rows.size());
        for (const auto& row : rows) events.push_back(read(row, numbers, loan.n));
        const auto plan = calc::beginWholeLoan(loan, part, std::move(events), numbers);
        plan->scan();
        if (!shown(state, *plan)) return;
        benchmark::DoNotOptimize(firstScreen(*plan));
        benchmark::DoNotOptimize(plan->summaryTexts());
    }
}
BENCHMARK(RecomputeAfterOneEdit360Months)
    ->ArgsProduct({{1, 100}, {0, 1}, {0, 1}})
    ->ArgNames({"events", "principal", "second_part"})
    ->Unit(benchmark::kMicrosecond);

// The loan of the largest term by the method of argument 0, and with argument
// 1 a second part; its 100 events read, every other the provident-fund
// part's with a second part.
struct LargestTermLoan {
    LargestTermLoan(const benchmark::State& state, bool bothOptions)
        : combined(state.range(1) == 1),
          loan(bench::longestTermLoan(bench::methodOf(state.range(0)))),
          part(partOf(combined, "0.0012")) {
        for (const auto& row : withParts(bench::eventRows(100, bench::kLongestTermRates, bothOptions), combined))
            events.push_back(read(row, calc::NumberText(), loan.n));
    }
    bool combined;
    calc::PlanLoan loan;
    std::optional<calc::SecondPart> part;
    std::vector<calc::PlanEvent> events;
};

// The worker's first round: the first slice of the whole loan and of each
// part, and the first screen of the whole loan.
void FirstScreenLargestTerm(benchmark::State& state) {
    const LargestTermLoan largest(state, true);
    const calc::NumberText numbers;
    for (auto _ : state) {
        const auto plan = calc::beginWholeLoan(largest.loan, largest.part, largest.events, numbers);
        plan->scan([] { return false; });
        if (plan->lines(calc::PlanView::WholeLoan)->rowCount() < 40) return state.SkipWithError("no first screen");
        benchmark::DoNotOptimize(firstScreen(*plan));
    }
}
BENCHMARK(FirstScreenLargestTerm)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"principal", "second_part"})
    ->Unit(benchmark::kMicrosecond);

// Every month of the largest term, the whole loan's and each part's, as the
// worker scans them (keeping the drawn extremes): what a combined loan holds
// at its longest, every part running to the last month.
void WholeLoanLargestTerm(benchmark::State& state) {
    const LargestTermLoan largest(state, false);
    const calc::NumberText numbers;
    for (auto _ : state) {
        bench::resetPeakResident();
        const auto plan = calc::beginWholeLoan(largest.loan, largest.part, largest.events, numbers);
        plan->keepDrawnExtremes();
        plan->scan();
        if (!shown(state, *plan)) return;
        state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
    }
}
BENCHMARK(WholeLoanLargestTerm)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"principal", "second_part"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
