#pragma once
// The reference model's arithmetic: MPFR values with a 64-bit significand and
// the exponent range of the 80-bit extended format (subnormals included), so
// that every operation rounds exactly as the extended format does without
// relying on the machine's long double. Values "stored as double" are rounded
// once more to 53 bits within the double range.
#include <mpfr.h>

#include <cstdint>
#include <string>

namespace refmodel {

enum class ErrorKind { None, Convert, ZeroDivide, InvalidOp, Overflow };

const char* kindName(ErrorKind kind);

// An error that ends a run; the message is the one the error box would show.
struct RunError {
    ErrorKind kind;
    std::string message;
};

// Deliberate departures from the exact rules. All off in normal use; the
// mutation test switches one on at a time to show that the differential
// corpora notice it.
struct Variant {
    long arithmeticBits = 64;              // 80: excess precision; 53: arithmetic done in double
    bool paymentGroupedRight = false;      // P x (r x g) in place of (P x r) x g
    bool totalGroupedRight = false;        // (P x (r x (n + 1))) / 2 in place of ((P x r) x (n + 1)) / 2
    bool principalGroupedLeft = false;     // (R - M) + I in place of R - (M - I)
    bool decimalTiesToEven = false;        // the decimal rounding of a figure takes ties to even
    bool digitsFromExactBinary = false;    // figures rounded from the exact binary value, no 18-digit step
    bool formatViaDouble = false;          // a figure rounded to double before it is formatted
    bool eighteenDigitTiesAway = false;    // the 18 significant digits round halves away from zero
    bool correctlyRoundedReading = false;  // decimal texts read to the nearest value in one rounding
};
extern Variant variant;

// MPFR keeps its exponent range per thread; every public entry point of the
// model sets it to the extended format's.
void useExtendedRange();

class XReal {
public:
    XReal();                         // +0
    explicit XReal(std::int64_t v);  // exact for every value the model widens
    XReal(const XReal& other);
    XReal& operator=(const XReal& other);
    ~XReal();

    mpfr_srcptr get() const { return v_; }
    mpfr_ptr raw() { return v_; }

    bool isZero() const { return mpfr_zero_p(v_) != 0; }
    bool isFinite() const { return mpfr_number_p(v_) != 0; }
    bool isNegative() const { return mpfr_signbit(v_) != 0; }  // -0 included

    XReal negated() const;
    XReal magnitude() const;

    // Hexadecimal significand and binary exponent, "-0" and "+0" kept apart.
    std::string describe() const;

private:
    mpfr_t v_;
};

// One operation rounded to extended, without fault checks (the decimal-text
// conversion and the formatter work this way and judge the result themselves).
XReal roundedAdd(const XReal& a, const XReal& b);
XReal roundedMul(const XReal& a, const XReal& b);
XReal roundedDiv(const XReal& a, const XReal& b);

// Checked operations: an infinite result is "Floating point overflow", a
// zero divisor "Floating point division by zero" (or "Invalid floating point
// operation" for 0/0).
XReal operator+(const XReal& a, const XReal& b);
XReal operator-(const XReal& a, const XReal& b);
XReal operator*(const XReal& a, const XReal& b);
XReal operator/(const XReal& a, const XReal& b);

bool operator<(const XReal& a, const XReal& b);
bool operator>=(const XReal& a, const XReal& b);
bool operator==(const XReal& a, const XReal& b);

// Rounds to the IEEE double format (53 bits, subnormals from 2^-1074, ties to
// even); beyond the double range is "Floating point overflow".
XReal storeDouble(const XReal& x);

// 10 to the power k rounded to the nearest extended value (+inf beyond range).
XReal nearestPowerOfTen(long k);

// base to the power n by squaring over the bits of |n| from the lowest;
// 1 / result for negative n. Checked like the operators.
XReal integerPower(const XReal& base, std::int32_t n);

}  // namespace refmodel
