// The single-letter names are the formulas' own symbols, as in the
// calculations (calc/equal_installment.cpp, calc/equal_principal.cpp).
#include "appending_runs.h"

#include "calc/panels.h"
#include "calc/schedule_lines.h"

namespace testing_support {

using namespace calc;

void appendingEqualInstallment(FieldAccess& fields, const NumberText& nt, SupportReminder& reminder) {
    using F = Field;
    setArithmeticMode();
    for (Field guarded : {F::Edit1, F::Edit2, F::Edit3, F::Edit12, F::Edit13})
        if (fields.text(guarded).empty()) return;

    // The derived month count and monthly rate are written, then read back
    // from their texts: the schedule uses them exactly as displayed.
    fields.setText(F::Edit12, nt.fixed(nt.toExtended(fields.text(F::Edit2)) * 12, 4, 0));
    fields.setText(F::Edit13, nt.fixed(nt.toExtended(fields.text(F::Edit3)) / 12, 1, 4));
    const Dbl P = store(nt.toExtended(fields.text(F::Edit1)));
    const std::int32_t n = NumberText::toInteger(fields.text(F::Edit12));
    const Dbl r = store(nt.toExtended(fields.text(F::Edit13)) / 100);

    const Ext g = intPower(Ext(1) + r, n);
    const Dbl M = store(P * r * g / (g - 1));
    fields.setText(F::Edit4, nt.fixed(M, 8, 2));
    const Ext T = n * M - P;
    fields.setText(F::Edit5, nt.fixed(T, 8, 2));
    const Ext Q = T / P * 100;
    fields.setText(F::Edit14, nt.fixed(Q, 8, 2) + " %");

    fields.clearPane(Pane::Memo1);
    fields.appendLine(Pane::Memo1, lines::kEqualInstallmentTitle);
    fields.appendLine(Pane::Memo1, lines::loan(nt, P, Ext(n) / 12));
    fields.appendLine(Pane::Memo1, lines::rate(nt, r * 12 * 100));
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
            fields.setText(F::Edit9, NumberText::integer(k));
            fields.setText(F::Edit10, nt.fixed(S, 8, 2));
            fields.setText(F::Edit11, nt.fixed(S / P * 100, 8, 2) + " %");
        }
    }

    reminder.TickReminder();
}

void appendingEqualPrincipal(FieldAccess& fields, const NumberText& nt, SupportReminder& reminder) {
    using F = Field;
    setArithmeticMode();
    fields.setBanner(kGeneralHint);
    for (Field guarded : {F::Edit16, F::Edit17, F::Edit18, F::Edit19, F::Edit20})
        if (fields.text(guarded).empty()) return;

    // The derived month count and monthly rate are written, then read back
    // from their texts: the schedule uses them exactly as displayed.
    fields.setText(F::Edit19, nt.fixed(nt.toExtended(fields.text(F::Edit17)) * 12, 1, 0));
    fields.setText(F::Edit20, nt.fixed(nt.toExtended(fields.text(F::Edit18)) / 12, 1, 4));
    const Dbl P = store(nt.toExtended(fields.text(F::Edit16)));
    const std::int32_t n = NumberText::toInteger(fields.text(F::Edit19));
    const Dbl r = store(nt.toExtended(fields.text(F::Edit20)) / 100);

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

    fields.clearPane(Pane::Memo2);
    fields.appendLine(Pane::Memo2, lines::kEqualPrincipalTitle);
    fields.appendLine(Pane::Memo2, lines::loan(nt, P, Ext(n) / 12));
    fields.appendLine(Pane::Memo2, lines::rate(nt, r * 12 * 100));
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
            fields.setText(F::Edit26, NumberText::integer(i));
            fields.setText(F::Edit27, nt.fixed(S, 8, 2));
            fields.setText(F::Edit28, nt.fixed(S / P * 100, 8, 2) + " %");
        }
        B = store(P - share * i);
    }

    reminder.TickReminder();
}

}  // namespace testing_support
