/*
 * Builds the inputs on which the tests compare calc with the model: texts to convert, numbers to
 * format, scale, combine and raise to powers, and sets of panel fields for whole runs. The
 * standalone lists put hand-picked edge cases first and then add random ones from a generator
 * seeded by the caller, so a seed names a repeatable corpus. Each random draw moves the generator
 * on, so adding, removing or reordering draws changes what follows. RunInputs keeps one generator
 * across its calls, which makes the order of those calls matter too. A RunInput reaches the panels
 * through apply, which writes over texts such as those startTexts supplies.
 */
#include "corpora.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model_number_text.h"

namespace refmodel::corpus {

// The second number of a pair is its count of decimals. formatValues picks an entry with an index
// from 0 to 6, so that bound has to follow the length of this list.
const std::vector<Directive> kDirectives = {{4, 0}, {1, 0}, {1, 4}, {3, 1}, {3, 2}, {5, 2}, {8, 2}};

namespace {

using Rng = std::mt19937_64;

// Both ends are included: uniform(rng, 0, 9) can return 0 and 9. Callers that index a list
// therefore pass its size minus one.
int uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
bool chance(Rng& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// The flag bars a zero in the first place only, so the text then stands for a number of exactly
// that many digits. A count of 0 gives an empty string, which callers use for a missing whole part
// or fraction.
std::string digits(Rng& rng, int count, bool leadingNonZero = false) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += static_cast<char>('0' + uniform(rng, (i == 0 && leadingNonZero) ? 1 : 0, 9));
    }
    return s;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one matches at every
// position; the callers here pass a point.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from == to) return s;
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
    return s;
}

// Hostile decimal texts; "." stands for the separator.
std::vector<std::string> hostileDecimals() {
    // Several entries sit in pairs around a limit of the extended format. Its smallest positive
    // value is 2^-16445, about 3.645e-4951, so half of that, about 1.823e-4951, parts the texts
    // that round to zero from those that round up: 1.82e-4951 lies just below and 1.9e-4951 above.
    // In the same way 1.18973149535723176e4932 and the entries after it surround the largest
    // finite value.
    std::vector<std::string> t = {
        "",
        " ",
        "   ",
        "+",
        "-",
        "+-1",
        "-+1",
        "--1",
        "++1",
        ".",
        "-.",
        "+.",
        " . ",
        "..",
        ".5",
        "5.",
        "-.5",
        "1..2",
        "1.2.3",
        "e",
        "E",
        "e5",
        "E5",
        ".e5",
        "-e5",
        "+E",
        "1e",
        "1E",
        "1e+",
        "1e-",
        "1e+5",
        "1e-5",
        "1E5",
        "1e5.5",
        "1e 5",
        "1 e5",
        "1e5 ",
        " 1e5",
        "1e5e5",
        "1 000",
        " 12 ",
        "12\t",
        "\t12",
        "12\n",
        "1,5",
        "1,000.5",
        "1.000,5",
        "1'000",
        "1_000",
        "$FF",
        "0x1F",
        "0X1f",
        "x1F",
        "1f",
        "1d",
        "1F",
        "0b101",
        "inf",
        "nan",
        "INF",
        "-inf",
        "infinity",
        "NaN",
        "12a",
        "a12",
        "1e5a",
        "\xEF\xBC\x91\xEF\xBC\x92",
        "12\xE5\x85\x83",
        "1e4931",
        "1e4932",
        "-1e4932",
        "1.18973149535723176e4932",
        "1.18973149535723177e4932",
        "1.189731495357231765e4932",
        "1.1897314953572317651e4932",
        "1.2e4932",
        "1e4933",
        "-1e4933",
        "11e4931",
        "0.1e4933",
        "0.0001e4936",
        "1e-4950",
        "1e-4951",
        "3.6e-4951",
        "3.64519953188247460253e-4951",
        "3.7e-4951",
        "1.8e-4951",
        "1.82e-4951",
        "1.9e-4951",
        "1e-4952",
        "1e-5000",
        "3.3621e-4932",
        "3.36210314311209350626e-4932",
        "1e500",
        "1e-500",
        "1e499",
        "1e5000",
        "1e0499",
        "1e00000000000000000001",
        "1e4999",
        "1e-4999",
        "-1e4999",
        "0e4999",
        "0e-4999",
        "0.0e4999",
        "0.00001e-4999",
        "12345e-4999",
        "1e49999",
        "1e-49999",
        "1e500000",
        "1e-20",
        "1e-27",
        "1e-28",
        "1e27",
        "1e28",
        "1e31",
        "1e32",
        "1e-31",
        "1e-32",
        "1e33",
        "1e511",
        "1e512",
        "1e513",
        "1e-511",
        "1e-512",
        "1e-513",
        "1e4607",
        "1e4608",
        "1e4609",
        "1e-4607",
        "1e-4608",
        "1e-4609",
        "1e1023",
        "1e-1023",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "2e308",
        "4.9e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "12345678901234567890123456789",
        "0.1234567890123456789012345",
        "1234567890123.4567890123456789",
        "99999999999999999999",
        "999999999999999999999999999999",
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551617",
        "36893488147419103231",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "0.000000000000000000000000000001",
        "100000000000000000000000000000",
        "-0",
        "-0.0",
        "+0",
        "-0e5",
        "0000000000000000000000001",
        "00000.00000",
        "0.1",
        "0.2",
        "0.3",
        "2.675",
        "1.005",
        "0.125",
        "1.0625e-1",
        "3.87",
        "4.9",
        "5",
        "0.4083",
        "0.3225",
        "270000",
        "1e2",
        "1.5e20",
        "1e18",
        "999999999999999999.5",
        "1e-18",
        "1.e5",
        ".1e5",
        "1.5E+003",
        "1.5e-003",
        "5e-1",
        "0.5",
        "2.5",
        "-2.5",
        "0.375",
        "0.0625",
        "0.03125",
        "0.00005",
        "0.005",
        "-0.005",
        "-0.004",
        "99.5",
        "1e-4940",
        "123.456e-30",
        "0.5e-4950",
    };
    // A NUL or a no-break space is a character like any other.
    t.push_back(std::string("12\0", 3));
    // The length is passed because a string built from the bare literal would end at the NUL and
    // come out empty.
    t.push_back(std::string("\0", 1));
    // The literal is split so that the 5 stays a character of its own; written together, \05 would
    // be read as one octal escape.
    t.push_back(
        std::string("1\0"
                    "5",
                    3));
    // Split for a similar reason: a hex escape takes in all the hex digits that follow it, so the
    // 1 and 2 would otherwise become part of \xA0.
    t.push_back(
        "\xC2\xA0"
        "12");
    t.push_back("12\xC2\xA0");
    t.push_back("\xB2");
    t.push_back("\xD9\xA1\xD9\xA2");
    // These long texts make a reader take in far more digits than a significand holds, and put
    // leading zeros, trailing zeros and the exponent against each other.
    t.push_back("1" + std::string(300, '0'));
    t.push_back("0." + std::string(300, '0') + "1");
    t.push_back("1" + std::string(4931, '0'));
    t.push_back("1" + std::string(4932, '0'));
    t.push_back("1" + std::string(5000, '0'));
    // The digits alone stand for 10^5000, beyond the extended range, yet the exponent brings the
    // value back to 10^(5000 - 4999) = 10. A reader that gives up on the digits before it looks at
    // the exponent differs here.
    t.push_back("1" + std::string(5000, '0') + "e-4999");
    t.push_back("0." + std::string(4950, '0') + "1");
    t.push_back("0." + std::string(200, '0') + "1e-4990");
    t.push_back(std::string(40, '9') + "." + std::string(40, '9'));
    return t;
}

// Builds blanks, sign, whole part, fraction and exponent in turn, and any of them may be missing.
// The result may therefore be no number at all, such as an empty text, a lone sign or an exponent
// letter without digits; both subjects still have to agree on it.
std::string randomDecimal(Rng& rng, const std::string& sep) {
    std::string s(static_cast<std::size_t>(chance(rng, 0.15) ? uniform(rng, 1, 2) : 0), ' ');
    if (chance(rng, 0.3)) s += chance(rng, 0.5) ? "-" : "+";
    // One text in ten gets 19 to 40 whole digits, which reaches past the 20 digits of the largest
    // 64-bit integer, 18446744073709551615. The fraction below has the same chance of being long.
    const int whole = chance(rng, 0.1) ? uniform(rng, 19, 40) : uniform(rng, 0, 8);
    s += digits(rng, whole);
    if (chance(rng, 0.6)) {
        s += sep;
        s += digits(rng, chance(rng, 0.1) ? uniform(rng, 19, 40) : uniform(rng, 0, 6));
    }
    if (chance(rng, 0.35)) {
        s += chance(rng, 0.5) ? "e" : "E";
        if (chance(rng, 0.6)) s += chance(rng, 0.5) ? "-" : "+";
        const int width = uniform(rng, 0, 5);
        // Exponents of four digits mostly start with 49, giving 4900 to 4999, because the extended
        // range ends near 10^4932 above and 10^-4951 below. A width of 0 leaves the bare letter.
        s += width == 4 && chance(rng, 0.7) ? "49" + digits(rng, 2) : digits(rng, width);
    }
    if (chance(rng, 0.1)) s += std::string(static_cast<std::size_t>(uniform(rng, 1, 2)), ' ');
    if (chance(rng, 0.15)) {
        // One stray character somewhere.
        static const std::string pool = " +-.,eE$xX0123456789abcdefAF\t";
        // The position may be one past the last character. That is valid for an insertion but not
        // for erasing or doubling a character, so those two branches check it and otherwise leave
        // the text as it is.
        const std::size_t at = static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(s.size())));
        const int what = uniform(rng, 0, 2);
        if (what == 0 || s.empty()) {
            s.insert(at, 1, pool[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(pool.size()) - 1))]);
        } else if (what == 1 && at < s.size()) {
            s.erase(at, 1);
        } else if (at < s.size()) {
            s.insert(at, 1, s[at]);
        }
    }
    return s;
}

