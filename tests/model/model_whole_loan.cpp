// The whole loan on the plan's model: the rows read with their new cells,
// each repeat expanded into its occurrences, each part stepped by
// runPlanModel as a loan of its own, and the combined pane and summary formed
// from the parts' months as the rules say (one extended addition each,
// commercial part first, nothing stored).
#include "model_whole_loan.h"

#include <algorithm>

#include "model_number_text.h"
#include "model_panels.h"
#include "xreal.h"

namespace refmodel {

namespace {

// Checks the second part's texts, then reads the table's rows, and returns at the first error with
// nothing stepped. After that the same checked table is run through wholeLoan, once as typed and,
// when it holds a prepayment, three more times for the comparison columns. Each such run expands
// the rows for a part, steps it, and merges the months by their index. Events carry their table
// row throughout, which is what the ordering and the messages go by. Faults in the arithmetic end
// up as text in the outcome, with dashes for the figures.
const char* const kCommercialName = "商业贷款";
const char* const kFundName = "公积金贷款";
const char* const kShortenTerm = "缩短期限";
const char* const kLowerPayment = "减少月供";
const char* const kNoFigure = "—";

// Only the space character counts as blank, and an empty text is blank too.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string trimmedBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Width 1 means no padding. markBest looks for this exact " 元" ending and strips it to read the
// figure back, so the two must change together.
std::string yuan(const XReal& v, const std::string& sep) { return formatFixed(v, 1, 2, sep) + " 元"; }

// The panel's loan, and with a second part the fields its own plan reads: the
// panel's with the part's amount and monthly rate in their place.
struct Loan {
    bool left = true;
    std::int32_t n = 0;
    std::map<int, std::string> fields;
    bool second = false;
    std::map<int, std::string> fundFields;
    int amountField() const { return left ? 1 : 16; }
    // This is the field of the monthly rate in percent, not of the typed annual rate.
    int rateField() const { return left ? 13 : 20; }
};

// A row read: its part and the months it applies in.
struct Row {
    bool rate = false, fund = false;
    // last has a meaning only when every is not 0; for a single event it stays 0.
    std::int32_t month = 0, every = 0, last = 0;  // every 0: once
    PlanEventCells cells;
};

using CellError = std::pair<int, std::string>;

// Returns the first error found, as column index and message; out may be partly filled by then and
// is not to be used.
std::optional<CellError> readRow(const WholeLoanEventCells& c, const std::string& sep, std::int32_t n, bool second,
                                 Row& out) {
    out.cells = {c.month, c.kind, c.figure, c.option};
    if (auto error = planCellError(out.cells, sep, n)) return error;
    // The dereference relies on planCellError having refused any month that is not an integer.
    out.month = *readInteger(c.month);
    out.rate = trimmedBlanks(c.kind) == "利率调整";
    const std::string part = trimmedBlanks(c.part);
    // An empty part cell means the commercial loan, so tables without a second part need not fill
    // it.
    if (part == kFundName) {
        if (!second) return CellError{4, "没有公积金贷款"};
        out.fund = true;
    } else if (!part.empty() && part != kCommercialName) {
        return CellError{4, "所属贷款须为“商业贷款”或“公积金贷款”"};
    }
    // A rate change happens once whatever its repeat cells hold; they are not even checked. For a
    // prepayment with a blank interval the last-month cell is ignored in the same way.
    if (out.rate || blank(c.every)) return std::nullopt;
    const auto every = readInteger(c.every);
    if (!every) return CellError{5, "每隔月数“" + c.every + "”不是有效的整数"};
    if (*every < 1) return CellError{5, "每隔月数须大于 0"};
    out.every = *every;
    // Without a last month of its own, a repeat runs to the end of the original term.
    out.last = n;
    if (blank(c.last)) return std::nullopt;
    const auto last = readInteger(c.last);
    if (!last) return CellError{6, "末次期数“" + c.last + "”不是有效的整数"};
    // The last month may equal the first, which gives a single occurrence. With a first month of 3
    // and a term of 12, the values 3 to 12 are accepted.
    if (*last < out.month || *last > n)
        return CellError{6, "末次期数须在 " + std::to_string(out.month) + " 到 " + std::to_string(n) + " 之间"};
    out.last = *last;
    return std::nullopt;
}

// A part's events as the plan takes them, typed one a row: every occurrence,
// by month and within a month by table row; `option`, when given, in place of
// every prepayment's own. rows[i] is the table row of cells[i].
struct Occurrences {
    std::vector<PlanEventCells> cells;
    std::vector<std::size_t> rows;
};

// A row starting in month 2, every 3 months until 9, gives occurrences in months 2, 5 and 8. Rows
// of the other part are left out, but the row numbers kept are still those of the whole table.
Occurrences expand(const std::vector<Row>& table, bool fund, const char* option) {
    std::vector<std::pair<std::int64_t, std::size_t>> order;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        if (row.fund != fund) continue;
        if (row.every == 0) {
            order.emplace_back(row.month, i);
            continue;
        }
        // The 64-bit month keeps the last addition from overflowing when month and interval are
        // near INT32_MAX.
        for (std::int64_t m = row.month; m <= row.last; m += row.every) order.emplace_back(m, i);
    }
    // Only months are compared. The list was filled in table order, and the stable sort keeps that
    // order within a month.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Occurrences out;
    for (const auto& [month, i] : order) {
        PlanEventCells cells = table[i].cells;
        cells.month = std::to_string(month);
        // A forced option replaces only that of prepayments; a rate change keeps what its own cell
        // says.
        if (option && !table[i].rate) cells.option = option;
        out.cells.push_back(std::move(cells));
        out.rows.push_back(i);
    }
    return out;
}

// One part's own plan, its months' events numbered by table row. A fault in
// reading or storing the part's amount or rate is a fault of its head.
PlanModelOutcome runPart(const Loan& loan, bool fund, const std::vector<Row>& table, const char* option,
                         const std::string& sep, std::int64_t maxMonths, std::int64_t originalMonths) {
    const Occurrences occurrences = expand(table, fund, option);
    PlanModelOutcome plan;
    // If runPlanModel throws, the assignment does not take place and plan keeps an empty head.
    // wholeLoan recognises a fault of the head by exactly that.
    try {
        plan = runPlanModel(loan.left, fund ? loan.fundFields : loan.fields, occurrences.cells, sep, maxMonths,
                            originalMonths);
    } catch (const RunError& e) {
        plan.fault = e.message;
    }
    // The plan numbers events by their place in the expanded list; rows[i] turns that into the
    // table row that combineMonths sorts by and looks up.
    for (PlanModelMonth& month : plan.months)
        for (auto& event : month.events) event.first = occurrences.rows[event.first];
    plan.unreached.reset();  // counted by occurrence there; by table row here
    return plan;
}

// The first row, in table order, whose part has ended before its month; a
// part given as null is not looked at. The names word the message for a row
// of either part.
std::optional<std::pair<std::size_t, std::string>> firstUnreached(const std::vector<Row>& table,
                                                                  const PlanModelOutcome* commercial,
                                                                  const PlanModelOutcome* fund,
                                                                  const std::string& commercialName = "贷款",
                                                                  const std::string& fundName = "贷款") {
    // Only a row's first month is compared, so a repeat that starts in time is not reported even
    // if later occurrences fall after the end. With a part paid off in month 8, a row for month 8
    // passes and one for month 10 is reported. A part without totals, as after a fault or a cut,
    // is not judged.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PlanModelOutcome* part = table[i].fund ? fund : commercial;
        if (!part || !part->totals || table[i].month <= part->totals->lastMonth) continue;
        return std::pair{i, (table[i].fund ? fundName : commercialName) + "已于第 " +
                                std::to_string(part->totals->lastMonth) + " 期还清，第 " +
                                std::to_string(table[i].month) + " 期已无贷款"};
    }
    return std::nullopt;
}

