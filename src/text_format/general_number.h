// The general number form of a double (the text the Windows runtime's _gcvt
// gives), written by the library itself so both builds give the same bytes.
#pragma once

#include <cstdint>

namespace quendar {

// Capacity of the area general_number_form writes into: the longest text, a
// negative 30-digit integer, and the terminator fit with room to spare.
inline constexpr int32_t general_number_capacity = 33;

// x with `digits` significant digits (1 to 30): below 17 digits the value
// correctly rounded, ties away from zero; from 17 on the fewest correctly
// rounded digits (at most 17) that read back as the same double, then zeros.
// Fixed form when the first digit's decimal exponent lies in -1 .. digits-1,
// else d.ddd e+XXX with three exponent digits; trailing fraction zeros removed,
// the point kept. A non-finite x gives "*". Writes into `out`
// (general_number_capacity bytes); returns the length of the text.
int32_t general_number_form(double x, int32_t digits, char *out);

// Lower-case hexadecimal without leading zeros (the text of _ltoa in radix 16:
// a negative int32 shows as the eight digits of its bit pattern). `out` holds
// 9 bytes; returns the length (1 to 8).
int32_t hex_text(uint32_t value, char *out);

}  // namespace quendar
