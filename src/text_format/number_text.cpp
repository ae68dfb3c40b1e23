#include "text_format/number_text.h"

#include <cmath>

#include "text_format/bounded_text.h"
#include "text_format/text_chars.h"

namespace quendar {

namespace {

constexpr double two_to_64 = 18446744073709551616.0;
constexpr int32_t exact_decimals = 19;  // 10^19 is the largest power of ten in 64 bits

// Writes the digits of v right to left ending at place `last`; returns their count.
int64_t put_digits(BoundedText t, int64_t last, uint64_t v) {
  int64_t n = 0;
  do {
    put_char(t, last - n, static_cast<char>('0' + v % 10u));
    v /= 10u;
    ++n;
  } while (v != 0);
  return n;
}

// Digits of a magnitude ending at place `last`, then the sign; '*' in the whole
// field of `width` when they do not fit in places 0..last.
void put_integer_part(BoundedText t, int64_t width, int64_t last, uint64_t magnitude, bool negative) {
  const int64_t n = decimal_digit_count(magnitude);
  if (last < 0 || n + (negative ? 1 : 0) > last + 1) {
    fill_chars(t, 0, width, '*');
    return;
  }
  put_digits(t, last, magnitude);
  if (negative) put_char(t, last - n, '-');
}

}  // namespace

void format_fixed(double x, int32_t width, int32_t decimals, char *area) {
  if (width <= 0 || area == nullptr) return;
  const int64_t w = width;
  BoundedText t = bounded_text(area, w + 1);
  int64_t d = decimals;
  if (d + 1 > w) d = 1;
  fill_chars(t, 0, w, ' ');
  terminate_at(t, w);
  const double a = std::fabs(x);
  if (!std::isfinite(x) || a >= two_to_64) {  // no digits to show, or more than 64 bits hold
    fill_chars(t, 0, w, '*');
    return;
  }
  const bool negative = x < 0;
  uint64_t whole;
  int64_t last = w - 1;
  if (d > 0) {
    if (d + 1 > w) {  // no place for the point
      fill_chars(t, 0, w, '*');
      return;
    }
    whole = static_cast<uint64_t>(a);
    const int32_t exact = d < exact_decimals ? static_cast<int32_t>(d) : exact_decimals;
    static const double small_powers[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    double p = small_powers[exact < 6 ? exact : 6];
    uint64_t limit = 1;
    for (int32_t k = 0; k < exact; ++k) limit *= 10u;
    for (int32_t k = 6; k < exact; ++k) p *= 10.0;
    // Below p + 0.5 <= 10^19 + 0.5, so the conversion is defined.
    uint64_t f = static_cast<uint64_t>((a - static_cast<double>(whole)) * p + 0.5);
    if (f >= limit) {  // rounding carried into the integer part
      f -= limit;
      whole += 1;
    }
    for (int64_t k = exact; k < d; ++k) put_char(t, last--, '0');
    for (int32_t k = 0; k < exact; ++k) {
      put_char(t, last--, static_cast<char>('0' + f % 10u));
      f /= 10u;
    }
    put_char(t, last--, '.');
  } else {
    const double r = a + 0.5;
    if (r >= two_to_64) {
      fill_chars(t, 0, w, '*');
      return;
    }
    whole = static_cast<uint64_t>(r);
  }
  put_integer_part(t, w, last, whole, negative);
}

void format_int(int32_t value, uint16_t width, char *area) {
  if (area == nullptr) return;
  const int64_t w = width;
  BoundedText t = bounded_text(area, w + 1);
  terminate_at(t, w);
  if (w == 0) return;
  fill_chars(t, 0, w, ' ');
  const bool negative = value < 0;
  const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  put_integer_part(t, w, w - 1, magnitude, negative);
}

void format_ushort(uint16_t value, uint16_t width, char *area) {
  format_int(static_cast<int32_t>(value), width, area);
}

double round_to_decimals(double x, int32_t places) {
  static const double powers[6] = {1, 10, 100, 1000, 10000, 100000};
  const double p = (places >= 0 && places <= 5) ? powers[places] : std::pow(10.0, places);
  const double r = std::floor(std::fabs(x) * p + 0.5) / p;
  return x < 0 ? -r : r;
}

}  // namespace quendar
