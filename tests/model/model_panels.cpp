// The single-letter names are the formulas' own symbols, as in the
// calculations (calc/equal_installment.cpp, calc/equal_principal.cpp).
#include "model_panels.h"

#include <optional>

#include "model_number_text.h"

namespace refmodel {

const char* const kGeneralHint =
    "提示：输入任意贷款总数、还贷时间、贷款利率，立刻获得每月还款额、利息总额、总利率等数据，"
    "并列出每月详细还款明细。";

std::string reminderMessage(const MakerTexts& maker) {
    const std::string lines[] = {
        "定时提醒：",
        "支持免费，支持中国草根原创软件！",
        "免费使用和传播，可以使软件使用价值充分发挥，支持Kelvane系列！",
        "1. 通过银行捐款到以下账户：",
        "     户名：" + maker.accountHolder + " ",
        "     开户行：" + maker.bankBranch + " ",
        "     帐号：" + maker.accountNumber + " ",
        "捐款行为将帮助软件开发人更快地推出新版本软件，使大家能用上更多、更好、实用的免费软件。",
        "2. 通过" + maker.contactEmail +
            "提出意见、建议，你的建议可能会在新版的软件中获得体现。留下你的Email，将会获得新版本信息或软件！",
        "支持免费，支持中国草根原创软件！",
    };
    std::string text;
    for (const auto& line : lines) {
        // The line feed goes in front of each line but the first, so the message ends without one.
        // This relies on the first line not being empty.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

namespace layout {

const char* const kInstallmentTitle = "---------------等额本息还款法-----------------";
const char* const kPrincipalTitle = "---------------等额本金还款法-----------------";
const char* const kSection = "-----------------逐月还贷明细--------------------";
const char* const kColumnHeader = "期数  还款额    利息    累计利息   剩余本金   累积公积金";

// The widths in these layouts are minimums: a larger figure makes the line longer and is not cut.
std::string loan(const XReal& amount, const XReal& years, const std::string& sep) {
    return "贷款总额：" + formatFixed(amount, 8, 2, sep) + "元   " + "还贷时间：" + formatFixed(years, 3, 1, sep) +
           "年   ";
}

std::string rate(const XReal& annualPercent, const std::string& sep) {
    return "贷款利率：" + formatFixed(annualPercent, 3, 2, sep) + "%/年";
}

std::string payment(const XReal& monthly, const std::string& sep) {
    return "每月还款：" + formatFixed(monthly, 5, 2, sep) + "元   ";
}

std::string firstMonth(const XReal& first, const XReal& decrease, const std::string& sep) {
    return "首月还款：" + formatFixed(first, 5, 2, sep) + "元   " + "逐月递减：" + formatFixed(decrease, 3, 2, sep) +
           "元   ";
}

std::string interest(const XReal& total, const XReal& percent, const std::string& sep) {
    return "利息总额：" + formatFixed(total, 8, 2, sep) + "元   " + "总利率：" + formatFixed(percent, 3, 2, sep) + " %";
}

// The arguments follow the order of kColumnHeader. Money columns line up as long as each figure
// fits 8 characters, that is up to 99999.99. The plan model writes its rows through this same
// function, so a change here changes both.
std::string row(std::int32_t period, const XReal& pay, const XReal& interest, const XReal& cumulative,
                const XReal& remaining, const XReal& fund, const std::string& sep) {
    return formatInteger(period, 3) + "   " + formatFixed(pay, 8, 2, sep) + "  " + formatFixed(interest, 8, 2, sep) +
           "  " + formatFixed(cumulative, 8, 2, sep) + "  " + formatFixed(remaining, 8, 2, sep) + "  " +
           formatFixed(fund, 8, 2, sep);
}

}  // namespace layout

namespace {

// Thrown when the month count exceeds maxRows. It is separate from RunError so that guarded can
// report it without an error kind.
struct Abandoned {};

// Looking up a number that is not in the map adds it with an empty text, which then counts as an
// empty field.
std::string& field(PanelTexts& p, int n) { return p.fields[n]; }

// Runs the steps and turns what they throw into an outcome. Nothing is rolled back: fields and
// schedule lines written before the throw stay in the panel, and `ticked` stays false.
template <typename Steps>
RunOutcome guarded(Steps steps) {
    RunOutcome out;
    try {
        out.ticked = steps();
    } catch (const RunError& e) {
        out.kind = e.kind;
        out.message = e.message;
    } catch (const Abandoned&) {
        out.abandoned = true;
    }
    return out;
}

// What both runs read first: the loan P, the month count n and the monthly
// rate r. The derived month count (by `monthsWidth`) and monthly rate are
// written, then read back from their texts, as the run shows them.
struct Terms {
    XReal P, r;
    std::int32_t n;
    XReal nx;  // n as a number
};
// Holds Edit numbers. Both runs fill it by position, so reordering these members would silently
// swap the fields.
struct TermFields {
    int loan, years, rate, months, monthlyRate;
};

// Nothing when one of the five fields is empty.
std::optional<Terms> readTerms(PanelTexts& p, const TermFields& f, int monthsWidth, const std::string& sep) {
    // The month count and monthly rate must be filled too, although they are about to be
    // overwritten. Testing before the first write leaves the texts unchanged when the run stops
    // here.
    for (int guarded : {f.loan, f.years, f.rate, f.months, f.monthlyRate}) {
        if (field(p, guarded).empty()) return std::nullopt;
    }
    const XReal twelve(12), hundred(100);
    const XReal years = decimalOrThrow(field(p, f.years), sep);
    // Written before the rate is read, so an invalid rate still leaves the new month count on the
    // panel. 1.5 years gives "  18"; the padding does no harm because readInteger skips leading
    // blanks.
    field(p, f.months) = formatFixed(years * twelve, monthsWidth, 0, sep);
    const XReal annual = decimalOrThrow(field(p, f.rate), sep);
    // The four decimals limit the rate the whole run uses: 4.9 % a year gives 0.408333..., shown
    // as 0.4083, and r becomes 0.004083.
    field(p, f.monthlyRate) = formatFixed(annual / twelve, 1, 4, sep);

    const XReal P = storeDouble(decimalOrThrow(field(p, f.loan), sep));
    // Reads the text just written. A count too long for plain digits is in exponent form there,
    // which is no valid integer and ends the run with a conversion error.
    const std::int32_t n = integerOrThrow(field(p, f.months));
    const XReal r = storeDouble(decimalOrThrow(field(p, f.monthlyRate), sep) / hundred);
    return Terms{P, r, n, XReal(n)};
}

}  // namespace

RunOutcome runEqualInstallment(PanelTexts& p, const std::string& sep, Reminder& reminder, std::int64_t maxRows) {
    useExtendedRange();
    return guarded([&]() -> bool {
        const std::optional<Terms> terms = readTerms(p, {1, 2, 3, 12, 13}, 4, sep);
        if (!terms) return false;
        const auto& [P, r, n, nx] = *terms;
        const XReal twelve(12), hundred(100), one(1);

        const XReal g = integerPower(one + r, n);
        const XReal M =
            storeDouble(variant.paymentGroupedRight ? (P * (r * g)) / (g - one) : ((P * r) * g) / (g - one));
        // Each result is written as soon as it is known, so a fault in a later step leaves the
        // earlier ones in place.
        field(p, 4) = formatFixed(M, 8, 2, sep);
        const XReal T = nx * M - P;
        field(p, 5) = formatFixed(T, 8, 2, sep);
        const XReal Q = (T / P) * hundred;
        field(p, 14) = formatFixed(Q, 8, 2, sep) + " %";

        p.memo1.clear();
        p.memo1.push_back(layout::kInstallmentTitle);
        // Years and rate are worked back from n and r and not taken from the typed texts, so 1.04
        // years, which rounds to 12 months, is shown as 1.0.
        p.memo1.push_back(layout::loan(P, nx / twelve, sep));
        p.memo1.push_back(layout::rate((r * twelve) * hundred, sep));
        p.memo1.push_back(layout::payment(M, sep));
        p.memo1.push_back(layout::interest(nx * M - P, ((nx * M - P) / P) * hundred, sep));
        p.memo1.push_back(layout::kSection);
        XReal I = storeDouble(P * r);
        XReal R = P;
        XReal S;
        bool firstTime = true;
        p.memo1.push_back(layout::kColumnHeader);

        // By now the result fields and the heading lines have been written, so an abandoned run
        // leaves a schedule without rows.
        if (n > maxRows) throw Abandoned{};
        for (std::int32_t k = 1; k <= n && n > 0; ++k) {
            S = storeDouble(S + I);
            R = storeDouble(variant.principalGroupedLeft ? (R - M) + I : R - (M - I));
            // Both fund texts are read inside the loop, so an invalid one is a fault only when
            // there is a month to step, and it comes after the heading lines.
            const XReal A = decimalOrThrow(field(p, 7), sep);
            const XReal B = decimalOrThrow(field(p, 8), sep);
            const XReal F = storeDouble(B * XReal(k) + A);
            p.memo1.push_back(layout::row(k, M, I, S, R, F, sep));
            I = storeDouble(R * r);
            // The first month in which the fund covers what is left after the payment. Later
            // months must not overwrite it, and if no month qualifies the three fields keep their
            // former texts.
            if (F >= R && firstTime) {
                firstTime = false;
                field(p, 9) = formatInteger(k, 0);
                field(p, 10) = formatFixed(S, 8, 2, sep);
                field(p, 11) = formatFixed((S / P) * hundred, 8, 2, sep) + " %";
            }
            // Leaves before ++k could overflow at the largest count.
            if (k == INT32_MAX) break;
        }
        // Reached only by a run that went through all its rows; a fault, an abandoned run or an
        // empty field does not count.
        reminder.tick();
        return true;
    });
}

RunOutcome runEqualPrincipal(PanelTexts& p, const std::string& sep, Reminder& reminder, std::int64_t maxRows) {
    useExtendedRange();
    return guarded([&]() -> bool {
        // Set before any field is checked, so the hint appears even if the run then stops or
        // fails.
        p.banner = kGeneralHint;
        const std::optional<Terms> terms = readTerms(p, {16, 17, 18, 19, 20}, 1, sep);
        if (!terms) return false;
        const auto& [P, r, n, nx] = *terms;
        const XReal twelve(12), hundred(100), two(2);
        // n + 1 as the integer it is, never wrapped.
        const XReal nPlusOne(std::int64_t{n} + 1);

        auto total = [&] {
            return variant.totalGroupedRight ? (P * (r * nPlusOne)) / two : ((P * r) * nPlusOne) / two;
        };
        // The first payment is one principal share plus interest on the whole loan. For P = 12000,
        // n = 12 and r = 0.01 that is 1000 + 120 = 1120, falling by 10 each month, with a total
        // interest of 120 x 13 / 2 = 780.
        field(p, 21) = formatFixed(P / nx + P * r, 8, 2, sep);
        field(p, 22) = formatFixed((P / nx) * r, 8, 2, sep);
        field(p, 23) = formatFixed(total(), 8, 2, sep);
        field(p, 29) = formatFixed((total() / P) * hundred, 8, 2, sep) + " %";

        p.memo2.clear();
        p.memo2.push_back(layout::kPrincipalTitle);
        p.memo2.push_back(layout::loan(P, nx / twelve, sep));
        p.memo2.push_back(layout::rate((r * twelve) * hundred, sep));
        p.memo2.push_back(layout::firstMonth(P / nx + P * r, (P / nx) * r, sep));
        p.memo2.push_back(layout::interest(total(), (total() / P) * hundred, sep));
        p.memo2.push_back(layout::kSection);
        p.memo2.push_back(layout::kColumnHeader);

        XReal B = P;
        XReal S;
        bool firstTime = true;
        if (n > maxRows) throw Abandoned{};
        for (std::int32_t i = 1; i <= n && n > 0; ++i) {
            const XReal ix(i);
            S = storeDouble(B * r + S);
            const XReal O = decimalOrThrow(field(p, 24), sep);
            const XReal Mm = decimalOrThrow(field(p, 25), sep);
            const XReal F = storeDouble(Mm * ix + O);
            p.memo2.push_back(layout::row(i, B * r + P / nx, B * r, S, B - P / nx, F, sep));
            // Compared with the principal owed before this month's payment, whereas
            // runEqualInstallment compares with what is left after it.
            if (F >= B && firstTime) {
                firstTime = false;
                field(p, 26) = formatInteger(i, 0);
                field(p, 27) = formatFixed(S, 8, 2, sep);
                field(p, 28) = formatFixed((S / P) * hundred, 8, 2, sep) + " %";
            }
            // Worked out afresh from P each month and not by repeated subtraction, so rounding
            // errors do not build up from row to row.
            B = storeDouble(P - (P / nx) * ix);
            if (i == INT32_MAX) break;
        }
        reminder.tick();
        return true;
    });
}

}  // namespace refmodel
