#pragma once
// The plan's rules, month by month, in the panels' arithmetic: what a month
// without events does to the running figures, and what a month's events do
// (rate changes before its row, prepayments after its installment). Without
// events a month is the panel's row, step for step.
#include <cstdint>
#include <span>

#include "number_text.h"
#include "plan.h"
#include "schedule_figures.h"

namespace calc::plan {

// What changes only where an event applies.
struct Terms {
    Dbl r;      // the monthly rate
    Dbl M;      // equal installments: the payment
    Ext share;  // equal principal: the principal repaid each month (never stored as double)
    // Equal principal: the principal owed after month baseMonth; month k owes
    // base - share * (k - 1 - baseMonth) at its start, stored as double.
    Dbl base;
    std::int32_t baseMonth = 0;
    std::int32_t end = 0;  // the scheduled last month
    // Set once a month with events is reached: month `end` pays whatever is
    // still owed, so a plan never ends owing what its rounding (or a rate that
    // its payment cannot keep up with) left over.
    bool settlesAtEnd = false;
    // Set by a prepayment that shortens the term: the loan ends at the first
    // month whose payment (share) would leave less than kHalfFen owed, at
    // `end` at the latest, and that month pays exactly what is owed.
    bool keepPayment = false;
};

// Half a fen (0.005 yuan; the literal rounds to the same extended value as
// 1 / 200). A month, a shortened term or a prepayment that would leave less
// than this owed pays what is owed instead, so the rounding residue of a
// stored figure never makes a month of 0.00 nor keeps a loan running.
constexpr Ext kHalfFen(0.005L);

// What changes every month. Equal principal keeps only S.
struct Running {
    Dbl S;  // cumulative interest
    Dbl R;  // equal installments: remaining principal
    Dbl I;  // equal installments: the interest of the next month
};

// What a prepayment paid: its amount, or what was owed when that was less
// (then the loan ends with its month).
struct Payout {
    Ext amount;
    bool wholeRest = false;
};

// What m payments of M leave owed of R at the monthly rate r:
// (R * g) - ((M * (g - 1)) / r) with g = (1 + r)^m by the panels' power;
// R - (M * m) when r is 0. Extended, never stored.
Ext leftAfter(Ext R, Dbl M, Dbl r, std::int32_t m);

// The payment that repays R over m months at the monthly rate r: the panels'
// level payment (head::levelPayment), and R / m, stored, when r is 0.
Dbl levelPayment(Ext R, Dbl r, std::int32_t m);

// The monthly rate an annual percentage gives: a / 12 written by "%1.4f",
// read back, divided by 100, stored as double (as a panel derives its rate).
Dbl monthlyRate(const NumberText& numbers, Ext annualPercent);

class Rules {
public:
    Rules(PlanMethod method, Ext fundOnce, Ext fundMonthly)
        : method_(method), fundOnce_(fundOnce), fundMonthly_(fundMonthly) {}

    // The terms and running figures before month 1 of `loan`'s own schedule.
    void start(const PlanLoan& loan, Terms& terms, Running& running) const;

    // Month k without events; `last` says whether the loan ends with it.
    RowFigures month(const Terms& terms, Running& running, std::int32_t k, bool& last) const {
        const RowFigures row = method_ == PlanMethod::EqualInstallment ? installmentRow(terms, running, k, last)
                                                                       : principalRow(terms, running, k, last);
        if (method_ == PlanMethod::EqualInstallment) running.I = store(running.R * terms.r);
        return row;
    }

    // Month k with its events, in the order they apply (rate changes first,
    // then prepayments). paid[i] receives what events[i] paid (nothing for a
    // rate change). The row's remaining principal is what is owed after its
    // prepayments.
    RowFigures eventMonth(const NumberText& numbers, Terms& terms, Running& running, std::int32_t k,
                          std::span<const PlanEvent* const> events, Payout* paid, bool& last) const;

private:
    RowFigures installmentRow(const Terms& t, Running& s, std::int32_t k, bool& last) const;
    RowFigures principalRow(const Terms& t, Running& s, std::int32_t k, bool& last) const;
    void prepay(Terms& t, Running& s, std::int32_t k, const PlanEvent& event, Ext& rest, Payout& paid,
                bool& last) const;

    PlanMethod method_;
    Ext fundOnce_, fundMonthly_;
};

}  // namespace calc::plan
