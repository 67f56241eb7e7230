#pragma once
// The loans and event rows the plan's benchmarks compute, as a user could
// enter them, and the check that a computed plan is one the window shows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/plan.h"

namespace bench {

// 270,000 with a fund of 30,000 once and 600 a month, over `months` at
// `monthlyRate` (a fraction).
inline calc::PlanLoan loanOf(calc::PlanMethod method, std::int32_t months, double monthlyRate) {
    calc::PlanLoan loan;
    loan.method = method;
    loan.P = calc::store(calc::Ext(270000));
    loan.n = months;
    loan.r = calc::store(calc::Ext(static_cast<long double>(monthlyRate)));
    loan.fundOnce = calc::Ext(30000);
    loan.fundMonthly = calc::Ext(600);
    return loan;
}

// The method a benchmark's argument names: 0 equal installments, 1 equal principal.
inline calc::PlanMethod methodOf(std::int64_t argument) {
    return argument == 0 ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal;
}

// The loan over 2^31 - 1 months, at a monthly rate that keeps its growth
// factor within range.
inline calc::PlanLoan longestTermLoan(calc::PlanMethod method) { return loanOf(method, 2147483647, 0.000001); }

// `count` events over months 1 to 359 (several a month beyond 359), as a user
// could enter them: prepayments of 1 to 5 yuan, of both options (which leave
// a plan owing to its last month) or, without `bothOptions`, all 减少月供 (so
// that no part of a combined loan ends before the term); and every twelfth a
// rate change to one of `rates` (annual percent).
inline std::vector<calc::PlanEventTexts> eventRows(int count, const std::vector<std::string>& rates,
                                                   bool bothOptions = true) {
    std::vector<calc::PlanEventTexts> rows;
    for (int i = 0; i < count; ++i) {
        const std::string month = std::to_string(1 + (i * 7919) % 359);
        if (i % 12 == 11)
            rows.push_back({month, "利率调整", rates[static_cast<std::size_t>(i / 12) % rates.size()], ""});
        else
            rows.push_back(
                {month, "提前还款", std::to_string(1 + i % 5), bothOptions && i % 2 ? "缩短期限" : "减少月供"});
    }
    return rows;
}

// Rates a 30-year loan meets, and rates near 0.0012 %/年 that keep the growth
// factor of 2^31 - 1 months within range.
inline const std::vector<std::string> kUsualRates = {"3", "3.25", "3.5", "3.75", "4"};
inline const std::vector<std::string> kLongestTermRates = {"0.0012", "0.0024", "0.0036", "0.0048"};

// Skips a benchmark whose finished plan (a plan or a whole loan) the window
// would refuse or end at a fault.
template <class Scan>
bool finishedAsShown(benchmark::State& state, const Scan& plan) {
    if (plan.finished() && plan.eventError()) {
        state.SkipWithError(("an event is never reached: " + plan.eventError()->second.message).c_str());
        return false;
    }
    if (plan.finished() && plan.faultMessage()) {
        state.SkipWithError(("the plan ends at a fault: " + *plan.faultMessage()).c_str());
        return false;
    }
    return true;
}

}  // namespace bench
