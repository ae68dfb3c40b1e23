// Decimal text of doubles, exact: the printed value is the double's exact value
// rounded once to the digits asked for, ties to even, as the C library's %f and
// %e print in the default rounding mode. Written here so that both builds give
// the same bytes without the C++ runtime's floating-point formatter, which would
// bring the exception runtime and its load-time set-up into the Windows DLL.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quendar {

// The exact decimal digits of m * 2^e, for m below 2^55 and e in -1076..971
// (every finite double, and the midpoints between neighbours): the value is
// 0.d[0]d[1]...d[count-1] * 10^point, with no leading zero and every trailing
// one (no digits at all for zero).
struct ExactDigits {
  char d[800];
  int count;
  int point;
};
void exact_decimal_digits(uint64_t m, int e, ExactDigits &out);

// The finite value with `precision` decimals after the point ("-12.500" for
// -12.5 and 3), a minus sign on any value with its sign bit set ("-0.000").
// Returns the length written, or 0 (nothing usable) when the value is not
// finite, precision is negative or above 400, or the text needs more than
// capacity chars. No terminating NUL is written.
size_t fixed_decimal_text(double value, int precision, char *out, size_t capacity);

// The finite value as one digit, a point when precision > 0, `precision`
// digits, then 'e', the exponent's sign and at least two exponent digits
// ("1.2500000000e+02"). The same returns as fixed_decimal_text.
size_t scientific_decimal_text(double value, int precision, char *out, size_t capacity);

}  // namespace quendar