// The magnitude is significand x 2^exponent, so fromParts(1, -1, true) is -0.5 and fromParts(3,
// -2, false) is 0.75. The range is set first because MPFR fits a result to the exponent range in
// force when the call is made.
XReal fromParts(std::uint64_t significand, long exponent, bool negative) {
    useExtendedRange();
    XReal v;
    mpfr_set_ui_2exp(v.raw(), static_cast<unsigned long>(significand), exponent, MPFR_RNDN);
    return negative ? v.negated() : v;
}

XReal randomExtended(Rng& rng, long lowExponent, long highExponent) {
    // With the top bit set the significand lies between 2^63 and 2^64, so after the shift by 63
    // the magnitude lies from 2^e up to 2^(e+1). That is why the callers' highest exponent, 16383,
    // still stays under 2^16384.
    const std::uint64_t m = rng() | (std::uint64_t(1) << 63);
    const long e = std::uniform_int_distribution<long>(lowExponent, highExponent)(rng);
    XReal v = fromParts(m, e - 63, chance(rng, 0.5));
    // Land on the subnormal grid and within range the way every model value does.
    return roundedMul(v, XReal(1));
}

// Moves to the representable value that many places away, upwards for a positive count and
// downwards for a negative one. Up and down refer to the number line, not to the magnitude, so a
// step above a negative value brings it nearer to zero.
XReal neighbour(const XReal& v, int steps) {
    XReal r = v;
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0) {
            mpfr_nextabove(r.raw());
        } else {
            mpfr_nextbelow(r.raw());
        }
    }
    return r;
}