XReal level(const XReal& X, const XReal& r, std::int32_t m) {
    if (r.isZero()) return storeDouble(X / XReal(m));
    const XReal g = integerPower(XReal(1) + r, m);
    return storeDouble(((X * r) * g) / (g - XReal(1)));
}

// r is a monthly fraction, so 0.003225 x 12 x 100 is shown as 3.87.
std::string partLine(const char* name, const XReal& P, const XReal& r, const std::string& sep) {
    return std::string(name) + "：" + formatFixed(P, 8, 2, sep) + "元   " + "贷款利率：" +
           formatFixed((r * XReal(12)) * XReal(100), 3, 2, sep) + "%/年";
}

// The 合计 view's eight head lines; throws RunError on a fault.
std::vector<std::string> combinedHead(const Loan& loan, const std::string& sep) {
    // A missing field reads as an empty text, so it takes the same path as a field left empty.
    auto text = [](const std::map<int, std::string>& fields, int edit) {
        const auto it = fields.find(edit);
        return it == fields.end() ? std::string() : it->second;
    };
    const XReal P1 = storeDouble(decimalOrThrow(text(loan.fields, loan.amountField()), sep));
    // The field holds percent; it is divided by 100 and stored as a double before anything is
    // computed from it.
    const XReal r1 = storeDouble(decimalOrThrow(text(loan.fields, loan.rateField()), sep) / XReal(100));
    const XReal P2 = storeDouble(decimalOrThrow(text(loan.fundFields, loan.amountField()), sep));
    const XReal r2 = storeDouble(decimalOrThrow(text(loan.fundFields, loan.rateField()), sep) / XReal(100));
    const std::int32_t n = loan.n;
    const XReal P = P1 + P2, nx(n), twelve(12), hundred(100);
    std::vector<std::string> head = {loan.left ? layout::kInstallmentTitle : layout::kPrincipalTitle,
                                     layout::loan(P, nx / twelve, sep), partLine(kCommercialName, P1, r1, sep),
                                     partLine(kFundName, P2, r2, sep)};
    XReal T;
    if (loan.left) {
        const XReal M1 = level(P1, r1, n), M2 = level(P2, r2, n);
        // Each part's interest is n payments less its amount. The parts are worked out in full and
        // only then added, since another order of steps could round differently.
        T = (nx * M1 - P1) + (nx * M2 - P2);
        head.push_back(layout::payment(M1 + M2, sep));
    } else {
        // n + 1 is formed in 64 bits because n may be INT32_MAX.
        const XReal nPlusOne(std::int64_t{n} + 1);
        // Interest on equal principal parts is P·r·(n + 1) / 2 for each loan: 120 at 1% over 12
        // months gives 1.2 x 13 / 2 = 7.80.
        T = (((P1 * r1) * nPlusOne) / XReal(2)) + (((P2 * r2) * nPlusOne) / XReal(2));
        head.push_back(
            layout::firstMonth((P1 / nx + P1 * r1) + (P2 / nx + P2 * r2), ((P1 / nx) * r1) + ((P2 / nx) * r2), sep));
    }
    head.push_back(layout::interest(T, (T / P) * hundred, sep));
    head.push_back(layout::kSection);
    head.push_back(layout::kColumnHeader);
    return head;
}

