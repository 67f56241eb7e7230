// The events table's rows: reading a row's cells, and rows as tab-separated
// text for the clipboard.
#include <optional>
#include <string>

#include "errors.h"
#include "plan.h"
#include "text_scanning.h"

namespace calc {

// Turns a row's text cells into a checked PlanEvent, and converts rows to and from tab-separated
// lines. readPlanEvent checks month, kind, figure, option, then part and repeat, and stops at the
// first unusable cell, so this order decides which column an error names. parsePlanEventRows only
// splits text into cells and judges none of them; its rows still have to pass readPlanEvent. The
// names below are both what the cells are matched against and what the error messages quote.
const char* const kPrepaymentName = "提前还款";
const char* const kRateChangeName = "利率调整";
const char* const kShortenTermName = "缩短期限";
const char* const kLowerPaymentName = "减少月供";
const char* const kCommercialPartName = "商业贷款";
const char* const kFundPartName = "公积金贷款";

namespace {

// A name cell may carry blanks around the name, as typed or pasted.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = detail::skipBlanks(text, 0);
    // The backward walk stops at `first`, so a cell of blanks only gives an empty view. The result
    // points into the caller's text and must not outlive it.
    std::size_t end = text.size();
    while (end > first && text[end - 1] == ' ') --end;
    return text.substr(first, end - first);
}

PlanCellError cellError(int column, std::string message) { return PlanCellError{column, std::move(message)}; }

bool blank(std::string_view text) { return trimmed(text).empty(); }

// The cells after the option: the part for every row, and for a prepayment
// how it repeats. Returns the first unusable cell's error.
std::optional<PlanCellError> readPartAndRepeat(const PlanEventTexts& texts, const PlanRowContext& context,
                                               PlanEvent& event) {
    const std::string_view part = trimmed(texts.part);
    // An empty part means the commercial loan, which lets a row of only four cells read as
    // complete.
    if (part.empty() || part == kCommercialPartName) {
        event.part = PlanPart::Commercial;
    } else if (part == kFundPartName) {
        if (!context.fundPart) return cellError(PlanColumn::Part, "没有公积金贷款");
        event.part = PlanPart::Fund;
    } else {
        return cellError(PlanColumn::Part,
                         std::string("所属贷款须为“") + kCommercialPartName + "”或“" + kFundPartName + "”");
    }
    // Set before the early return, so a single event leaves here with interval 0 and its own month
    // as its last. For a rate change the two repeat cells are not read, whatever they hold.
    event.interval = 0;
    event.lastMonth = event.month;
    if (event.kind != PlanEventKind::Prepayment || blank(texts.interval)) return std::nullopt;
    try {
        event.interval = NumberText::toInteger(texts.interval);
    } catch (const EConvertError&) {
        return cellError(PlanColumn::Interval, "每隔月数“" + texts.interval + "”不是有效的整数");
    }
    if (event.interval < 1) return cellError(PlanColumn::Interval, "每隔月数须大于 0");
    // A repeating row with no last month runs to the loan's final month.
    event.lastMonth = context.months;
    if (blank(texts.lastMonth)) return std::nullopt;
    std::int32_t last = 0;
    try {
        last = NumberText::toInteger(texts.lastMonth);
    } catch (const EConvertError&) {
        return cellError(PlanColumn::LastMonth, "末次期数“" + texts.lastMonth + "”不是有效的整数");
    }
    // Both ends are allowed: with month 13 of 360, 13 and 360 pass while 12 and 361 are refused. A
    // last month equal to the first leaves a single occurrence.
    if (last < event.month || last > context.months)
        return cellError(PlanColumn::LastMonth, "末次期数须在 " + NumberText::integer(event.month) + " 到 " +
                                                    NumberText::integer(context.months) + " 之间");
    event.lastMonth = last;
    return std::nullopt;
}

}  // namespace

std::variant<PlanEvent, PlanCellError> readPlanEvent(const PlanEventTexts& texts, const NumberText& numbers,
                                                     std::int32_t months) {
    // Without a context the loan has no fund part, so a row naming 公积金贷款 is refused.
    return readPlanEvent(texts, numbers, PlanRowContext{months, false});
}

