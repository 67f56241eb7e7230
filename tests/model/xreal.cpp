/*
 * Models the arithmetic of the 64-bit-significand extended format on top of MPFR. Sums, products
 * and quotients pass through rounded, and the operators add checked, which turns a NaN or infinite
 * result into a RunError. Two pieces of shared state matter: MPFR's exponent range, set by
 * useExtendedRange before rounding, and the global variant, whose precision each new value takes
 * on construction.
 */
#include "xreal.h"

#include <cstdlib>
#include <memory>

namespace refmodel {

// Changing it affects values built afterwards; existing ones keep the precision they were made
// with.
Variant variant;

namespace {

constexpr long kExtendedBits = 64;
// MPFR writes a value as 0.m x 2^e; the extended format's largest finite value
// is just below 2^16384 and its smallest subnormal is 2^-16445 = 0.1b x 2^-16444.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;
// The double format: largest just below 2^1024, normal from 2^-1022 = 0.1b x 2^-1021,
// smallest subnormal 2^-1074.
constexpr mpfr_exp_t kDoubleNormalEmin = -1021;
constexpr mpfr_exp_t kDoubleEmax = 1024;
constexpr long kDoubleBits = 53;

[[noreturn]] void fault(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::ZeroDivide:
            throw RunError{kind, "Floating point division by zero"};
        case ErrorKind::InvalidOp:
            throw RunError{kind, "Invalid floating point operation"};
        case ErrorKind::Overflow:
            throw RunError{kind, "Floating point overflow"};
        // None and Convert are not arithmetic faults, so reaching this is a programming error.
        default:
            std::abort();
    }
}

// Every rounded result goes through here: the extended format's subnormal
// grid applies when the arithmetic has the extended width.
XReal rounded(int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), const XReal& a, const XReal& b) {
    useExtendedRange();
    XReal r;
    // The returned sign tells which way the result was rounded. mpfr_subnormalize needs it to
    // avoid rounding twice.
    const int t = op(r.raw(), a.get(), b.get(), MPFR_RNDN);
    if (variant.arithmeticBits == kExtendedBits) mpfr_subnormalize(r.raw(), t, MPFR_RNDN);
    return r;
}

XReal checked(XReal r) {
    // An infinity counts as overflow even if an operand was already infinite.
    if (mpfr_nan_p(r.get())) fault(ErrorKind::InvalidOp);
    if (mpfr_inf_p(r.get())) fault(ErrorKind::Overflow);
    return r;
}

}  // namespace

const char* kindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::None:
            return "none";
        case ErrorKind::Convert:
            return "EConvertError";
        case ErrorKind::ZeroDivide:
            return "EZeroDivide";
        case ErrorKind::InvalidOp:
            return "EInvalidOp";
        case ErrorKind::Overflow:
            return "EOverflow";
    }
    return "?";
}

void useExtendedRange() {
    // The range is MPFR's own state, not part of a number, so other code may have changed it.
    if (mpfr_get_emin() != kExtendedEmin) mpfr_set_emin(kExtendedEmin);
    if (mpfr_get_emax() != kExtendedEmax) mpfr_set_emax(kExtendedEmax);
}

XReal::XReal() {
    mpfr_init2(v_, variant.arithmeticBits);
    // A freshly initialised MPFR number is NaN, so zero has to be set; the 1 makes it +0.
    mpfr_set_zero(v_, 1);
}

XReal::XReal(std::int64_t v) {
    useExtendedRange();
    mpfr_init2(v_, variant.arithmeticBits);
    mpfr_set_si(v_, static_cast<long>(v), MPFR_RNDN);
}

XReal::XReal(const XReal& other) {
    // A copy takes the source's precision and is exact, whereas assignment below keeps the
    // target's precision and may round.
    mpfr_init2(v_, mpfr_get_prec(other.v_));
    mpfr_set(v_, other.v_, MPFR_RNDN);
}

XReal& XReal::operator=(const XReal& other) {
    if (this != &other) mpfr_set(v_, other.v_, MPFR_RNDN);
    return *this;
}

XReal::~XReal() { mpfr_clear(v_); }

XReal XReal::negated() const {
    XReal r;
    mpfr_neg(r.v_, v_, MPFR_RNDN);
    return r;
}

XReal XReal::magnitude() const {
    XReal r;
    mpfr_abs(r.v_, v_, MPFR_RNDN);
    return r;
}

