// NumberText's short routes against the general rule they stand in for: every
// directive in use, on values chosen where a faster route could slip (powers
// of ten and their neighbours, halves at both roundings, both ends of the
// range) and on random ones, with one-byte and multi-byte separators.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/number_text.h"
#include "calc/number_text_general.h"

namespace {

using calc::Ext;
using calc::NumberText;

// Width is a minimum, counted in characters: shorter results are padded on the left and longer
// ones are kept whole, so 270000.00 stays intact under a width of 8.
struct Directive {
    int width;
    int decimals;
};
// A width of 1 cannot cause padding, since a result has at least one character, so those rows
// compare the digits alone.
constexpr Directive kDirectives[] = {{4, 0}, {1, 0}, {1, 4}, {3, 1}, {3, 2}, {5, 2}, {8, 2}};
// The last separator takes two bytes in UTF-8. It shows up code that confuses the byte length of a
// result with its width in characters.
const char* const kSeparators[] = {".", ",", "٫"};

// nextafter moves by one unit in the last place of the 64-bit significand, the smallest step a
// long double can make.
long double nextUp(long double x) { return std::nextafter(x, std::numeric_limits<long double>::infinity()); }
long double nextDown(long double x) { return std::nextafter(x, -std::numeric_limits<long double>::infinity()); }

// Powers of ten over the whole extended range, each with a few neighbours on
// both sides: where the decimal exponent changes.
std::vector<long double> aroundPowersOfTen() {
    std::vector<long double> values;
    // Steps of 23 run up to -52 and then -29, from where the loop goes one by one to 41 and on to
    // 64. The dense part therefore covers the everyday magnitudes, and the rest is only sampled to
    // keep the corpus small.
    for (int e = -4951; e <= 4932; e += (e >= -40 && e <= 40) ? 1 : 23) {
        long double p = calc::scaleByPowerOfTen(1.0L, e);
        // At the far ends the power may not exist: 10^-4951 is less than half the smallest
        // subnormal, about 3.6e-4951, and so rounds to zero. Neighbours of zero or infinity would
        // say nothing about a power of ten.
        if (p == 0 || std::isinf(p)) continue;
        long double below = p, above = p;
        values.push_back(p);
        // The steps are chained, so a power brings itself and three values on both sides, seven in
        // total, before the scaled ones are added.
        for (int step = 0; step < 3; ++step) {
            below = nextDown(below);
            above = nextUp(above);
            values.push_back(below);
            values.push_back(above);
        }
        // And just below and above the whole numbers' and the decimals' roundings there.
        for (long double f : {0.5L, 0.95L, 0.995L, 0.9995L, 0.99995L, 0.999999999999999999L})
            values.push_back(p * f), values.push_back(nextUp(p * f)), values.push_back(nextDown(p * f));
    }
    return values;
}

// Values with a 5 exactly at a place that is rounded: whole numbers plus an
// odd number of 2^-j (j decimals, the last a 5), from few significant digits
// up to 19, so that both the 18-digit rounding and the P-decimal one meet ties.
std::vector<long double> ties(std::mt19937_64& rng) {
    std::vector<long double> values;
    for (int j = 1; j <= 6; ++j) {
        for (int integerDigits = 0; integerDigits + j <= 19; ++integerDigits) {
            for (int n = 0; n < 40; ++n) {
                // Ten to the integerDigits; the powers up to 10^18 used here are exact in a
                // double. Taking whole from top / 10 up to top - 1 gives it exactly that many
                // digits, for example 10 to 99 for two.
                const std::uint64_t top =
                    integerDigits == 0 ? 1 : static_cast<std::uint64_t>(std::pow(10.0, integerDigits));
                // Keeps whole within 63 - j bits, so that with j fraction bits the sum still fits
                // the 64-bit significand. If it had to be rounded, the value would no longer be an
                // exact tie.
                if ((top << j) == 0 || top > (std::uint64_t{1} << (63 - j))) continue;
                const std::uint64_t whole = integerDigits == 0 ? 0 : top / 10 + rng() % (top - top / 10);
                // An odd numerator over 2^j cannot be reduced, so it has exactly j decimals and
                // ends in 5. With j = 3 it is 1, 3, 5 or 7, giving .125, .375, .625 or .875.
                const std::uint64_t odd = (rng() % (std::uint64_t{1} << (j - 1))) * 2 + 1;
                const long double v = static_cast<long double>(whole) + std::ldexp(static_cast<long double>(odd), -j);
                values.push_back(v);
            }
        }
    }
    // Nineteen digits ending in 5 beyond the first 18, for the exponent form too.
    for (int n = 0; n < 400; ++n) {
        // d has 18 digits and stays below 9 * 10^17, so d * 10 + 5 is below 2^63 and converts
        // exactly. Its 19th digit is the 5 that the 18-digit rounding must resolve.
        const std::uint64_t d = 100000000000000000ull + rng() % 800000000000000000ull;
        values.push_back(static_cast<long double>(d * 10 + 5));
    }
    return values;
}

// Adds three values per count: an evenly spread one up to 300000, one spread evenly over the
// decimal exponents from -8 to 24, and one built from random bits.
std::vector<long double> randomValues(std::mt19937_64& rng, int count) {
    std::vector<long double> values;
    std::uniform_real_distribution<double> money(0.0, 300000.0);
    std::uniform_real_distribution<long double> decades(-8.0L, 24.0L);
    for (int n = 0; n < count; ++n) {
        values.push_back(money(rng));
        values.push_back(std::pow(10.0L, decades(rng)));
        // Any bit pattern of a finite extended value, subnormals included.
        std::uint64_t significand = rng();
        // The remainder stops at 0x7FFE because the exponent 0x7FFF is reserved for infinities and
        // NaNs.
        const int biased = static_cast<int>(rng() % 0x7FFF);
        // The x87 format stores the leading significand bit explicitly. It must be set for a
        // normal number and clear for a subnormal one; other combinations are not valid operands.
        if (biased != 0)
            significand |= std::uint64_t{1} << 63;
        else
            significand &= ~(std::uint64_t{1} << 63);
        long double v = 0;
        // The value occupies ten bytes, the significand first and then sign and exponent, in
        // little-endian order. The rest of a long double is padding, zeroed here so that the copy
        // reads no uninitialised bytes.
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &significand, 8);
        const std::uint16_t signAndExponent = static_cast<std::uint16_t>(biased | ((rng() & 1) << 15));
        std::memcpy(bytes + 8, &signAndExponent, 2);
        std::memcpy(&v, bytes, sizeof v);
        values.push_back(v);
    }
    return values;
}

