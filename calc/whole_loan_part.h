#pragma once
// The provident-fund part of a combined loan (公积金贷款): its two texts as the
// plan window holds them, read by the panels' numeric text rules, and the loan
// they make beside the panel's (README, "The whole loan"). No Qt here.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "number_text.h"
#include "plan.h"

namespace calc {

// The part's figures as read: its amount in 元 and its annual rate in %,
// both extended (they are stored as the part's loan is formed).
struct SecondPart {
    Ext amount;
    Ext annualPercent;
};

// Why a text of the part cannot be used, for the status line; the text is
// named by which of the two it is.
struct SecondPartError {
    enum Text { Amount = 0, AnnualRate = 1 };
    Text text = Amount;
    std::string message;
    friend bool operator==(const SecondPartError&, const SecondPartError&) = default;
};

// An amount of nothing but blanks is no second part (nullopt), whatever the
// rate holds. Otherwise, in order, the first failure reported: the amount by
// the decimal-text rule and above 0, then the rate by the decimal-text rule
// and not below 0 (`numbers`' separator for both).
std::variant<std::optional<SecondPart>, SecondPartError> readSecondPart(std::string_view amount,
                                                                        std::string_view annualRate,
                                                                        const NumberText& numbers);

// The part as a loan of its own: the panel's method, months and fund texts,
// with P = the amount stored as double and r the monthly rate a new annual
// rate gives. Throws the panels' overflow fault where a figure lies beyond
// the double range: a fault of that part's plan before its first month.
PlanLoan secondPartLoan(const PlanLoan& panelLoan, const SecondPart& part, const NumberText& numbers);

}  // namespace calc
