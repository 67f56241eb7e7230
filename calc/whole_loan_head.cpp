// The single-letter names are the panels' own symbols: P loan, n months,
// r monthly rate, M payment, T total interest; 1 the commercial part, 2 the
// provident-fund part. Each sum is one extended addition, the commercial
// part's figure first, never stored.
#include "whole_loan_head.h"

#include "plan_rules.h"
#include "schedule_lines.h"
#include "whole_loan_part.h"

namespace calc::whole {

namespace {

std::string partLine(const NumberText& nt, const char* name, const PlanLoan& part) {
    return std::string(name) + "：" + nt.fixed(part.P, 8, 2) + "元   " + lines::rate(nt, part.r * 12 * 100);
}

}  // namespace

std::vector<std::string> headLines(const PlanLoan& commercial, const PlanLoan& fund, const NumberText& nt) {
    const Dbl P1 = commercial.P, r1 = commercial.r, P2 = fund.P, r2 = fund.r;
    const std::int32_t n = commercial.n;
    const Ext P = P1 + P2;
    const bool installments = commercial.method == PlanMethod::EqualInstallment;
    std::vector<std::string> head = {installments ? lines::kEqualInstallmentTitle : lines::kEqualPrincipalTitle,
                                     lines::loan(nt, P, Ext(n) / 12), partLine(nt, kCommercialPartName, commercial),
                                     partLine(nt, kFundPartName, fund)};
    Ext T;
    if (installments) {
        const Dbl M1 = plan::levelPayment(P1, r1, n), M2 = plan::levelPayment(P2, r2, n);
        T = (Ext(n) * M1 - P1) + (Ext(n) * M2 - P2);
        head.push_back(lines::payment(nt, M1 + M2));
    } else {
        // n + 1 without wrapping at the longest term.
        const Ext nPlusOne(static_cast<long double>(std::int64_t{n} + 1));
        T = P1 * r1 * nPlusOne / 2 + P2 * r2 * nPlusOne / 2;
        const Ext share1 = P1 / n, share2 = P2 / n;
        head.push_back(lines::firstMonth(nt, (share1 + P1 * r1) + (share2 + P2 * r2), share1 * r1 + share2 * r2));
    }
    head.push_back(lines::interest(nt, T, T / P * 100));
    head.push_back(lines::kSection);
    head.push_back(lines::kColumnHeader);
    return head;
}

}  // namespace calc::whole