std::vector<long double> formatCorpus() {
    // A fixed seed makes the generator repeat its sequence, so a difference found once can be
    // found again.
    std::mt19937_64 rng(8);
    // Hand-picked edges. A negative zero must print without a minus, and 999999999999999999.5 is a
    // tie at the 18th digit that carries to 10^18, where the exponent form begins.
    std::vector<long double> values = {0.0L,
                                       -0.0L,
                                       std::numeric_limits<long double>::denorm_min(),
                                       std::numeric_limits<long double>::min(),
                                       nextDown(std::numeric_limits<long double>::min()),
                                       std::numeric_limits<long double>::max(),
                                       std::ldexp(1.0L, -90),
                                       nextDown(std::ldexp(1.0L, -90)),
                                       std::ldexp(1.0L, 90),
                                       nextDown(std::ldexp(1.0L, 90)),
                                       999999999999999999.5L,
                                       99999999999999999.95L,
                                       0.0049999999999999999L,
                                       0.005L};
    // A braced list is evaluated from left to right, so ties draws from the generator before
    // randomValues. Swapping the two changes the values of both.
    for (const auto& more : {aroundPowersOfTen(), ties(rng), randomValues(rng, 6000)})
        values.insert(values.end(), more.begin(), more.end());
    // Taken before the loop, which appends to the same vector. Testing against values.size()
    // instead would move the end along with i, and the loop would not finish.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
    return values;
}

