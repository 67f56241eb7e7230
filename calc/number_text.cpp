#include "number_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "exact_powers_of_ten.h"
#include "number_text_general.h"
#include "text_scanning.h"

// Every keystroke formats a few thousand figures and reads a few dozen texts,
// so both directions take a short route for what loans produce and people
// type: the one rounded extended operation the rules prescribe, and exact
// 64-bit integer work around it. What the short route cannot decide goes the
// general way (number_text_general.h); the results are the same to the byte.

namespace calc {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Nearest extended values of 10^-k, k = 0 .. 27 (none but the first is exact).
constexpr std::array<long double, 28> kNegativePowers = {
    1e-0L,  1e-1L,  1e-2L,  1e-3L,  1e-4L,  1e-5L,  1e-6L,  1e-7L,  1e-8L,  1e-9L,  1e-10L, 1e-11L, 1e-12L, 1e-13L,
    1e-14L, 1e-15L, 1e-16L, 1e-17L, 1e-18L, 1e-19L, 1e-20L, 1e-21L, 1e-22L, 1e-23L, 1e-24L, 1e-25L, 1e-26L, 1e-27L};

constexpr std::array<std::uint64_t, 20> kIntegerPowers = {1ull,
                                                          10ull,
                                                          100ull,
                                                          1000ull,
                                                          10000ull,
                                                          100000ull,
                                                          1000000ull,
                                                          10000000ull,
                                                          100000000ull,
                                                          1000000000ull,
                                                          10000000000ull,
                                                          100000000000ull,
                                                          1000000000000ull,
                                                          10000000000000ull,
                                                          100000000000000ull,
                                                          1000000000000000ull,
                                                          10000000000000000ull,
                                                          100000000000000000ull,
                                                          1000000000000000000ull,
                                                          10000000000000000000ull};

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The binary exponents for which the decimal exponent comes from tables: from
// 2^-90 (below 10^-27) to 2^90 (above 10^27). Below 2^-90 the exponent does
// not matter: with at most 18 decimals such a value prints as zero. From 2^90
// on the general search (a logarithm, next to a power of ten the C library's
// exact expansion) decides it, a few microseconds; only a figure above 10^27
// yuan gets there, which no loan typed into the window produces, so in
// practice it is the exponent-form texts of absurd inputs alone.
constexpr int kTableLowestBinary = -90;
constexpr int kTableBinaryCount = 180;
constexpr int kTableLowestDecimal = -27;
constexpr int kExtendedBias = 16383;

// E of 2^b, floor(b log10 2) + 1; 78913 / 2^18 is log10 2 closely enough for |b| < 1650.
constexpr int decimalExponentOfPowerOfTwo(int b) { return ((b * 78913) >> 18) + 1; }

struct ExponentTables {
    std::array<std::int8_t, kTableBinaryCount> guess{};  // E of 2^b
    // The least extended value not below 10^e, e = -27 .. 27: the exact power
    // from 10^0 up; below, 10^e is not an extended value and the nearest one
    // may lie below it, so which side it falls on is decided exactly.
    std::array<long double, 55> threshold{};

    ExponentTables() {
        for (int i = 0; i < kTableBinaryCount; ++i)
            guess[i] = static_cast<std::int8_t>(decimalExponentOfPowerOfTwo(kTableLowestBinary + i));
        for (int e = 0; e <= 27; ++e) threshold[e - kTableLowestDecimal] = kExactPowers[e];
        for (int k = 1; k <= 27; ++k) {
            const long double nearest = kNegativePowers[k];
            threshold[-k - kTableLowestDecimal] =
                aboveNegativePower(nearest, k) ? nearest : std::nextafter(nearest, 1.0L);
        }
    }

