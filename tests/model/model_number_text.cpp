/*
 * Turns number texts into XReal or 32-bit values and formats such values back into text, with GMP
 * whole numbers wherever a digit must be decided exactly. Reading gathers all digits into one
 * whole number, rounding as it goes, and then scales it by a power of ten. Formatting scales the
 * figure to an 18-digit whole number, rounds that, and rounds it again to the wanted decimals,
 * unless a flag in the shared `variant` picks another path. The helpers that scale and find
 * exponents leave the number range as it is, so readDecimal and formatFixed call useExtendedRange
 * before they use them.
 */
#include "model_number_text.h"

#include <gmp.h>

#include <cmath>
#include <cstdlib>

namespace refmodel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Steps over the sign at i, if there is one: true for a minus.
bool readSign(std::string_view t, std::size_t& i) {
    // At most one sign is taken: in "--5" the second minus stays where a digit is expected, and
    // both readers then refuse the text.
    if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return false;
    return t[i++] == '-';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Owns one mpz_t for the length of a scope.
struct Z {
    // An mpz_t refers to memory of its own, so a copied struct would clear the same memory twice;
    // hence the deleted copies.
    mpz_t v;
    Z() { mpz_init(v); }
    explicit Z(unsigned long x) { mpz_init_set_ui(v, x); }
    ~Z() { mpz_clear(v); }
    Z(const Z&) = delete;
    Z& operator=(const Z&) = delete;
};

// sign(m * 2^k - 10^j), all exact.
int comparePowerOfTen(const mpz_t m, long k, long j) {
    // 10^j is split into 5^j x 2^j, and for a negative j the power of five moves to the left side,
    // so both sides stay whole. With m = 3, k = 2, j = 1 the question is 12 against 10: left 3,
    // right 5, then left shifted by k - j = 1 gives 6 against 5, a positive result.
    Z left, right(1);
    mpz_set(left.v, m);
    if (j >= 0) {
        mpz_ui_pow_ui(right.v, 5, static_cast<unsigned long>(j));
    } else {
        Z five;
        mpz_ui_pow_ui(five.v, 5, static_cast<unsigned long>(-j));
        mpz_mul(left.v, left.v, five.v);
    }
    // Both sides now carry a power of two: 2^k on the left, 2^j on the right.
    if (k >= j) {
        mpz_mul_2exp(left.v, left.v, static_cast<mp_bitcnt_t>(k - j));
    } else {
        mpz_mul_2exp(right.v, right.v, static_cast<mp_bitcnt_t>(j - k));
    }
    return mpz_cmp(left.v, right.v);
}

std::string decimalDigits(const mpz_t z) {
    // Given a null buffer, GMP allocates the string with its own allocator, so it must go back
    // through GMP's matching free function, with the terminating null counted in the size.
    char* s = mpz_get_str(nullptr, 10, z);
    std::string out(s);
    void (*freeFn)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &freeFn);
    freeFn(s, out.size() + 1);
    return out;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a
        // separator of several bytes takes one column.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string padLeft(std::string text, int width) {
    const std::size_t have = characterCount(text);
    // A text at or over the width comes back whole, so width 0 means no padding.
    if (have < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - have, ' ');
    }
    return text;
}

// Rounds the non-negative whole number `digits` x 10^-drop to a whole number:
// halves go up, or to even under the tie variant.
void roundOffDigits(mpz_t out, const mpz_t digits, long drop) {
    // Nothing is to be dropped here: the digits are too few for the wanted decimals, and
    // multiplying by 10^-drop is exact.
    if (drop <= 0) {
        Z scale;
        mpz_ui_pow_ui(scale.v, 10, static_cast<unsigned long>(-drop));
        mpz_mul(out, digits, scale.v);
        return;
    }
    Z unit, rest, twice;
    mpz_ui_pow_ui(unit.v, 10, static_cast<unsigned long>(drop));
    mpz_fdiv_qr(out, rest.v, digits, unit.v);
    // Comparing twice the remainder with the unit decides the half without a fraction. For
    // 123456500000000000 and drop 12 the quotient is 123456 and the rest exactly half, so the
    // result is 123457, or 123456 under the tie variant because that is even.
    mpz_mul_2exp(twice.v, rest.v, 1);
    const int c = mpz_cmp(twice.v, unit.v);
    const bool up = variant.decimalTiesToEven ? (c > 0 || (c == 0 && mpz_odd_p(out))) : c >= 0;
    if (up) mpz_add_ui(out, out, 1);
}

