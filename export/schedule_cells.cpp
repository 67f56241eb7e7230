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

// Past an exponent ("E" and its digits) at `at`, if there is one there.
std::size_t exponentEnd(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size() || text[at] != 'E' || !isDigit(text[at + 1])) return at;
    at += 2;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// The end of the figure that starts at `at`: a sign, digits, a decimal
// separator (any one narrow character other than a blank, "%", "-" or "E")
// when digits follow it, and an exponent when the figure is in exponent form.
std::size_t figureEnd(std::string_view text, std::size_t at) {
    if (text[at] == '-') ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at >= text.size()) return at;
    const char c = text[at];
    if (c == 'E') return exponentEnd(text, at);
    if (c == ' ' || c == '%' || c == '-' || isWide(text, at)) return at;
    const std::size_t afterSeparator = at + characterLength(static_cast<unsigned char>(c));
    if (afterSeparator >= text.size() || !isDigit(text[afterSeparator])) return at;
    at = afterSeparator;
    while (at < text.size() && isDigit(text[at])) ++at;
    return exponentEnd(text, at);
}

std::string_view trimmedTitle(std::string_view text) {
    const std::size_t first = text.find_first_not_of('-');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of('-');
    return text.substr(first, last + 1 - first);
}

// The decimal separator at `at`: one character that is no digit, blank,
// sign or exponent letter. `separator` is set by the first figure of a row
// that has one and must be the same in the others.
bool takeSeparator(std::string_view word, std::size_t& at, std::string_view& separator) {
    if (at >= word.size()) return false;
    const char c = word[at];
    if (isDigit(c) || c == ' ' || c == '-' || c == 'E') return false;
    const std::size_t length = characterLength(static_cast<unsigned char>(c));
    if (at + length > word.size()) return false;
    const std::string_view found = word.substr(at, length);
    if (separator.empty()) separator = found;
    if (found != separator) return false;
    at += length;
    return true;
}

std::size_t digitsFrom(std::string_view word, std::size_t at) {
    while (at < word.size() && isDigit(word[at])) ++at;
    return at;
}

// Below 10^18: at most 18 integer digits, the separator and two decimals;
// a sign only on a figure that is not zero.
bool isPositionalFigure(std::string_view word, std::string_view& separator) {
    const bool negative = word.starts_with('-');
    const std::size_t from = negative ? 1 : 0;
    std::size_t at = digitsFrom(word, from);
    const std::size_t integerDigits = at - from;
    if (integerDigits == 0 || integerDigits > 18 || (integerDigits > 1 && word[from] == '0')) return false;
    if (!takeSeparator(word, at, separator)) return false;
    if (word.size() != at + 2 || digitsFrom(word, at) != word.size()) return false;
    return !negative || word.find_first_of("123456789") != std::string_view::npos;
}

// From 10^18 up: the significant digits without trailing zeros, the first
// before the separator (none when it is the only one), then "E" and the
// decimal exponent, 18 or more, without a "+".
bool isExponentFigure(std::string_view word, std::string_view& separator) {
    std::size_t at = word.starts_with('-') ? 1 : 0;
    if (at >= word.size() || !isDigit(word[at]) || word[at] == '0') return false;
    ++at;
    if (at < word.size() && word[at] != 'E') {
        if (!takeSeparator(word, at, separator)) return false;
        const std::size_t fraction = at;
        at = digitsFrom(word, at);
        if (at == fraction || at - fraction > 17 || word[at - 1] == '0') return false;
    }
    if (at >= word.size() || word[at] != 'E') return false;
    const std::size_t exponent = ++at;
    at = digitsFrom(word, at);
    // No extended value has an exponent of more than four digits.
    if (at != word.size() || at == exponent || at - exponent > 4 || word[exponent] == '0') return false;
    int value = 0;
    for (std::size_t i = exponent; i < at; ++i) value = 10 * value + (word[i] - '0');
    return value >= 18;
}

// A figure as a row's "%8.2f" writes it, the blanks aside.
bool isRowFigure(std::string_view word, std::string_view& separator) {
    return word.find('E') == std::string_view::npos ? isPositionalFigure(word, separator)
                                                    : isExponentFigure(word, separator);
}

// What every event line begins with, its month following.
constexpr std::string_view kEventLead = "—— 第 ";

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
        if (!isRowFigure(words[figure], separator)) return false;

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

bool isEventLine(std::string_view line) {
    if (!line.starts_with(kEventLead)) return false;
    const std::size_t digits = digitsFrom(line, kEventLead.size());
    return digits > kEventLead.size() && line.substr(digits).starts_with(" 期 ");
}

std::vector<std::string_view> summaryEntryCells(std::string_view label, std::string_view value) {
    std::vector<std::string_view> cells{label};
    if (!value.empty() && startsFigure(value, 0)) {
        const std::size_t end = figureEnd(value, 0);
        const std::string_view unit = value.substr(std::min(end + 1, value.size()));
        if (end < value.size() && value[end] == ' ' && !unit.empty() && unit.find(' ') == std::string_view::npos) {
            cells.push_back(value.substr(0, end));
            cells.push_back(unit);
            return cells;
        }
    }
    cells.push_back(value);
    return cells;
}

}  // namespace exporting
