/*
 * Words a plan's loan, events and scan summary as Chinese text. Head lines go through the panel's
 * own formulas, while event lines and summary pairs are put together here from formatted figures.
 * Nothing is kept between calls, but the letters and the length bound describe what eventLine()
 * can produce, so they must change with its wording.
 */
#include "plan_texts.h"

#include "schedule_head.h"
#include "schedule_lines.h"
#include "text_scanning.h"

namespace calc::plan {

namespace {

constexpr const char* kLead = "—— 第 ";
constexpr std::int64_t kLongestFigure = 25;  // a "%1.2f" or "%1.4f" text, exponent form included

}  // namespace

const char* const kEventLineLetters = "—第期提前还款元（缩短期限减少月供全部清）利率调整：年，月%";

std::int64_t eventLineLengthBound(std::int64_t periodDigits) {
    // The longer of the two forms: the rate change's letters and two figures.
    const std::string_view rate = "—— 第  期 利率调整：年利率 %，月利率 %";
    // With three period digits: 24 fixed characters + 3 + 2 * 25 = 77.
    return static_cast<std::int64_t>(detail::utf8Length(rate)) + periodDigits + 2 * kLongestFigure;
}

std::vector<std::string> headLines(const PlanLoan& loan, const NumberText& nt) {
    const head::Loan panelLoan{loan.P, loan.n, loan.r};
    // Equal principal leaves before a level payment is computed.
    if (loan.method == PlanMethod::EqualPrincipal) return head::principalLines(nt, panelLoan);
    // The plan's payment: the panel's where the panel has one, and P ÷ n for
    // an interest-free loan (a provident-fund part may be one).
    const Dbl M = levelPayment(loan.P, loan.r, loan.n);
    const Ext T = head::installmentInterest(panelLoan, M);
    return head::installmentLines(nt, panelLoan, M, T, head::totalRate(panelLoan, T));
}

std::string eventLine(const NumberText& nt, std::int32_t month, const PlanEvent& event, const Payout& paid) {
    std::string line = kLead + NumberText::integer(month) + " 期 ";
    if (event.kind == PlanEventKind::RateChange) {
        // The yearly percentage is worked back from the monthly rate, the monthly one straight
        // from the event's figure: 4.2 / 12 prints as 0.3500%.
        const Dbl r = monthlyRate(nt, event.figure);
        return line + "利率调整：年利率 " + nt.fixed(r * 12 * 100, 1, 2) + "%，月利率 " +
               nt.fixed(event.figure / 12, 1, 4) + "%";
    }
    line += std::string("提前还款 ") + nt.fixed(paid.amount, 1, 2) + " 元（";
    // Clearing the whole debt takes precedence over the event's option, which then goes
    // unmentioned.
    if (paid.wholeRest)
        line += "全部还清";
    else
        line += event.option == PrepaymentOption::ShortenTerm ? kShortenTermName : kLowerPaymentName;
    return line + "）";
}

std::vector<std::pair<std::string, std::string>> summaryTexts(const PlanScan::Summary& s, const NumberText& nt) {
    auto yuan = [&](Ext value) { return nt.fixed(value, 1, 2) + " 元"; };
    auto month = [](std::int32_t m) { return "第 " + NumberText::integer(m) + " 期"; };
    // Widened before subtracting, so the difference is taken in 64 bits; positive means an earlier
    // end.
    return {{"原利息总额", yuan(s.interestBefore)},
            {"现利息总额", yuan(s.interestAfter)},
            {"节省利息", yuan(s.interestSaved)},
            {"原还清期数", month(s.lastMonthBefore)},
            {"现还清期数", month(s.lastMonthAfter)},
            {"还清时间", endChangeText(static_cast<std::int64_t>(s.lastMonthBefore) - s.lastMonthAfter)},
            {"末次调整后月供", yuan(s.paymentAfterLastEvent)},
            {"还款总额", yuan(s.totalPaid)},
            {"提前还款总额", yuan(s.totalPrepaid)}};
}

// 99 gives 8 years and 3 months earlier, -12 one year later.
std::string endChangeText(std::int64_t earlier) {
    if (earlier == 0) return "按原期限还清";
    const std::int64_t months = earlier < 0 ? -earlier : earlier;
    std::string text = earlier > 0 ? "提前 " : "推迟 ";
    if (months >= 12) text += std::to_string(months / 12) + " 年 ";
    if (months % 12 != 0) text += std::to_string(months % 12) + " 个月";
    // Whole years leave a trailing blank, which would otherwise stand before the closing word.
    if (text.back() == ' ') text.pop_back();
    return text + "还清";
}

}  // namespace calc::plan