// The variant that skips the 18-digit step: |v| x 10^P rounded straight from
// its exact binary value, ties to even, as a C library's printf does.
void roundFromExactBinary(mpz_t out, const XReal& magnitude, int decimals) {
    Z m, five, unit, rest, twice;
    const long k = mpfr_get_z_2exp(m.v, magnitude.get());
    // |v| x 10^P = m x 5^P x 2^(k + P)
    mpz_ui_pow_ui(five.v, 5, static_cast<unsigned long>(decimals));
    mpz_mul(m.v, m.v, five.v);
    const long shift = k + decimals;
    // With no negative power of two left the product is already whole, so there is nothing to
    // round.
    if (shift >= 0) {
        mpz_mul_2exp(out, m.v, static_cast<mp_bitcnt_t>(shift));
        return;
    }
    mpz_set_ui(unit.v, 1);
    mpz_mul_2exp(unit.v, unit.v, static_cast<mp_bitcnt_t>(-shift));
    mpz_fdiv_qr(out, rest.v, m.v, unit.v);
    mpz_mul_2exp(twice.v, rest.v, 1);
    const int c = mpz_cmp(twice.v, unit.v);
    if (c > 0 || (c == 0 && mpz_odd_p(out))) mpz_add_ui(out, out, 1);
}

// The variant that reads a text to its nearest value in one rounding, as a C
// library's strtold does.
XReal nearestTo(std::string_view number, std::string_view separator) {
    std::string plain;
    for (std::size_t i = 0; i < number.size();) {
        // An empty separator would match at every position without moving i, so it has to be ruled
        // out first.
        if (!separator.empty() && number.substr(i, separator.size()) == separator) {
            plain += '.';
            i += separator.size();
        } else {
            if (number[i] != ' ') plain += number[i];
            ++i;
        }
    }
    // Inserting one character, not a string: GCC 12 misreads the string
    // overload's overlapping copy in Release builds (-Wrestrict).
    if (!plain.empty() && (plain[0] == '.')) plain.insert(plain.begin(), '0');
    // readDecimal accepts an exponent mark without digits, as in "5e" or "5e-", and counts it as
    // exponent 0; the added zero gives the same meaning here.
    if (!plain.empty() && (plain.back() == 'e' || plain.back() == 'E' || plain.back() == '+' || plain.back() == '-')) {
        plain += '0';
    }
    XReal v;
    const int t = mpfr_set_str(v.raw(), plain.c_str(), 10, MPFR_RNDN);
    mpfr_subnormalize(v.raw(), t, MPFR_RNDN);
    return v;
}

}  // namespace

