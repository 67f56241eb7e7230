#pragma once
// The pane's lines cut into cells for a spreadsheet: a row line's six
// figures, the column header's six names, a summary line's labels, figures
// and units, a plan's event line whole, a summary entry's label and value.
// Every cell is the pane's own text with the blanks around it trimmed; no
// figure is made again.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace exporting {

// A row line or the column header: its blank-separated words. Writes at most
// `capacity` of them into `cells` and returns how many the line has.
std::size_t splitOnBlanks(std::string_view line, std::string_view* cells, std::size_t capacity);

// A summary line: its labels, figures and units, each a cell of its own
// ("贷款总额：", "100000.00", "元", ...); a figure in exponent form
// ("1.5E20") is one cell. The dashes that frame a title are
// not part of it ("等额本息还款法").
std::vector<std::string_view> summaryCells(std::string_view line);

// Whether `line` is a whole schedule row as the calculations lay it out: the
// period right-aligned in at least three places, three blanks, then five
// figures, each right-aligned in at least eight places and two blanks apart.
// A figure is what the rows' fixed-point format can write: two decimals
// below 10^18, exponent form ("-1.00628450728377395E18") from there up; the
// figures of one row share one decimal separator. A piece of a row cut inside
// its padding or its figures is not one.
bool isRowLine(std::string_view line);

// Whether `line` is a plan's line announcing an event before its month's row
// ("—— 第 13 期 提前还款 100000.00 元（缩短期限）"): a sentence, one cell,
// although it holds figures between its blanks.
bool isEventLine(std::string_view line);

// A summary entry as the window shows it, a label beside its value: the
// label, then a figure and its unit as two cells ("12345.67 元" gives
// "12345.67", "元"), or any other value whole ("第 360 期", "提前 2 年还清").
std::vector<std::string_view> summaryEntryCells(std::string_view label, std::string_view value);

}  // namespace exporting
