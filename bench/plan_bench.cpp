// What a repayment plan costs: a recompute after one edit of the events table
// at 360 months (every row read again, the plan scanned, the first screen and
// the summary made), and the first screen at the largest term, with the
// process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "calc/plan.h"

namespace {

calc::PlanLoan loanOf(calc::PlanMethod method, std::int32_t months, double monthlyRate) {
    calc::PlanLoan loan;
    loan.method = method;
    loan.P = calc::store(calc::Ext(270000));
    loan.n = months;
    loan.r = calc::store(calc::Ext(static_cast<long double>(monthlyRate)));
    loan.fundOnce = calc::Ext(30000);
    loan.fundMonthly = calc::Ext(600);
    return loan;
}

// `count` events over 360 months: prepayments of both options and a rate
// change every twelfth, spread over the months (several a month beyond 360).
std::vector<calc::PlanEventTexts> eventRows(int count) {
    std::vector<calc::PlanEventTexts> rows;
    for (int i = 0; i < count; ++i) {
        const std::string month = std::to_string(1 + (i * 7919) % 359);
        if (i % 12 == 11)
            rows.push_back({month, "利率调整", std::to_string(3 + (i % 5) * 0.25), ""});
        else
            rows.push_back({month, "提前还款", std::to_string(5 + i % 50), i % 2 ? "缩短期限" : "减少月供"});
    }
    return rows;
}

double peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// The first screen: 40 lines from the top.
std::size_t firstScreen(const calc::PlanScan& plan) {
    std::size_t bytes = 0;
    for (const std::string& line : plan.headLines()) bytes += line.size();
    plan.readLines(0, 40, [&](std::string_view line) { bytes += line.size(); });
    return bytes;
}

void RecomputeAfterOneEdit360Months(benchmark::State& state) {
    const auto method = state.range(1) == 0 ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal;
    const calc::PlanLoan loan = loanOf(method, 360, 0.003225);
    const std::vector<calc::PlanEventTexts> rows = eventRows(static_cast<int>(state.range(0)));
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
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(RecomputeAfterOneEdit360Months)
    ->ArgsProduct({{1, 100, 10000}, {0, 1}})
    ->ArgNames({"events", "principal"})
    ->Unit(benchmark::kMicrosecond);

// The first slice scanned and the first screen shown, as a keystroke does
// before a worker takes the rest.
void FirstScreenLargestTerm(benchmark::State& state) {
    const auto method = state.range(0) == 0 ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal;
    const calc::PlanLoan loan = loanOf(method, 2147483647, 0.000001);
    const calc::NumberText numbers;
    std::vector<calc::PlanEvent> events;
    for (const auto& row : eventRows(100))
        events.push_back(std::get<calc::PlanEvent>(calc::readPlanEvent(row, numbers, loan.n)));
    for (auto _ : state) {
        const auto plan = calc::beginPlan(loan, events, numbers);
        plan->scan([] { return false; });
        benchmark::DoNotOptimize(firstScreen(*plan));
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(FirstScreenLargestTerm)->Arg(0)->Arg(1)->ArgName("principal")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
