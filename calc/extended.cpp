#include "extended.h"

#include <fpu_control.h>

namespace calc {

void setArithmeticMode() {
    fpu_control_t mode = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM |
                         _FPU_MASK_UM | _FPU_MASK_PM;
    _FPU_SETCW(mode);
}

Ext intPower(Ext base, std::int32_t n) {
    if (n == 0) return Ext(1);
    if (base == Ext(0) && n > 0) return Ext(0);
    // |n| as unsigned so that the most negative count has a magnitude too.
    std::uint32_t bits = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    Ext result(1);
    Ext x = base;
    while (true) {
        if (bits & 1u) result = result * x;
        bits >>= 1;
        if (bits == 0) break;
        x = x * x;
    }
    return n < 0 ? Ext(1) / result : result;
}

}  // namespace calc
