// The library's own floating-point control: the x86 control-word view of the
// exception masks, on both builds. A set bit masks (silences) that exception.
#pragma once

#include <cstdint>

namespace quendar {

inline constexpr uint32_t fpu_mask_inexact = 0x00001;
inline constexpr uint32_t fpu_mask_underflow = 0x00002;
inline constexpr uint32_t fpu_mask_overflow = 0x00004;
inline constexpr uint32_t fpu_mask_zero_divide = 0x00008;
inline constexpr uint32_t fpu_mask_invalid = 0x00010;
inline constexpr uint32_t fpu_mask_denormal = 0x80000;
inline constexpr uint32_t fpu_exception_masks = 0x8001F;  // all six

// Replaces the bits of the control word selected by mask with those of
// new_bits and returns the resulting word; a mask of 0 only reads it. Only the
// six exception-mask bits are supported; other bits read as 0 and are ignored.
uint32_t fpu_control_word(uint32_t new_bits, uint32_t mask);

}  // namespace quendar
