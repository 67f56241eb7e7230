// The integer-text conversion and integer formatting, and counts written by
// fixed-point formatting under each separator read back as integers. Input:
// one byte that picks the separator, then the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "fuzz_check.h"

namespace {

using calc::NumberText;
using fuzzing::check;

bool isPlainDecimal(const std::string& text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    if (text[at] == '+' || text[at] == '-') ++at;
    if (at == text.size()) return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    calc::setArithmeticMode();
    const NumberText numbers(fuzzing::separatorFor(data[0]));
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::int32_t value = 0;
    try {
        value = NumberText::toInteger(text);
    } catch (const calc::EConvertError& e) {
        check(e.message() == fuzzing::integerMessage(text), "rejection names the whole text", e.message());
        // A plain decimal text the integer rules refuse lies outside 32 bits.
        if (isPlainDecimal(text)) {
            try {
                const long double wide = numbers.toExtended(text).value();
                check(wide < -2147483648.0L || wide > 2147483647.0L, "only out-of-range decimal texts are refused",
                      text);
            } catch (const calc::EConvertError&) {
                // Beyond even the extended range: out of range all the more.
            }
        }
        return 0;
    }

    // Both readings of a plain decimal text agree.
    if (isPlainDecimal(text))
        check(numbers.toExtended(text).value() == value, "the decimal rules read the same value", text);
    // What integer formatting writes reads back, with or without padding.
    for (int width : {0, 3}) {
        const std::string written = NumberText::integer(value, width);
        check(NumberText::toInteger(written) == value, "an integer written reads back", written);
    }
    // The right panel writes its month count by "%1.0f" and reads it back as an integer.
    const std::string count = numbers.fixed(calc::Ext(value), 1, 0);
    check(NumberText::toInteger(count) == value, "a count written by %1.0f reads back", count);
    return 0;
}
