// The decimal-text conversion and fixed-point formatting under each decimal
// separator. Input: one byte that picks the separator, then the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "fuzz_check.h"

namespace {

using calc::NumberText;
using fuzzing::check;

struct Reading {
    bool valid = false;
    long double value = 0;
};

// A rejection must be exactly the conversion error naming the whole text.
Reading read(const NumberText& numbers, const std::string& text) {
    try {
        return {true, numbers.toExtended(text).value()};
    } catch (const calc::EConvertError& e) {
        check(e.message() == fuzzing::floatingMessage(text), "rejection names the whole text", e.message());
        return {};
    }
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The separator is only a spelling: the same text under another separator,
// spelt with that one, reads as the same value.
void checkSeparatorIsASpelling(const std::string& text, const std::string& separator, const Reading& reading) {
    for (const char* other : fuzzing::kSeparators) {
        if (other == separator || text.find(other) != std::string::npos) continue;
        const Reading respelt = read(NumberText(other), replaceAll(text, separator, other));
        check(respelt.valid == reading.valid, "validity does not depend on the separator", text);
        if (reading.valid)
            check(respelt.value == reading.value || (std::isnan(respelt.value) && std::isnan(reading.value)),
                  "value does not depend on the separator", text);
    }
}

// Every directive the calculations write with gives a text that reads back,
// within half a unit of its last decimal (18 significant digits beyond that).
void checkWrittenFiguresReadBack(const NumberText& numbers, long double value) {
    static constexpr struct {
        int width, decimals;
    } kDirectives[] = {{4, 0}, {1, 0}, {1, 4}, {3, 1}, {3, 2}, {5, 2}, {8, 2}};
    // Nearer the top of the range, rounding to 18 digits can step beyond it.
    if (!std::isfinite(value) || std::fabs(value) > 1e4931L) return;
    for (const auto& d : kDirectives) {
        const std::string written = numbers.fixed(calc::Ext(value), d.width, d.decimals);
        const Reading back = read(numbers, written);
        check(back.valid, "a written figure reads back", written);
        const long double halfUnit = 0.5L * std::pow(10.0L, -d.decimals);
        const long double tolerance = halfUnit * 1.000001L + std::fabs(value) * 1e-17L;
        check(std::fabs(back.value - value) <= tolerance, "a written figure reads back as its value", written);
        // A count written without decimals reads back as an integer while it fits one.
        if (d.decimals == 0 && std::fabs(back.value) < 2147483647.0L) {
            const std::int32_t count = NumberText::toInteger(written);
            check(count == back.value, "a written count reads back as an integer", written);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    calc::setArithmeticMode();
    const std::string separator = fuzzing::separatorFor(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const NumberText numbers(separator);
    const Reading reading = read(numbers, text);
    checkSeparatorIsASpelling(text, separator, reading);
    if (reading.valid) checkWrittenFiguresReadBack(numbers, reading.value);
    return 0;
}
