/*
 * Turns decimal text into an extended number and back. Reading gathers all digits into one number,
 * counts those after the separator, and applies the typed exponent and that count in a single
 * scaling at the end. Writing goes the other way: it finds the decimal exponent, scales the
 * magnitude to an 18-digit integer, then rounds and lays out the result as a digit string. Both
 * directions and the public scaling function share one scaling routine, so altering its steps can
 * change last digits in all three. The only shared state is constant tables.
 */
#include "number_text_general.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "exact_powers_of_ten.h"
#include "number_text.h"
#include "text_scanning.h"

namespace calc::detail {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Nearest extended values of 10^a (a < 32), 10^(32b) (b < 16), 10^(512c).
constexpr std::array<long double, 32> kPowersLow = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
    1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<long double, 16> kPowersMid = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
                                                    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
constexpr std::array<long double, 10> kPowersHigh = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                                     1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// Expects c >= 0. With the infinite factor, multiplying a positive number gives infinity and
// dividing a finite one gives 0.
long double powerOfTenHigh(long long c) {
    // Beyond 10^4608 no extended value is near; the factor is infinite.
    return c < static_cast<long long>(kPowersHigh.size()) ? kPowersHigh[c]
                                                          : std::numeric_limits<long double>::infinity();
}

long double scale(long double x, long long e) {
    // Negative exponents divide by a positive power, because 10^-3 has no exact binary form while
    // 10^3 does.
    const bool divide = e < 0;
    const long long m = divide ? -e : e;
    if (m <= 27) return divide ? x / kExactPowers[m] : x * kExactPowers[m];
    // The three exponents add up to m: 4900 gives 4 + 9*32 + 9*512.
    const long double factors[3] = {kPowersLow[m % 32], kPowersMid[(m / 32) % 16], powerOfTenHigh(m / 512)};
    // Each step rounds, so the order of the factors is part of the result.
    for (long double f : factors) x = divide ? x / f : x * f;
    return x;
}

// Counts characters, not bytes, so a multi-byte separator takes one column. Text already wider
// than the width is never cut.
std::string padLeft(std::string s, int width) {
    const std::size_t len = utf8Length(s);
    if (width > 0 && len < static_cast<std::size_t>(width)) s.insert(0, width - len, ' ');
    return s;
}

// Adds one unit in the last place of a string of decimal digits; false when it
// carries out of the first digit (the digits are then all zeros).
bool incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

}  // namespace

int generalDecimalExponent(long double a) {
    if (a >= 1.0L && a < kExactPowers.back()) {
        // Below 10^27 the powers are exact, so comparing with them decides it.
        int e = static_cast<int>(std::ilogb(a) * 0.30103) + 1;  // never too large
        while (a >= kExactPowers[e]) ++e;
        // For 1000 the estimate is 3 and the loop raises it to 4, since 10^3 <= 1000 < 10^4.
        return e;
    }
    const long double l = std::log10(a);
    const long double f = std::floor(l);
    if (l - f > 1e-12L && (f + 1) - l > 1e-12L) return static_cast<int>(f) + 1;
    // Too close to a power of ten to trust the logarithm: the C library's
    // decimal expansion of a long double is exact, so 30 digits decide it.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.30Le", a);
    const char* e = std::strchr(buf, 'e');
    // The printed form has one digit before the point, so its exponent is one less than the
    // result.
    return std::atoi(e + 1) + 1;
}

