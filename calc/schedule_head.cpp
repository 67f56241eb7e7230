// The single-letter names are the formulas' own symbols: P loan, n months,
// r monthly rate, g growth factor, M payment, T total interest, Q total rate.
#include "schedule_head.h"

#include "schedule_lines.h"

namespace calc::head {

std::optional<Loan> readLoan(FieldAccess& fields, const NumberText& nt, const InputFields& inputs, int monthsWidth) {
    // The month count and monthly rate are overwritten just below, yet their old texts must be
    // non-empty too; one empty field ends the run with nothing written.
    for (Field guarded : {inputs.loan, inputs.years, inputs.rate, inputs.months, inputs.monthlyRate})
        if (fields.text(guarded).empty()) return std::nullopt;
    // 2.5 years becomes 30 months here.
    fields.setText(inputs.months, nt.fixed(nt.toExtended(fields.text(inputs.years)) * 12, monthsWidth, 0));
    fields.setText(inputs.monthlyRate, nt.fixed(nt.toExtended(fields.text(inputs.rate)) / 12, 1, 4));
    const Dbl P = store(nt.toExtended(fields.text(inputs.loan)));
    const std::int32_t n = NumberText::toInteger(fields.text(inputs.months));
    // Reading back the four-decimal text fixes the precision: an annual 4.9 gives 0.4083 on
    // display, so r is 0.004083, not 0.0040833...
    const Dbl r = store(nt.toExtended(fields.text(inputs.monthlyRate)) / 100);
    return Loan{P, n, r};
}

// M arrives already rounded to double, so the total is that of the stored payment taken n times.
Ext installmentInterest(const Loan& loan, Dbl M) { return loan.n * M - loan.P; }

Ext principalShare(const Loan& loan) { return loan.P / loan.n; }

// Interest is charged on a balance falling by P ÷ n a month, which sums to this closed form: P =
// 120000, r = 0.005, n = 12 gives 120000 × 0.005 × 13 ÷ 2 = 3900.
Ext principalInterest(const Loan& loan) {
    const Ext nPlusOne(static_cast<long double>(std::int64_t{loan.n} + 1));
    return loan.P * loan.r * nPlusOne / 2;
}

Ext totalRate(const Loan& loan, Ext totalInterest) { return totalInterest / loan.P * 100; }

// The annual rate is rebuilt from the rounded r, so 0.004083 shows as 4.8996 before formatting,
// not the 4.9 typed in.
std::vector<std::string> installmentLines(const NumberText& nt, const Loan& loan, Dbl M, Ext T, Ext Q) {
    return {lines::kEqualInstallmentTitle,
            lines::loan(nt, loan.P, Ext(loan.n) / 12),
            lines::rate(nt, loan.r * 12 * 100),
            lines::payment(nt, M),
            lines::interest(nt, T, Q),
            lines::kSection,
            lines::kColumnHeader};
}

// The first month pays the share plus interest on the whole loan; each later one pays share × r
// less. With P = 120000, n = 12, r = 0.005 that is 10600, falling by 50.
std::vector<std::string> principalLines(const NumberText& nt, const Loan& loan, Ext share, Ext T, Ext Q) {
    return {lines::kEqualPrincipalTitle,
            lines::loan(nt, loan.P, Ext(loan.n) / 12),
            lines::rate(nt, loan.r * 12 * 100),
            lines::firstMonth(nt, share + loan.P * loan.r, share * loan.r),
            lines::interest(nt, T, Q),
            lines::kSection,
            lines::kColumnHeader};
}

std::vector<std::string> installmentLines(const NumberText& nt, const Loan& loan) {
    const Dbl M = levelPayment(loan.P, loan.r, loan.n);
    const Ext T = installmentInterest(loan, M);
    return installmentLines(nt, loan, M, T, totalRate(loan, T));
}

std::vector<std::string> principalLines(const NumberText& nt, const Loan& loan) {
    const Ext share = principalShare(loan);
    const Ext T = principalInterest(loan);
    return principalLines(nt, loan, share, T, totalRate(loan, T));
}

}  // namespace calc::head