TEST(FixedAgreement, EveryDirectiveMatchesTheGeneralRule) {
    const std::vector<long double> values = formatCorpus();
    std::size_t cases = 0;
    int differences = 0;
    // One buffer serves all the cases, so it still holds older text. The length returned by
    // fixedTo tells where the new result ends.
    char buffer[NumberText::kMaxFixedLength];
    for (const char* separator : kSeparators) {
        const NumberText nt(separator);
        for (const Directive d : kDirectives) {
            for (long double v : values) {
                const std::string expected = calc::detail::generalFixed(v, d.width, d.decimals, separator);
                const std::string viaString = nt.fixed(Ext(v), d.width, d.decimals);
                const std::string viaBuffer(buffer, nt.fixedTo(buffer, Ext(v), d.width, d.decimals));
                ++cases;
                // The counter goes up only on a mismatch, because && skips its right side
                // otherwise. Reports stop after 20, but counting goes on, so the final check still
                // shows the full number.
                if ((viaString != expected || viaBuffer != expected) && ++differences <= 20) {
                    // Hexfloat writes the exact binary value, which a rounded decimal would hide
                    // in cases that differ by one last bit.
                    ADD_FAILURE() << "%" << d.width << "." << d.decimals << "f of " << std::hexfloat << v << " gave '"
                                  << viaString << "' / '" << viaBuffer << "', the rule gives '" << expected << "'";
                }
            }
        }
    }
    EXPECT_EQ(differences, 0);
    std::printf("fixed-point cases compared: %zu\n", cases);
}

TEST(FixedAgreement, OtherWidthsAndDecimalsWithinTheBounds) {
    std::mt19937_64 rng(9);
    const std::vector<long double> values = randomValues(rng, 3000);
    const NumberText nt("٫");
    char buffer[NumberText::kMaxFixedLength];
    // Steps of three reach decimals that kDirectives leaves out, such as 3 and 6, while keeping
    // the number of combinations low.
    for (int decimals = 0; decimals <= NumberText::kMaxDecimals; decimals += 3) {
        // Zero asks for no padding, and kMaxWidth is the largest width that the caller's buffer
        // has to hold.
        for (int width : {0, 12, NumberText::kMaxWidth}) {
            for (long double v : values) {
                const std::string expected = calc::detail::generalFixed(v, width, decimals, "٫");
                ASSERT_EQ(std::string(buffer, nt.fixedTo(buffer, Ext(v), width, decimals)), expected)
                    << std::hexfloat << v << " %" << width << "." << decimals << "f";
            }
        }
    }
}

TEST(FixedAgreement, BeyondTheBuffersTheStringFormStillAnswers) {
    const NumberText nt;
    char buffer[NumberText::kMaxFixedLength];
    // One past either limit must throw instead of writing into the buffer. The string form has no
    // such limit and answers the same requests below.
    EXPECT_THROW(nt.fixedTo(buffer, Ext(1.0L), NumberText::kMaxWidth + 1, 2), std::length_error);
    EXPECT_THROW(nt.fixedTo(buffer, Ext(1.0L), 8, NumberText::kMaxDecimals + 1), std::length_error);
    // "1.50" takes 4 of the 70 places, which leaves 66 blanks.
    EXPECT_EQ(nt.fixed(Ext(1.5L), 70, 2), std::string(66, ' ') + "1.50");
    EXPECT_EQ(nt.fixed(Ext(0.1L), 1, 20), calc::detail::generalFixed(0.1L, 1, 20, "."));
    // A nine-byte separator is too long for the buffer form even when width and decimals are
    // within bounds. The string result has 12 characters, more than the width of 8, and so gets no
    // padding.
    const NumberText longSeparator("<decimal>");
    EXPECT_THROW(longSeparator.fixedTo(buffer, Ext(1.0L), 8, 2), std::length_error);
    EXPECT_EQ(longSeparator.fixed(Ext(1.5L), 8, 2), "1<decimal>50");
}

TEST(IntegerAgreement, DigitsAndPaddingAsPrintf) {
    std::mt19937_64 rng(10);
    // The smallest value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    std::vector<std::int32_t> values = {0, 1, -1, 9, 10, 99, 100, -100, 999, 1000, 2147483647, -2147483647 - 1};
    // Shifting right by 0 to 31 bits spreads the values over many lengths. Unshifted 32-bit
    // numbers would nearly all have nine or ten digits.
    for (int n = 0; n < 2000; ++n) values.push_back(static_cast<std::int32_t>(rng()) >> (rng() % 32));
    char buffer[NumberText::kMaxIntegerLength];
    for (std::int32_t v : values) {
        for (int width : {0, 3, 12}) {
            // The longest text here is 12 characters plus the terminator, so 32 bytes cannot
            // truncate what snprintf writes.
            char expected[32];
            std::snprintf(expected, sizeof expected, "%*d", width, v);
            ASSERT_EQ(NumberText::integer(v, width), expected);
            ASSERT_EQ(std::string(buffer, NumberText::integerTo(buffer, v, width)), expected);
        }
    }
    EXPECT_EQ(NumberText::integer(5, 70), std::string(69, ' ') + "5");
    EXPECT_THROW(NumberText::integerTo(buffer, 5, NumberText::kMaxWidth + 1), std::length_error);
}