// The combined pane's months 1 … shown, and the 末次调整后月供 of the whole loan.
XReal combineMonths(WholeLoanOutcome& out, const PlanModelOutcome& commercial, const PlanModelOutcome& fund,
                    const std::vector<Row>& table, std::size_t shown, const std::string& sep) {
    const PlanModelOutcome* parts[] = {&commercial, &fund};
    const char* names[] = {kCommercialName, kFundName};
    XReal paymentAfter;
    bool takePayment = true;
    // k counts months from 1 while the vectors start at 0, hence months[k - 1] below.
    for (std::size_t k = 1; k <= shown; ++k) {
        struct Announced {
            bool rate;
            std::size_t row;
            std::string text;
        };
        std::vector<Announced> events;
        XReal figures[2][4];  // payment, interest, cumulative interest, remaining
        XReal fundFigure;
        bool fundSet = false;
        for (int p = 0; p < 2; ++p) {
            const std::vector<PlanModelMonth>& months = parts[p]->months;
            // Once a part has ended, its payment, interest and remaining debt keep their default
            // value, while its cumulative interest is carried on so that the combined column does
            // not drop.
            if (k > months.size()) {  // ended: nothing more, its last cumulative interest
                if (!months.empty()) figures[p][2] = months.back().cumulative;
                continue;
            }
            const PlanModelMonth& month = months[k - 1];
            for (const auto& [row, text] : month.events)
                events.push_back({table[row].rate, row, std::string(names[p]) + " " + text});
            figures[p][0] = month.payment;
            figures[p][1] = month.interest;
            figures[p][2] = month.cumulative;
            figures[p][3] = month.remaining;
            // The fund column is not a sum: it comes from the first part that still has this
            // month, the commercial one while it runs and the other after that.
            if (!fundSet) fundFigure = month.fund;
            fundSet = true;
        }
        // Across both parts, rate changes come first and then table order decides, not which part
        // an event belongs to. The stable sort leaves several texts of one row in the order the
        // plan gave them.
        std::stable_sort(events.begin(), events.end(), [](const Announced& a, const Announced& b) {
            if (a.rate != b.rate) return a.rate;
            return a.row < b.row;
        });
        for (const Announced& event : events) out.lines.push_back("—— 第 " + std::to_string(k) + " 期 " + event.text);
        const XReal payment = figures[0][0] + figures[1][0];
        out.lines.push_back(layout::row(static_cast<std::int32_t>(k), payment, figures[0][1] + figures[1][1],
                                        figures[0][2] + figures[1][2], figures[0][3] + figures[1][3], fundFigure, sep));
        // A month with events discards the payment noted so far, and the next month without any
        // supplies the new one. With events in months 3 and 4 the result is the payment of month
        // 5; without events it is that of month 1; with an event in the last month it stays at the
        // default.
        if (!events.empty()) {
            paymentAfter = XReal();
            takePayment = true;
        } else if (takePayment) {
            paymentAfter = payment;
            takePayment = false;
        }
    }
    return paymentAfter;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The summary's nine labels, each figure "—": a plan that faulted.
Entries dashes() {
    Entries out;
    // The labels stand in the same order as in wholeLoan's own summary, so an entry has the same
    // place whether or not the plan faulted.
    for (const char* label : {"原利息总额", "现利息总额", "节省利息", "原还清期数", "现还清期数", "还清时间",
                              "末次调整后月供", "还款总额", "提前还款总额"})
        out.emplace_back(label, kNoFigure);
    return out;
}

// A part's entries after the whole loan's: its own summary, or dashes when it faulted.
void addPartEntries(Entries& summary, const PlanModelOutcome& part, const char* name) {
    // A part with any fault gets dashes, also when only its original schedule failed. A part that
    // was cut has no summary entries and so adds none here.
    for (const auto& [label, figure] : part.fault.empty() ? part.summary : dashes())
        summary.emplace_back(label + "（" + name + "）", figure);
}

// The entries of a whole loan that faulted: its own figures "—", each part's as its own plan has them.
Entries faultedSummary(const PlanModelOutcome& commercial, const PlanModelOutcome& fund) {
    Entries summary = dashes();
    addPartEntries(summary, commercial, kCommercialName);
    addPartEntries(summary, fund, kFundName);
    return summary;
}

// The whole loan for one reading of the table, without the comparison.
WholeLoanOutcome wholeLoan(const Loan& loan, const std::vector<Row>& table, const char* option, const std::string& sep,
                           std::int64_t maxMonths, std::int64_t originalMonths) {
    WholeLoanOutcome out;
    const PlanModelOutcome commercial = runPart(loan, false, table, option, sep, maxMonths, originalMonths);
    // With a single part its plan is taken over as it is; commercial and fund stay unset in the
    // outcome.
    if (!loan.second) {
        out.fault = commercial.fault;
        out.head = commercial.head;
        out.lines = commercial.lines;
        out.cut = commercial.cut;
        out.summary = commercial.summary;
        out.unreached = firstUnreached(table, &commercial, nullptr);
        return out;
    }
    const PlanModelOutcome fund = runPart(loan, true, table, option, sep, maxMonths, originalMonths);
    out.commercial = commercial;
    // Each part's own outcome gets a message that says just "贷款"; the combined one set at the end
    // names the part.
    out.commercial->unreached = firstUnreached(table, &commercial, nullptr);
    out.fund = fund;
    out.fund->unreached = firstUnreached(table, nullptr, &fund);

    for (const PlanModelOutcome* part : {&commercial, &fund}) {
        // A part without a head has nothing that could be combined, so this is settled before
        // combinedHead reads the same fields.
        if (!part->fault.empty() && part->head.empty()) {
            out.fault = part->fault;
            out.summary = faultedSummary(commercial, fund);
            return out;
        }
    }
    try {
        out.head = combinedHead(loan, sep);
    } catch (const RunError& e) {
        out.fault = e.message;
        out.summary = faultedSummary(commercial, fund);
        return out;
    }
    // The later part's end, or the month before the first fault of either (a
    // fault in a part's original schedule comes after all its months).
    std::size_t shown = std::max(commercial.months.size(), fund.months.size());
    for (const PlanModelOutcome* part : {&commercial, &fund}) {
        if (part->fault.empty()) continue;
        // The part's months are all there in this case, so the fault is noted but does not shorten
        // the pane.
        if (part->originalFault) {
            if (out.fault.empty()) out.fault = part->fault;
            continue;
        }
        // The fault with fewer months before it wins: if the commercial part fails after 5 months
        // and the fund after 3, three months are shown with the fund's message. In a tie the
        // commercial message stays.
        if (out.fault.empty() || part->months.size() < shown) {
            out.fault = part->fault;
            shown = part->months.size();
        }
    }
    out.cut = out.fault.empty() && (commercial.cut || fund.cut);
    // The months are combined before the return for a fault or a cut, so the lines up to that
    // point are kept.
    const XReal paymentAfter = combineMonths(out, commercial, fund, table, shown, sep);
    if (!out.fault.empty()) out.summary = faultedSummary(commercial, fund);
    if (!out.fault.empty() || out.cut) return out;

    // Both totals may be dereferenced only here, after the faulted and cut plans have returned.
    const PlanModelTotals& a = *commercial.totals;
    const PlanModelTotals& b = *fund.totals;
    const bool originalCut = a.originalCut || b.originalCut;
    const XReal before = a.interestBefore + b.interestBefore;
    const XReal after = a.interestAfter + b.interestAfter;
    const std::int32_t last = static_cast<std::int32_t>(shown);
    // An original schedule that was cut in either part leaves both texts that depend on it empty;
    // the remaining figures are still given.
    out.summary = {{"原利息总额", originalCut ? std::string() : yuan(before, sep)},
                   {"现利息总额", yuan(after, sep)},
                   {"节省利息", originalCut ? std::string() : yuan(before - after, sep)},
                   {"原还清期数", "第 " + std::to_string(a.months) + " 期"},
                   {"现还清期数", "第 " + std::to_string(last) + " 期"},
                   {"还清时间", paidOffText(a.months - last)},
                   {"末次调整后月供", yuan(paymentAfter, sep)},
                   {"还款总额", yuan(a.totalPaid + b.totalPaid, sep)},
                   {"提前还款总额", yuan(a.totalPrepaid + b.totalPrepaid, sep)}};
    addPartEntries(out.summary, commercial, kCommercialName);
    addPartEntries(out.summary, fund, kFundName);
    out.unreached = firstUnreached(table, &commercial, &fund, kCommercialName, kFundName);
    return out;
}

// A column's six figures from its plan's whole-loan summary.
std::vector<std::string> columnFigures(const WholeLoanOutcome& plan) {
    if (!plan.fault.empty()) return std::vector<std::string>(6, kNoFigure);
    if (plan.cut || plan.summary.size() < 9) return std::vector<std::string>(6);
    const auto& s = plan.summary;
    // The figures are picked by position, so the order of the nine summary entries must not
    // change, including that of a single loan's plan. The order here matches the row names in
    // comparisonEntries.
    return {s[1].second, s[2].second, s[4].second, s[5].second, s[6].second, s[7].second};
}

// "（最省）" after the greatest interest saved, as shown, of the three plans.
void markBest(std::vector<ComparisonColumn>& columns, const std::string& sep) {
    const std::string unit = " 元";
    std::optional<XReal> values[4], best;
    // Column 0 is the original loan and takes no part. values has four places, so columns must not
    // grow beyond that.
    for (std::size_t c = 1; c < columns.size(); ++c) {
        const std::string& text = columns[c].figures[1];
        // Dashes and empty figures lack the unit and are passed over, which leaves their value
        // unset.
        if (text.size() <= unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0) continue;
        values[c] = readDecimal(text.substr(0, text.size() - unit.size()), sep);
        if (values[c] && (!best || *best < *values[c])) best = values[c];
    }
    // The shown texts are compared, so plans that save the same amount to the cent are all marked.
    // A set value implies that best is set, which makes its dereference valid.
    for (std::size_t c = 1; c < columns.size(); ++c)
        if (values[c] && *values[c] == *best) columns[c].figures[1] += "（最省）";
}

}  // namespace

