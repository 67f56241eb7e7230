// Reading the provident-fund part's texts, and the loan they make.
#include "whole_loan_part.h"

#include "errors.h"
#include "plan_rules.h"
#include "text_scanning.h"

namespace calc {

namespace {

bool blank(std::string_view text) { return detail::skipBlanks(text, 0) == text.size(); }

SecondPartError partError(SecondPartError::Text text, std::string message) {
    return SecondPartError{text, std::move(message)};
}

}  // namespace

std::variant<std::optional<SecondPart>, SecondPartError> readSecondPart(std::string_view amount,
                                                                        std::string_view annualRate,
                                                                        const NumberText& numbers) {
    // An empty optional is a success with no part, distinct from the error alternative; the rate
    // is not even read.
    if (blank(amount)) return std::optional<SecondPart>();
    SecondPart part;
    try {
        part.amount = numbers.toExtended(amount);
    } catch (const EConvertError&) {
        return partError(SecondPartError::Amount, "公积金贷款金额“" + std::string(amount) + "”不是有效的数字");
    }
    // Zero is refused here, whereas the rate check further down lets 0 through: an interest-free
    // part is accepted, a part of nothing is not.
    if (!(part.amount > Ext(0))) return partError(SecondPartError::Amount, "公积金贷款金额须大于 0");
    try {
        part.annualPercent = numbers.toExtended(annualRate);
    } catch (const EConvertError&) {
        return partError(SecondPartError::AnnualRate,
                         "公积金贷款年利率“" + std::string(annualRate) + "”不是有效的数字");
    }
    if (part.annualPercent < Ext(0)) return partError(SecondPartError::AnnualRate, "公积金贷款年利率不能为负");
    return std::optional<SecondPart>(part);
}

PlanLoan secondPartLoan(const PlanLoan& panelLoan, const SecondPart& part, const NumberText& numbers) {
    // The copy carries over the method and the number of months, which the combined head relies
    // on: it takes both from the commercial loan alone.
    PlanLoan loan = panelLoan;
    // The amount is narrowed before the rate is worked out, so when both lie beyond the double
    // range the amount's fault is the one thrown.
    loan.P = store(part.amount);
    loan.r = plan::monthlyRate(numbers, part.annualPercent);
    return loan;
}

}  // namespace calc
