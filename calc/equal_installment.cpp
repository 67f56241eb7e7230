// Equal installments: the same total payment every month.
// The single-letter names are the formulas' own symbols, so that the code
// reads as the formulas do: P loan, n months, r monthly rate, g growth
// factor, M payment, T total interest, Q total rate; per row S accumulated
// interest, R remaining principal, I interest, A and B the funds.
#include "panels.h"
#include "schedule_head.h"
#include "schedule_scan.h"

namespace calc {

namespace {

struct EqualInstallmentRows {
    struct State {
        Dbl S;  // cumulative interest
        Dbl R;  // remaining principal
        Dbl I;  // interest of the next row
    };
    struct Notes {};
    using Tally = ScheduleScan::Payoff;

    Dbl M, r;
    PanelFund fund;  // A and B
    State start;

    RowFigures lineFigures(State& s, std::int32_t k, Notes&, Tally*) const {
        const Ext interest = s.I;
        s.S = store(s.S + s.I);
        s.R = store(s.R - (M - s.I));
        const Dbl accumulated = fund.at(k);
        return {M, interest, s.S, s.R, accumulated};
    }

    // A row read again (no payoff to keep) skips the test.
    bool afterLine(State& s, std::int32_t k, const RowFigures& row, const Notes&, Tally* payoff) const {
        s.I = store(s.R * r);
        if (payoff && payoff->period == 0 && row.fund >= s.R) *payoff = {k, s.S};
        return false;
    }
};

}  // namespace

std::shared_ptr<ScheduleScan> beginEqualInstallment(FieldAccess& fields, const NumberText& nt) {
    using F = Field;
    setArithmeticMode();
    const std::optional<head::Loan> read =
        head::readLoan(fields, nt, {F::Edit1, F::Edit2, F::Edit3, F::Edit12, F::Edit13}, 4);
    if (!read) return nullptr;
    const head::Loan loan = *read;
    const Dbl P = loan.P, r = loan.r;
    const std::int32_t n = loan.n;
    const Dbl M = head::levelPayment(P, r, n);
    fields.setText(F::Edit4, nt.fixed(M, 8, 2));
    const Ext T = head::installmentInterest(loan, M);
    fields.setText(F::Edit5, nt.fixed(T, 8, 2));
    const Ext Q = head::totalRate(loan, T);
    fields.setText(F::Edit14, nt.fixed(Q, 8, 2) + " %");

    // The column header follows the first row's interest, whose fault ends
    // the run after the section line.
    fields.clearPane(Pane::Memo1);
    const std::vector<std::string> headLines = head::installmentLines(nt, loan, M, T, Q);
    for (std::size_t line = 0; line + 1 < headLines.size(); ++line) fields.appendLine(Pane::Memo1, headLines[line]);

    EqualInstallmentRows rows;
    rows.M = M;
    rows.r = r;
    rows.start.I = store(P * r);  // the interest of the first row
    rows.start.R = P;             // S starts at 0
    fields.appendLine(Pane::Memo1, headLines.back());

    rows.fund = PanelFund::read(fields, nt, n, F::Edit7, F::Edit8);
    static constexpr Field kPayoffFields[3] = {F::Edit9, F::Edit10, F::Edit11};
    return std::make_shared<MethodScan<EqualInstallmentRows>>(Pane::Memo1, nt, n, P, kPayoffFields, rows);
}

void Edit1Change(FieldAccess& fields, const NumberText& nt, SupportReminder& reminder) {
    runWhole(beginEqualInstallment(fields, nt), fields, reminder);
}

}  // namespace calc