    // Whether x > 10^-k. With x = m 2^(q-64) (m the 64-bit significand) that
    // is m 5^k > 2^(64-q-k); m 5^27 < 2^127, so 128 bits hold it exactly.
    static bool aboveNegativePower(long double x, int k) {
        int q = 0;
        const long double fraction = std::frexp(x, &q);
        const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        unsigned __int128 product = m;
        for (int i = 0; i < k; ++i) product *= 5;
        return product > (static_cast<unsigned __int128>(1) << (64 - q - k));
    }
};

const ExponentTables& exponentTables() {
    static const ExponentTables tables;
    return tables;
}

// The biased exponent field of an extended value (0x7FFF for inf and NaN),
// read from where the value lies rather than from a fresh store of it.
int biasedExponent(const Ext& x) {
    static_assert(sizeof(Ext) == sizeof(long double));
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
    return signAndExponent & 0x7FFF;
}

// x to the nearest whole number, ties to even (the mode every figure assumes),
// for 0 <= x < 2^63: the x87 integer store rounds in the current mode, which
// is what nearbyint does, in one instruction rather than a library call.
std::uint64_t roundToWhole(long double x) {
    std::int64_t whole;
    asm("fistpll %0" : "=m"(whole) : "t"(x) : "st");
    return static_cast<std::uint64_t>(whole);
}

// Division by 10^j (j = 1 .. 19) of a value below 2^60 as one multiplication:
// with l = ceil(log2 10^j) and m = ceil(2^(60+l) / 10^j), floor(n m / 2^(60+l))
// is floor(n / 10^j) for every n < 2^60 (m 10^j exceeds 2^(60+l) by less than 2^l).
struct Reciprocal {
    std::uint64_t multiplier;
    int shift;
};

constexpr std::array<Reciprocal, 20> makeReciprocals() {
    std::array<Reciprocal, 20> table{};
    for (int j = 1; j < 20; ++j) {
        const unsigned __int128 d = kIntegerPowers[j];
        int l = 0;
        while ((static_cast<unsigned __int128>(1) << l) < d) ++l;
        const int shift = 60 + l;
        const unsigned __int128 power = static_cast<unsigned __int128>(1) << shift;
        table[j] = {static_cast<std::uint64_t>((power + d - 1) / d), shift};
    }
    return table;
}
constexpr std::array<Reciprocal, 20> kReciprocals = makeReciprocals();

std::uint64_t divideByPowerOfTen(std::uint64_t n, int j) {
    const Reciprocal r = kReciprocals[j];
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(n) * r.multiplier) >> r.shift);
}

int digitCount(std::uint64_t v) {
    const int t = (std::bit_width(v) * 1233) >> 12;  // 1233 / 2^12 ~ log10 2
    return t + (v >= kIntegerPowers[t]);
}

// Writes v as exactly `count` decimal digits (zeros first if it has fewer),
// two at a time from the right.
void writeDigits(char* out, std::uint64_t v, int count) {
    while (count >= 2) {
        const std::uint64_t pair = v % 100;
        v /= 100;
        count -= 2;
        std::memcpy(out + count, kDigitPairs + 2 * pair, 2);
    }
    if (count == 1) out[0] = static_cast<char>('0' + v);
}

// Blanks on the left up to `width` characters, given the text's length in
// characters. The blanks go in blocks of 16, which the buffers' size allows.
char* padTo(char* out, int width, std::size_t characters) {
    static_assert(NumberText::kMaxFixedLength >= NumberText::kMaxWidth &&
                  NumberText::kMaxIntegerLength >= NumberText::kMaxWidth && NumberText::kMaxWidth % 16 == 0);
    if (width <= 0 || characters >= static_cast<std::size_t>(width)) return out;
    const std::size_t blanks = width - characters;
    for (std::size_t i = 0; i < blanks; i += 16) std::memcpy(out + i, "                ", 16);
    return out + blanks;
}

// E with 10^(E-1) <= magnitude < 10^E, for a finite magnitude of at least
// 2^-90 whose biased exponent field is `biased`.
int decimalExponent(long double magnitude, int biased) {
    const int binary = biased - kExtendedBias;
    if (binary >= kTableLowestBinary + kTableBinaryCount) return detail::generalDecimalExponent(magnitude);
    // Within one binary octave the decimal exponent is E(2^b) or one more.
    const ExponentTables& tables = exponentTables();
    const int E = tables.guess[binary - kTableLowestBinary];
    return E + (magnitude >= tables.threshold[E - kTableLowestDecimal]);
}

// The exponent form of a figure with more than 18 integer digits: its
// significant digits, `digits` of `length` digits scaled to 10^(E-1), and an
// exponent of at least `decimals` digits up to four.
std::size_t exponentFormTo(char* out, bool negative, std::uint64_t digits, int length, int E, int width, int decimals,
                           std::string_view separator, std::size_t separatorCharacters) {
    while (digits % 10 == 0) {
        digits /= 10;
        --length;
    }
    char significant[20];
    writeDigits(significant, digits, length);
    char text[NumberText::kMaxFixedLength];
    char* p = text;
    if (negative) *p++ = '-';
    *p++ = significant[0];
    if (length > 1) {
        std::memcpy(p, separator.data(), separator.size());
        p += separator.size();
        std::memcpy(p, significant + 1, length - 1);
        p += length - 1;
    }
    *p++ = 'E';
    const int exponent = E - 1;
    const int exponentDigits = digitCount(static_cast<std::uint64_t>(exponent));
    if (decimals <= 4 && exponentDigits < decimals) {
        std::memset(p, '0', decimals - exponentDigits);
        p += decimals - exponentDigits;
    }
    writeDigits(p, static_cast<std::uint64_t>(exponent), exponentDigits);
    p += exponentDigits;
    const std::size_t bytes = p - text;
    const std::size_t characters = length > 1 ? bytes - separator.size() + separatorCharacters : bytes;
    char* start = padTo(out, width, characters);
    std::memcpy(start, text, bytes);
    return start - out + bytes;
}

