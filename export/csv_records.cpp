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

void appendLineRecord(std::string& out, std::string_view line) {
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

void appendRowRecord(std::string& out, std::string_view rowLine) {
    // The hot path of a long export: one pass over the line, no allocation
    // once `out` has grown to a chunk's size.
    std::string_view fields[6];
    const std::size_t count = splitOnBlanks(rowLine, fields, 6);
    if (count > 6) {
        appendLineRecord(out, rowLine);
        return;
    }
    appendRecord(out, fields, count);
}

std::string csvHead(const std::vector<std::string>& lines) {
    std::string out(kByteOrderMark);
    const auto header = std::find(lines.begin(), lines.end(), calc::lines::kColumnHeader);
    bool summary = false;
    for (auto line = lines.begin(); line != header; ++line) {
        const std::vector<std::string_view> cells = summaryCells(*line);
        if (cells.empty()) continue;
        appendRecord(out, cells.data(), cells.size());
        summary = true;
    }
    if (header == lines.end()) return out;
    if (summary) out += "\r\n";
    for (auto line = header; line != lines.end(); ++line) appendLineRecord(out, *line);
    return out;
}

}  // namespace exporting
