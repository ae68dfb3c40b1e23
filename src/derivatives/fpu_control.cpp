/*
 * Reads and sets the floating-point exception masks as bits of one x86-style word, through the
 * Windows control-word call where float.h offers it and otherwise through the trap functions of
 * glibc. With neither at hand a call changes nothing and reports the exceptions as masked.
 */
#include "derivatives/fpu_control.h"

#if defined(_WIN32)
#include <float.h>
#endif
#if !defined(_WIN32) || !defined(_MCW_EM)
#include <cfenv>
#endif

namespace quendar {

#if defined(_WIN32) && defined(_MCW_EM)

// Bits outside the six masks are cut first, so rounding and precision control keep their settings.
uint32_t fpu_control_word(uint32_t new_bits, uint32_t mask) {
  mask &= fpu_exception_masks;
  return static_cast<uint32_t>(_control87(new_bits & mask, mask)) & fpu_exception_masks;
}

#else

namespace {

struct ExceptionBit {
  uint32_t mask_bit;
  int fenv_flag;
};

// The standard exceptions; the x86 denormal exception has no <fenv.h> flag and
// reads as always masked.
constexpr ExceptionBit exception_bits[] = {
    {fpu_mask_inexact, FE_INEXACT},         {fpu_mask_underflow, FE_UNDERFLOW},
    {fpu_mask_overflow, FE_OVERFLOW},       {fpu_mask_zero_divide, FE_DIVBYZERO},
    {fpu_mask_invalid, FE_INVALID},
};

// An enabled trap means a clear mask bit: with division by zero alone trapped, the word is
// 0x80017.
uint32_t read_word() {
  uint32_t word = fpu_mask_denormal;
#if defined(__GLIBC__)
  const int enabled = fegetexcept();
#else
  const int enabled = 0;  // no trap control: every exception stays masked
#endif
  for (const ExceptionBit &e : exception_bits)
    if (!(enabled & e.fenv_flag)) word |= e.mask_bit;
  return word;
}

}  // namespace

uint32_t fpu_control_word(uint32_t new_bits, uint32_t mask) {
  mask &= fpu_exception_masks;
#if defined(__GLIBC__)
  for (const ExceptionBit &e : exception_bits) {
    if (!(mask & e.mask_bit)) continue;
    if (new_bits & e.mask_bit)
      fedisableexcept(e.fenv_flag);
    else
      feenableexcept(e.fenv_flag);
  }
#else
  (void)new_bits;
#endif
  return read_word();
}

#endif

}  // namespace quendar
