/*
 * Turns schedule lines into CSV bytes by two routes. The head goes through csvHead, which splits
 * its lines into fields and hands them to appendRecord; row and event lines go through
 * putLineRecord, which writes straight into memory the caller has sized with rowRecordRoom. The
 * append functions grow the string to a worst-case size, write through a raw pointer and cut the
 * string back to the bytes used, so a change to the quoting must keep those size bounds true.
 */
#include "export/csv_records.h"

#include <algorithm>
#include <cstring>

#include "calc/schedule_lines.h"
#include "export/schedule_cells.h"

namespace exporting {

namespace {

bool needsQuotes(std::string_view field) {
    for (char c : field)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// Writes `field` at `out`, which has room for 2 * field.size() + 2 bytes;
// returns the end.
char* putField(char* out, std::string_view field) {
    if (!needsQuotes(field)) {
        std::memcpy(out, field.data(), field.size());
        return out + field.size();
    }
    *out++ = '"';
    for (char c : field) {
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

// A line of the head (the column header, or any line after it), split at blanks.
void appendHeadRecord(std::string& out, std::string_view line) {
    // The count can exceed the 16 places offered; a longer line is then split again into a vector
    // of exactly that size.
    std::string_view words[16];
    const std::size_t count = splitOnBlanks(line, words, 16);
    if (count <= 16) {
        appendRecord(out, words, count);
        return;
    }
    std::vector<std::string_view> all(count);
    splitOnBlanks(line, all.data(), count);
    appendRecord(out, all.data(), count);
}

}  // namespace

void appendRecord(std::string& out, const std::string_view* fields, std::size_t count) {
    std::size_t most = 2;
    // A field needs at most two bytes a character, its two enclosing quotes and the comma before
    // it; the initial 2 is for CRLF. The field a"b reserves 2 + 2 * 3 + 3 = 11 bytes and uses 8.
    for (std::size_t i = 0; i < count; ++i) most += 2 * fields[i].size() + 3;
    const std::size_t start = out.size();
    out.resize(start + most);
    char* p = out.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) *p++ = ',';
        p = putField(p, fields[i]);
    }
    *p++ = '\r';
    *p++ = '\n';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

char* putRowRecord(char* out, std::string_view rowLine) {
    const char* p = rowLine.data();
    const char* const end = p + rowLine.size();
    bool first = true;
    while (true) {
        while (p < end && *p == ' ') ++p;
        if (p == end) break;
        if (!first) *out++ = ',';
        first = false;
        // The word is copied as it is read; the rare one that needs quotes
        // (a figure under a "," separator) is written again, quoted.
        const char* const start = p;
        char* const at = out;
        bool quote = false;
        for (; p < end && *p != ' '; ++p) {
            const char c = *p;
            quote |= c == ',' || c == '"' || c == '\r' || c == '\n';
            *out++ = c;
        }
        // The field is read from the line again, not from the copy being overwritten: 1,234.50 is
        // first copied as 8 bytes, then replaced from `at` by 10 with its quotes.
        if (quote) out = putField(at, std::string_view(start, static_cast<std::size_t>(p - start)));
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

void appendRowRecord(std::string& out, std::string_view rowLine) {
    const std::size_t start = out.size();
    out.resize(start + rowRecordRoom(rowLine));
    out.resize(static_cast<std::size_t>(putRowRecord(out.data() + start, rowLine) - out.data()));
}

// At worst n fields of s characters in all take 2s + 3n + 1 bytes. The line holds at least n - 1
// separators, so rowRecordRoom gives 2s + 2n + 14 or more, enough for up to 13 fields.
char* putLineRecord(char* out, std::string_view line) {
    if (!isEventLine(line)) return putRowRecord(out, line);
    // The sentence, then the cells a file's lines carry after it, one field each.
    for (bool first = true;; first = false) {
        const std::size_t tab = line.find('\t');
        if (!first) *out++ = ',';
        // Without a further tab this takes the rest of the line; a line ending in a tab gives an
        // empty last field.
        out = putField(out, line.substr(0, tab));
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

void appendLineRecord(std::string& out, std::string_view line) {
    const std::size_t start = out.size();
    out.resize(start + rowRecordRoom(line));
    out.resize(static_cast<std::size_t>(putLineRecord(out.data() + start, line) - out.data()));
}

std::string csvHead(const std::vector<std::string>& lines, const LeadingSummary& leading) {
    std::string out(kByteOrderMark);
    if (!leading.entries.empty()) {
        if (!leading.caption.empty()) {
            const std::string_view caption = leading.caption;
            appendRecord(out, &caption, 1);
        }
        for (const auto& [label, value] : leading.entries) {
            const std::vector<std::string_view> cells = summaryEntryCells(label, value);
            appendRecord(out, cells.data(), cells.size());
        }
        out += "\r\n";
    }
    const auto header = std::find(lines.begin(), lines.end(), calc::lines::kColumnHeader);
    bool summary = false;
    for (auto line = lines.begin(); line != header; ++line) {
        const std::vector<std::string_view> cells = summaryCells(*line);
        if (cells.empty()) continue;
        appendRecord(out, cells.data(), cells.size());
        summary = true;
    }
    // Without a column header the loop has already written every line as summary, and no empty
    // line follows.
    if (header == lines.end()) return out;
    if (summary) out += "\r\n";
    for (auto line = header; line != lines.end(); ++line) appendHeadRecord(out, *line);
    return out;
}

}  // namespace exporting