// Random texts of digits around a separator, up to and beyond 19 digits, with
// the signs, blanks, exponents and stray characters people type.
std::string randomDecimalText(std::mt19937_64& rng, const std::string& separator) {
    std::string text(rng() % 3, ' ');
    if (rng() % 4 == 0) text += (rng() & 1) ? '-' : '+';
    const int digits = static_cast<int>(rng() % 25);
    // -1 leaves the separator out, in about a third of the texts. Otherwise the place runs from 0
    // to digits inclusive, so the separator may also come first or last.
    const int separatorAt = rng() % 3 == 0 ? -1 : static_cast<int>(rng() % (digits + 1));
    // Runs one step beyond the last digit, so that a separator placed at the very end is still
    // written; the inner test keeps that step from adding a digit.
    for (int i = 0; i <= digits; ++i) {
        if (i == separatorAt) text += separator;
        // A fifth of the digits are forced to 9, which makes long carries more frequent than even
        // odds would.
        if (i < digits) text += static_cast<char>('0' + (rng() % 5 == 0 ? 9 : rng() % 10));
    }
    // Four of the twelve outcomes alter the text and the other eight leave it plain, so most texts
    // stay close to ordinary numbers.
    switch (rng() % 12) {
        case 0:
            text += "e" + std::to_string(static_cast<int>(rng() % 60) - 30);
            break;
        case 1:
            text += separator;
            break;
        case 2:
            text += 'x';
            break;
        case 3:
            // The position counts bytes, so the blank may split a two-byte separator. Both readers
            // get the same bytes and must agree on them too.
            text.insert(rng() % (text.size() + 1), " ");
            break;
        default:
            break;
    }
    text.append(rng() % 3, ' ');
    return text;
}

TEST(DecimalAgreement, RandomDigitStringsReadAsByTheGeneralRule) {
    std::mt19937_64 rng(11);
    std::size_t cases = 0;
    for (const char* separator : kSeparators) {
        const NumberText nt(separator);
        // The lengths lie around the 64-bit limit: nineteen nines still fit below 2^64, and
        // 18446744073709551615 is 2^64 - 1. The others are texts with few digits or none.
        std::vector<std::string> texts = {"9999999999999999999",
                                          "18446744073709551615",
                                          "1844674407370955161.5",
                                          "0.0000000000000000001",
                                          "." + std::string(19, '9'),
                                          std::string(19, '9') + ".",
                                          "-0",
                                          "-.",
                                          "",
                                          " ",
                                          "+",
                                          "00000000000000000001",
                                          "1" + std::string(18, '0') + "." + "5"};
        // The fixed texts are written with a point and hold at most one, so replacing the first
        // one found adapts them to the separator under test.
        for (std::string& t : texts) {
            const std::size_t at = t.find('.');
            if (at != std::string::npos) t.replace(at, 1, separator);
        }
        for (int n = 0; n < 100000; ++n) texts.push_back(randomDecimalText(rng, separator));
        for (const std::string& text : texts) {
            long double expected = 0;
            const bool valid = calc::detail::generalToExtended(text, separator, expected);
            ++cases;
            // Agreement has two sides: a text the rule accepts must give the same value, and a
            // text it refuses must throw. Both branches check valid, so neither reader can be more
            // lenient than the other.
            try {
                const long double value = nt.toExtended(text).value();
                ASSERT_TRUE(valid) << "'" << text << "' was read as " << value;
                // Comparing bytes tells -0 from 0, which == would not. Ten bytes are the whole
                // value; those after them are padding and may differ.
                ASSERT_EQ(std::memcmp(&value, &expected, 10), 0)
                    << "'" << text << "': " << std::hexfloat << value << " where the rule gives " << expected;
            } catch (const calc::EConvertError& e) {
                ASSERT_FALSE(valid) << "'" << text << "' was refused";
                // The message must quote the text as passed in, with its outer blanks.
                ASSERT_EQ(e.message(), std::string("'").append(text).append("' is not a valid floating point value"));
            }
        }
    }
    std::printf("decimal texts compared: %zu\n", cases);
}

}  // namespace
