// The numeric text rules: conversions and formats, with their exact rounding.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/number_text.h"

namespace {

using calc::Ext;
using calc::NumberText;

// The expected value is a long double, because a double would round 3.87 differently and the exact
// comparison would fail.
struct DecimalCase {
    const char* text;
    long double value;
};

TEST(DecimalText, ReadsTheAcceptedForms) {
    const NumberText nt;
    // A lone separator reads as zero, and an exponent mark without digits counts as exponent 0.
    // For 1e500 the expected value uses the factors 10^20 and 10^480, since 500 = 20 + 15 * 32.
    const DecimalCase cases[] = {
        {"12", 12.0L},
        {"  12  ", 12.0L},
        {"1e2", 100.0L},
        {"1E+2", 100.0L},
        {"+3.87", 3.87L},
        {"-0.5", -0.5L},
        {".", 0.0L},
        {"1.", 1.0L},
        {".5", 0.5L},
        {"-.", -0.0L},
        {"1e", 1.0L},
        {"1e-", 1.0L},
        {".e5", 0.0L},
        {"2.5e-1", 0.25L},
        {"0e999", 0.0L},
        {"1e0000000000000001", 10.0L},
        {"1e500", 1e20L * 1e480L},
        {"-1e-27", -1.0L / 1e27L},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        const long double v = nt.toExtended(c.text).value();
        EXPECT_EQ(v, c.value);
        // Zero and negative zero compare equal, so the sign of "-." needs a check of its own.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value));
    }
}

TEST(DecimalText, RejectsEverythingElseWithTheWholeTextInTheMessage) {
    const NumberText nt;
    // Values outside the range are refused like bad syntax: 1e4933 exceeds the largest long
    // double, about 1.19e4932, and 1e-5000 is not quietly turned into zero. A tab does not count
    // as a blank, and "e5" lacks the digit or separator that ".e5" has.
    for (const char* text : {"",    " ",   "-",      "+",      "e5",      "+e5", "1,5",   "1.2.3", "1 2",     "0x1F",
                             "$FF", "12a", "1e5000", "1e4933", "1e-5000", "\t1", "1e+-2", "--1",   "1.5e2.0", "１"}) {
        SCOPED_TRACE(text);
        try {
            nt.toExtended(text);
            // Reached only if the call did not throw; without it, a text accepted by mistake would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const calc::EConvertError& e) {
            EXPECT_EQ(e.message(), std::string("'").append(text).append("' is not a valid floating point value"));
        }
    }
}

TEST(DecimalText, DigitsAccumulateInExtendedBeforeTheScale) {
    const NumberText nt;
    // 2^64 + 1 needs 65 bits: accumulation rounds it (ties to even) to 2^64.
    EXPECT_EQ(nt.toExtended("18446744073709551617").value(), 18446744073709551616.0L);
    // Within 27 the power is exact and applied once: 0.1 is 1 / 10, correctly rounded.
    EXPECT_EQ(nt.toExtended("0.1").value(), 1.0L / 10.0L);
    // Beyond 27, the scale goes through rounded factors 10^a, 10^32b, 10^512c.
    const long double viaFactors = ((1.0L / 1e8L) / 1e32L);
    // 40 is 8 + 32, so the scale is applied as two divisions, and the expected value has to round
    // twice in the same order.
    EXPECT_EQ(nt.toExtended("1e-40").value(), viaFactors);
}

TEST(DecimalText, UsesTheConfiguredSeparatorOnly) {
    NumberText nt(",");
    EXPECT_EQ(nt.toExtended("3,5").value(), 3.5L);
    EXPECT_THROW(nt.toExtended("3.5"), calc::EConvertError);
    // The same object is changed, so the lines below also show that a new separator takes effect
    // on both reading and formatting.
    nt.setDecimalSeparator("٫");  // a separator of more than one byte
    EXPECT_EQ(nt.toExtended("3٫5").value(), 3.5L);
    // The width counts characters: the text has four of them in five bytes, so two blanks fill up
    // the 6.
    EXPECT_EQ(nt.fixed(Ext(3.5L), 6, 2), "  3٫50");
}

TEST(IntegerText, ReadsDecimalAndHexadecimal) {
    // Hexadecimal digits give the 32-bit pattern, so $FFFFFFFF is -1 and its negation is 1, while
    // -$80000000 wraps back to itself. Leading zeros do not count towards the length.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"120", 120},
        {"  120", 120},
        {"-12", -12},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FF", 255},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$000000000001", 1},
        {"00000000000000000012", 12},
        {"-$80000000", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::toInteger(c.text), c.value);
    }
}

