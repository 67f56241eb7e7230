#pragma once
// The plan's own texts: the pane's head lines, the line that announces an
// event, and the summary's figures and end.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plan.h"
#include "plan_rules.h"

namespace calc::plan {

// The panel's seven head lines for the loan (its summary figures by the
// panel's own formulas). Throws the panels' arithmetic faults.
std::vector<std::string> headLines(const PlanLoan& loan, const NumberText& numbers);

// "—— 第 37 期 提前还款 100000.00 元（缩短期限）", "…（全部还清）" when it paid
// everything owed, or "—— 第 13 期 利率调整：年利率 4.20%，月利率 0.3500%".
// `month` is the event's own, or the month an occurrence of a repeat falls in.
std::string eventLine(const NumberText& numbers, std::int32_t month, const PlanEvent& event, const Payout& paid);

// Every character an event line may hold but the digits, blanks, signs and
// the separator.
extern const char* const kEventLineLetters;
// No event line has more characters than this for months of `periodDigits` digits.
std::int64_t eventLineLengthBound(std::int64_t periodDigits);

// The summary's (label, value) pairs: figures by "%1.2f" with " 元", the
// ends as "第 N 期", the change as endChangeText() words it.
std::vector<std::pair<std::string, std::string>> summaryTexts(const PlanScan::Summary& summary,
                                                              const NumberText& numbers);

// "提前 8 年 3 个月还清", "按原期限还清" or "推迟 1 年还清" for ending `earlier` months earlier.
std::string endChangeText(std::int64_t earlier);

}  // namespace calc::plan
