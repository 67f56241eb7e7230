/*
 * Lays out the schedule pane's titles, summary lines and row lines as UTF-8 text. Two-figure
 * summaries go through one helper and rows through rowTo, both filling stack buffers sized from
 * NumberText's limits. A decimal separator too long for those limits sends summary and row to
 * plain string concatenation with the same layout.
 */
#include "schedule_lines.h"

#include <cstring>
#include <string_view>

namespace calc::lines {

const char* const kEqualInstallmentTitle = "---------------等额本息还款法-----------------";
const char* const kEqualPrincipalTitle = "---------------等额本金还款法-----------------";
const char* const kSection = "-----------------逐月还贷明细--------------------";
const char* const kColumnHeader = "期数  还款额    利息    累计利息   剩余本金   累积公积金";

namespace {

// A summary line of literals and figures, assembled on the stack and
// allocated once. Each figure is (value, width, decimals).
struct Figure {
    Ext value;
    int width;
    int decimals;
};

std::string summary(const NumberText& nt, std::string_view before, Figure first, std::string_view between,
                    Figure second, std::string_view after) {
    if (nt.decimalSeparator().size() > NumberText::kMaxSeparatorBytes) {
        return std::string(before) + nt.fixed(first.value, first.width, first.decimals) + std::string(between) +
               nt.fixed(second.value, second.width, second.decimals) + std::string(after);
    }
    // The three literals together must fit in 128 bytes; the longest sets now, in loan and
    // firstMonth, take 42 in UTF-8.
    char text[128 + 2 * NumberText::kMaxFixedLength];
    char* p = text;
    auto literal = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    literal(before);
    p += nt.fixedTo(p, first.value, first.width, first.decimals);
    literal(between);
    p += nt.fixedTo(p, second.value, second.width, second.decimals);
    literal(after);
    return std::string(text, p);
}

}  // namespace

std::string loan(const NumberText& nt, Ext amount, Ext years) {
    return summary(nt, "贷款总额：", {amount, 8, 2}, "元   还贷时间：", {years, 3, 1}, "年   ");
}

std::string rate(const NumberText& nt, Ext annualPercent) {
    return "贷款利率：" + nt.fixed(annualPercent, 3, 2) + "%/年";
}

std::string payment(const NumberText& nt, Ext monthly) { return "每月还款：" + nt.fixed(monthly, 5, 2) + "元   "; }

std::string firstMonth(const NumberText& nt, Ext firstPayment, Ext monthlyDecrease) {
    return summary(nt, "首月还款：", {firstPayment, 5, 2}, "元   逐月递减：", {monthlyDecrease, 3, 2}, "元   ");
}

std::string interest(const NumberText& nt, Ext total, Ext totalPercent) {
    return summary(nt, "利息总额：", {total, 8, 2}, "元   总利率：", {totalPercent, 3, 2}, " %");
}

// Works left to right, moving p past each piece by the length its writer returns. No terminating
// zero is written, so callers must use the returned length. Period 7 with figures that fit their
// width of 8 gives 3 + 3 + 8 + 4 * (2 + 8) = 54 characters.
std::size_t rowTo(char* out, const NumberText& nt, std::int32_t period, Ext payment, Ext interest,
                  Ext cumulativeInterest, Ext remaining, Ext fund) {
    char* p = out + NumberText::integerTo(out, period, 3);
    // These 3 blanks and the 2 before each later figure are also counted in kMaxRowLength and in
    // ScheduleScan's length and width bounds, so they must change together.
    std::memcpy(p, "   ", 3);
    p += 3;
    p += nt.fixedTo(p, payment, 8, 2);
    for (Ext value : {interest, cumulativeInterest, remaining, fund}) {
        std::memcpy(p, "  ", 2);
        p += 2;
        p += nt.fixedTo(p, value, 8, 2);
    }
    return p - out;
}

std::string row(const NumberText& nt, std::int32_t period, Ext payment, Ext interest, Ext cumulativeInterest,
                Ext remaining, Ext fund) {
    // This branch must match rowTo blank for blank, or a row's layout would depend on the
    // separator's length.
    if (nt.decimalSeparator().size() > NumberText::kMaxSeparatorBytes) {
        std::string line = NumberText::integer(period, 3);
        line += "   ";
        line += nt.fixed(payment, 8, 2);
        for (Ext value : {interest, cumulativeInterest, remaining, fund}) {
            line += "  ";
            line += nt.fixed(value, 8, 2);
        }
        return line;
    }
    char line[kMaxRowLength];
    return std::string(line, rowTo(line, nt, period, payment, interest, cumulativeInterest, remaining, fund));
}

}  // namespace calc::lines
