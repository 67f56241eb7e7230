// Checked extended arithmetic: faults become errors, whatever the optimiser does.
#include <gtest/gtest.h>

#include <fpu_control.h>

#include <cfloat>

#include "calc/extended.h"

namespace {

using calc::Ext;

TEST(ExtendedArithmetic, FaultsRaiseTheirKinds) {
    const Ext zero(0.0L), one(1.0L), huge(LDBL_MAX);
    EXPECT_THROW(one / zero, calc::EZeroDivide);
    EXPECT_THROW(-one / zero, calc::EZeroDivide);
    EXPECT_THROW(zero / zero, calc::EInvalidOp);
    EXPECT_THROW(huge * Ext(2), calc::EOverflow);
    EXPECT_THROW(huge + huge, calc::EOverflow);
    EXPECT_THROW(-huge - huge, calc::EOverflow);
    EXPECT_THROW(calc::store(Ext(1e309L)), calc::EOverflow);
    EXPECT_THROW(calc::store(Ext(-1e309L)), calc::EOverflow);
}

TEST(ExtendedArithmetic, UnderflowAndInexactPass) {
    const Ext tiny(LDBL_MIN);
    EXPECT_EQ((tiny / Ext(1e10L)).value(), LDBL_MIN / 1e10L);
    EXPECT_EQ(calc::store(Ext(1e-320L)).value(), 1e-320);  // a double subnormal
    EXPECT_EQ(calc::store(Ext(1e-400L)).value(), 0.0);
    EXPECT_EQ((Ext(1) / Ext(3)).value(), 1.0L / 3.0L);
}

TEST(ExtendedArithmetic, RoundsToSixtyFourBitsNotToDouble) {
    // 1 + 2^-60 survives in extended but not in double.
    const Ext sum = Ext(1) + Ext(0x1p-60L);
    EXPECT_EQ(sum.value() - 1.0L, 0x1p-60L);
    EXPECT_EQ(calc::store(sum).value(), 1.0);
    // Ties go to even: 1 + 2^-64 is halfway between 1 and its successor.
    EXPECT_EQ((Ext(1) + Ext(0x1p-64L)).value(), 1.0L);
    EXPECT_EQ((Ext(1 + 0x1p-63L) + Ext(0x1p-64L)).value(), 1.0L + 0x1p-62L);
}

TEST(IntPower, SquaresOverTheBitsFromTheLowest) {
    const Ext base(1.01L);
    // 5 = 101b: result = base * base^4, with base^4 = (base^2)^2.
    const long double b2 = 1.01L * 1.01L;
    const long double b4 = b2 * b2;
    EXPECT_EQ(calc::intPower(base, 5).value(), 1.01L * b4);
    EXPECT_EQ(calc::intPower(base, -5).value(), 1.0L / (1.01L * b4));
    EXPECT_EQ(calc::intPower(base, 0).value(), 1.0L);
    EXPECT_EQ(calc::intPower(Ext(0), 0).value(), 1.0L);
    EXPECT_EQ(calc::intPower(Ext(0), 3).value(), 0.0L);
    EXPECT_THROW(calc::intPower(Ext(0), -3), calc::EZeroDivide);
    EXPECT_THROW(calc::intPower(Ext(10), 100000), calc::EOverflow);
    EXPECT_EQ(calc::intPower(Ext(1), -2147483647 - 1).value(), 1.0L);
}

}  // namespace

namespace {

TEST(ArithmeticMode, EachRunRestoresExtendedPrecisionAndNearestRounding) {
    // A library that left the FPU at double precision must not change figures.
    fpu_control_t doublePrecision = (_FPU_DEFAULT & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(doublePrecision);
    calc::setArithmeticMode();
    volatile long double one = 1.0L, tiny = 0x1p-60L;
    EXPECT_EQ(one + tiny - one, 0x1p-60L);
    fpu_control_t mode;
    _FPU_GETCW(mode);
    EXPECT_EQ(mode & _FPU_RC_ZERO, _FPU_RC_NEAREST);
}

}  // namespace
