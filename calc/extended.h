#pragma once
// Checked arithmetic in the 80-bit extended format.
//
// Every figure Pelmora shows comes out of operations rounded to a 64-bit
// significand (ties to even) and of values stored as IEEE doubles at fixed
// points, so the arithmetic is spelled out in two types:
//   Ext - an extended value; every operator rounds once and checks its result;
//   Dbl - a value stored as double; it has no arithmetic of its own and widens
//         to Ext (exactly) whenever it takes part in an operation.
// Faults are detected from operands and results, never from the FPU status
// flags, so the optimiser cannot move them: division of a non-zero value by
// zero -> EZeroDivide, 0/0 -> EInvalidOp, a result beyond the extended range or
// a value beyond the double range when stored -> EOverflow. Underflow and
// inexact results pass.
#include <cmath>
#include <cstdint>
#include <limits>

#include "errors.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "Pelmora needs long double to be the x86-64 80-bit extended format "
              "(64-bit significand, 15-bit exponent); build it on x86-64 with GCC or Clang "
              "and without -mlong-double-64/-mlong-double-128");

namespace calc {

class Ext {
public:
    constexpr Ext() = default;
    constexpr explicit Ext(long double v) : v_(v) {}
    // Widening a 32-bit integer is exact; implicit so that n * M reads as written.
    constexpr Ext(std::int32_t n) : v_(n) {}  // NOLINT(google-explicit-constructor)

    constexpr long double value() const { return v_; }

private:
    long double v_ = 0.0L;
};

// A quantity that the calculation keeps as an IEEE double.
class Dbl {
public:
    constexpr Dbl() = default;
    constexpr double value() const { return v_; }
    constexpr operator Ext() const { return Ext(static_cast<long double>(v_)); }  // NOLINT

    friend Dbl store(Ext x);

private:
    constexpr explicit Dbl(double v) : v_(v) {}
    double v_ = 0.0;
};

namespace detail {
inline Ext checked(long double r) {
    // Operands are always finite (every operation that could make them
    // otherwise raised), so an infinite result is an overflow and a NaN an
    // invalid operation.
    if (std::isnan(r)) throw EInvalidOp();
    if (std::isinf(r)) throw EOverflow();
    return Ext(r);
}
}  // namespace detail

inline Ext operator+(Ext a, Ext b) { return detail::checked(a.value() + b.value()); }
inline Ext operator-(Ext a, Ext b) { return detail::checked(a.value() - b.value()); }
inline Ext operator*(Ext a, Ext b) { return detail::checked(a.value() * b.value()); }
inline Ext operator/(Ext a, Ext b) {
    if (b.value() == 0.0L) {
        if (a.value() == 0.0L) throw EInvalidOp();
        throw EZeroDivide();
    }
    return detail::checked(a.value() / b.value());
}
inline Ext operator-(Ext a) { return Ext(-a.value()); }

inline bool operator<(Ext a, Ext b) { return a.value() < b.value(); }
inline bool operator>(Ext a, Ext b) { return a.value() > b.value(); }
inline bool operator<=(Ext a, Ext b) { return a.value() <= b.value(); }
inline bool operator>=(Ext a, Ext b) { return a.value() >= b.value(); }
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }

// Rounds to double (to nearest, ties to even); beyond the double range is an overflow.
inline Dbl store(Ext x) {
    const double d = static_cast<double>(x.value());
    if (std::isinf(d)) throw EOverflow();
    return Dbl(d);
}

// Puts the FPU in the mode all figures assume: round to nearest (ties to
// even), 64-bit significand, every exception masked (faults are detected from
// values, see above). Each calculation sets it first, so nothing a library
// may have changed in between can alter a figure.
void setArithmeticMode();

// base to the integer power n by squaring over the bits of |n| from the
// lowest, each product rounded to extended; 1 / result for negative n.
Ext intPower(Ext base, std::int32_t n);

}  // namespace calc
