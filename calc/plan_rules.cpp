// The single-letter names are the panels' own symbols: P loan, n months,
// r monthly rate, g growth factor, M payment, S cumulative interest,
// R remaining principal, I interest, B principal owed at a month's start.
#include "plan_rules.h"

#include "schedule_head.h"

namespace calc::plan {

Dbl levelPayment(Ext R, Dbl r, std::int32_t m) {
    if (r.value() == 0.0) return store(R / m);
    return head::levelPayment(R, r, m);
}

Ext leftAfter(Ext R, Dbl M, Dbl r, std::int32_t m) {
    if (r.value() == 0.0) return R - M * m;
    const Ext g = intPower(Ext(1) + r, m);
    return R * g - M * (g - 1) / r;
}

Dbl monthlyRate(const NumberText& numbers, Ext annualPercent) {
    return store(numbers.toExtended(numbers.fixed(annualPercent / 12, 1, 4)) / 100);
}

void Rules::start(const PlanLoan& loan, Terms& terms, Running& running) const {
    terms = Terms{};
    running = Running{};
    terms.r = loan.r;
    terms.end = loan.n;
    terms.base = loan.P;
    if (loan.n < 1) return;
    if (method_ == PlanMethod::EqualInstallment) {
        // The panel's payment, and its first interest.
        terms.M = levelPayment(loan.P, loan.r, loan.n);
        running.R = loan.P;
        running.I = store(loan.P * loan.r);
    } else {
        terms.share = loan.P / loan.n;
    }
}

RowFigures Rules::installmentRow(const Terms& t, Running& s, std::int32_t k, bool& last) const {
    const Ext interest = s.I;
    // The rest is due at the term's end, and sooner when paying M would leave less than half a fen.
    const bool paysRest = (t.settlesAtEnd && k == t.end) || (t.keepPayment && s.R + s.I - t.M < kHalfFen);
    s.S = store(s.S + s.I);
    Ext payment = t.M;
    if (paysRest) {
        payment = s.R + s.I;
        s.R = Dbl();
    } else {
        s.R = store(s.R - (t.M - s.I));
    }
    last = paysRest || k == t.end;
    const Dbl fund = store(fundMonthly_ * k + fundOnce_);
    return {payment, interest, s.S, s.R, fund};
}

RowFigures Rules::principalRow(const Terms& t, Running& s, std::int32_t k, bool& last) const {
    const Dbl B = store(t.base - t.share * (k - 1 - t.baseMonth));
    const bool paysRest = (t.settlesAtEnd && k == t.end) || (t.keepPayment && B - t.share < kHalfFen);
    s.S = store(B * t.r + s.S);
    const Dbl fund = store(fundMonthly_ * k + fundOnce_);
    last = paysRest || k == t.end;
    if (paysRest) return {B * t.r + B, B * t.r, s.S, Ext(0), fund};
    return {B * t.r + t.share, B * t.r, s.S, B - t.share, fund};
}

RowFigures Rules::eventMonth(const NumberText& numbers, Terms& t, Running& s, std::int32_t k,
                             std::span<const PlanEvent* const> events, Payout* paid, bool& last) const {
    t.settlesAtEnd = true;
    std::size_t i = 0;
    for (; i < events.size() && events[i]->kind == PlanEventKind::RateChange; ++i) {
        paid[i] = Payout{};
        t.r = monthlyRate(numbers, events[i]->figure);
        if (method_ == PlanMethod::EqualInstallment) {
            // What is owed before this month, over the months left including it.
            t.M = levelPayment(s.R, t.r, t.end - k + 1);
            s.I = store(s.R * t.r);
            t.keepPayment = false;
        }
    }
    RowFigures row =
        method_ == PlanMethod::EqualInstallment ? installmentRow(t, s, k, last) : principalRow(t, s, k, last);
    if (i < events.size()) {
        Ext rest = method_ == PlanMethod::EqualInstallment ? Ext(s.R) : row.remaining;
        for (; i < events.size(); ++i) prepay(t, s, k, *events[i], rest, paid[i], last);
        row.remaining = rest;
    }
    if (method_ == PlanMethod::EqualInstallment) s.I = store(s.R * t.r);
    return row;
}

void Rules::prepay(Terms& t, Running& s, std::int32_t k, const PlanEvent& event, Ext& rest, Payout& paid,
                   bool& last) const {
    Dbl owed;  // 0 unless something is left
    if (rest - event.figure < kHalfFen) {
        // Everything that is owed, and no more; the loan ends with this month
        // (a figure short of it by less than half a fen, as the pane shows it, included).
        paid = Payout{rest > Ext(0) ? rest : Ext(0), true};
        last = true;
    } else {
        paid = Payout{event.figure, false};
        owed = store(rest - event.figure);
    }
    rest = owed;
    if (method_ == PlanMethod::EqualInstallment) {
        s.R = owed;
    } else {
        t.base = owed;
        t.baseMonth = k;
    }
    if (last) return;

    const std::int32_t left = t.end - k;  // at least 1: this is not the last month
    if (event.option == PrepaymentOption::LowerPayment) {
        t.keepPayment = false;
        if (method_ == PlanMethod::EqualInstallment)
            t.M = levelPayment(owed, t.r, left);
        else
            t.share = owed / left;
        return;
    }
    // The fewest months, by halving 1 .. left, that leave less than half a fen
    // owed: m payments of M, or m - 1 shares and then the share of month m.
    auto covers = [&](std::int32_t m) {
        if (method_ == PlanMethod::EqualInstallment) return leftAfter(owed, t.M, t.r, m) < kHalfFen;
        return store(owed - t.share * (m - 1)) - t.share < kHalfFen;
    };
    std::int32_t low = 1, high = left;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (covers(middle))
            high = middle;
        else
            low = middle + 1;
    }
    t.end = k + low;
    t.keepPayment = true;
}

}  // namespace calc::plan
