#pragma once
// The reference model of the four numeric text rules, written from their rules
// alone and computed on XReal (MPFR), never on the machine's long double.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xreal.h"

namespace refmodel {

// Decimal text to extended; nullopt for an invalid text.
std::optional<XReal> readDecimal(std::string_view text, std::string_view separator);
// Integer text (decimal, or $ x X 0x 0X hexadecimal) to a signed 32-bit value.
std::optional<std::int32_t> readInteger(std::string_view text);

// The same, raising the conversion error with its message.
XReal decimalOrThrow(std::string_view text, std::string_view separator);
std::int32_t integerOrThrow(std::string_view text);

// x times (e > 0) or divided by (e < 0) 10 to the power |e|, one exact
// operation while |e| <= 27, otherwise up to three rounded factors. Unchecked:
// the result may be infinite, zero or NaN.
XReal scaleByTen(const XReal& x, long e);

// The exact decimal exponent E of a non-zero finite x: 10^(E-1) <= |x| < 10^E.
long decimalExponent(const XReal& x);

// "%W.Pf" with the given decimal separator.
std::string formatFixed(const XReal& v, int width, int decimals, std::string_view separator);
// "%Wd".
std::string formatInteger(std::int32_t v, int width);

}  // namespace refmodel