std::optional<XReal> readDecimal(std::string_view t, std::string_view separator) {
    useExtendedRange();
    const std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n && t[i] == ' ') ++i;
    const bool negative = readSign(t, i);
    const std::size_t digitsStart = i;
    const XReal ten(10);
    XReal whole;
    bool readSomething = false;
    long fractionDigits = 0;
    // Each digit costs a multiplication and an addition, each rounded, so a long text can end a
    // little off its nearest value. Keep this order of operations, since the last bits depend on
    // it.
    auto take = [&](char c) { whole = roundedAdd(roundedMul(whole, ten), XReal(c - '0')); };
    while (i < n && isDigit(t[i])) {
        take(t[i++]);
        readSomething = true;
    }
    // The separator alone counts as something read, so a text of just a separator gives 0. Digits
    // after it join the same whole number and are merely counted: "12.5e3" becomes 125 with one
    // fraction digit, scaled by 10^(3 - 1) to 12500.
    if (!separator.empty() && t.substr(i, separator.size()) == separator) {
        i += separator.size();
        readSomething = true;
        while (i < n && isDigit(t[i])) {
            take(t[i++]);
            ++fractionDigits;
        }
    }
    if (!readSomething) return std::nullopt;
    long exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool exponentNegative = readSign(t, i);
        while (i < n && isDigit(t[i]) && exponent < 500) exponent = exponent * 10 + (t[i++] - '0');
        // The loop above takes no further digit once the exponent has reached 500, so 4999 is the
        // largest possible. In "1e5000" it stops at 500, and the last zero is then refused as
        // trailing text.
        if (exponentNegative) exponent = -exponent;
    }
    while (i < n && t[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    XReal v = scaleByTen(whole, exponent - fractionDigits);
    if (variant.correctlyRoundedReading) v = nearestTo(t.substr(digitsStart), separator);
    // A text too large for the range is reported as invalid, not returned as an infinity.
    if (!v.isFinite()) return std::nullopt;
    return negative ? v.negated() : v;
}

std::optional<std::int32_t> readInteger(std::string_view t) {
    const std::size_t n = t.size();
    std::size_t i = 0;
    while (i < n && t[i] == ' ') ++i;
    const bool negative = readSign(t, i);
    bool hex = false;
    if (i < n && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    const std::size_t start = i;
    std::uint64_t value = 0;
    if (hex) {
        int significant = 0;
        for (; i < n && hexDigit(t[i]) >= 0; ++i) {
            // Leading zeros are free; eight significant digits fill the 32 bits, and a ninth makes
            // the text invalid.
            if (significant > 0 || hexDigit(t[i]) != 0) ++significant;
            if (significant > 8) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(hexDigit(t[i]));
        }
    } else {
        for (; i < n && isDigit(t[i]); ++i) {
            value = value * 10 + static_cast<std::uint64_t>(t[i] - '0');
            // The bound is 2^31 and not 2^31 - 1 because "-2147483648" is valid; the positive case
            // is refused further down. Testing at each digit also keeps the 64-bit value from
            // overflowing.
            if (value > (std::uint64_t(1) << 31)) return std::nullopt;
        }
    }
    // Trailing blanks are not skipped, unlike in readDecimal, so "12 " is invalid, and so is a
    // prefix without digits such as "$".
    if (i == start || i != n) return std::nullopt;
    if (hex) {
        // A 32-bit two's-complement pattern; "-" negates it, wrapping as the
        // pattern does.
        std::uint32_t pattern = static_cast<std::uint32_t>(value);
        // "$FFFFFFFF" reads as -1 and "-$FFFFFFFF" as 1.
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }
    // Negated in 64 bits, since 2^31 itself does not fit a signed 32-bit value.
    if (negative) return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    if (value > 0x7FFFFFFFu) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

XReal decimalOrThrow(std::string_view text, std::string_view separator) {
    if (auto v = readDecimal(text, separator)) return *v;
    throw RunError{ErrorKind::Convert, std::string("'").append(text).append("' is not a valid floating point value")};
}

std::int32_t integerOrThrow(std::string_view text) {
    if (auto v = readInteger(text)) return *v;
    throw RunError{ErrorKind::Convert, std::string("'").append(text).append("' is not a valid integer value")};
}

XReal scaleByTen(const XReal& x, long e) {
    if (e == 0) return x;
    const unsigned long m = static_cast<unsigned long>(e < 0 ? -e : e);
    // A negative exponent divides by 10^m and does not multiply by 10^-m, which has no exact
    // binary form.
    auto apply = [e](const XReal& v, const XReal& factor) {
        return e > 0 ? roundedMul(v, factor) : roundedDiv(v, factor);
    };
    // 10^27 = 2^27 x 5^27 and 5^27 < 2^63: exact in a 64-bit significand.
    if (m <= 27) return apply(x, nearestPowerOfTen(static_cast<long>(m)));
    // Splits m into a + 32b + 512c. For m = 1000 that is 8 + 32 x 15 + 512 x 1, so the factors are
    // 10^8, 10^480 and 10^512, applied from the smallest up; another order could round
    // differently.
    const unsigned long a = m % 32;
    const unsigned long b = (m / 32) % 16;
    const unsigned long c = m / 512;
    XReal v = x;
    if (a != 0) v = apply(v, nearestPowerOfTen(static_cast<long>(a)));
    if (b != 0) v = apply(v, nearestPowerOfTen(static_cast<long>(32 * b)));
    if (c != 0) v = apply(v, nearestPowerOfTen(static_cast<long>(512 * c)));
    return v;
}

long decimalExponent(const XReal& x) {
    // x must not be zero, or the first loop would never end; formatFixed tests for that before it
    // calls. For 999.5 the binary exponent 10 gives the guess 4; 10^3 is larger than 999.5, so e
    // drops to 3, which is the answer.
    Z m;
    const long k = mpfr_get_z_2exp(m.v, x.get());
    mpz_abs(m.v, m.v);
    // |x| = m x 2^k; a first guess from the binary exponent, then exact checks.
    long e = static_cast<long>(std::floor(double(mpfr_get_exp(x.get())) * 0.30102999566398120)) + 1;
    while (comparePowerOfTen(m.v, k, e - 1) < 0) --e;
    while (comparePowerOfTen(m.v, k, e) >= 0) ++e;
    return e;
}

std::string formatFixed(const XReal& value, int width, int decimals, std::string_view separator) {
    useExtendedRange();
    XReal v = value;
    if (variant.formatViaDouble) {
        try {
            v = storeDouble(v);
        } catch (const RunError&) {
            // beyond the double range: this variant leaves such figures alone
        }
    }
    Z rounded;  // the figure times 10^decimals, a whole number
    long e = 0;
    std::string significant;  // the 18 digits, for the exponent form
    if (!v.isZero()) {
        const XReal magnitude = v.magnitude();
        bool done = false;
        if (variant.digitsFromExactBinary) {
            roundFromExactBinary(rounded.v, magnitude, decimals);
            Z limit;
            // Figures that reach 10^18 after rounding fall through to the path below, which has
            // the exponent form for them.
            mpz_ui_pow_ui(limit.v, 10, static_cast<unsigned long>(18 + decimals));
            done = mpz_cmp(rounded.v, limit.v) < 0;
        }
        if (!done) {
            e = decimalExponent(magnitude);
            XReal scaled = scaleByTen(magnitude, 18 - e);
            if (variant.eighteenDigitTiesAway) {
                mpfr_round(scaled.raw(), scaled.get());
            } else {
                mpfr_rint(scaled.raw(), scaled.get(), MPFR_RNDN);
            }
            Z digits, top;
            mpfr_get_z(digits.v, scaled.get(), MPFR_RNDN);
            mpz_ui_pow_ui(top.v, 10, 18);
            // Rounding can carry 999999999999999999.5 up to 10^18, which has 19 digits; 10^17 with
            // e one higher is the same figure in 18 digits.
            if (mpz_cmp(digits.v, top.v) == 0) {
                mpz_ui_pow_ui(digits.v, 10, 17);
                ++e;
            }
            // A non-empty `significant` is what selects the exponent form further down.
            if (e >= 19) {
                significant = decimalDigits(digits.v);
            } else {
                // This is the second rounding. For 0.005 at two decimals e is -2 and the digits
                // are 500000000000000000, so 18 are dropped; the rest is exactly half and the
                // result is 0.01, even if the binary value lies slightly under 0.005.
                roundOffDigits(rounded.v, digits.v, 18 - e - decimals);
            }
        }
    }
    std::string text;
    if (!significant.empty()) {
        // More than 18 integer digits: d.ddd...E<exponent>.
        while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
        if (v.isNegative()) text += '-';
        text += significant[0];
        if (significant.size() > 1) {
            text += separator;
            text += significant.substr(1);
        }
        std::string exponent = std::to_string(e - 1);
        // Up to four decimals, the exponent is filled with zeros to that many digits: 10^20 at
        // four decimals is written 1E0020. Since e is at least 19 here, the exponent has no sign.
        if (decimals <= 4 && exponent.size() < static_cast<std::size_t>(decimals)) {
            exponent.insert(0, static_cast<std::size_t>(decimals) - exponent.size(), '0');
        }
        text += 'E';
        text += exponent;
        return padLeft(text, width);
    }
    std::string digits = decimalDigits(rounded.v);
    // Leaves at least one digit before the separator: 5 at two decimals becomes "005" and then
    // 0.05.
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    // A negative figure that rounds to zero loses its minus, so -0.004 at two decimals shows 0.00.
    if (v.isNegative() && mpz_sgn(rounded.v) != 0) text += '-';
    text += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) {
        text += separator;
        text += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    }
    return padLeft(text, width);
}

std::string formatInteger(std::int32_t v, int width) { return padLeft(std::to_string(v), width); }

}  // namespace refmodel
