#pragma once
// The head of each method's schedule: its summary figures by the panels'
// formulas from the loan P, the month count n and the monthly rate r, and the
// seven lines above the rows. A panel writes each figure into its field as it
// comes (a fault in a later one leaves the earlier ones written) and the lines
// into its pane; a plan's pane shows the same lines for its loan.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extended.h"
#include "fields.h"
#include "number_text.h"

namespace calc::head {

struct Loan {
    Dbl P;           // the loan
    std::int32_t n;  // the month count
    Dbl r;           // the monthly rate
};

// A panel's input fields, in the order its run reads them.
struct InputFields {
    Field loan, years, rate, months, monthlyRate;
};
// The loan a panel's run computes with; none when one of its input fields is
// empty (the run then stops before it writes anything). The derived month
// count (by "%W.0f", W = monthsWidth) and monthly rate are written, then read
// back from their texts: the schedule uses them exactly as displayed.
std::optional<Loan> readLoan(FieldAccess& fields, const NumberText& numbers, const InputFields& inputs,
                             int monthsWidth);

// The payment that repays X over m months at the monthly rate r:
// ((X × r) × g) ÷ (g − 1), g = (1 + r)^m by repeated squaring, stored as
// double. Inline: a plan's shortened term asks for it again and again.
inline Dbl levelPayment(Ext X, Dbl r, std::int32_t m) {
    const Ext g = intPower(Ext(1) + r, m);
    return store(X * r * g / (g - 1));
}

// Equal installments: the payment M = levelPayment(P, r, n), then the total
// interest n × M − P.
Ext installmentInterest(const Loan& loan, Dbl M);

// Equal principal: the monthly share P ÷ n and the total interest
// P × r × (n + 1) ÷ 2, both extended, never stored. n + 1 is counted in 64
// bits: at the longest term, 2^31 − 1 months, a 32-bit sum would wrap to a
// negative count.
Ext principalShare(const Loan& loan);
Ext principalInterest(const Loan& loan);

// Either method's total rate in percent: the total interest ÷ P × 100.
Ext totalRate(const Loan& loan, Ext totalInterest);

// The seven head lines (title, loan, rate, payment or first month, interest,
// section, column header) of figures already computed.
std::vector<std::string> installmentLines(const NumberText& numbers, const Loan& loan, Dbl M, Ext T, Ext Q);
std::vector<std::string> principalLines(const NumberText& numbers, const Loan& loan, Ext share, Ext T, Ext Q);

// The same lines with every figure computed here, in the panels' order.
// Throws the panels' arithmetic faults.
std::vector<std::string> installmentLines(const NumberText& numbers, const Loan& loan);
std::vector<std::string> principalLines(const NumberText& numbers, const Loan& loan);

}  // namespace calc::head
