#pragma once
// The schedule pane's line layouts, shared by both panels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "number_text.h"

namespace calc::lines {

extern const char* const kEqualInstallmentTitle;
extern const char* const kEqualPrincipalTitle;
extern const char* const kSection;
extern const char* const kColumnHeader;

std::string loan(const NumberText& nt, Ext amount, Ext years);
std::string rate(const NumberText& nt, Ext annualPercent);
std::string payment(const NumberText& nt, Ext monthly);
std::string firstMonth(const NumberText& nt, Ext firstPayment, Ext monthlyDecrease);
std::string interest(const NumberText& nt, Ext total, Ext totalPercent);
std::string row(const NumberText& nt, std::int32_t period, Ext payment, Ext interest, Ext cumulativeInterest,
                Ext remaining, Ext fund);

// The longest row line: the period, five figures and the blanks between them.
constexpr std::size_t kMaxRowLength = NumberText::kMaxIntegerLength + 3 + 5 * NumberText::kMaxFixedLength + 4 * 2;

// The row line written into `out` (kMaxRowLength bytes) without allocating;
// returns its length. Throws std::length_error for a separator longer than
// NumberText::kMaxSeparatorBytes (row() takes any).
std::size_t rowTo(char* out, const NumberText& nt, std::int32_t period, Ext payment, Ext interest,
                  Ext cumulativeInterest, Ext remaining, Ext fund);

}  // namespace calc::lines
