#include "schedule_lines.h"

namespace calc::lines {

const char* const kEqualInstallmentTitle = "---------------等额本息还款法-----------------";
const char* const kEqualPrincipalTitle = "---------------等额本金还款法-----------------";
const char* const kSection = "-----------------逐月还贷明细--------------------";
const char* const kColumnHeader = "期数  还款额    利息    累计利息   剩余本金   累积公积金";

std::string loan(const NumberText& nt, Ext amount, Ext years) {
    return "贷款总额：" + nt.fixed(amount, 8, 2) + "元   还贷时间：" + nt.fixed(years, 3, 1) + "年   ";
}

std::string rate(const NumberText& nt, Ext annualPercent) {
    return "贷款利率：" + nt.fixed(annualPercent, 3, 2) + "%/年";
}

std::string payment(const NumberText& nt, Ext monthly) {
    return "每月还款：" + nt.fixed(monthly, 5, 2) + "元   ";
}

std::string firstMonth(const NumberText& nt, Ext firstPayment, Ext monthlyDecrease) {
    return "首月还款：" + nt.fixed(firstPayment, 5, 2) + "元   逐月递减：" + nt.fixed(monthlyDecrease, 3, 2) +
           "元   ";
}

std::string interest(const NumberText& nt, Ext total, Ext totalPercent) {
    return "利息总额：" + nt.fixed(total, 8, 2) + "元   总利率：" + nt.fixed(totalPercent, 3, 2) + " %";
}

std::string row(const NumberText& nt, std::int32_t period, Ext payment, Ext interest, Ext cumulativeInterest,
                Ext remaining, Ext fund) {
    std::string line = NumberText::integer(period, 3);
    line += "   ";
    line += nt.fixed(payment, 8, 2);
    for (Ext value : {interest, cumulativeInterest, remaining, fund}) {
        line += "  ";
        line += nt.fixed(value, 8, 2);
    }
    return line;
}

}  // namespace calc::lines
