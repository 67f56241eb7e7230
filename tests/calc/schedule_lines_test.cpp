// The pane lines assembled in place agree with the same pieces formatted one
// by one, including figures wider than their columns and long separators.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/schedule_lines.h"

namespace {

using calc::Ext;
using calc::NumberText;

// Lines built by calc::lines are compared with the same figures formatted singly by
// NumberText::fixed and joined with literal text. This function is the reference for schedule
// rows, while the summary test joins its pieces inline. Both tests repeat the comparison with
// separators of different byte lengths, and one last check uses a fully literal line.
std::string piecewiseRow(const NumberText& nt, std::int32_t period, const Ext (&figures)[5]) {
    std::string line = NumberText::integer(period, 3) + "   " + nt.fixed(figures[0], 8, 2);
    for (int i = 1; i < 5; ++i) line += "  " + nt.fixed(figures[i], 8, 2);
    return line;
}

TEST(ScheduleLines, RowInPlaceMatchesThePiecesForEverySeparator) {
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> money(-1000.0, 400000.0);
    const long double wide[] = {1.5e20L, -1.5e20L, 123456789012345678.0L, -0.004L, 0.005L, 1e-30L};
    for (const char* separator : {".", ",", "٫", "<decimal>"}) {
        const NumberText nt(separator);
        char buffer[calc::lines::kMaxRowLength];
        for (int n = 0; n < 500; ++n) {
            Ext figures[5];
            // Every seventh round, starting with n = 0, takes its figures from the wide list, the
            // others from the ordinary money range.
            for (Ext& f : figures) f = Ext(n % 7 == 0 ? wide[rng() % 6] : static_cast<long double>(money(rng)));
            // Round 0 pairs the smallest 32-bit period with wide figures. It is written as a
            // subtraction because 2147483648 does not fit an int literal. Later periods run from
            // -10 to 1989.
            const std::int32_t period = n == 0 ? -2147483647 - 1 : static_cast<std::int32_t>(rng() % 2000) - 10;
            const std::string expected = piecewiseRow(nt, period, figures);
            SCOPED_TRACE(expected);
            EXPECT_EQ(calc::lines::row(nt, period, figures[0], figures[1], figures[2], figures[3], figures[4]),
                      expected);
            // The fixed buffer is used only for separators within kMaxSeparatorBytes; row() is
            // checked with all of them.
            if (nt.decimalSeparator().size() <= NumberText::kMaxSeparatorBytes) {
                const std::size_t length =
                    calc::lines::rowTo(buffer, nt, period, figures[0], figures[1], figures[2], figures[3], figures[4]);
                EXPECT_EQ(std::string(buffer, length), expected);
            }
        }
    }
}

TEST(ScheduleLines, SummaryLinesKeepTheirLiterals) {
    for (const char* separator : {".", "٫", "<decimal>"}) {
        const NumberText nt(separator);
        const auto f = [&](long double v, int w, int d) { return nt.fixed(Ext(v), w, d); };
        EXPECT_EQ(calc::lines::loan(nt, Ext(270000.0L), Ext(2.5L)),
                  "贷款总额：" + f(270000, 8, 2) + "元   还贷时间：" + f(2.5L, 3, 1) + "年   ");
        EXPECT_EQ(calc::lines::firstMonth(nt, Ext(7.875L), Ext(-0.0049L)),
                  "首月还款：" + f(7.875L, 5, 2) + "元   逐月递减：" + f(-0.0049L, 3, 2) + "元   ");
        EXPECT_EQ(calc::lines::interest(nt, Ext(1.5e20L), Ext(3.0L)),
                  "利息总额：" + f(1.5e20L, 8, 2) + "元   总利率：" + f(3, 3, 2) + " %");
    }
    // This expectation does not go through fixed(), so an error shared by both sides above would
    // show here: 120.00 is padded to eight columns with two blanks, and 1.05 at one decimal gives
    // 1.1, which fills its three.
    EXPECT_EQ(calc::lines::loan(NumberText(), Ext(120.0L), Ext(1.05L)), "贷款总额：  120.00元   还贷时间：1.1年   ");
}

}  // namespace
