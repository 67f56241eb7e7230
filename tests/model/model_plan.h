#pragma once
// The reference model of the repayment plan, written from its stated rules
// and stepped on XReal month after month over the panel's field texts and the
// events table's texts: every line kept, nothing resumed from a checkpoint.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "xreal.h"

namespace refmodel {

struct PlanEventCells {
    std::string month, kind, figure, option;
};

// A month as the rules step it: the row's figures, and the month's events in
// the order their lines come, each with the index of the cells it was read
// from and its line's text after "—— 第 k 期 ".
struct PlanModelMonth {
    std::int32_t month = 0;
    XReal payment, interest, cumulative, remaining, fund;
    std::vector<std::pair<std::size_t, std::string>> events;
};

// The summary's figures before they become texts.
struct PlanModelTotals {
    XReal interestBefore, interestAfter, totalPaid, totalPrepaid, paymentAfter;
    std::int32_t months = 0, lastMonth = 0;  // the original's last month and the plan's
    bool originalCut = false;                // the original was not stepped to its end
};

struct PlanModelOutcome {
    // An events row that cannot be used: its row, column and message; then
    // nothing else is set.
    std::optional<std::pair<std::size_t, std::pair<int, std::string>>> cellError;
    std::string fault;  // an arithmetic fault's message, or empty
    // The fault came in the original schedule, stepped for the interest
    // before, after the plan's months (its head, lines and months are whole).
    bool originalFault = false;
    std::vector<std::string> head;
    std::vector<std::string> lines;  // event lines and rows
    bool cut = false;                // stopped after maxMonths months: no summary
    std::vector<std::pair<std::string, std::string>> summary;
    // The first event (table row) the loan ends before, and its message.
    std::optional<std::pair<std::size_t, std::string>> unreached;
    // Every month stepped (also before a fault or a cut), and with the
    // summary its figures.
    std::vector<PlanModelMonth> months;
    std::optional<PlanModelTotals> totals;
};

// Why a row of cells cannot be used by a loan of n months (its column and
// message), or nothing.
std::optional<std::pair<int, std::string>> planCellError(const PlanEventCells& cells, const std::string& separator,
                                                         std::int32_t n);

// The summary's 还清时间 for a plan that ends `earlier` months before the original.
std::string paidOffText(std::int32_t earlier);

// The original schedule is stepped for the summary's interest before (at
// most originalMonths months: beyond, those two texts are left empty).
// left: the equal-installment panel (Edit1, Edit12, Edit13, Edit7, Edit8),
// else the equal-principal one (Edit16, Edit19, Edit20, Edit24, Edit25);
// `fields` are a completed run's texts by Edit number.
PlanModelOutcome runPlanModel(bool left, const std::map<int, std::string>& fields,
                              const std::vector<PlanEventCells>& events, const std::string& separator,
                              std::int64_t maxMonths = INT32_MAX, std::int64_t originalMonths = INT32_MAX);

}  // namespace refmodel