bool generalToExtended(std::string_view text, std::string_view separator, long double& out) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = readBlanksAndSign(text, i);

    long double digits = 0.0L;
    bool readSomething = false;
    long long fractionDigits = 0;
    for (; i < size && isDigit(text[i]); ++i, readSomething = true) {
        digits = digits * 10.0L;
        digits = digits + static_cast<long double>(text[i] - '0');
    }
    if (text.substr(i, separator.size()) == separator) {
        i += separator.size();
        // A separator alone counts as input, so it reads as zero.
        readSomething = true;
        for (; i < size && isDigit(text[i]); ++i, ++fractionDigits) {
            digits = digits * 10.0L;
            digits = digits + static_cast<long double>(text[i] - '0');
        }
    }
    if (!readSomething) return false;

    long long exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool exponentNegative = readSign(text, i);
        // Stops once the exponent reaches 500, so 4999 is read whole, but 5000 leaves a digit over
        // and the text is rejected below.
        for (; i < size && isDigit(text[i]) && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
        if (exponentNegative) exponent = -exponent;
    }
    i = skipBlanks(text, i);
    if (i != size) return false;

    // "12.50e3" arrives here as 1250 with exponent 3 - 2 = 1, giving 12500.
    const long double value = scale(digits, exponent - fractionDigits);
    // Overflow makes the text invalid, while underflow to zero is accepted. On failure out stays
    // untouched.
    if (!std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

std::string generalFixed(long double v, int width, int decimals, std::string_view separator) {
    const long double magnitude = std::fabs(v);

    // Significant digits (at most 18, as a string) and exponent E such that
    // the value is 0.<digits> x 10^E. Empty digits mean zero.
    std::string digits;
    int E = 0;
    if (magnitude != 0.0L) {
        E = generalDecimalExponent(magnitude);
        // Otherwise the value is below a tenth of the last printed place and prints as zero.
        if (E + decimals >= 0) {
            const long double whole = std::nearbyint(scale(magnitude, 18 - E));
            digits = std::to_string(static_cast<unsigned long long>(whole));
            if (digits.size() > 18) {  // rounded up to 10^18
                digits.resize(18);
                ++E;
            }
            if (E >= 19) {
                // More than 18 integer digits: exponent form.
                digits.erase(digits.find_last_not_of('0') + 1);
                std::string text = v < 0 ? "-" : "";
                text += digits[0];
                if (digits.size() > 1) text += std::string(separator) + digits.substr(1);
                std::string exponent = std::to_string(E - 1);
                // Here decimals sets only the least number of exponent digits: 1e18 with 3
                // decimals gives "1E018".
                if (decimals <= 4 && exponent.size() < static_cast<std::size_t>(decimals))
                    exponent.insert(0, decimals - exponent.size(), '0');
                return padLeft(text + "E" + exponent, width);
            }
            // Digits to keep: 123.456 with 2 decimals has E = 3, keeps 5 and becomes 123.46.
            const int keep = E + decimals;
            if (keep < static_cast<int>(digits.size())) {
                const bool roundUp = digits[keep] >= '5';
                digits.resize(keep);
                // A carry out of the front adds a digit and raises E: 0.95 at one decimal goes
                // from "9" to "10" and prints 1.0. With keep 0 the string is empty and also
                // reports a carry, so 0.005 at two decimals becomes 0.01.
                if (roundUp && !incrementDigits(digits)) {
                    digits.insert(digits.begin(), '1');
                    ++E;
                }
            }
            if (digits.find_first_not_of('0') == std::string::npos) digits.clear();
        }
    }

    // Positions outside the string read as '0', which supplies the zeros after the separator when
    // E is negative and those past the last digit.
    auto digitAt = [&](int position) {
        return position >= 0 && position < static_cast<int>(digits.size()) ? digits[position] : '0';
    };
    // The sign depends on the rounded digits, so -0.004 at two decimals prints 0.00.
    std::string text = (!digits.empty() && v < 0) ? "-" : "";
    if (digits.empty() || E <= 0) {
        text += '0';
    } else {
        for (int p = 0; p < E; ++p) text += digitAt(p);
    }
    if (decimals > 0) {
        text += separator;
        for (int p = E; p < E + decimals; ++p) text += digitAt(p);
    }
    return padLeft(std::move(text), width);
}

}  // namespace calc::detail

namespace calc {

// The int widens to long long, so even the lowest int can be negated.
long double scaleByPowerOfTen(long double x, int e) { return detail::scale(x, e); }

}  // namespace calc