// Negative powers have no exact binary form and come from a division. Up to 10^27 the divisor is
// exact in 64 bits, since 5^27 is below 2^64, and the quotient is rounded once; beyond that the
// divisor is already rounded, so the result need not be the nearest value.
XReal powerOfTen(long k) { return k >= 0 ? nearestPowerOfTen(k) : roundedDiv(XReal(1), nearestPowerOfTen(-k)); }

}  // namespace

// With a separator other than the point, each hand-picked text goes in twice: 1.2.3 becomes 1,2,3
// and is also kept as written, so the point is tried as a foreign character. A text without a
// point is then simply repeated.
std::vector<std::string> decimalTexts(const std::string& separator, int randomCount, std::uint64_t seed) {
    std::vector<std::string> out;
    for (const std::string& t : hostileDecimals()) {
        out.push_back(replaceAll(t, ".", separator));
        if (separator != ".") out.push_back(t);
    }
    Rng rng(seed);
    for (int i = 0; i < randomCount; ++i) out.push_back(randomDecimal(rng, separator));
    return out;
}

std::vector<std::string> integerTexts(int randomCount, std::uint64_t seed) {
    // Besides malformed signs, blanks and prefixes, the list steps over the 32-bit edges in both
    // notations: 2147483647 and 2147483648, $7FFFFFFF and $80000000, $FFFFFFFF and $100000000.
    // Long runs of leading zeros separate a limit on the number of digits from a limit on the
    // value.
    std::vector<std::string> out = {
        "",
        " ",
        "+",
        "-",
        "$",
        "x",
        "X",
        "0x",
        "0X",
        "-$",
        "+x",
        "0",
        "-0",
        "+0",
        "00",
        "12",
        " 12",
        "12 ",
        "1 2",
        "1.0",
        "1e2",
        "1E2",
        "12a",
        "a",
        "$FF",
        "$ff",
        "-$FF",
        "x1F",
        "X1f",
        "0x1F",
        "0X1F",
        "-0x1F",
        "+0x1F",
        "$7FFFFFFF",
        "$80000000",
        "-$80000000",
        "$FFFFFFFF",
        "-$FFFFFFFF",
        "$100000000",
        "$0000000000FF",
        "$00000000100000000",
        "0x000000001",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "4294967295",
        "4294967296",
        "99999999999",
        "00000000002147483647",
        "-00000000002147483648",
        "$G",
        "0xG",
        "00x1F",
        "0$1F",
        "$-1",
        "$+1",
        "--1",
        "+-1",
        "\t1",
        "1\t",
        "\xEF\xBC\x91",
        "$ 1",
        "0x 1",
        "12e",
        "1,000",
        "$1F ",
        " $1F",
        "0b1",
        "0o7",
        "$$1",
        "xx1",
        "0xx1",
        "  -12",
        " 120",
        "   2",
        "1.2E401",
        "1,2E401",
        "   0",
        "-12",
        "9223372036854775807",
        "18446744073709551616",
        "-9223372036854775809",
    };
    out.push_back(std::string("12\0", 3));
    out.push_back(std::string("$1F\0", 4));
    out.push_back(
        "\xC2\xA0"
        "12");
    out.push_back("\xD9\xA1");
    Rng rng(seed);
    for (int i = 0; i < randomCount; ++i) {
        std::string s(static_cast<std::size_t>(chance(rng, 0.2) ? uniform(rng, 1, 3) : 0), ' ');
        if (chance(rng, 0.3)) s += chance(rng, 0.5) ? "-" : "+";
        if (chance(rng, 0.3)) {
            static const char* prefixes[] = {"$", "x", "X", "0x", "0X"};
            s += prefixes[uniform(rng, 0, 4)];
            static const std::string hex = "0123456789abcdefABCDEF";
            // Zero digits are allowed, which leaves a bare prefix. The index bound of 21 below
            // matches the 22 characters of the digit pool.
            const int n = uniform(rng, 0, 10);
            for (int k = 0; k < n; ++k) s += hex[static_cast<std::size_t>(uniform(rng, 0, 21))];
        } else if (chance(rng, 0.4)) {
            // About the ends of the 32-bit range.
            const std::int64_t base = chance(rng, 0.5) ? 2147483647LL : 2147483648LL;
            // Gives 2147483644 to 2147483651. Together with the sign drawn above, this covers both
            // 2147483647 and -2147483648 and the first values past them.
            s += std::to_string(base + uniform(rng, -3, 3));
        } else {
            s += digits(rng, uniform(rng, 0, 12));
        }
        if (chance(rng, 0.08)) s += chance(rng, 0.5) ? " " : ".";
        out.push_back(s);
    }
    return out;
}

