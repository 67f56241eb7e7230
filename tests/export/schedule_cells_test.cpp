// The pane's lines cut into cells: summary lines under every kind of decimal
// separator, and the layout test that tells a whole row from a piece of one.
#include <gtest/gtest.h>

#include "calc/schedule_lines.h"
#include "export/schedule_cells.h"

namespace {

using Cells = std::vector<std::string_view>;

calc::Ext E(long double value) { return calc::Ext(value); }

TEST(SummaryCells, LabelsFiguresAndUnitsAreCellsOfTheirOwnUnderEverySeparator) {
    for (const std::string separator : {".", ",", "\xD9\xAB" /* ٫ */}) {
        SCOPED_TRACE(separator);
        const calc::NumberText nt(separator);
        auto figure = [&](calc::Ext value, int width, int decimals) {
            const std::string text = nt.fixed(value, width, decimals);
            return text.substr(text.find_first_not_of(' '));
        };
        struct Case {
            std::string line;
            std::vector<std::string> cells;
        };
        const Case cases[] = {
            {calc::lines::loan(nt, 270000, 30),
             {"贷款总额：", figure(270000, 8, 2), "元", "还贷时间：", figure(30, 3, 1), "年"}},
            // Figures wider than their places touch the labels.
            {calc::lines::loan(nt, E(123456789012.5L), E(1234.5L)),
             {"贷款总额：", figure(E(123456789012.5L), 8, 2), "元", "还贷时间：", figure(E(1234.5L), 3, 1), "年"}},
            {calc::lines::rate(nt, E(-3.875L)), {"贷款利率：", figure(E(-3.875L), 3, 2), "%/年"}},
            {calc::lines::payment(nt, E(1268.87L)), {"每月还款：", figure(E(1268.87L), 5, 2), "元"}},
            {calc::lines::firstMonth(nt, E(1620.75L), E(-2.42L)),
             {"首月还款：", figure(E(1620.75L), 5, 2), "元", "逐月递减：", figure(E(-2.42L), 3, 2), "元"}},
            {calc::lines::interest(nt, E(186792.5L), E(69.18L)),
             {"利息总额：", figure(E(186792.5L), 8, 2), "元", "总利率：", figure(E(69.18L), 3, 2), "%"}},
            {calc::lines::kEqualInstallmentTitle, {"等额本息还款法"}},
            {calc::lines::kEqualPrincipalTitle, {"等额本金还款法"}},
            {calc::lines::kSection, {"逐月还贷明细"}},
            {"----------", {}},
        };
        for (const Case& c : cases) {
            const Cells cells = exporting::summaryCells(c.line);
            EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), c.cells) << c.line;
        }
    }
}

TEST(RowLines, WholeRowsAreRecognisedAndPiecesOfRowsAreNot) {
    const calc::NumberText point("."), comma(","), arabic("\xD9\xAB");
    const std::string row = calc::lines::row(point, 1, E(1268.87L), E(870.75L), E(870.75L), E(269601.88L), 30600);
    const std::string wide = calc::lines::row(comma, 12345, E(-1e9L), E(5e8L), E(123456789.5L), 0, 0);
    const std::string arabicRow = calc::lines::row(arabic, 360, E(752.42L), E(2.42L), E(157170.38L), 0, 246000);
    struct Case {
        std::string line;
        bool whole;
    };
    const Case cases[] = {
        {row, true},
        {wide, true},
        {arabicRow, true},
        {row.substr(1), false},                           // cut inside the period's padding
        {row.substr(0, row.size() - 1), false},           // the last figure's last digit left out
        {row.substr(0, row.size() - 3), false},           // cut at the separator
        {row + " ", false},                               // a blank after the row
        {wide.substr(0, wide.size() - 10), false},        // a figure left out
        {row.substr(0, 6) + " " + row.substr(6), false},  // a blank too many
        {calc::lines::kColumnHeader, false},
        {"row 1", false},
        {"", false},
        // Figures of one row share one separator.
        {"  1      1.00      2,00      3.00      4.00      5.00", false},
    };
    for (const Case& c : cases) EXPECT_EQ(exporting::isRowLine(c.line), c.whole) << "[" << c.line << "]";
}

TEST(RowLines, SplitOnBlanksCountsEveryWordAndFillsOnlyItsCapacity) {
    std::string_view words[3];
    EXPECT_EQ(exporting::splitOnBlanks("  a  bb c   dd ", words, 3), 4u);
    EXPECT_EQ(words[0], "a");
    EXPECT_EQ(words[1], "bb");
    EXPECT_EQ(words[2], "c");
    EXPECT_EQ(exporting::splitOnBlanks("   ", words, 3), 0u);
}

}  // namespace
