// The plan's rules, month by month, on XReal. The names follow the rules as
// stated: P loan, n months, r monthly rate, M payment, S cumulative interest,
// R remaining principal, I next interest, E scheduled last month.
#include "model_plan.h"

#include <algorithm>

#include "model_number_text.h"
#include "model_panels.h"
#include "xreal.h"

namespace refmodel {

namespace {

// One valid input row. `row` is its position in the input and survives sorting. `figure` is a
// yearly rate in percent when `rate` is set, otherwise an amount; `shorten` has a meaning only for
// an amount.
struct Event {
    std::size_t row;
    std::int32_t month;
    bool rate;
    XReal figure;
    bool shorten;
};

std::string trimmedBlanks(const std::string& text) {
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return text.substr(a, b - a);
}

// Checks the cells from left to right and returns the column, 0 to 3, and message of the first
// fault, or nothing if the row is valid. After a fault `out` may be partly filled and must not be
// used.
std::optional<std::pair<int, std::string>> readEvent(const PlanEventCells& cells, const std::string& sep,
                                                     std::int32_t n, Event& out) {
    const auto month = readInteger(cells.month);
    if (!month) return std::pair{0, "期数“" + cells.month + "”不是有效的整数"};
    // Tested before the range, which would otherwise read "1 to 0".
    if (n < 1) return std::pair{0, std::string("贷款没有可以调整的期数")};
    if (*month < 1 || *month > n) return std::pair{0, "期数须在 1 到 " + std::to_string(n) + " 之间"};
    out.month = *month;
    const std::string kind = trimmedBlanks(cells.kind);
    if (kind != "提前还款" && kind != "利率调整") return std::pair{1, std::string("类型须为“提前还款”或“利率调整”")};
    out.rate = kind == "利率调整";
    const auto figure = readDecimal(cells.figure, sep);
    if (!figure) return std::pair{2, (out.rate ? "年利率“" : "金额“") + cells.figure + "”不是有效的数字"};
    out.figure = *figure;
    // A prepayment must be above zero, while a yearly rate of exactly zero is accepted.
    if (!out.rate && !(XReal(0) < out.figure)) return std::pair{2, std::string("提前还款金额须大于 0")};
    if (out.rate && out.figure < XReal(0)) return std::pair{2, std::string("年利率不能为负")};
    // The option cell of a rate change is not looked at, so whatever it holds is accepted.
    if (out.rate) return std::nullopt;
    const std::string option = trimmedBlanks(cells.option);
    if (option != "缩短期限" && option != "减少月供")
        return std::pair{3, std::string("提前还款方式须为“缩短期限”或“减少月供”")};
    out.shorten = option == "缩短期限";
    return std::nullopt;
}

// Pays R over m months at r.
XReal level(const XReal& R, const XReal& r, std::int32_t m) {
    // At a zero rate g would be 1 and the divisor below zero, so the principal is split evenly. m
    // must be at least 1.
    if (r.isZero()) return storeDouble(R / XReal(m));
    const XReal g = integerPower(XReal(1) + r, m);
    return storeDouble(((R * r) * g) / (g - XReal(1)));
}

// Half a fen: what is owed below it is nothing.
XReal halfFen() { return XReal(1) / XReal(200); }

// What m payments of M leave owed of R at r.
XReal leftAfter(const XReal& R, const XReal& M, const XReal& r, std::int32_t m) {
    if (r.isZero()) return R - M * XReal(m);
    // The closed form of m monthly steps. For R = 1000, M = 100, r = 0.01 and m = 2, g is 1.0201
    // and the result is 1020.10 - 201 = 819.10, the same as stepping 1000, 910, 819.10.
    const XReal g = integerPower(XReal(1) + r, m);
    return R * g - (M * (g - XReal(1))) / r;
}

std::string yuan(const XReal& v, const std::string& sep) { return formatFixed(v, 1, 2, sep) + " 元"; }

struct Schedule {
    std::vector<std::string> lines;
    std::vector<PlanModelMonth> months;
    // S is the cumulative interest. paymentAfter is the payment of the first month without events
    // after the latest month with one, or of the first month if there are no events.
    XReal S, totalPaid, totalPrepaid, paymentAfter;
    std::int32_t last = 0;
    bool cut = false;
};

// Steps the schedule with `events` (in the order they apply) into `out`;
// throws RunError on a fault, the months before it kept. Without `totals`
// the totals paid are not kept: the original schedule is the panel's, which
// keeps no such total, so a total beyond the double range is no fault there.
void stepSchedule(Schedule& out, bool left, const XReal& P, std::int32_t n, XReal r, const XReal& A, const XReal& B,
                  const std::vector<Event>& events, const std::string& sep, std::int64_t maxMonths,
                  bool totals = true) {
    const XReal zero;
    XReal M, R = P, I, share, base = P;
    std::int32_t baseMonth = 0, E = n;
    // `settle` is set by the first event: from then on the last month pays exactly what is owed,
    // while a schedule without events keeps its rounding remainder. `keep` holds after a
    // prepayment that shortens the term: the payment stays the same and the loan may end once that
    // payment covers the rest.
    bool keep = false, settle = false;
    if (left) {
        M = level(P, r, n);
        I = storeDouble(P * r);
    } else {
        share = P / XReal(n);
    }
    bool takePayment = true;
    std::size_t e = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        // Tested before the month is stepped, so exactly maxMonths rows are kept when the schedule
        // is cut.
        if (k > maxMonths) {
            out.cut = true;
            return;
        }
        // Gathered during the month and written before its row, although prepayments take effect
        // after the installment.
        std::vector<std::pair<std::size_t, std::string>> announced;  // (row, line after the lead)
        const std::string lead = "—— 第 " + std::to_string(k) + " 期 ";
        const std::size_t firstEvent = e;
        if (e < events.size() && events[e].month == k) settle = true;
        // Rate changes before the month's row.
        for (; e < events.size() && events[e].month == k && events[e].rate; ++e) {
            const XReal annual = events[e].figure;
            // The rate goes through its four-decimal text, as in readTerms, so a changed rate is
            // rounded just like the first one.
            r = storeDouble(decimalOrThrow(formatFixed(annual / XReal(12), 1, 4, sep), sep) / XReal(100));
            announced.emplace_back(events[e].row, "利率调整：年利率 " +
                                                      formatFixed((r * XReal(12)) * XReal(100), 1, 2, sep) +
                                                      "%，月利率 " + formatFixed(annual / XReal(12), 1, 4, sep) + "%");
            if (left) {
                M = level(R, r, E - k + 1);
                I = storeDouble(R * r);
                keep = false;
            }
        }
        // The month's installment.
        XReal pay, interest, rest;
        bool last;
        XReal F;
        if (left) {
            interest = I;
            // Either the scheduled last month settles the loan, or a kept payment would leave less
            // than half a fen. With R = 50, I = 0.50 and M = 100 the month pays 50.50 and nothing
            // remains.
            const bool paysRest = (settle && k == E) || (keep && (R + I) - M < halfFen());
            out.S = storeDouble(out.S + I);
            if (paysRest) {
                pay = R + I;
                R = zero;
            } else {
                pay = M;
                R = storeDouble(R - (M - I));
            }
            last = paysRest || k == E;
            F = storeDouble(B * XReal(k) + A);
            rest = R;
        } else {
            // Counts the shares paid since the last prepayment. With base 9000 after month 3 and a
            // share of 1000, month 4 starts at 9000 and month 6 at 7000.
            const XReal owedAtStart = storeDouble(base - share * XReal(k - 1 - baseMonth));
            const bool paysRest = (settle && k == E) || (keep && owedAtStart - share < halfFen());
            out.S = storeDouble(owedAtStart * r + out.S);
            F = storeDouble(B * XReal(k) + A);
            last = paysRest || k == E;
            interest = owedAtStart * r;
            if (paysRest) {
                pay = owedAtStart * r + owedAtStart;
                rest = zero;
            } else {
                pay = owedAtStart * r + share;
                rest = owedAtStart - share;
            }
        }
        if (totals) out.totalPaid = storeDouble(out.totalPaid + pay);
        // Prepayments after it.
        for (; e < events.size() && events[e].month == k; ++e) {
            const Event& x = events[e];
            XReal paid, owed;
            bool whole = false;
            // A prepayment that would leave less than half a fen clears the loan, and just the
            // rest is paid, not the amount entered. If the loan is already cleared in this month,
            // a further prepayment is still announced, with 0.00 paid.
            if (rest - x.figure < halfFen()) {
                paid = XReal(0) < rest ? rest : zero;
                whole = true;
                last = true;
            } else {
                paid = x.figure;
                owed = storeDouble(rest - x.figure);
            }
            rest = owed;
            if (left) {
                R = owed;
            } else {
                // The next month starts from this balance with no shares paid yet.
                base = owed;
                baseMonth = k;
            }
            out.totalPaid = storeDouble(out.totalPaid + paid);
            out.totalPrepaid = storeDouble(out.totalPrepaid + paid);
            announced.emplace_back(x.row, "提前还款 " + formatFixed(paid, 1, 2, sep) + " 元（" +
                                              (whole       ? "全部还清"
                                               : x.shorten ? "缩短期限"
                                                           : "减少月供") +
                                              "）");
            // With the loan cleared there is no balance to spread, and E - k may be 0, which
            // neither calculation below can take.
            if (last) continue;
            const std::int32_t left_ = E - k;
            // The lower payment keeps the end month E and spreads the balance over the months left
            // after this one.
            if (!x.shorten) {
                keep = false;
                if (left)
                    M = level(owed, r, left_);
                else
                    share = owed / XReal(left_);
                continue;
            }
            // Searches for the fewest months in which the unchanged payment covers the balance. It
            // relies on `covers` staying true once it is true. `high` starts at the months left,
            // so the term cannot grow. For a balance of 2500 and a share of 1000, two months leave
            // 500 and three cover it, so the result is 3.
            std::int32_t low = 1, high = left_;
            while (low < high) {
                const std::int32_t mid = low + (high - low) / 2;
                // The right side repeats the rounding used for owedAtStart, so this search and the
                // later monthly test agree on the last month.
                const bool covers = left ? leftAfter(owed, M, r, mid) < halfFen()
                                         : storeDouble(owed - share * XReal(mid - 1)) - share < halfFen();
                if (covers)
                    high = mid;
                else
                    low = mid + 1;
            }
            E = k + low;
            keep = true;
        }
        // Must follow the prepayments, because next month's interest is due on the balance they
        // leave.
        if (left) I = storeDouble(R * r);
        for (const auto& event : announced) out.lines.push_back(lead + event.second);
        out.lines.push_back(layout::row(k, pay, interest, out.S, rest, F, sep));
        // Moves `announced` away, so its lines have to be written first.
        out.months.push_back({k, pay, interest, out.S, rest, F, std::move(announced)});
        // A month with events clears the figure and waits for the next one without. If the loan
        // ends in such a month, the figure stays zero.
        if (e > firstEvent) {
            out.paymentAfter = zero;
            takePayment = true;
        } else if (takePayment) {
            out.paymentAfter = pay;
            takePayment = false;
        }
        out.last = k;
        if (last) break;
    }
}

}  // namespace