WholeLoanOutcome runWholeLoanModel(bool left, const std::map<int, std::string>& fields, const SecondPartTexts& second,
                                   const std::vector<WholeLoanEventCells>& cells, const std::string& sep,
                                   std::int64_t maxMonths, std::int64_t originalMonths) {
    useExtendedRange();
    WholeLoanOutcome out;
    Loan loan;
    loan.left = left;
    loan.fields = fields;
    const auto months = fields.find(left ? 12 : 19);
    // This lies outside any try block here, so an unreadable term leaves the function as an
    // exception and not as a fault text.
    loan.n = integerOrThrow(months == fields.end() ? std::string() : months->second);
    // A blank amount means there is no second part, and its rate is then not looked at.
    loan.second = !blank(second.amount);
    if (loan.second) {
        const auto amount = readDecimal(second.amount, sep);
        if (!amount) {
            out.partError = CellError{0, "公积金贷款金额“" + second.amount + "”不是有效的数字"};
            return out;
        }
        // Zero is refused along with negative amounts, whereas a rate of zero passes the check
        // further down.
        if (!(XReal(0) < *amount)) {
            out.partError = CellError{0, "公积金贷款金额须大于 0"};
            return out;
        }
        const auto rate = readDecimal(second.annualRate, sep);
        if (!rate) {
            out.partError = CellError{1, "公积金贷款年利率“" + second.annualRate + "”不是有效的数字"};
            return out;
        }
        if (*rate < XReal(0)) {
            out.partError = CellError{1, "公积金贷款年利率不能为负"};
            return out;
        }
        // The copy gives the second part the same term and the same fund fields as the panel's
        // loan; only amount and rate are replaced.
        loan.fundFields = fields;
        loan.fundFields[loan.amountField()] = second.amount;
        // The annual rate becomes a monthly percent of four decimals, the form the panel's own
        // field has: 3.1 / 12 is passed on as 0.2583, and the plan computes with that rounded
        // figure.
        loan.fundFields[loan.rateField()] = formatFixed(*rate / XReal(12), 1, 4, sep);
    }
    std::vector<Row> table(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (auto error = readRow(cells[i], sep, loan.n, loan.second, table[i])) {
            out.cellError = std::pair{i, *error};
            return out;
        }
    }
    out = wholeLoan(loan, table, nullptr, sep, maxMonths, originalMonths);
    // With no prepayment in the table, or no rows at all, the comparison stays empty.
    if (std::none_of(table.begin(), table.end(), [](const Row& row) { return !row.rate; })) return out;
    // The first column is run with an empty table, so it leaves out the rate changes as well as
    // the prepayments. The second reuses the result already at hand.
    out.comparison = {
        {"原贷款", columnFigures(wholeLoan(loan, {}, nullptr, sep, maxMonths, originalMonths))},
        {"按输入", columnFigures(out)},
        {"全部缩短期限", columnFigures(wholeLoan(loan, table, kShortenTerm, sep, maxMonths, originalMonths))},
        {"全部减少月供", columnFigures(wholeLoan(loan, table, kLowerPayment, sep, maxMonths, originalMonths))}};
    markBest(out.comparison, sep);
    return out;
}

// Entries go row by row, each figure for all columns before the next one. Every column must hold
// six figures, which columnFigures ensures for faulted and cut plans too.
std::vector<std::pair<std::string, std::string>> comparisonEntries(const std::vector<ComparisonColumn>& columns) {
    const char* const rows[] = {"利息总额", "节省利息", "还清期数", "提前还清", "末次调整后月供", "还款总额"};
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t r = 0; r < 6; ++r)
        for (const ComparisonColumn& column : columns)
            entries.emplace_back(std::string(rows[r]) + "（" + column.name + "）", column.figures[r]);
    return entries;
}

}  // namespace refmodel
