// Equal principal: the same share of the principal every month plus the
// interest on what is still owed.
// The single-letter names are the formulas' own symbols, so that the code
// reads as the formulas do: P loan, n months, r monthly rate; per row B
// principal outstanding, S accumulated interest, O and M the funds.
#include "panels.h"
#include "schedule_head.h"
#include "schedule_scan.h"

namespace calc {

const char* const kGeneralHint =
    "提示：输入任意贷款总数、还贷时间、贷款利率，立刻获得每月还款额、利息总额、总利率等数据，并列出每月详细还款明细。";

namespace {

struct EqualPrincipalRows {
    struct State {
        Dbl B;  // principal outstanding at the start of the row
        Dbl S;  // accumulated interest
    };
    struct Notes {};
    using Tally = ScheduleScan::Payoff;

    Dbl P, r;
    Ext share;       // P / n, never stored as a double
    PanelFund fund;  // O and M
    State start;

    RowFigures lineFigures(State& s, std::int32_t i, Notes&, Tally*) const {
        s.S = store(s.B * r + s.S);
        const Dbl accumulated = fund.at(i);  // before the figures, as the appending run meets its faults
        return {s.B * r + share, s.B * r, s.S, s.B - share, accumulated};
    }

    // A row read again (no payoff to keep) skips the test.
    bool afterLine(State& s, std::int32_t i, const RowFigures& row, const Notes&, Tally* payoff) const {
        // Compared with the principal at the start of the row, before its share is repaid.
        if (payoff && row.fund >= s.B && payoff->period == 0) *payoff = {i, s.S};
        s.B = store(P - share * i);
        return false;
    }
};

}  // namespace

std::shared_ptr<ScheduleScan> beginEqualPrincipal(FieldAccess& fields, const NumberText& nt) {
    using F = Field;
    setArithmeticMode();
    fields.setBanner(kGeneralHint);
    const std::optional<head::Loan> read =
        head::readLoan(fields, nt, {F::Edit16, F::Edit17, F::Edit18, F::Edit19, F::Edit20}, 1);
    if (!read) return nullptr;
    const head::Loan loan = *read;
    const Dbl P = loan.P, r = loan.r;
    const std::int32_t n = loan.n;
    const Ext share = head::principalShare(loan);
    fields.setText(F::Edit21, nt.fixed(share + P * r, 8, 2));
    fields.setText(F::Edit22, nt.fixed(share * r, 8, 2));
    const Ext totalInterest = head::principalInterest(loan);
    fields.setText(F::Edit23, nt.fixed(totalInterest, 8, 2));
    const Ext totalPercent = head::totalRate(loan, totalInterest);
    fields.setText(F::Edit29, nt.fixed(totalPercent, 8, 2) + " %");

    fields.clearPane(Pane::Memo2);
    for (const std::string& line : head::principalLines(nt, loan, share, totalInterest, totalPercent))
        fields.appendLine(Pane::Memo2, line);

    EqualPrincipalRows rows;
    rows.P = P;
    rows.r = r;
    rows.share = share;
    rows.start.B = P;  // S starts at 0
    rows.fund = PanelFund::read(fields, nt, n, F::Edit24, F::Edit25);
    static constexpr Field kPayoffFields[3] = {F::Edit26, F::Edit27, F::Edit28};
    return std::make_shared<MethodScan<EqualPrincipalRows>>(Pane::Memo2, nt, n, P, kPayoffFields, rows);
}

void Button1Click(FieldAccess& fields, const NumberText& nt, SupportReminder& reminder) {
    runWhole(beginEqualPrincipal(fields, nt), fields, reminder);
}

}  // namespace calc
