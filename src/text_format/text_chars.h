// Character and integer helpers of the text routines: ASCII only, no locale.
#pragma once

#include <cstdint>

namespace quendar {

inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// White space as the standard atoi skips it in the "C" locale.
inline bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Count of decimal digits of v (1 for 0).
inline int32_t decimal_digit_count(uint64_t v) {
  int32_t n = 1;
  while (v >= 10u) {
    v /= 10u;
    ++n;
  }
  return n;
}

// atoi over at most `limit` characters (a negative limit reads to the
// terminator): leading white space, one sign, digits; saturates at the int32 range.
int32_t saturating_atoi(const char *text, int32_t limit);

// Truncation toward zero that saturates: NaN gives 0, values beyond the range its ends.
int32_t saturate_to_int32(double x);
int64_t saturate_to_int64(double x);

}  // namespace quendar
