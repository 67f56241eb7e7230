// The reference model on its own: before it may judge calc it has to give the
// texts that the worked examples and the stated cases give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model_number_text.h"
#include "model_panels.h"
#include "worked_examples.h"

namespace refmodel {
namespace {

// Checks number formatting, number reading, rounding to double and the two loan panels against
// literal expected texts. The panel tests start from texts that hold marker values, run a panel
// function that changes those texts in place, and then compare the outcome, the fields and the
// memo lines. A marker still in place afterwards shows that the run stopped before writing that
// field. A Reminder passed to several runs carries its count from one to the next. dec reads its
// literals with "." as separator; an unreadable one records a failure and the test goes on with a
// default XReal.
XReal dec(const char* text) {
    auto v = readDecimal(text, ".");
    if (!v) ADD_FAILURE() << "not a decimal text: " << text;
    return v ? *v : XReal();
}

// Edit12 and Edit13 start with texts a run would otherwise overwrite: a completed ten-year run
// writes " 120" with a leading blank, so a plain "120" afterwards means the term was not written.
// The result fields start as "0" or a blank and the memo as the single line "earlier" for the same
// reason.
PanelTexts leftPanel(const char* loan, const char* years, const char* rate, const char* fund, const char* monthly) {
    PanelTexts p;
    p.fields = {{1, loan}, {2, years}, {3, rate}, {12, "120"}, {13, "0.3225"}, {7, fund}, {8, monthly},
                {4, "0"},  {5, "0"},   {14, "0"}, {9, " "},    {10, " "},      {11, " "}};
    p.memo1 = {"earlier"};
    return p;
}

// Serves the equal-principal panel as leftPanel does the other, with a starting term of "144" that
// no case here computes. The banner starts with a foreign text so that its replacement by
// kGeneralHint can be seen.
PanelTexts rightPanel(const char* loan, const char* years, const char* rate, const char* fund, const char* monthly) {
    PanelTexts p;
    p.fields = {{16, loan}, {17, years}, {18, rate}, {19, "144"}, {20, "0.3225"}, {24, fund}, {25, monthly},
                {21, "0"},  {22, "0"},   {23, "0"},  {29, "0"},   {26, " "},      {27, " "},  {28, " "}};
    p.memo2 = {"earlier"};
    p.banner = "other hint";
    return p;
}

TEST(ModelNumberText, FormatsTheStatedFigures) {
    struct Case {
        XReal value;
        int width, decimals;
        const char* expected;
    };
    // Halves go away from zero (0.125 gives 0.13, 99.5 gives 100), and a value that rounds to zero
    // loses its minus sign (-0.004 gives 0.00). The double nearest to 2.675 lies just below it,
    // hence 2.67. The width is a minimum only, so 270000.00 takes nine places in a width of eight.
    // Plain digits end below 10^18: 999999999999999999 is written out, 1e18 turns into exponent
    // form.
    const std::vector<Case> cases = {
        {dec("0.125"), 8, 2, "    0.13"},
        {dec("-0.005"), 8, 2, "   -0.01"},
        {dec("-0.004"), 8, 2, "    0.00"},
        {dec("99.5"), 4, 0, " 100"},
        {storeDouble(dec("2.675")), 3, 2, "2.67"},
        {dec("1.5e20"), 8, 2, "  1.5E20"},
        {dec("120"), 4, 0, " 120"},
        {dec("12"), 4, 0, "  12"},
        {dec("1.5"), 4, 0, "   2"},
        {dec("-12"), 4, 0, " -12"},
        {dec("3.87") / XReal(12), 1, 4, "0.3225"},
        {dec("4.9") / XReal(12), 1, 4, "0.4083"},
        {dec("-0"), 8, 2, "    0.00"},
        {dec("1e18"), 8, 2, "    1E18"},
        {dec("1e18"), 1, 4, "1E0018"},
        {dec("999999999999999999"), 1, 0, "999999999999999999"},
        {dec("123456789012345678901"), 1, 0, "1.23456789012345679E20"},
        {dec("1234567.125"), 1, 2, "1234567.13"},
        {dec("0.0625"), 3, 1, "0.1"},
        {dec("0.03125"), 1, 4, "0.0313"},
        {dec("270000"), 8, 2, "270000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals, "."), c.expected)
            << c.value.describe() << " by %" << c.width << "." << c.decimals << "f";
    }
    EXPECT_EQ(formatFixed(dec("-0.125"), 8, 2, ","), "   -0,13");
    EXPECT_EQ(formatInteger(7, 3), "  7");
    // INT32_MIN is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ(formatInteger(-2147483647 - 1, 3), "-2147483648");
}

TEST(ModelNumberText, ReadsDecimalTextsByTheRules) {
    struct Case {
        const char* text;
        const char* separator;
        const char* value;  // nullptr: invalid
    };
    // Blanks around the number are accepted, a tab is not. An exponent without digits counts as
    // zero, so "1e+" is 1, and a lone separator reads as 0 while a lone sign is refused. Too large
    // a value is invalid (1e4933), but too small a one is valid and becomes zero (1e-4952).
    const std::vector<Case> cases = {
        {"  12  ", ".", "12"},     {"1e2", ".", "100"},
        {"1,5", ".", nullptr},     {"1,5", ",", "1.5"},
        {"1.5", ",", nullptr},     {"$FF", ".", nullptr},
        {"0x1F", ".", nullptr},    {".", ".", "0"},
        {"1.", ".", "1"},          {"-", ".", nullptr},
        {"+", ".", nullptr},       {"e5", ".", nullptr},
        {".e5", ".", "0"},         {"1e", ".", "1"},
        {"1e+", ".", "1"},         {"", ".", nullptr},
        {"   ", ".", nullptr},     {"1 2", ".", nullptr},
        {"1e5000", ".", nullptr},  {"1e4933", ".", nullptr},
        {"1e4932", ".", "1e4932"}, {"1e0000000002", ".", "100"},
        {"\t1", ".", nullptr},     {"1..", ".", nullptr},
        {"1e-4952", ".", "0"},
    };
    for (const auto& c : cases) {
        const auto got = readDecimal(c.text, c.separator);
        if (!c.value) {
            // The message is evaluated only when the expectation fails, so got holds a value
            // whenever describe is called on it.
            EXPECT_FALSE(got.has_value()) << "'" << c.text << "' read as " << got->describe();
            continue;
        }
        // ASSERT leaves the test here, which keeps the comparison below from dereferencing an
        // empty result.
        ASSERT_TRUE(got.has_value()) << "'" << c.text << "'";
        XReal want;
        // The wanted value comes from MPFR's own parser, so the check does not lean on the
        // function under test.
        mpfr_set_str(want.raw(), c.value, 10, MPFR_RNDN);
        EXPECT_TRUE(*got == want) << "'" << c.text << "' read as " << got->describe();
    }
    // The sign has to be asked for by itself, because minus zero compares equal to zero.
    EXPECT_TRUE(readDecimal("-0", ".")->isNegative());
    // 1e-4950 lies between the smallest subnormals and survives.
    EXPECT_FALSE(readDecimal("1e-4950", ".")->isZero());
}

TEST(ModelNumberText, ReadsIntegerTextsByTheRules) {
    struct Case {
        const char* text;
        bool valid;
        std::int32_t value;
    };
    // Unlike decimals, integers take leading blanks but no trailing ones. Hexadecimal may start
    // with $, 0x or X and covers the whole 32-bit pattern, so $FFFFFFFF is -1 and $80000000 is
    // INT32_MIN. Leading zeros do not count towards its eight digits: $000000001 is 1, $100000000
    // is refused.
    const std::vector<Case> cases = {
        {" 12", true, 12},
        {"12 ", false, 0},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"2147483647", true, INT32_MAX},
        {"$FFFFFFFF", true, -1},
        {"-$FF", true, -255},
        {"0x1f", true, 31},
        {"X10", true, 16},
        {"$100000000", false, 0},
        {"$000000001", true, 1},
        {"0x", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"1.0", false, 0},
        {"1e2", false, 0},
        {"$80000000", true, INT32_MIN},
        {"-0", true, 0},
    };
    for (const auto& c : cases) {
        const auto got = readInteger(c.text);
        EXPECT_EQ(got.has_value(), c.valid) << "'" << c.text << "'";
        // A wrong verdict on validity is already reported above; the value is compared only where
        // there is one and one is expected.
        if (got && c.valid) {
            EXPECT_EQ(*got, c.value) << "'" << c.text << "'";
        }
    }
}

// Storing as double must agree with MPFR's own correctly rounded conversion to
// the machine's double, subnormals and the edge of overflow included.
TEST(ModelArithmetic, StoresAsDoubleLikeTheDoubleFormat) {
    useExtendedRange();
    // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        XReal x;
        // With the mantissa's top bit set, the value lies from 2^(e-1) up to 2^e. The range of e
        // thus reaches past both ends of the double format: below half its smallest subnormal,
        // 2^-1074, and above its limit just under 2^1024.
        const long e = std::uniform_int_distribution<long>(-1090, 1030)(rng);
        mpfr_set_ui_2exp(x.raw(), static_cast<unsigned long>(rng() | (1ull << 63)), e - 64, MPFR_RNDN);
        if (rng() & 1) x = x.negated();
        const double d = mpfr_get_d(x.get(), MPFR_RNDN);
        // Where MPFR's conversion gives infinity, storeDouble must throw instead of returning a
        // value.
        if (std::isinf(d)) {
            EXPECT_THROW(storeDouble(x), RunError) << x.describe();
            continue;
        }
        XReal want;
        mpfr_set_d(want.raw(), d, MPFR_RNDN);
        const XReal got = storeDouble(x);
        // Tiny negative inputs become minus zero, which equality alone would not tell from plus
        // zero.
        EXPECT_TRUE(got == want && got.isNegative() == want.isNegative()) << x.describe();
    }
    // The extended format's own subnormal grid: halfway between the two
    // smallest values goes to the even one.
    XReal tiny;
    mpfr_set_ui_2exp(tiny.raw(), 3, -16446, MPFR_RNDN);  // 1.5 x 2^-16445
    // Multiplying by one leaves the value as it is except for the rounding of the result, so this
    // tests the rounding alone. The candidates are one and two units of 2^-16445, and two is the
    // even one.
    EXPECT_EQ(roundedMul(tiny, XReal(1)).describe(), "0x1p-16444");
    mpfr_set_ui_2exp(tiny.raw(), 1, -16446, MPFR_RNDN);  // half the smallest: to zero
    XReal half = roundedMul(tiny, XReal(1));
    EXPECT_TRUE(half.isZero());
}

TEST(ModelPanels, EqualInstallmentWorkedExample) {
    PanelTexts p = leftPanel("100", "1", "12", "50", "5");
    Reminder reminder;
    const RunOutcome out = runEqualInstallment(p, ".", reminder);
    EXPECT_EQ(out.kind, ErrorKind::None) << out.message;
    EXPECT_TRUE(out.ticked);
    for (const auto& [f, text] : worked_examples::kEqualInstallment.written)
        EXPECT_EQ(p.fields[f], text) << "Edit" << f;
    EXPECT_EQ(p.memo1, worked_examples::kEqualInstallment.lines);
    // Index 7 is the first month's row, after seven head lines. Its 54 bytes are a month column of
    // 6, five figures of 8 and four gaps of 2.
    EXPECT_EQ(worked_examples::kEqualInstallment.lines[7].size(), 54u);
    EXPECT_EQ(reminder.count, 1);
}

TEST(ModelPanels, EqualPrincipalWorkedExample) {
    PanelTexts p = rightPanel("120", "1", "12", "30", "6");
    Reminder reminder;
    const RunOutcome out = runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(out.kind, ErrorKind::None) << out.message;
    EXPECT_TRUE(out.ticked);
    EXPECT_EQ(p.banner, kGeneralHint);
    for (const auto& [f, text] : worked_examples::kEqualPrincipal.written) EXPECT_EQ(p.fields[f], text) << "Edit" << f;
    EXPECT_EQ(p.memo2, worked_examples::kEqualPrincipal.lines);
}

// Left-panel cases: inputs, then the texts and outcome they must give.
TEST(ModelPanels, EqualInstallmentStatedCases) {
    struct Case {
        const char* loan;
        const char* years;
        const char* rate;
        const char* fund;
        const char* monthly;
        const char* separator;
        ErrorKind kind;
        const char* message;
        std::map<int, std::string> fields;  // texts expected afterwards
        // A finished schedule has seven head lines and one line a month, so 120 months give 127.
        // Seven alone means that no month was written, and 1 that the memo still holds only
        // "earlier".
        std::size_t memoLines;
    };
    // The term is years times 12, rounded: 10.04 gives 120.48 and so 120, 0.125 gives 1.5 and so
    // 2. A negative term completes without a month, and the unreadable "x" for the fund does no
    // harm. An empty fund text fails only after the head and its figures are written. A loan of
    // 1e400 is a readable decimal but beyond a double, hence Overflow; the same text as years is
    // written to Edit12 as 1.2E401 and then refused as an integer.
    const std::vector<Case> cases = {
        {"270000", "10.04", "3.87", "30000", "600", ".", ErrorKind::None, "", {{12, " 120"}}, 127},
        {"270000", "10.5", "3.87", "30000", "600", ".", ErrorKind::None, "", {{12, " 126"}}, 133},
        {"270000", "0.125", "3.87", "30000", "600", ".", ErrorKind::None, "", {{12, "   2"}}, 9},
        {"270000", "10", "4.9", "30000", "600", ".", ErrorKind::None, "", {{13, "0.4083"}}, 127},
        {"100",
         "1",
         "12",
         "",
         "5",
         ".",
         ErrorKind::Convert,
         "'' is not a valid floating point value",
         {{4, "    8.88"}, {9, " "}, {14, "    6.62 %"}},
         7},
        {"100",
         "-",
         "12",
         "50",
         "5",
         ".",
         ErrorKind::Convert,
         "'-' is not a valid floating point value",
         {{12, "120"}, {13, "0.3225"}},
         1},
        {"100",
         "1",
         "0",
         "50",
         "5",
         ".",
         ErrorKind::InvalidOp,
         "Invalid floating point operation",
         {{13, "0.0000"}, {4, "0"}},
         1},
        {"100",
         "0.04",
         "12",
         "50",
         "5",
         ".",
         ErrorKind::ZeroDivide,
         "Floating point division by zero",
         {{12, "   0"}, {4, "0"}},
         1},
        {"0",
         "1",
         "12",
         "50",
         "5",
         ".",
         ErrorKind::InvalidOp,
         "Invalid floating point operation",
         {{4, "    0.00"}, {5, "    0.00"}, {14, "0"}},
         1},
        {".",
         "1",
         "12",
         "50",
         "5",
         ".",
         ErrorKind::InvalidOp,
         "Invalid floating point operation",
         {{4, "    0.00"}, {5, "    0.00"}, {14, "0"}},
         1},
        {"100", "-1", "12", "x", "x", ".", ErrorKind::None, "", {{12, " -12"}, {4, "   -7.88"}, {9, " "}}, 7},
        {"100", "2", "6", "0", "0", ".", ErrorKind::None, "", {{9, "24"}}, 31},
        {"100", "3", "6", "0", "0", ".", ErrorKind::None, "", {{9, " "}}, 43},
        {"270000",
         "10",
         "3.87",
         "30000",
         "600",
         ",",
         ErrorKind::Convert,
         "'3.87' is not a valid floating point value",
         {{12, " 120"}, {13, "0.3225"}},
         1},
        {"270000", "10", "3,87", "30000", "600", ",", ErrorKind::None, "", {{12, " 120"}, {13, "0,3225"}}, 127},
        {"1e400",
         "10",
         "3.87",
         "30000",
         "600",
         ".",
         ErrorKind::Overflow,
         "Floating point overflow",
         {{12, " 120"}, {4, "0"}},
         1},
        {"100",
         "1e400",
         "3.87",
         "30000",
         "600",
         ".",
         ErrorKind::Convert,
         "'1.2E401' is not a valid integer value",
         {{12, "1.2E401"}},
         1},
    };
    for (const auto& c : cases) {
        PanelTexts p = leftPanel(c.loan, c.years, c.rate, c.fund, c.monthly);
        Reminder reminder;
        const RunOutcome out = runEqualInstallment(p, c.separator, reminder);
        const std::string label = std::string(c.loan) + " / " + c.years + " / " + c.rate;
        EXPECT_EQ(out.kind, c.kind) << label << ": " << out.message;
        EXPECT_EQ(out.message, c.message) << label;
        EXPECT_EQ(out.ticked, c.kind == ErrorKind::None) << label;
        for (const auto& [f, text] : c.fields) EXPECT_EQ(p.fields[f], text) << label << " Edit" << f;
        EXPECT_EQ(p.memo1.size(), c.memoLines) << label;
    }
    // The stored monthly rate comes back through the rate line as 4.90.
    PanelTexts p = leftPanel("270000", "10", "4.9", "30000", "600");
    Reminder reminder;
    runEqualInstallment(p, ".", reminder);
    // 4.9 / 12 is kept as 0.4083, and 0.4083 x 12 = 4.8996 is shown as 4.90.
    EXPECT_EQ(p.memo1[2], "贷款利率：4.90%/年");
    p = leftPanel("270000", "10.04", "3.87", "30000", "600");
    runEqualInstallment(p, ".", reminder);
    // The years shown are worked back from the rounded term, 120 / 12 = 10.0, and are not the
    // typed 10.04.
    EXPECT_EQ(p.memo1[1], "贷款总额：270000.00元   还贷时间：10.0年   ");
    p = leftPanel("270000", "0.125", "3.87", "30000", "600");
    runEqualInstallment(p, ".", reminder);
    // Two months are 2 / 12 = 0.167 years, shown as 0.2.
    EXPECT_EQ(p.memo1[1], "贷款总额：270000.00元   还贷时间：0.2年   ");
}

TEST(ModelPanels, EqualPrincipalStatedCases) {
    Reminder reminder;
    PanelTexts p = rightPanel("600", "10", "5", "30", "6");
    runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(p.fields[20], "0.4167");
    // The total rests on the rate rounded to four decimals: 600 x 0.4167% x 121 / 2 = 151.26,
    // where an unrounded 5% / 12 would give 151.25. Edit29 is its share of the loan, 151.26 / 600.
    EXPECT_EQ(p.fields[23], "  151.26");
    EXPECT_EQ(p.fields[29], "   25.21 %");
    // The offset skips the month column of 6 and then payment and interest, each 8 wide with a gap
    // of 2, to reach the cumulative interest. In the last row it must equal the total in Edit23.
    EXPECT_EQ(p.memo2.back().substr(6 + 8 + 2 + 8 + 2, 8), "  151.26");

    p = rightPanel("120", "1.05", "12", "30", "6");
    runEqualPrincipal(p, ".", reminder);
    // 1.05 x 12 = 12.6 rounds to 13 months, and 13 / 12 is then shown as 1.1 years.
    EXPECT_EQ(p.fields[19], "13");
    EXPECT_EQ(p.memo2.size(), 7u + 13u);
    EXPECT_EQ(p.memo2[1], "贷款总额：  120.00元   还贷时间：1.1年   ");

    p = rightPanel("120", "1.5", "12", "30", "6");
    runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(p.memo2.size(), 7u + 18u);
    // The label's length is taken from the string because its characters take several bytes each.
    // The figure is 120 / 18 + 120 x 1% = 7.87.
    EXPECT_EQ(p.memo2[3].substr(0, std::string("首月还款：").size() + 5), std::string("首月还款：") + " 7.87");

    p = rightPanel("120", "-1", "12", "bad", "bad");
    RunOutcome out = runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(out.kind, ErrorKind::None);
    EXPECT_TRUE(out.ticked);
    EXPECT_EQ(p.fields[19], "-12");
    // The formulas are carried through with n = -12: the first payment is 120 / -12 + 1.20 =
    // -8.80, the monthly decrease -10 x 1% = -0.10, and the interest 1.20 x (-12 + 1) / 2 = -6.60.
    // No month is stepped, so the "bad" fund texts raise no error.
    EXPECT_EQ(p.fields[21], "   -8.80");
    EXPECT_EQ(p.fields[22], "   -0.10");
    EXPECT_EQ(p.fields[23], "   -6.60");
    EXPECT_EQ(p.fields[29], "   -5.50 %");
    EXPECT_EQ(p.memo2.size(), 7u);
    EXPECT_EQ(p.memo2[1], "贷款总额：  120.00元   还贷时间：-1.0年   ");

    // 0.04 years are 0.48 months and round to 0 like the plain zero. Term and rate are already
    // written when the division fails; the figures and the memo keep their earlier texts.
    for (const char* years : {"0", "0.04"}) {
        p = rightPanel("120", years, "12", "30", "6");
        out = runEqualPrincipal(p, ".", reminder);
        EXPECT_EQ(out.kind, ErrorKind::ZeroDivide) << years;
        EXPECT_EQ(p.fields[19], "0");
        EXPECT_EQ(p.fields[20], "1.0000");
        EXPECT_EQ(p.fields[21], "0");
        EXPECT_EQ(p.memo2, std::vector<std::string>{"earlier"});
    }
    p = rightPanel("0", "0", "12", "30", "6");
    EXPECT_EQ(runEqualPrincipal(p, ".", reminder).kind, ErrorKind::InvalidOp);

    // The zero loan passes the payment and interest figures, and the run fails before Edit29, the
    // interest as a share of the loan, is written.
    p = rightPanel("0", "1", "12", "30", "6");
    out = runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(out.kind, ErrorKind::InvalidOp);
    EXPECT_EQ(p.fields[21], "    0.00");
    EXPECT_EQ(p.fields[23], "    0.00");
    EXPECT_EQ(p.fields[29], "0");

    p = rightPanel("120", "1", "0", "30", "6");
    out = runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(p.fields[20], "0.0000");
    EXPECT_EQ(p.fields[29], "    0.00 %");
    EXPECT_EQ(p.fields[26], "7");
    // Without interest each payment is just the principal share, 120 / 12 = 10.00.
    EXPECT_EQ(p.memo2[7].substr(6, 8), "   10.00");

    p = rightPanel("120", "1", "12", "120", "0");
    runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(p.fields[26], "1");
    EXPECT_EQ(p.fields[27], "    1.20");
    EXPECT_EQ(p.fields[28], "    1.00 %");

    p = rightPanel("120", "1", "12", "30", "6");
    runEqualPrincipal(p, ".", reminder);
    // The same texts are run again, not rebuilt, so the results of the run before are still in the
    // fields. The 7.20 expected below is the interest of nine months, 1.20 + 1.10 + ... + 0.40,
    // and 6.00 % of the loan.
    p.fields[24] = "0";
    runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(p.fields[26], "9");
    EXPECT_EQ(p.fields[27], "    7.20");
    EXPECT_EQ(p.fields[28], "    6.00 %");
    // With neither a fund nor a monthly addition the run still completes, and Edit26 and Edit27
    // keep the texts of the run before.
    p.fields[25] = "0";
    out = runEqualPrincipal(p, ".", reminder);
    EXPECT_TRUE(out.ticked);
    EXPECT_EQ(p.fields[26], "9");
    EXPECT_EQ(p.fields[27], "    7.20");

    p = rightPanel("120", "1", "12", "", "6");
    out = runEqualPrincipal(p, ".", reminder);
    EXPECT_EQ(out.message, "'' is not a valid floating point value");
    EXPECT_EQ(p.memo2.size(), 7u);
    EXPECT_EQ(p.fields[21], "   11.20");
    EXPECT_EQ(p.fields[26], " ");

    // An empty loan is neither a completed run nor an error: the banner is set, but the term stays
    // at "144".
    p = rightPanel("", "1", "12", "30", "6");
    out = runEqualPrincipal(p, ".", reminder);
    EXPECT_FALSE(out.ticked);
    EXPECT_EQ(out.kind, ErrorKind::None);
    EXPECT_EQ(p.banner, kGeneralHint);
    EXPECT_EQ(p.fields[19], "144");
}

TEST(ModelPanels, ReminderComesOnEverySixthCompletedRun) {
    PanelTexts p = leftPanel("", "10", "3.87", "30000", "600");
    PanelTexts q = rightPanel("270000", "12", "3.87", "30000", "600");
    Reminder reminder;
    std::string typed;
    // Each typed digit makes a complete run of its own ("2", "27", "270" and so on), so the six
    // digits bring the first reminder.
    for (char c : std::string("270000")) {
        typed += c;
        p.fields[1] = typed;
        EXPECT_EQ(reminder.shown, 0);
        runEqualInstallment(p, ".", reminder);
    }
    EXPECT_EQ(reminder.shown, 1);
    EXPECT_EQ(reminder.count, 0);
    p.fields[1] = "";
    // This run is not completed and must not count: the five runs that follow bring the count to
    // exactly 5.
    EXPECT_FALSE(runEqualInstallment(p, ".", reminder).ticked);
    for (int i = 0; i < 5; ++i) runEqualPrincipal(q, ".", reminder);
    EXPECT_EQ(reminder.count, 5);
    // Both panels share one counter, so a sixth run on the right panel brings the second reminder
    // and the left one need not run again.
    runEqualPrincipal(q, ".", reminder);
    EXPECT_EQ(reminder.shown, 2);
}

}  // namespace
}  // namespace refmodel
