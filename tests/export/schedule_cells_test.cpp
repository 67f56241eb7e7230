// The pane's lines cut into cells: summary lines under every kind of decimal
// separator, figures in exponent form kept whole, the layout test that tells
// a whole row from a piece of one, a plan's event lines and summary entries.
#include <gtest/gtest.h>

#include "calc/schedule_lines.h"
#include "export/schedule_cells.h"
#include "exported_runs.h"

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
            // From 10^18 up figures are in exponent form, signs and all.
            {calc::lines::loan(nt, E(1e20L), E(1.5e18L)),
             {"贷款总额：", figure(E(1e20L), 8, 2), "元", "还贷时间：", figure(E(1.5e18L), 3, 1), "年"}},
            {calc::lines::payment(nt, E(1.00628450728377395e18L)),
             {"每月还款：", figure(E(1.00628450728377395e18L), 5, 2), "元"}},
            {calc::lines::firstMonth(nt, E(-2.5e19L), E(7e30L)),
             {"首月还款：", figure(E(-2.5e19L), 5, 2), "元", "逐月递减：", figure(E(7e30L), 3, 2), "元"}},
            {calc::lines::interest(nt, E(-1.234567890123456789e300L), E(-1e18L)),
             {"利息总额：", figure(E(-1.234567890123456789e300L), 8, 2), "元", "总利率：", figure(E(-1e18L), 3, 2),
              "%"}},
            {calc::lines::rate(nt, E(4.5e1000L)), {"贷款利率：", figure(E(4.5e1000L), 3, 2), "%/年"}},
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
    // Exponent form in every column, with and without a separator.
    const std::string huge =
        calc::lines::row(point, 7, E(1.00628450728377395e18L), E(-2.5e19L), E(1e20L), E(-1e18L), E(7.5e4000L));
    const std::string hugeComma = calc::lines::row(comma, 12, E(1.5e20L), E(1.25L), E(-3e19L), 0, E(-9.99e18L));
    const std::string hugeArabic = calc::lines::row(arabic, 1, E(-1.5e20L), E(1.25L), E(3e19L), E(1e19L), 0);
    // Words laid out as a row is, blank for blank (narrow characters only).
    auto laidOut = [](const std::vector<std::string>& words) {
        std::string line = std::string(words[0].size() < 3 ? 3 - words[0].size() : 0, ' ') + words[0];
        for (std::size_t i = 1; i < words.size(); ++i)
            line += std::string((i == 1 ? 3 : 2) + (words[i].size() < 8 ? 8 - words[i].size() : 0), ' ') + words[i];
        return line;
    };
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
        {huge, true},
        {hugeComma, true},
        {hugeArabic, true},
        {huge.substr(0, huge.size() - 1), false},            // an exponent cut to 7.5E400: not its layout
        {hugeComma.substr(0, hugeComma.size() - 2), false},  // cut to "-9,99E": no exponent
        {hugeComma.substr(0, hugeComma.size() - 3), false},  // cut at the E
        {calc::lines::kColumnHeader, false},
        {"row 1", false},
        {"", false},
        // Figures of one row share one separator.
        {"  1      1.00      2,00      3.00      4.00      5.00", false},
        {laidOut({"1", "1.5E20", "2,00", "3,00", "4,00", "5,00"}), false},
        {laidOut({"1", "1.00", "2.00", "3.00", "4.00", "5.00"}), true},
        // Texts the format never writes: a signed zero, a leading zero, 19
        // integer digits, an exponent below 18, trailing zeros, a "+", a
        // leading zero in the significand or the exponent.
        {laidOut({"1", "-0.00", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "01.00", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "1234567890123456789.00", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "123456789012345678.00", "-1.5E18", "1E18", "4.00", "5.00"}), true},
        {laidOut({"1", "1.5E17", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "1.50E20", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "1.5E+20", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "0.5E20", "2.00", "3.00", "4.00", "5.00"}), false},
        {laidOut({"1", "1.5E020", "2.00", "3.00", "4.00", "5.00"}), false},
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

TEST(EventLines, APlansEventLinesAreToldFromItsRowsAndFromLookAlikes) {
    for (const std::string separator : {".", ","}) {
        SCOPED_TRACE(separator);
        // Every kind of event line: both options, a rate change, and a
        // prepayment that pays everything owed.
        const auto plan = export_testing::planOf(calc::Pane::Memo2, separator, "270000", "10", "3.87",
                                                 {{"12", "提前还款", "50000", "缩短期限"},
                                                  {"24", "提前还款", "1000", "减少月供"},
                                                  {"24", "利率调整", "4.5", ""},
                                                  {"60", "提前还款", "1e9", "缩短期限"}});
        int events = 0;
        for (std::int64_t i = 0; i < plan->rowCount(); ++i) {
            const std::string line = plan->rowLine(i);
            const bool event = plan->lineAt(i).event.has_value();
            EXPECT_EQ(exporting::isEventLine(line), event) << line;
            events += event;
        }
        EXPECT_EQ(events, 4);
    }
    for (const char* line :
         {"—— 第 期 提前还款 1.00 元（缩短期限）", "—— 第 13期 提前还款 1.00 元（缩短期限）", "——第 13 期 提前还款",
          " —— 第 13 期 提前还款", "-- 第 13 期 提前还款", "—— 第 x 期 ", "", "——"})
        EXPECT_FALSE(exporting::isEventLine(line)) << line;
}

TEST(SummaryEntryCells, AFigureAndItsUnitAreTwoCellsAndAnyOtherValueIsOne) {
    struct Case {
        const char* value;
        std::vector<std::string> cells;  // after the label
    };
    const Case cases[] = {
        {"12345.67 元", {"12345.67", "元"}},
        {"12345,67 元", {"12345,67", "元"}},
        {"12345\xD9\xAB"
         "67 元",
         {"12345\xD9\xAB"
          "67",
          "元"}},
        {"-0.50 元", {"-0.50", "元"}},
        {"0.00 元", {"0.00", "元"}},
        {"1.00628450728377395E18 元", {"1.00628450728377395E18", "元"}},
        {"-2.5E19 元", {"-2.5E19", "元"}},
        {"第 360 期", {"第 360 期"}},
        {"提前 2 年 11 个月还清", {"提前 2 年 11 个月还清"}},
        {"按原期限还清", {"按原期限还清"}},
        {"—", {"—"}},
        {"12 期 后", {"12 期 后"}},  // a unit of one word only
        {"12.00", {"12.00"}},
        {"12.00 ", {"12.00 "}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> cells = exporting::summaryEntryCells("现利息总额", c.value);
        std::vector<std::string> expected{"现利息总额"};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());
        EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), expected) << c.value;
    }
}

}  // namespace
