#pragma once
// What the numeric readers share: the blanks around a number, its sign, and
// the length of a UTF-8 text in characters (a field's width counts
// characters, and a separator may take several bytes for its one).
#include <cstddef>
#include <string_view>

namespace calc::detail {

// The position of the first character at or after `at` that is no blank.
inline std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

// An optional "+" or "-" at `at`: steps over it, and says whether it was "-".
inline bool readSign(std::string_view text, std::size_t& at) {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    return text[at++] == '-';
}

// The leading blanks and the sign of a number: steps `at` (from 0) past them,
// and says whether the number is negative.
inline bool readBlanksAndSign(std::string_view text, std::size_t& at) {
    at = skipBlanks(text, 0);
    return readSign(text, at);
}

// Characters of a UTF-8 text: the bytes that do not continue one.
inline std::size_t utf8Length(std::string_view text) {
    std::size_t characters = 0;
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return characters;
}

}  // namespace calc::detail