std::vector<XReal> formatValues(int randomCount, std::uint64_t seed) {
    // Needed before the MPFR calls made directly in this function. In particular, the largest
    // finite value found further down depends on the exponent range in force.
    useExtendedRange();
    Rng rng(seed);
    std::vector<XReal> out;
    auto both = [&](const XReal& v) {
        out.push_back(v);
        out.push_back(v.negated());
    };
    both(XReal());
    // Exact ties at P decimals are the odd multiples of 2^-(P+1).
    for (int p : {0, 1, 2, 4}) {
        for (int magnitude = 0; magnitude <= 18; ++magnitude) {
            for (int i = 0; i < 6; ++i) {
                // The bound on j grows eightfold with each magnitude, so the ties spread from
                // below ten to about 10^16 rather than crowding at one size. For p = 2 and j = 0
                // the tie is 1 / 2^3 = 0.125, halfway between 0.12 and 0.13.
                std::uint64_t j = magnitude == 0 ? std::uint64_t(uniform(rng, 0, 9))
                                                 : rng() % (std::uint64_t(1) << std::min(60, 3 * magnitude + 2));
                const XReal tie = fromParts(2 * j + 1, -(p + 1), false);
                both(tie);
                // The nearest representable values on either side are no longer ties and must
                // round towards their own side, so a formatter that drops the last bits before it
                // decides shows up here.
                both(neighbour(tie, 1));
                both(neighbour(tie, -1));
            }
        }
    }
    // Exact ties at the 18th significant digit: odd / 2^(19-E) between 10^(E-1) and 10^E.
    for (int e = -4; e <= 18; ++e) {
        // A number below 10^e with e whole digits has 18 - e decimals left among 18 digits, and a
        // tie needs one more binary place. For e = 18 this gives s = 1, so the ties are whole
        // numbers plus a half.
        const int s = 19 - e;
        XReal low = powerOfTen(e - 1), high = powerOfTen(e);
        mpfr_mul_2si(low.raw(), low.get(), s, MPFR_RNDU);
        mpfr_mul_2si(high.raw(), high.get(), s, MPFR_RNDD);
        // Rounding the lower bound up and the upper one down keeps the whole numbers inside the
        // decade. For e = -4 the bounds are 83.9 and 838.9, which become 84 and 838.
        const std::uint64_t lo = mpfr_get_ui(low.get(), MPFR_RNDU);
        const std::uint64_t hi = mpfr_get_ui(high.get(), MPFR_RNDD);
        // The remainder below needs hi above lo, or it would divide by zero. The narrowest case in
        // this loop is 84 to 838, so the check matters only if lower exponents are added.
        if (hi <= lo + 2) continue;
        for (int i = 0; i < 12; ++i) {
            // Setting the lowest bit makes the numerator odd, as a tie requires. The sum is at
            // most hi - 1, so the result cannot pass hi.
            const std::uint64_t m = (lo + rng() % (hi - lo)) | 1u;
            both(fromParts(m, -s, false));
        }
    }
    // Decimal texts ending in 5 just past each directive's places, as read
    // (nearest extended) and as stored (nearest double).
    for (int i = 0; i < 300; ++i) {
        const int p = kDirectives[static_cast<std::size_t>(uniform(rng, 0, 6))].decimals;
        // For two decimals this gives texts such as 12.345. Most such decimals have no exact
        // binary form, so the value read lies slightly off the tie, and storing it as a double can
        // move it to the other side: 2.675 as a double is slightly less than 2.675.
        std::string text = digits(rng, uniform(rng, 1, 9)) + "." + digits(rng, p) + "5";
        if (chance(rng, 0.3)) text += digits(rng, uniform(rng, 1, 12));
        const XReal v = *readDecimal(text, ".");
        both(v);
        both(storeDouble(v));
    }
    // About 10^18, where the exponent form begins, and about every power of ten.
    const XReal e18 = nearestPowerOfTen(18);
    // Extended values just under and over 10^18 are 1/16 apart, so 40 steps reach 2.5 to each side
    // and pass 999999999999999999.5, where rounding to 18 digits carries into a nineteenth.
    for (int d = -40; d <= 40; ++d) both(neighbour(e18, d));
    for (const char* t :
         {"999999999999999999.5", "999999999999999998.5", "999999999999999999.4375", "99999999999999999.95",
          "99999999999999999.96875", "1e19", "1.5e20", "123456789012345678901234", "9.99999999999999999e17",
          "0.0049999999999999999999", "0.005", "0.00005", "0.000049999999999999999", "0.5", "0.49999999999999999999"}) {
        both(*readDecimal(t, "."));
    }
    for (long k = -30; k <= 40; ++k) {
        const XReal p = powerOfTen(k);
        for (int d = -3; d <= 3; ++d) both(neighbour(p, d));
    }
    // Extremes of both formats.
    XReal maxExtended;
    // Stepping down from infinity gives the largest finite value of the current precision and
    // exponent range, without writing out its bits.
    mpfr_set_inf(maxExtended.raw(), 1);
    mpfr_nextbelow(maxExtended.raw());
    both(maxExtended);
    // In order from here: the smallest extended value and three times it, the smallest normal
    // extended, the smallest double, the largest double, 2^63 and 2^64 - 1.
    both(fromParts(1, -16445, false));
    both(fromParts(3, -16445, false));
    both(fromParts(1, -16382, false));
    both(fromParts(1, -1074, false));
    both(fromParts((std::uint64_t(1) << 53) - 1, 1024 - 53, false));
    both(fromParts(1, 63, false));
    both(fromParts(~std::uint64_t(0), 0, false));
    // Random values: mostly everyday magnitudes, some anywhere in range.
    for (int i = 0; i < randomCount; ++i) {
        if (chance(rng, 0.1)) {
            out.push_back(randomExtended(rng, -16445, 16383));
        } else if (chance(rng, 0.4)) {
            out.push_back(randomExtended(rng, -70, 70));
        } else {
            // The fraction may have no digits, giving a text such as 12. with a trailing point.
            // The result is dereferenced unchecked, so readDecimal has to accept that form.
            std::string text = digits(rng, uniform(rng, 1, 10)) + "." + digits(rng, uniform(rng, 0, 8));
            XReal v = *readDecimal(text, ".");
            if (chance(rng, 0.5)) v = storeDouble(v);
            out.push_back(chance(rng, 0.3) ? v.negated() : v);
        }
    }
    return out;
}

