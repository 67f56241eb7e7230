#pragma once
// The numeric text rules written the straightforward way, step by step on
// strings and logarithms. NumberText answers the texts people type and the
// figures a loan produces by a faster route; these are what it falls back on
// for everything else, and the standard its faster route is tested against.
#include <string>
#include <string_view>

namespace calc::detail {

// Decimal text to extended by the general rule; false for an invalid text.
bool generalToExtended(std::string_view text, std::string_view separator, long double& out);

// "%W.Pf" by the general rule (any width, any number of decimals, any separator).
std::string generalFixed(long double value, int width, int decimals, std::string_view separator);

// E with 10^(E-1) <= a < 10^E, for finite a > 0, found with the logarithm and,
// next to a power of ten, with the C library's exact decimal expansion.
int generalDecimalExponent(long double a);

}  // namespace calc::detail
