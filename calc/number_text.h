#pragma once
// The numeric text rules: the only conversions between field texts and numbers.
// Their exact rounding is what the user sees, so they are written out here
// rather than taken from the C library (whose rounding and syntax differ).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace calc {

class NumberText {
public:
    // The separator is one character (UTF-8 encoded) and is used both for
    // reading and for writing, so written texts always read back.
    explicit NumberText(std::string decimalSeparator = ".");

    void setDecimalSeparator(std::string separator);
    const std::string& decimalSeparator() const { return separator_; }

    // Decimal text to extended; EConvertError "'<text>' is not a valid floating point value".
    Ext toExtended(std::string_view text) const;

    // Integer text (decimal or $/x/0x hexadecimal) to a signed 32-bit value;
    // EConvertError "'<text>' is not a valid integer value".
    static std::int32_t toInteger(std::string_view text);

    // "%W.Pf": at least `width` characters, `decimals` places, halves away from
    // zero after rounding to 18 significant digits; exponent form from 1e18 up.
    std::string fixed(Ext value, int width, int decimals) const;

    // "%Wd": decimal digits, "-" if negative, blanks on the left up to `width`.
    static std::string integer(std::int32_t value, int width = 0);

    // The same two formats written into a caller's buffer without allocating;
    // they return the length written (no terminating NUL). Their bounds:
    static constexpr int kMaxWidth = 64;
    static constexpr int kMaxDecimals = 18;
    static constexpr std::size_t kMaxSeparatorBytes = 8;  // any one character fits
    // The width counts characters and a separator may take several bytes for
    // its one; sign, 18 integer digits, separator and 18 decimals (45 bytes)
    // and every exponent form stay below that.
    static constexpr std::size_t kMaxFixedLength = kMaxWidth + kMaxSeparatorBytes;
    static constexpr std::size_t kMaxIntegerLength = kMaxWidth;

    // `out` must hold kMaxFixedLength bytes. Throws std::length_error when the
    // width, the decimals or the separator lie beyond the bounds above (the
    // std::string form accepts them all).
    std::size_t fixedTo(char* out, Ext value, int width, int decimals) const;
    // `out` must hold kMaxIntegerLength bytes; std::length_error beyond kMaxWidth.
    static std::size_t integerTo(char* out, std::int32_t value, int width = 0);

private:
    // The conversions proper; false for an invalid text.
    bool tryToExtended(std::string_view text, Ext& out) const;
    static bool tryToInteger(std::string_view text, std::int32_t& out);
    bool fitsBuffers(int width, int decimals) const;

    std::string separator_;
    std::size_t separatorCharacters_ = 1;  // what the separator adds to a text's width
};

// Applies 10 to the power e to x the way both conversions do: one exact
// operation while |e| <= 27, otherwise up to three rounded factors. Positive
// e multiplies, negative e divides. Never raises; may return inf or 0.
long double scaleByPowerOfTen(long double x, int e);

}  // namespace calc