// Pairs a value with a power of ten to scale it by. Each edge exponent is used with both signs on
// seven values, from zero to near both ends of the range, so that scaling overflows, underflows or
// stays just inside; 27 and 28 stand on either side of the last power of ten that 64 bits hold
// exactly.
std::vector<Scaling> scalings(int randomCount, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<int> edges = {0,    1,    27,   28,   31,   32,   33,   63,   64,   511,  512,  513, 4607,
                              4608, 4609, 4931, 4932, 4933, 4950, 4951, 4952, 4968, 5119, 5120, 5200};
    std::vector<Scaling> out;
    // The last two entries draw from the generator, so changing them also changes the random cases
    // below.
    const std::vector<XReal> xs = {XReal(),
                                   XReal(1),
                                   XReal(7),
                                   XReal(123456789),
                                   fromParts(1, -16445, false),
                                   randomExtended(rng, -16400, -16300),
                                   randomExtended(rng, 16300, 16383)};
    for (int e : edges) {
        for (const XReal& x : xs) {
            out.push_back({x, e});
            out.push_back({x, -e});
        }
    }
    for (int i = 0; i < randomCount; ++i) {
        XReal x = chance(rng, 0.8) ? randomExtended(rng, -100, 100) : randomExtended(rng, -16445, 16383);
        int e = chance(rng, 0.5) ? uniform(rng, -60, 60) : uniform(rng, -5200, 5200);
        // The exponent drawn above is dropped in one case out of five for an edge one, so the
        // edges also meet random values and not just the fixed list.
        if (chance(rng, 0.2))
            e = edges[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(edges.size()) - 1))] *
                (chance(rng, 0.5) ? 1 : -1);
        out.push_back({x, e});
    }
    return out;
}

std::vector<XReal> operands(int randomCount, std::uint64_t seed) {
    Rng rng(seed);
    // Both zeros are listed because the sign of a zero operand can show in the sign of a result.
    std::vector<XReal> out = {XReal(), XReal().negated(), XReal(1), XReal(-1), XReal(12), XReal(100)};
    XReal maxExtended;
    mpfr_set_inf(maxExtended.raw(), 1);
    mpfr_nextbelow(maxExtended.raw());
    out.push_back(maxExtended);
    out.push_back(fromParts(1, -16445, false));
    out.push_back(fromParts(1, -16382, false));
    // About the ends of the double range: the largest double, the point where
    // rounding reaches 2^1024, subnormal doubles and the ties between them.
    const XReal dblMax = fromParts((std::uint64_t(1) << 53) - 1, 1024 - 53, false);
    out.push_back(dblMax);
    // This is 2^1024 - 2^970, exactly halfway between the largest double and 2^1024, so rounding
    // to even carries it out of the double range. The next line takes the extended value just
    // below, which still rounds to the largest double.
    out.push_back(fromParts((std::uint64_t(1) << 54) - 1, 1024 - 54, false));
    out.push_back(neighbour(fromParts((std::uint64_t(1) << 54) - 1, 1024 - 54, false), -1));
    out.push_back(fromParts(1, 1024, false));
    // The smallest double is 2^-1074, so m x 2^-1075 counts in halves of it and m x 2^-1076 in
    // quarters. With m = 1 the first is a tie between 0 and one unit and goes to 0; with m = 3 it
    // is 1.5 units and goes to 2.
    for (std::uint64_t m : {1u, 2u, 3u, 5u, 7u}) {
        out.push_back(fromParts(m, -1075, false));
        out.push_back(fromParts(m, -1076, false));
    }
    out.push_back(fromParts(1, -1022, false));
    out.push_back(neighbour(fromParts(1, -1022, false), -1));
    for (int i = 0; i < randomCount; ++i) {
        // Half of the values are of ordinary size, two in ten lie about the lower end of the
        // double range, one in ten about its upper end, and two in ten anywhere in the extended
        // range.
        const int kind = uniform(rng, 0, 9);
        if (kind < 5) {
            out.push_back(randomExtended(rng, -40, 40));
        } else if (kind < 7) {
            out.push_back(randomExtended(rng, -1090, -1010));
        } else if (kind < 8) {
            out.push_back(randomExtended(rng, 1015, 1030));
        } else {
            out.push_back(randomExtended(rng, -16445, 16383));
        }
    }
    return out;
}

