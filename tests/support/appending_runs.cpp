// The single-letter names are the formulas' own symbols, as in the
// calculations (calc/equal_installment.cpp, calc/equal_principal.cpp).
#include "appending_runs.h"

#include <optional>

#include "calc/panels.h"
#include "calc/schedule_lines.h"

namespace testing_support {

using namespace calc;

namespace {

struct Terms {
    Dbl P;  // the loan
    std::int32_t n;
    Dbl r;  // the monthly rate
};

// Nothing when one of the fields is empty: loan, years, annual rate, month
// count and monthly rate, in that order. The derived month count (by
// `monthsWidth`) and monthly rate are written, then read back from their
// texts: the schedule uses them exactly as displayed.
std::optional<Terms> readTerms(FieldAccess& fields, const NumberText& nt, const Field (&f)[5], int monthsWidth) {
    for (Field guarded : f)
        if (fields.text(guarded).empty()) return std::nullopt;
    fields.setText(f[3], nt.fixed(nt.toExtended(fields.text(f[1])) * 12, monthsWidth, 0));
    fields.setText(f[4], nt.fixed(nt.toExtended(fields.text(f[2])) / 12, 1, 4));
    const Dbl P = store(nt.toExtended(fields.text(f[0])));
    const std::int32_t n = NumberText::toInteger(fields.text(f[3]));
    const Dbl r = store(nt.toExtended(fields.text(f[4])) / 100);
    return Terms{P, n, r};
}

// The pane emptied, then the lines every schedule starts with: its title,
// the loan over its term and the annual rate.
void startSchedule(FieldAccess& fields, const NumberText& nt, Pane pane, const char* title, const Terms& t) {
    fields.clearPane(pane);
    fields.appendLine(pane, title);
    fields.appendLine(pane, lines::loan(nt, t.P, Ext(t.n) / 12));
    fields.appendLine(pane, lines::rate(nt, t.r * 12 * 100));
}

// The early-payoff fields: the period, the interest until then and its rate.
void writePayoff(FieldAccess& fields, const NumberText& nt, const Field (&f)[3], std::int32_t period, Dbl S, Dbl P) {
    fields.setText(f[0], NumberText::integer(period));
    fields.setText(f[1], nt.fixed(S, 8, 2));
    fields.setText(f[2], nt.fixed(S / P * 100, 8, 2) + " %");
}

}  // namespace

void appendingEqualInstallment(FieldAccess& fields, const NumberText& nt, SupportReminder& reminder) {
    using F = Field;
    setArithmeticMode();
    const std::optional<Terms> terms = readTerms(fields, nt, {F::Edit1, F::Edit2, F::Edit3, F::Edit12, F::Edit13}, 4);
    if (!terms) return;
    const auto [P, n, r] = *terms;

    const Ext g = intPower(Ext(1) + r, n);
    const Dbl M = store(P * r * g / (g - 1));
    fields.setText(F::Edit4, nt.fixed(M, 8, 2));
    const Ext T = n * M - P;
    fields.setText(F::Edit5, nt.fixed(T, 8, 2));
    const Ext Q = T / P * 100;
    fields.setText(F::Edit14, nt.fixed(Q, 8, 2) + " %");

    startSchedule(fields, nt, Pane::Memo1, lines::kEqualInstallmentTitle, *terms);
    fields.appendLine(Pane::Memo1, lines::payment(nt, M));
    fields.appendLine(Pane::Memo1, lines::interest(nt, T, Q));
    fields.appendLine(Pane::Memo1, lines::kSection);

    Dbl I = store(P * r);  // interest of the next row
    Dbl R = P;             // remaining principal
    Dbl S;                 // cumulative interest, 0
    bool firstTime = true;
    fields.appendLine(Pane::Memo1, lines::kColumnHeader);

    // A 64-bit counter, so that the largest 32-bit month count still ends.
    for (std::int64_t period = 1; period <= n; ++period) {
        const auto k = static_cast<std::int32_t>(period);
        S = store(S + I);
        R = store(R - (M - I));
        // The fund texts are read anew in every row, the one-off amount first.
        const Ext A = nt.toExtended(fields.text(F::Edit7));
        const Ext B = nt.toExtended(fields.text(F::Edit8));
        const Dbl fund = store(B * k + A);
        fields.appendLine(Pane::Memo1, lines::row(nt, k, M, I, S, R, fund));
        I = store(R * r);
        if (firstTime && fund >= R) {
            firstTime = false;
            writePayoff(fields, nt, {F::Edit9, F::Edit10, F::Edit11}, k, S, P);
        }
    }

    reminder.TickReminder();
}

void appendingEqualPrincipal(FieldAccess& fields, const NumberText& nt, SupportReminder& reminder) {
    using F = Field;
    setArithmeticMode();
    fields.setBanner(kGeneralHint);
    const std::optional<Terms> terms =
        readTerms(fields, nt, {F::Edit16, F::Edit17, F::Edit18, F::Edit19, F::Edit20}, 1);
    if (!terms) return;
    const auto [P, n, r] = *terms;

    // The monthly share P / n and the total interest stay extended, never
    // stored as doubles. n + 1 is summed in 64 bits: at the longest term,
    // 2^31 - 1 months, a 32-bit sum would wrap to a negative count.
    const Ext nPlusOne(static_cast<long double>(std::int64_t{n} + 1));
    const Ext share = P / n;
    fields.setText(F::Edit21, nt.fixed(share + P * r, 8, 2));
    fields.setText(F::Edit22, nt.fixed(share * r, 8, 2));
    const Ext totalInterest = P * r * nPlusOne / 2;
    fields.setText(F::Edit23, nt.fixed(totalInterest, 8, 2));
    const Ext totalPercent = totalInterest / P * 100;
    fields.setText(F::Edit29, nt.fixed(totalPercent, 8, 2) + " %");

    startSchedule(fields, nt, Pane::Memo2, lines::kEqualPrincipalTitle, *terms);
    fields.appendLine(Pane::Memo2, lines::firstMonth(nt, share + P * r, share * r));
    fields.appendLine(Pane::Memo2, lines::interest(nt, totalInterest, totalPercent));
    fields.appendLine(Pane::Memo2, lines::kSection);
    fields.appendLine(Pane::Memo2, lines::kColumnHeader);

    Dbl B = P;  // principal outstanding at the start of the row
    Dbl S;      // accumulated interest, 0
    bool firstTime = true;
    // A 64-bit counter, so that the largest 32-bit month count still ends.
    for (std::int64_t row = 1; row <= n; ++row) {
        const auto i = static_cast<std::int32_t>(row);
        S = store(B * r + S);
        // The fund texts are read anew in every row, the one-off amount first.
        const Ext O = nt.toExtended(fields.text(F::Edit24));
        const Ext M = nt.toExtended(fields.text(F::Edit25));
        const Dbl fund = store(M * i + O);
        fields.appendLine(Pane::Memo2, lines::row(nt, i, B * r + share, B * r, S, B - share, fund));
        // Compared with the principal at the start of the row, before its share is repaid.
        if (fund >= B && firstTime) {
            firstTime = false;
            writePayoff(fields, nt, {F::Edit26, F::Edit27, F::Edit28}, i, S, P);
        }
        B = store(P - share * i);
    }

    reminder.TickReminder();
}

}  // namespace testing_support
