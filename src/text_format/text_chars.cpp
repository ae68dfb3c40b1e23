/*
 * Number conversions that clamp out-of-range input to the ends of the target type instead of
 * overflowing.
 */
#include "text_format/text_chars.h"

#include <cmath>

namespace quendar {

int32_t saturating_atoi(const char *text, int32_t limit) {
  // The limit is tested before the character, so a field without a terminator is not read beyond
  // it.
  auto in_reach = [&](int32_t i) { return (limit < 0 || i < limit) && text[i] != '\0'; };
  int32_t i = 0;
  while (in_reach(i) && is_c_space(text[i])) ++i;
  bool negative = false;
  if (in_reach(i) && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t value = 0;
  // The negative bound is one larger so that INT32_MIN is reachable.
  const int64_t bound = negative ? 2147483648LL : 2147483647LL;
  while (in_reach(i) && is_digit_char(text[i])) {
    value = value * 10 + (text[i] - '0');
    if (value > bound) value = bound;  // stays at the end of the range
    ++i;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t saturate_to_int32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

int64_t saturate_to_int64(double x) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

}  // namespace quendar