std::vector<PowerCase> powers(int randomCount, std::uint64_t seed) {
    Rng rng(seed);
    const XReal one(1);
    // 1 + 2^-63 and 1 - 2^-64 are the extended values next to one, where the rounding error of
    // repeated multiplication piles up over a large exponent. The bases 2^10000 and 2^-10000 leave
    // the extended range at their first squaring.
    std::vector<XReal> bases = {XReal(),
                                XReal().negated(),
                                one,
                                XReal(-1),
                                XReal(2),
                                XReal(-2),
                                fromParts(1, -1, false),
                                fromParts(1, -1, true),
                                roundedAdd(one, fromParts(1, -63, false)),
                                roundedAdd(one, fromParts(1, -64, true)),
                                fromParts(1, -10000, false),
                                fromParts(1, 10000, false)};
    // INT32_MIN has no positive counterpart in 32 bits, so a power routine that negates its
    // exponent is tried here. The values around 2^16 set either all the low bits or a single one,
    // the two extremes for repeated squaring.
    std::vector<std::int32_t> ns = {0,         1,          -1,
                                    2,         -2,         3,
                                    12,        120,        360,
                                    480,       14,         15,
                                    16,        17,         -12,
                                    INT32_MAX, INT32_MIN,  INT32_MIN + 1,
                                    1 << 30,   -(1 << 30), (1 << 16) - 1,
                                    1 << 16,   -(1 << 16)};
    std::vector<PowerCase> out;
    for (const XReal& b : bases) {
        for (std::int32_t n : ns) out.push_back({b, n});
    }
    for (int i = 0; i < randomCount; ++i) {
        // 1 + r for a stored monthly rate r, as the calculation forms it.
        const std::string rate = std::to_string(uniform(rng, -3000, 3000)) + "." + digits(rng, 4);
        // A yearly percentage divided by 1200 is a monthly fraction: 3.87 gives 0.003225. Rates
        // down to -3000 also make the base zero or negative, as -1200 gives 1 - 1 = 0.
        const XReal r = storeDouble(roundedDiv(*readDecimal(rate, "."), XReal(1200)));
        const XReal base = roundedAdd(one, r);
        // One exponent in five is the low 32 bits of a raw draw and so can be any 32-bit value,
        // including negative ones.
        std::int32_t n = chance(rng, 0.8) ? uniform(rng, -3000, 3000) : static_cast<std::int32_t>(rng());
        out.push_back({base, n});
    }
    return out;
}

std::string RunInputs::amount(double low, double high, int maxDecimals) {
    // Spread over the orders of magnitude between low and high.
    const double logLow = low <= 0 ? 0 : std::log10(low), logHigh = std::log10(high);
    // Drawing the logarithm evenly gives each order of magnitude the same share: between 1000 and
    // 10^7, a quarter of the amounts falls in each of the four decades. Drawn evenly by value,
    // nine in ten would be above a million.
    const double value = std::pow(10.0, std::uniform_real_distribution<double>(logLow, logHigh)(rng_));
    std::string s = std::to_string(static_cast<long long>(value));
    const int decimals = uniform(rng_, 0, maxDecimals);
    if (decimals > 0) s += sep_ + digits(rng_, decimals);
    return s;
}

RunInput RunInputs::realistic(Panel panel) {
    RunInput in;
    in.panel = panel;
    in.loan = chance(rng_, 0.05) ? amount(1, 1000, 2) : amount(1000, 1e7, 2);
    const int yearsKind = uniform(rng_, 0, 19);
    // Of twenty kinds, ten are whole years, six have a fraction, two are negative terms and two
    // are very short ones.
    if (yearsKind < 10) {
        in.years = std::to_string(uniform(rng_, 1, 40));
    } else if (yearsKind < 16) {
        static const char* fractions[] = {"5", "25", "75", "04", "125", "1", "0416", "9"};
        in.years = std::to_string(uniform(rng_, 0, 39)) + sep_ +
                   (chance(rng_, 0.5) ? fractions[uniform(rng_, 0, 7)] : digits(rng_, uniform(rng_, 1, 3)));
    } else if (yearsKind < 18) {
        in.years = "-" + std::to_string(uniform(rng_, 0, 1)) + sep_ + digits(rng_, uniform(rng_, 1, 2));
        if (chance(rng_, 0.3)) in.years = "-2";
    } else {
        // Terms about the first month: 0.0416 x 12 = 0.4992 rounds to no month, 0.05 x 12 = 0.6
        // rounds to one, and 0.125 x 12 = 1.5 is a tie.
        static const char* small[] = {"0", "0.04", "0.0416", "0.05", "0.08", "0.125", "0.0833"};
        in.years = replaceAll(small[uniform(rng_, 0, 6)], ".", sep_);
    }
    // No digits may follow the separator, so a rate such as 7. occurs as well; the next line
    // replaces some rates with whole numbers that have no separator.
    in.rate = std::to_string(uniform(rng_, 0, 29)) + sep_ + digits(rng_, uniform(rng_, 0, 3));
    if (chance(rng_, 0.15)) in.rate = std::to_string(uniform(rng_, 0, 30));
    in.fund = chance(rng_, 0.1) ? "0" : amount(1, 1e6, 2);
    in.monthly = chance(rng_, 0.1) ? "0" : amount(1, 1e4, 2);
    // Drawn without regard to the years, so this starting text usually disagrees with the term. A
    // run that fails to write its own month count then leaves a visible difference.
    in.months = std::to_string(uniform(rng_, 0, 480));
    in.monthlyRate = "0" + sep_ + digits(rng_, 4);
    return in;
}