std::variant<PlanEvent, PlanCellError> readPlanEvent(const PlanEventTexts& texts, const NumberText& numbers,
                                                     const PlanRowContext& context) {
    const std::int32_t months = context.months;
    PlanEvent event;
    try {
        event.month = NumberText::toInteger(texts.month);
    } catch (const EConvertError&) {
        return cellError(PlanColumn::Month, "期数“" + texts.month + "”不是有效的整数");
    }
    // Checked ahead of the range, which for a loan of 0 months would otherwise be reported as 1 to
    // 0.
    if (months < 1) return cellError(PlanColumn::Month, "贷款没有可以调整的期数");
    if (event.month < 1 || event.month > months)
        return cellError(PlanColumn::Month, "期数须在 1 到 " + NumberText::integer(months) + " 之间");

    const std::string_view kind = trimmed(texts.kind);
    if (kind == kPrepaymentName)
        event.kind = PlanEventKind::Prepayment;
    else if (kind == kRateChangeName)
        event.kind = PlanEventKind::RateChange;
    else
        return cellError(PlanColumn::Kind, std::string("类型须为“") + kPrepaymentName + "”或“" + kRateChangeName + "”");

    const bool prepayment = event.kind == PlanEventKind::Prepayment;
    try {
        event.figure = numbers.toExtended(texts.figure);
    } catch (const EConvertError&) {
        return cellError(PlanColumn::Figure, (prepayment ? "金额“" : "年利率“") + texts.figure + "”不是有效的数字");
    }
    // A prepayment of 0 is refused, but a rate of 0 is accepted below.
    if (prepayment && !(event.figure > Ext(0))) return cellError(PlanColumn::Figure, "提前还款金额须大于 0");
    if (!prepayment && event.figure < Ext(0)) return cellError(PlanColumn::Figure, "年利率不能为负");

    // A rate change's option cell is ignored and event.option keeps its initial value.
    if (prepayment) {
        const std::string_view option = trimmed(texts.option);
        if (option == kShortenTermName)
            event.option = PrepaymentOption::ShortenTerm;
        else if (option == kLowerPaymentName)
            event.option = PrepaymentOption::LowerPayment;
        else
            return cellError(PlanColumn::Option,
                             std::string("提前还款方式须为“") + kShortenTermName + "”或“" + kLowerPaymentName + "”");
    }
    // Must follow the month check, since the last month defaults to event.month and is compared
    // with it.
    if (auto error = readPartAndRepeat(texts, context, event)) return *error;
    return event;
}

std::vector<PlanEventTexts> parsePlanEventRows(std::string_view text) {
    std::vector<PlanEventTexts> rows;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        // A final line without a line break is still read, and a trailing break adds no extra row.
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (trimmed(line).empty()) continue;
        PlanEventTexts row;
        // In the order planEventRowsText writes them. A shorter line leaves the remaining cells
        // empty; cells past the seventh are dropped.
        std::string* cells[] = {&row.month, &row.kind,     &row.figure,   &row.option,
                                &row.part,  &row.interval, &row.lastMonth};
        for (std::string* cell : cells) {
            const std::size_t tab = line.find('\t');
            *cell = std::string(line.substr(0, tab));
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string planEventRowsText(const std::vector<PlanEventTexts>& rows) {
    std::string text;
    for (const PlanEventTexts& row : rows) {
        text += row.month + '\t' + row.kind + '\t' + row.figure + '\t' + row.option;
        // Decided row by row, so one text may mix both widths. A row with only an interval of 12
        // still writes its empty part and last month, keeping 12 in the sixth cell.
        if (writesSevenCells(row)) text += '\t' + row.part + '\t' + row.interval + '\t' + row.lastMonth;
        text += '\n';
    }
    return text;
}

// Tests for empty, not blank: a single space in one of these cells is enough to make the row seven
// cells wide. The plan file picks its version by this same test.
bool writesSevenCells(const PlanEventTexts& row) {
    return !row.part.empty() || !row.interval.empty() || !row.lastMonth.empty();
}

}  // namespace calc
