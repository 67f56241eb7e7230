#pragma once
// Invariant checks for the fuzz targets: a broken invariant prints what was
// expected and aborts, which libFuzzer and the corpus replay both report as a
// failure with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzing {

[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    if (!detail.empty()) {
        std::fprintf(stderr, "  detail: ");
        for (unsigned char c : detail) std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02x", c);
        std::fprintf(stderr, "\n");
    }
    std::abort();
}

inline void check(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) fail(what, detail);
}

// The separators the targets try: the full stop, the comma, and the Arabic
// decimal separator U+066B, two bytes in UTF-8.
inline constexpr const char* kSeparators[] = {".", ",", "\xD9\xAB"};

inline const char* separatorFor(unsigned char selector) { return kSeparators[selector % 3]; }

inline std::string floatingMessage(std::string_view text) {
    return std::string("'").append(text).append("' is not a valid floating point value");
}

inline std::string integerMessage(std::string_view text) {
    return std::string("'").append(text).append("' is not a valid integer value");
}

}  // namespace fuzzing