// The positional form of a figure of `units` x 10^zeros in its last decimal
// place, `units` having `unitDigits` digits (none for 0): sign, integer part
// (at least 0), separator and `decimals` digits.
std::size_t positionalFormTo(char* out, bool negative, std::uint64_t units, int unitDigits, int zeros, int width,
                             int decimals, std::string_view separator, std::size_t separatorCharacters) {
    // The integer part is `head` followed by `tailZeros` zeros.
    std::uint64_t head = units;
    int headDigits = unitDigits;
    std::uint64_t fraction = 0;
    int tailZeros = 0;
    if (zeros >= decimals) {
        tailZeros = zeros - decimals;
    } else if (decimals > 0) {
        const int places = decimals - zeros;
        head = divideByPowerOfTen(units, places);
        headDigits = unitDigits - places;
        fraction = (units - head * kIntegerPowers[places]) * kIntegerPowers[zeros];
    }
    if (headDigits < 1) headDigits = 1;  // a zero integer part
    const bool minus = units != 0 && negative;
    const std::size_t characters = minus + headDigits + tailZeros + (decimals > 0 ? separatorCharacters + decimals : 0);
    char* p = padTo(out, width, characters);
    if (minus) *p++ = '-';
    writeDigits(p, head, headDigits);
    p += headDigits;
    if (tailZeros > 0) {
        std::memset(p, '0', tailZeros);
        p += tailZeros;
    }
    if (decimals > 0) {
        if (separator.size() == 1) {
            *p++ = separator[0];
        } else {
            std::memcpy(p, separator.data(), separator.size());
            p += separator.size();
        }
        writeDigits(p, fraction, decimals);
        p += decimals;
    }
    return p - out;
}

}  // namespace

NumberText::NumberText(std::string decimalSeparator) { setDecimalSeparator(std::move(decimalSeparator)); }

void NumberText::setDecimalSeparator(std::string separator) {
    separator_ = separator.empty() ? "." : std::move(separator);
    separatorCharacters_ = detail::utf8Length(separator_);
}

bool NumberText::tryToExtended(std::string_view text, Ext& out) const {
    // The texts people type: blanks, a sign, at most 19 digits around one
    // separator, blanks. Below 10^19 < 2^64 the stepwise extended accumulation
    // never rounds, so a 64-bit integer holds the same value, and the one
    // exact power of ten divides it as the rule does.
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = detail::readBlanksAndSign(text, i);
    std::uint64_t digits = 0;
    int count = 0;
    for (; i < size && isDigit(text[i]); ++i, ++count)
        if (count < 19) digits = digits * 10 + (text[i] - '0');
    bool readSomething = count > 0;
    int fractionDigits = 0;
    if (text.substr(i, separator_.size()) == separator_) {
        i += separator_.size();
        readSomething = true;
        for (; i < size && isDigit(text[i]); ++i, ++count, ++fractionDigits)
            if (count < 19) digits = digits * 10 + (text[i] - '0');
    }
    i = detail::skipBlanks(text, i);
    if (readSomething && i == size && count <= 19) {
        const long double whole = static_cast<long double>(digits);
        const long double value = fractionDigits == 0 ? whole : whole / kExactPowers[fractionDigits];
        out = Ext(negative ? -value : value);
        return true;
    }
    // More digits, an exponent, or no number at all: the general rule decides.
    long double value;
    if (!detail::generalToExtended(text, separator_, value)) return false;
    out = Ext(value);
    return true;
}

Ext NumberText::toExtended(std::string_view text) const {
    Ext value;
    if (!tryToExtended(text, value))
        throw EConvertError(std::string("'").append(text).append("' is not a valid floating point value"));
    return value;
}

bool NumberText::tryToInteger(std::string_view text, std::int32_t& out) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    const bool negative = detail::readBlanksAndSign(text, i);

    bool hex = false;
    if (i < size && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < size && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    std::uint64_t value = 0;
    std::size_t digitCount = 0;
    int significant = 0;
    for (; i < size; ++i, ++digitCount) {
        const char c = text[i];
        int d;
        if (isDigit(c))
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        if (hex) {
            if (value != 0 || d != 0) ++significant;
            if (significant > 8) return false;
            value = value * 16 + d;
        } else {
            value = value * 10 + d;
            if (value > 2147483648ull) return false;
        }
    }
    if (digitCount == 0) return false;

    std::uint32_t pattern;
    if (hex) {
        pattern = static_cast<std::uint32_t>(value);
        if (negative) pattern = 0u - pattern;
    } else {
        if (!negative && value > 2147483647ull) return false;
        pattern = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    }
    out = static_cast<std::int32_t>(pattern);
    return true;
}

