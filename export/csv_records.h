#pragma once
// The schedule as CSV text (RFC 4180): UTF-8 with a byte-order mark, so that
// spreadsheets read the Chinese names right, records ended by CRLF, and a
// field quoted when it holds a comma (the figures under a "," separator), a
// quote or a line break.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace exporting {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Appends one record of `count` fields, CRLF included. A record of one empty
// field is an empty line: RFC 4180 reads an empty line so (a record is one
// field or more, and a field may be empty), and a spreadsheet shows an empty
// row either way. No record the export writes has one.
void appendRecord(std::string& out, const std::string_view* fields, std::size_t count);

// Appends the record of one row line: its six figures, blanks trimmed,
// quoted as appendRecord quotes them.
void appendRowRecord(std::string& out, std::string_view rowLine);

// The same written at `out`, which has room for rowRecordRoom(rowLine)
// bytes; returns the end. The hot path of a long export: one pass over the
// line, nothing allocated.
inline std::size_t rowRecordRoom(std::string_view rowLine) { return 2 * rowLine.size() + 16; }
char* putRowRecord(char* out, std::string_view rowLine);

// Any line of a schedule's rows: a row as above, a plan's event line one
// field of its own (it is a sentence, not figures), and each text after a tab
// in it a field after that (the cells of its row, calc/plan_records.h). The
// same room suffices.
char* putLineRecord(char* out, std::string_view line);
void appendLineRecord(std::string& out, std::string_view line);

// A summary set above a schedule's own: a plan's, above the original loan's
// figures that its head lines carry. Each entry is a label and its value as
// the window shows them ("原利息总额", "12345.67 元").
struct LeadingSummary {
    std::string caption;  // what the figures are of
    std::vector<std::pair<std::string, std::string>> entries;
};

// Everything before the rows: the byte-order mark, a record per summary line
// (the lines before the column header), an empty line, the column header's
// names, and a record per line after the header. `lines` are the lines a run
// appended before its rows. A leading summary comes first: its caption
// (when it has one), a record per entry (summaryEntryCells) and an empty
// line; nothing of it when it has no entries.
std::string csvHead(const std::vector<std::string>& lines, const LeadingSummary& leading = {});

}  // namespace exporting