std::optional<std::pair<int, std::string>> planCellError(const PlanEventCells& cells, const std::string& separator,
                                                         std::int32_t n) {
    useExtendedRange();
    // Filled and thrown away: just the verdict counts here, from the same check that runPlanModel
    // makes.
    Event event{0, 0, false, XReal(), false};
    return readEvent(cells, separator, n, event);
}

std::string paidOffText(std::int32_t earlier) {
    // Zero or fewer months saved means paid off on schedule. 26 gives "提前 2 年 2 个月还清", 24 leaves
    // out the months and 5 leaves out the years.
    std::string change = "按原期限还清";
    if (earlier > 0) {
        change = "提前 ";
        if (earlier >= 12) change += std::to_string(earlier / 12) + " 年" + (earlier % 12 ? " " : "");
        if (earlier % 12) change += std::to_string(earlier % 12) + " 个月";
        change += "还清";
    }
    return change;
}

PlanModelOutcome runPlanModel(bool left, const std::map<int, std::string>& fields,
                              const std::vector<PlanEventCells>& cells, const std::string& sep, std::int64_t maxMonths,
                              std::int64_t originalMonths) {
    useExtendedRange();
    auto text = [&](int edit) {
        const auto it = fields.find(edit);
        return it == fields.end() ? std::string() : it->second;
    };
    PlanModelOutcome out;
    // A missing field reads as an empty text, which is invalid. These conversions stand outside
    // the try blocks, so their RunError reaches the caller and is not stored in out.fault.
    const XReal P = storeDouble(decimalOrThrow(text(left ? 1 : 16), sep));
    const std::int32_t n = integerOrThrow(text(left ? 12 : 19));
    const XReal r = storeDouble(decimalOrThrow(text(left ? 13 : 20), sep) / XReal(100));
    XReal A, B;
    // The fund texts matter only if there is a month to step, as in the panel runs, which read
    // them inside their loops.
    if (n >= 1) {
        A = decimalOrThrow(text(left ? 7 : 24), sep);
        B = decimalOrThrow(text(left ? 8 : 25), sep);
    }
    std::vector<Event> events;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Event event{i, 0, false, XReal(), false};
        if (auto error = readEvent(cells[i], sep, n, event)) {
            // The first bad row ends the run, before any heading or schedule is made.
            out.cellError = std::pair{i, *error};
            return out;
        }
        events.push_back(event);
    }
    // stepSchedule depends on this order: it walks the events once, and its rate loop stops at the
    // first prepayment of a month. A rate change sorted after one would be handled as a
    // prepayment. The stable sort leaves equal events in input order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.month != b.month) return a.month < b.month;
        return a.rate && !b.rate;
    });

    const XReal nx(n), twelve(12), hundred(100);
    try {
        if (left) {
            const XReal M = level(P, r, n);
            const XReal T = nx * M - P;
            out.head = {layout::kInstallmentTitle, layout::loan(P, nx / twelve, sep),
                        layout::rate((r * twelve) * hundred, sep), layout::payment(M, sep),
                        layout::interest(T, (T / P) * hundred, sep)};
        } else {
            // n + 1 as the integer it is, never wrapped.
            const XReal nPlusOne(std::int64_t{n} + 1);
            const XReal T = ((P * r) * nPlusOne) / XReal(2);
            out.head = {
                layout::kPrincipalTitle, layout::loan(P, nx / twelve, sep), layout::rate((r * twelve) * hundred, sep),
                layout::firstMonth(P / nx + P * r, (P / nx) * r, sep), layout::interest(T, (T / P) * hundred, sep)};
        }
        out.head.push_back(layout::kSection);
        out.head.push_back(layout::kColumnHeader);
    } catch (const RunError& e) {
        // Without a heading no schedule is stepped at all.
        out.fault = e.message;
        return out;
    }
    // A loan without months has no rows, before or after: its summary is of nothing.
    const std::int32_t months = std::max(n, 0);
    Schedule plan;
    try {
        if (n >= 1) stepSchedule(plan, left, P, n, r, A, B, events, sep, maxMonths);
    } catch (const RunError& e) {
        // The months stepped before the fault are still in `plan` and are handed out below, but no
        // summary follows.
        out.fault = e.message;
    }
    out.lines = plan.lines;
    out.months = plan.months;
    out.cut = plan.cut;
    if (plan.cut || !out.fault.empty()) return out;
    // The same loan without events, stepped for the comparison in the summary.
    Schedule original;
    try {
        if (n >= 1) stepSchedule(original, left, P, n, r, A, B, {}, sep, originalMonths, false);
    } catch (const RunError& e) {
        out.fault = e.message;
        // Tells the caller that the fault lies in the comparison; the plan's own lines and months
        // are complete.
        out.originalFault = true;
        return out;
    }
    const bool originalCut = original.cut;
    // Goes through the rows in input order, not by month, so the first row entered beyond the
    // payoff is the one reported. Each row has exactly one event by now, so the lookup finds it.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Event* event = nullptr;
        for (const Event& x : events)
            if (x.row == i) event = &x;
        if (event->month > plan.last) {
            out.unreached = std::pair{i, "贷款已于第 " + std::to_string(plan.last) + " 期还清，第 " +
                                             std::to_string(event->month) + " 期已无贷款"};
            break;
        }
    }
    const std::string change = paidOffText(months - plan.last);
    out.totals = PlanModelTotals{original.S,        plan.S, plan.totalPaid, plan.totalPrepaid,
                                 plan.paymentAfter, months, plan.last,      originalCut};
    // If the original schedule was cut, its interest is incomplete, so that figure and the saving
    // are left blank while the others stand.
    out.summary = {{"原利息总额", originalCut ? std::string() : yuan(original.S, sep)},
                   {"现利息总额", yuan(plan.S, sep)},
                   {"节省利息", originalCut ? std::string() : yuan(original.S - plan.S, sep)},
                   {"原还清期数", "第 " + std::to_string(months) + " 期"},
                   {"现还清期数", "第 " + std::to_string(plan.last) + " 期"},
                   {"还清时间", change},
                   {"末次调整后月供", yuan(plan.paymentAfter, sep)},
                   {"还款总额", yuan(plan.totalPaid, sep)},
                   {"提前还款总额", yuan(plan.totalPrepaid, sep)}};
    return out;
}

}  // namespace refmodel