TEST(IntegerText, RejectsWithTheWholeTextInTheMessage) {
    // Unlike the floating point reader, this one refuses a trailing blank. 2147483648 is one past
    // the largest value, and $100000000 needs 33 bits.
    for (const char* text : {"", " ", "-", "$", "0x", "120 ", "1.0", "1e2", "2147483648", "-2147483649", "$100000000",
                             "12a", "x", "0x-1", "1.2E21"}) {
        SCOPED_TRACE(text);
        try {
            NumberText::toInteger(text);
            ADD_FAILURE() << "accepted";
        } catch (const calc::EConvertError& e) {
            EXPECT_EQ(e.message(), std::string("'").append(text).append("' is not a valid integer value"));
        }
    }
}

struct FixedCase {
    long double value;
    int width;
    int decimals;
    const char* text;
};

TEST(FixedFormat, RoundsHalvesAwayAfterEighteenDigits) {
    const NumberText nt;
    // Rounding goes to 18 significant digits first and then to the places. That turns the stored
    // value of 0.005L back into an exact half, so -0.005 gives -0.01, while -0.004 becomes zero
    // and loses its minus.
    const FixedCase cases[] = {
        {0.125L, 8, 2, "    0.13"},
        {-0.005L, 8, 2, "   -0.01"},
        {-0.004L, 8, 2, "    0.00"},
        {-0.0L, 8, 2, "    0.00"},
        {0.0L, 1, 4, "0.0000"},
        {99.5L, 4, 0, " 100"},
        {static_cast<long double>(2.675), 1, 2, "2.67"},  // the double lies below 2.675
        {2.5L, 1, 0, "3"},
        {-2.5L, 1, 0, "-3"},
        {0.5L, 4, 0, "   1"},
        {0.49L, 4, 0, "   0"},
        {120.0L, 4, 0, " 120"},
        {12.0L, 4, 0, "  12"},
        {0.3225L, 1, 4, "0.3225"},
        {4.9L / 12, 1, 4, "0.4083"},
        {270000.0L, 8, 2, "270000.00"},
        {123456789.0L, 3, 1, "123456789.0"},
        {0.00005L, 1, 4, "0.0001"},
        {0.000049L, 1, 4, "0.0000"},
        {1e-4950L, 8, 2, "    0.00"},
        {999999999999999999.4L, 1, 0, "999999999999999999"},
        // Beyond 18 significant digits the places are zeros.
        {12345678901234567.5L, 1, 2, "12345678901234567.50"},
        {1234567890123456789.0L, 1, 2, "1.23456789012345679E18"},
        // From 10^18 the exponent form, exponent with at least P digits.
        {1.5e20L, 8, 2, "  1.5E20"},
        {-1.5e20L, 8, 2, " -1.5E20"},
        {1e18L, 1, 4, "1E0018"},
        {1.2e21L, 4, 0, "1.2E21"},
        {1e4000L, 8, 2, "  1E4000"},
        {999999999999999999.6L, 1, 0, "1E18"},
    };
    for (const FixedCase& c : cases) {
        // The trace names the expected text, which identifies the case when a comparison fails.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nt.fixed(Ext(c.value), c.width, c.decimals), c.text);
    }
}

TEST(IntegerFormat, PadsToTheWidthOnly) {
    EXPECT_EQ(NumberText::integer(7, 3), "  7");
    EXPECT_EQ(NumberText::integer(-12, 3), "-12");
    // A number wider than the field is written whole, never cut.
    EXPECT_EQ(NumberText::integer(1234, 3), "1234");
    EXPECT_EQ(NumberText::integer(42), "42");
}

}  // namespace
