#pragma once
// The reference model of the whole loan, written from the README's rules
// ("The whole loan"): a combined loan's two parts, each the plan's model on
// its own with the events that name it, summed month by month; prepayments
// that repeat, expanded into their occurrences; and the comparison of both
// options. Every occurrence is kept, so it is meant for small and medium terms.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model_plan.h"

namespace refmodel {

// A row of the events table: the plan's four cells, then the part, the
// interval of a repeat in months and its last month.
struct WholeLoanEventCells {
    std::string month, kind, figure, option, part, every, last;
};

// The provident-fund part's texts as the window holds them: an amount of
// nothing but blanks is no second part.
struct SecondPartTexts {
    std::string amount, annualRate;
};

// One column of the comparison: its name and its six figures (利息总额,
// 节省利息, 还清期数, 提前还清, 末次调整后月供, 还款总额).
struct ComparisonColumn {
    std::string name;
    std::vector<std::string> figures;
    friend bool operator==(const ComparisonColumn&, const ComparisonColumn&) = default;
};

struct WholeLoanOutcome {
    // A second part's text that cannot be used (0 its amount, 1 its rate) and
    // why; then nothing else is set.
    std::optional<std::pair<int, std::string>> partError;
    // An events row that cannot be used: its row, column and message; then
    // nothing else is set.
    std::optional<std::pair<std::size_t, std::pair<int, std::string>>> cellError;
    std::string fault;               // an arithmetic fault's message, or empty
    std::vector<std::string> head;   // the pane's (with a second part the 合计 view's)
    std::vector<std::string> lines;  // event lines and rows
    bool cut = false;                // stopped after maxMonths months: no summary
    // The summary's entries, in the order a print writes them. Without a
    // second part none after a fault (the window shows "—"); with one, the
    // whole loan's "—" and each part's as its own plan has them.
    std::vector<std::pair<std::string, std::string>> summary;
    // The first row (in table order) whose part ends before its month, and the message.
    std::optional<std::pair<std::size_t, std::string>> unreached;
    // With a second part: each part's view, that part's own plan (its rows'
    // events numbered by table row).
    std::optional<PlanModelOutcome> commercial, fund;
    // With a prepayment in the table: 原贷款, 按输入, 全部缩短期限, 全部减少月供.
    std::vector<ComparisonColumn> comparison;
};

// `left` and `fields` as for runPlanModel; maxMonths and originalMonths bound
// every plan stepped, the comparison's included.
WholeLoanOutcome runWholeLoanModel(bool left, const std::map<int, std::string>& fields, const SecondPartTexts& second,
                                   const std::vector<WholeLoanEventCells>& cells, const std::string& separator,
                                   std::int64_t maxMonths = INT32_MAX, std::int64_t originalMonths = INT32_MAX);

// The comparison as the entries a print or a file writes after the summary's:
// row by row, each column's figure labelled "利息总额（原贷款）" and so on.
std::vector<std::pair<std::string, std::string>> comparisonEntries(const std::vector<ComparisonColumn>& columns);

}  // namespace refmodel
