// Fixed-width number fields: right-aligned, blank-padded, '*' in every place
// when the number does not fit, a terminator after the field (w + 1 bytes).
#pragma once

#include <cstdint>

namespace quendar {

// x with `decimals` places in a field of `width`; writes nothing for a width
// below 1. Integer parts up to 2^64 are exact; decimals beyond 19 show as '0';
// a non-finite x or a magnitude of 2^64 or more fills the field with '*'.
void format_fixed(double x, int32_t width, int32_t decimals, char *area);

// Signed decimal digits; a width of 0 writes only the terminator.
void format_int(int32_t value, uint16_t width, char *area);

// The value read as 0 to 65535.
void format_ushort(uint16_t value, uint16_t width, char *area);

// Routines of the family that nothing calls.
// x rounded half away from zero to `places` decimals (negative: tens, hundreds ...).
double round_to_decimals(double x, int32_t places);

}  // namespace quendar