std::string XReal::describe() const {
    if (isZero()) return isNegative() ? "-0" : "+0";
    char* text = nullptr;
    // Hexadecimal output shows the value exactly, with no decimal rounding to hide a difference in
    // the last bit.
    mpfr_asprintf(&text, "%Ra", v_);
    std::string out = text ? text : "?";
    mpfr_free_str(text);
    return out;
}

// These three are unchecked: infinity and NaN come back as values.
XReal roundedAdd(const XReal& a, const XReal& b) { return rounded(mpfr_add, a, b); }
XReal roundedMul(const XReal& a, const XReal& b) { return rounded(mpfr_mul, a, b); }
XReal roundedDiv(const XReal& a, const XReal& b) { return rounded(mpfr_div, a, b); }

XReal operator+(const XReal& a, const XReal& b) { return checked(rounded(mpfr_add, a, b)); }
XReal operator-(const XReal& a, const XReal& b) { return checked(rounded(mpfr_sub, a, b)); }
XReal operator*(const XReal& a, const XReal& b) { return checked(rounded(mpfr_mul, a, b)); }

XReal operator/(const XReal& a, const XReal& b) {
    // Tested before dividing, because x / 0 gives infinity, which checked would report as
    // overflow. 0 / 0 is an invalid operation, 1 / 0 a division by zero.
    if (b.isZero()) fault(a.isZero() ? ErrorKind::InvalidOp : ErrorKind::ZeroDivide);
    return checked(rounded(mpfr_div, a, b));
}

bool operator<(const XReal& a, const XReal& b) { return mpfr_less_p(a.get(), b.get()) != 0; }
bool operator>=(const XReal& a, const XReal& b) { return mpfr_greaterequal_p(a.get(), b.get()) != 0; }
bool operator==(const XReal& a, const XReal& b) { return mpfr_equal_p(a.get(), b.get()) != 0; }

XReal storeDouble(const XReal& x) {
    useExtendedRange();
    // Zero has no exponent to test below, and returning x keeps its sign.
    if (x.isZero()) return x;
    XReal r;
    if (mpfr_get_exp(x.get()) >= kDoubleNormalEmin) {
        mpfr_t d;
        mpfr_init2(d, kDoubleBits);
        mpfr_set(d, x.get(), MPFR_RNDN);
        mpfr_set(r.raw(), d, MPFR_RNDN);
        mpfr_clear(d);
        // Rounding to 53 bits can carry a value just below 2^1024 up to it. Its exponent is then
        // 1025, past the limit, though still finite in the extended range.
        if (!r.isFinite() || mpfr_get_exp(r.get()) > kDoubleEmax) fault(ErrorKind::Overflow);
        return r;
    }
    // Below the normal range the double grid is the multiples of 2^-1074:
    // round x / 2^-1074 to a whole number (ties to even) and scale back.
    mpfr_mul_2si(r.raw(), x.get(), 1074, MPFR_RNDN);  // exact
    mpfr_rint(r.raw(), r.get(), MPFR_RNDN);
    // A tiny value keeps its sign when it vanishes: -2^-1076 scales to -0.25, rounds to zero and
    // is stored as -0.
    if (r.isZero()) mpfr_setsign(r.raw(), r.get(), x.isNegative(), MPFR_RNDN);
    mpfr_mul_2si(r.raw(), r.get(), -1074, MPFR_RNDN);  // exact
    return r;
}

XReal nearestPowerOfTen(long k) {
    useExtendedRange();
    XReal r;
    // k must not be negative, since the cast would turn it into a huge exponent.
    const int t = mpfr_ui_pow_ui(r.raw(), 10, static_cast<unsigned long>(k), MPFR_RNDN);
    mpfr_subnormalize(r.raw(), t, MPFR_RNDN);
    return r;
}

XReal integerPower(const XReal& base, std::int32_t n) {
    const XReal one(1);
    if (n == 0) return one;
    if (base.isZero() && n > 0) return XReal();
    // Widened before negating, so that the lowest 32-bit n becomes 2147483648 without overflow.
    std::uint64_t bits = n < 0 ? std::uint64_t(-std::int64_t(n)) : std::uint64_t(n);
    XReal result = one;
    XReal x = base;
    while (bits != 0) {
        // Multiplies in the squares that n's binary digits select: for n = 5, binary 101, these
        // are x and x^4.
        if (bits & 1u) result = result * x;
        bits >>= 1;
        // The square after the last digit is skipped; it is not needed and could overflow on its
        // own.
        if (bits != 0) x = x * x;
    }
    // A negative power is inverted only at the end, so 10 to the -5000 raises an overflow instead
    // of giving a tiny result, and a zero base ends in a division by zero.
    return n < 0 ? one / result : result;
}

}  // namespace refmodel