std::string RunInputs::hostileText() {
    static const std::vector<std::string> texts = {
        "",
        " ",
        "-",
        "+",
        ".",
        "-.",
        "e",
        "1e",
        "1e400",
        "-1e400",
        "1e4932",
        "1e4933",
        "1e-400",
        "1e-4950",
        "0",
        "-0",
        "1e308",
        "1.8e308",
        "1.7976931348623157e308",
        "1e300",
        "-1e300",
        "$FF",
        "0x1F",
        "1,5",
        "1.5",
        "12a",
        "\xEF\xBC\x91\xEF\xBC\x92",
        " 12 ",
        "1 2",
        "99999999999999999999",
        "4.9e-324",
        "1e-320",
        "NaN",
        "inf",
        "0.0005",
        "0.0006",
        "-12",
        "1e5",
        "1e20",
        "1e18",
        "12345678901234567890123456789",
        "0.1234567890123456789012345",
        "2.5",
        "0.125",
        "-1200",
        "-2400",
        "1200",
        "1e-4940",
        "3.6e-4951",
    };
    std::string t = texts[static_cast<std::size_t>(uniform(rng_, 0, static_cast<int>(texts.size()) - 1))];
    // Three texts in ten keep their point whatever the separator is, so a run with a comma also
    // meets numbers written the foreign way.
    return chance(rng_, 0.7) ? replaceAll(t, ".", sep_) : t;
}

RunInput RunInputs::hostile(Panel panel) {
    RunInput in = realistic(panel);
    // Starting from a realistic input and spoiling one to three fields leaves the others valid, so
    // a run can get past the first conversions before it fails. The same field may be picked
    // twice, in which case the later text stays.
    const int count = uniform(rng_, 1, 3);
    for (int i = 0; i < count; ++i) {
        switch (uniform(rng_, 0, 8)) {
            case 0:
                in.loan = hostileText();
                break;
            case 1:
                in.years = hostileText();
                break;
            case 2:
                in.rate = hostileText();
                break;
            case 3:
                in.fund = hostileText();
                break;
            case 4:
                in.monthly = hostileText();
                break;
            case 5: {
                // Terms whose month count lands beyond the 32-bit range, in the
                // exponent form, on its very edges, or far below zero.
                static const char* terms[] = {"178956971",  "1e17",   "8.3e16", "1e18",    "-178956970.7",
                                              "-178956971", "-1e9",   "1e9",    "-0.04",   "0.041666",
                                              "0.0417",     "-1e300", "1e4931", "-1e-4950"};
                // At twelve months a year, 178956971 gives 2147483652, past the upper 32-bit edge,
                // while -178956970.7 gives -2147483648.4, which rounds onto the lower one. 1e17
                // gives 1.2e18, large enough for the exponent form, but 8.3e16 gives 9.96e17 and
                // stays below it.
                in.years = replaceAll(terms[uniform(rng_, 0, 13)], ".", sep_);
                break;
            }
            case 6:
                in.months = chance(rng_, 0.5) ? "" : " ";
                break;
            case 7:
                in.monthlyRate = chance(rng_, 0.5) ? "" : "junk";
                break;
            default: {
                // With a monthly rate of a twelve-hundredth, -1200 makes one plus the rate 0 and
                // -2400 makes it -1. A twelfth of 0.0006 is 0.00005, on the rounding edge at four
                // decimals, while a twelfth of 0.0005 falls below it.
                static const char* rates[] = {"-12",    "-1200",   "-2400",  "1e5",  "1e300",   "0.0005",
                                              "0.0006", "-0.0006", "1e-300", "2400", "-1199.99"};
                in.rate = replaceAll(rates[uniform(rng_, 0, 10)], ".", sep_);
            }
        }
    }
    return in;
}

RunInput RunInputs::large(Panel panel) {
    // Fills the fields this function does not set, the month count and the monthly rate. The draws
    // for the fields replaced below still advance the generator.
    RunInput in = realistic(panel);
    in.loan = digits(rng_, uniform(rng_, 16, 19), true);
    if (chance(rng_, 0.3)) in.loan += sep_ + digits(rng_, uniform(rng_, 1, 3));
    // Mostly terms of a few months, so that many runs fit in little time.
    static const char* shortTerms[] = {"0.08", "0.17", "0.25", "0.5", "0.09", "0.2"};
    in.years = chance(rng_, 0.3) ? std::to_string(uniform(rng_, 1, 3))
                                 : replaceAll(shortTerms[uniform(rng_, 0, 5)], ".", sep_);
    in.rate = std::to_string(uniform(rng_, 0, 29)) + sep_ + digits(rng_, uniform(rng_, 1, 4));
    in.fund = digits(rng_, uniform(rng_, 14, 18), true);
    in.monthly = digits(rng_, uniform(rng_, 12, 17), true);
    return in;
}