std::int32_t NumberText::toInteger(std::string_view text) {
    std::int32_t value;
    if (!tryToInteger(text, value))
        throw EConvertError(std::string("'").append(text).append("' is not a valid integer value"));
    return value;
}

bool NumberText::fitsBuffers(int width, int decimals) const {
    return width <= kMaxWidth && decimals >= 0 && decimals <= kMaxDecimals && separator_.size() <= kMaxSeparatorBytes;
}

std::size_t NumberText::fixedTo(char* out, Ext value, int width, int decimals) const {
    if (!fitsBuffers(width, decimals)) throw std::length_error("fixed-point format beyond its buffer");
    const long double v = value.value();
    const long double magnitude = std::fabs(v);
    const int biased = biasedExponent(value);
    if (biased == 0x7FFF) {
        // Figures are finite (every operation checks); the general rule says what else would print.
        const std::string text = detail::generalFixed(v, width, decimals, separator_);
        std::memcpy(out, text.data(), text.size());
        return text.size();
    }

    // The figure is units x 10^zeros in the last decimal place shown.
    std::uint64_t units = 0;
    int unitDigits = 0;
    int zeros = 0;
    if (magnitude != 0.0L && biased >= kExtendedBias + kTableLowestBinary) {
        int E = decimalExponent(magnitude, biased);  // 10^(E-1) <= magnitude < 10^E
        if (E + decimals >= 0) {
            // The one rounded scaling step: 18 significant digits, ties to even.
            const int shift = 18 - E;
            const long double scaled =
                shift >= 0     ? (shift <= 27 ? magnitude * kExactPowers[shift] : scaleByPowerOfTen(magnitude, shift))
                : shift >= -27 ? magnitude / kExactPowers[-shift]
                               : scaleByPowerOfTen(magnitude, shift);
            std::uint64_t digits = roundToWhole(scaled);
            // Scaled to 18 digits, unless rounding reached 10^18 (or a
            // scaling in several steps fell short).
            int length = digits >= kIntegerPowers[18] ? 19 : digits >= kIntegerPowers[17] ? 18 : digitCount(digits);
            if (length > 18) {  // rounded up to 10^18
                digits /= kIntegerPowers[length - 18];
                length = 18;
                ++E;
            }
            if (E >= 19)
                return exponentFormTo(out, v < 0, digits, length, E, width, decimals, separator_, separatorCharacters_);
            // Halves away from zero at `decimals` places, within the 18 digits.
            const int keep = E + decimals;
            if (keep < length) {
                const std::uint64_t unit = kIntegerPowers[length - keep];
                units = divideByPowerOfTen(digits, length - keep);
                units += digits - units * unit >= unit / 2;
                // At least 10^(keep-1), or 0 when keep is 0; 10^keep when rounded up.
                unitDigits = keep + (units >= kIntegerPowers[keep]);
            } else {
                units = digits;
                unitDigits = length;
                zeros = keep - length;
            }
        }
    }
    return positionalFormTo(out, v < 0, units, unitDigits, zeros, width, decimals, separator_, separatorCharacters_);
}

std::string NumberText::fixed(Ext value, int width, int decimals) const {
    if (!fitsBuffers(width, decimals)) return detail::generalFixed(value.value(), width, decimals, separator_);
    char text[kMaxFixedLength];
    return std::string(text, fixedTo(text, value, width, decimals));
}

std::size_t NumberText::integerTo(char* out, std::int32_t value, int width) {
    if (width > kMaxWidth) throw std::length_error("integer format beyond its buffer");
    const bool minus = value < 0;
    const auto magnitude = static_cast<std::uint64_t>(minus ? -static_cast<std::int64_t>(value) : value);
    const int digits = magnitude == 0 ? 1 : digitCount(magnitude);
    char* p = padTo(out, width, minus + digits);
    if (minus) *p++ = '-';
    writeDigits(p, magnitude, digits);
    return p + digits - out;
}

std::string NumberText::integer(std::int32_t value, int width) {
    if (width > kMaxWidth) {
        std::string text = std::to_string(value);
        if (text.size() < static_cast<std::size_t>(width)) text.insert(0, width - text.size(), ' ');
        return text;
    }
    char text[kMaxIntegerLength];
    return std::string(text, integerTo(text, value, width));
}

}  // namespace calc
