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

namespace refmodel {

struct PlanEventCells {
    std::string month, kind, figure, option;
};

struct PlanModelOutcome {
    // An events row that cannot be used: its row, column and message; then
    // nothing else is set.
    std::optional<std::pair<std::size_t, std::pair<int, std::string>>> cellError;
    std::string fault;  // an arithmetic fault's message, or empty
    std::vector<std::string> head;
    std::vector<std::string> lines;  // event lines and rows
    bool cut = false;                // stopped after maxMonths months: no summary
    std::vector<std::pair<std::string, std::string>> summary;
    // The first event (table row) the loan ends before, and its message.
    std::optional<std::pair<std::size_t, std::string>> unreached;
};

// The original schedule is stepped for the summary's interest before (at
// most originalMonths months: beyond, those two texts are left empty).
// left: the equal-installment panel (Edit1, Edit12, Edit13, Edit7, Edit8),
// else the equal-principal one (Edit16, Edit19, Edit20, Edit24, Edit25);
// `fields` are a completed run's texts by Edit number.
PlanModelOutcome runPlanModel(bool left, const std::map<int, std::string>& fields,
                              const std::vector<PlanEventCells>& events, const std::string& separator,
                              std::int64_t maxMonths = INT32_MAX, std::int64_t originalMonths = INT32_MAX);

}  // namespace refmodel
