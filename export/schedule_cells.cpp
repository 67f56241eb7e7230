#include "export/schedule_cells.h"

#include <algorithm>

namespace exporting {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t characterLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// Chinese characters and full-width punctuation (the summary's "：") start at
// U+2E80, whose UTF-8 lead byte is at least 0xE2 0xBA; every decimal separator
// a regional setting uses sorts below.
bool isWide(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xE3) return true;
    return lead == 0xE2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xBA;
}

bool startsFigure(std::string_view text, std::size_t at) {
    if (isDigit(text[at])) return true;
    return text[at] == '-' && at + 1 < text.size() && isDigit(text[at + 1]);
}

// The end of the figure that starts at `at`: a sign, digits, and a decimal
// separator (any one narrow character other than a blank, "%" or "-") when
// digits follow it.
std::size_t figureEnd(std::string_view text, std::size_t at) {
    if (text[at] == '-') ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at >= text.size()) return at;
    const char c = text[at];
    if (c == ' ' || c == '%' || c == '-' || isWide(text, at)) return at;
    const std::size_t afterSeparator = at + characterLength(static_cast<unsigned char>(c));
    if (afterSeparator >= text.size() || !isDigit(text[afterSeparator])) return at;
    at = afterSeparator;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

std::string_view trimmedTitle(std::string_view text) {
    const std::size_t first = text.find_first_not_of('-');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of('-');
    return text.substr(first, last + 1 - first);
}

// A figure with exactly two decimals behind a separator; `separator` is set
// by the first figure and must be the same in the others.
bool isTwoDecimalFigure(std::string_view word, std::string_view& separator) {
    std::size_t at = word.starts_with('-') ? 1 : 0;
    const std::size_t digitsFrom = at;
    while (at < word.size() && isDigit(word[at])) ++at;
    if (at == digitsFrom || word.size() < at + 3) return false;
    const std::string_view found = word.substr(at, word.size() - 2 - at);
    if (found.empty() || !isDigit(word[word.size() - 1]) || !isDigit(word[word.size() - 2])) return false;
    for (char c : found)
        if (isDigit(c) || c == ' ') return false;
    if (separator.empty()) separator = found;
    return found == separator;
}

}  // namespace

std::size_t splitOnBlanks(std::string_view line, std::string_view* cells, std::size_t capacity) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && line[at] == ' ') ++at;
        if (at >= line.size()) return count;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') ++at;
        if (count < capacity) cells[count] = line.substr(start, at - start);
        ++count;
    }
}

std::vector<std::string_view> summaryCells(std::string_view line) {
    std::vector<std::string_view> cells;
    auto addText = [&](std::string_view text) {
        text = trimmedTitle(text);
        if (!text.empty()) cells.push_back(text);
    };
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        if (startsFigure(line, at)) {
            const std::size_t end = figureEnd(line, at);
            cells.push_back(line.substr(at, end - at));
            at = end;
            continue;
        }
        // Text runs to a blank or to the start of a figure.
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && !startsFigure(line, at))
            at += characterLength(static_cast<unsigned char>(line[at]));
        addText(line.substr(start, std::min(at, line.size()) - start));
    }
    return cells;
}

bool isRowLine(std::string_view line) {
    std::string_view words[7];
    if (splitOnBlanks(line, words, 7) != 6) return false;
    const std::string_view period = words[0];
    if (!std::all_of(period.begin(), period.end(), isDigit)) return false;
    std::string_view separator;
    for (int figure = 1; figure < 6; ++figure)
        if (!isTwoDecimalFigure(words[figure], separator)) return false;

    // The layout the words make must be the line itself, blank for blank.
    // Places are counted in characters: a two-byte separator takes one.
    auto padding = [](std::string_view word, std::size_t width) {
        std::size_t characters = 0;
        for (char c : word) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return characters < width ? width - characters : 0;
    };
    std::size_t at = 0;
    auto expect = [&](std::size_t blanks, std::string_view word) {
        if (line.size() < at + blanks + word.size()) return false;
        for (std::size_t i = 0; i < blanks; ++i)
            if (line[at + i] != ' ') return false;
        at += blanks;
        if (line.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    };
    if (!expect(padding(period, 3), period)) return false;
    for (int figure = 1; figure < 6; ++figure)
        if (!expect((figure == 1 ? 3 : 2) + padding(words[figure], 8), words[figure])) return false;
    return at == line.size();
}

}  // namespace exporting