std::vector<RunInput> groupingSensitive(const std::string& separator) {
    const Panel left = Panel::EqualInstallment, right = Panel::EqualPrincipal;
    // The long loan amounts matter: the regrouped expressions differ in their last bits, which
    // show up only when a figure prints nearly all its digits. Shortening an amount can make a run
    // pass under either grouping.
    std::vector<RunInput> runs = {
        // ((P x r) x g) / (g - 1) against P x (r x g) / (g - 1): the double
        // rounding of the payment hides the difference in most runs.
        {left, "96639390167360254", "0.17", "4.06", "733130273366609", "185315052798402", "21", "0.0955"},
        {left, "6456730911590400023", "0.2", "5.46", "32965156030975", "70938873638226123", "247", "0.2022"},
        {left, "5986816326392772342.5", "0.2", "5.0", "45373893535227", "559270394581", "66", "0.3744"},
        {left, "8664506103611464", "0.17", "19.6471", "58580033442423", "355602684221047", "477", "0.5987"},
        {left, "4219885285631188", "0.08", "23.9721", "67768123361560222", "838411678871", "371", "0.8546"},
        {left, "11332489982216809", "1", "5.7", "52863755899160", "51992662275627565", "88", "0.1743"},
        // ((P x r) x (n + 1)) / 2 against (P x (r x (n + 1))) / 2.
        {right, "879241917852557719", "0.17", "4.68", "90341362009449200", "433094099892", "323", "0.7176"},
        {right, "1893730267102740805", "0.17", "23.9658", "33235473934694348", "319428333530", "135", "0.0882"},
        {right, "994506315996656546.9", "0.5", "16.398", "270645859339681688", "9020388751297", "29", "0.7242"},
        {right, "883338268745284687", "0.2", "25.70", "73892412232510832", "408395662134116", "252", "0.8205"},
        // R - (M - I) against (R - M) + I.
        {left, "873270055201287265", "0.5", "0.500", "19474920214714", "57932873717754", "389", "0.1269"},
        {left, "1154683972016768596", "0.25", "0.2114", "31092217224981381", "67865959813281037", "435", "0.3575"},
        {left, "651434751035331853", "0.08", "0.10", "58936553727268", "772788043964", "44", "0.3550"},
        {left, "574610194236957344.1", "0.2", "0.2", "49575565142973", "446244061425", "306", "0.1281"},
    };
    for (RunInput& in : runs) {
        // The fund and monthly texts are left out because none in the list contains a point. A run
        // added with one there needs those fields here as well.
        for (std::string* text : {&in.loan, &in.years, &in.rate, &in.monthlyRate}) {
            *text = replaceAll(*text, ".", separator);
        }
    }
    return runs;
}

// Keys are the numbers of the Edit fields, with one set for each panel. Only the seven inputs of
// the chosen panel change, so results of earlier runs and the other panel stay as they were, which
// lets a sequence of runs build on the same texts.
void apply(const RunInput& in, PanelTexts& texts) {
    const bool left = in.panel == Panel::EqualInstallment;
    texts.fields[left ? 1 : 16] = in.loan;
    texts.fields[left ? 2 : 17] = in.years;
    texts.fields[left ? 3 : 18] = in.rate;
    texts.fields[left ? 7 : 24] = in.fund;
    texts.fields[left ? 8 : 25] = in.monthly;
    texts.fields[left ? 12 : 19] = in.months;
    texts.fields[left ? 13 : 20] = in.monthlyRate;
}

PanelTexts startTexts(const std::string& separator) {
    PanelTexts t;
    const std::string rate = "3" + separator + "87", monthly = "0" + separator + "3225";
    t.fields = {{1, "270000"},  {2, "10"},  {3, rate},  {12, "120"}, {13, monthly}, {7, "30000"},  {8, "600"},
                {16, "270000"}, {17, "12"}, {18, rate}, {19, "144"}, {20, monthly}, {24, "30000"}, {25, "600"}};
    // Result fields start with a marker such as (Edit4) instead of a blank, so a field that a run
    // leaves alone can be told from one it cleared. The panes and the banner get markers for the
    // same reason.
    for (int f : {4, 5, 14, 9, 10, 11, 21, 22, 23, 29, 26, 27, 28}) {
        t.fields[f] = "(Edit" + std::to_string(f) + ")";
    }
    t.memo1 = {"(Memo1)"};
    t.memo2 = {"(Memo2)"};
    t.banner = "(banner)";
    return t;
}

// Rounds by way of the formatted text, so 0.17 years become 2.04 and then 2. The answer is 0 for
// years that cannot be read, a product that is not finite or a text that is no integer, which a
// caller cannot tell from a true count of 0. Negative years can give a negative count: -2 years
// are -24 months.
std::int64_t monthCountOf(const RunInput& in, const std::string& separator) {
    const auto years = readDecimal(in.years, separator);
    if (!years) return 0;
    const XReal months = roundedMul(*years, XReal(12));
    if (!months.isFinite()) return 0;
    const bool left = in.panel == Panel::EqualInstallment;
    const std::string text = formatFixed(months, left ? 4 : 1, 0, separator);
    const auto n = readInteger(text);
    return n ? *n : 0;
}

std::string describe(const RunInput& in) {
    // The quotes make empty texts and leading or trailing blanks visible in a failure message.
    auto q = [](const std::string& s) { return "\"" + s + "\""; };
    return std::string(in.panel == Panel::EqualInstallment ? "Edit1Change" : "Button1Click") + " loan=" + q(in.loan) +
           " years=" + q(in.years) + " rate=" + q(in.rate) + " fund=" + q(in.fund) + " monthly=" + q(in.monthly) +
           " months=" + q(in.months) + " monthlyRate=" + q(in.monthlyRate);
}

}  // namespace refmodel::corpus
