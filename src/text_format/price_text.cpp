#include "text_format/price_text.h"

#include <cmath>

#include "text_format/bounded_text.h"
#include "text_format/number_text.h"
#include "text_format/text_chars.h"

namespace quendar {

namespace {

constexpr int32_t invalid_scaled_price = -99999;
constexpr int32_t invalid_code_result = -2;
constexpr int32_t bad_area_result = -3;
constexpr int32_t max_price_width = 30;
// A scaled product this close to an integer is that integer: single-precision
// quotes such as 0.53 * 100 land just below it. The quote and the product each
// carry a rounding of at most 2^-24 relative, so the tolerance is twice their
// sum relative to the product, never below 1e-3 and never above a quarter (from
// there on a float no longer tells the quote's last digit).
constexpr double scale_tolerance = 1e-3;
constexpr double scale_relative_tolerance = 0x1p-22;
constexpr double scale_tolerance_cap = 0.25;

// Code value as scale_price and split_price read it ('E' as '4').
int32_t split_code_value(int16_t code) {
  const int32_t c = price_code_value(code);
  return c == 14 ? 4 : c;
}

int32_t decimals_of(int32_t c) { return c <= 7 ? c / 3 + 1 : c - 8; }

// Right-aligned digits of a magnitude in `width` places from place `at`, with
// `lead` (a blank or '-') just before them when it is not 0; the sprintf forms
// "% *ld", "%*lu" and "%*u" whose fields are known to be wide enough.
void put_field(BoundedText t, int64_t at, int64_t width, uint32_t magnitude, char lead) {
  char digits[10];
  int64_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);
  const int64_t used = n + (lead ? 1 : 0);
  int64_t place = at;
  for (int64_t i = used; i < width; ++i) put_char(t, place++, ' ');
  if (lead) put_char(t, place++, lead);
  while (n > 0) put_char(t, place++, digits[--n]);
}

}  // namespace

int32_t price_code_value(int16_t code) {
  // Any value outside 0 to 13, characters below '0' included, is invalid; 'E' stands apart.
  const int32_t c = (code >= '0' && code <= '9') ? code - '0' : code - 55;
  if (c >= 0 && c <= 13) return c;
  return code == 'E' ? 14 : -1;
}

int32_t scale_price(float price, int16_t code) {
  const int32_t c = split_code_value(code);
  if (c < 0) return invalid_scaled_price;
  float f = 1.0f;
  for (int32_t i = 0; i < decimals_of(c); ++i) f = f * 10.0f;
  const float product = price * f;
  const double nearest = std::round(static_cast<double>(product));
  const double tolerance = std::fmin(
      scale_tolerance_cap, std::fmax(scale_tolerance, std::fabs(static_cast<double>(product)) * scale_relative_tolerance));
  if (std::fabs(static_cast<double>(product) - nearest) < tolerance) return saturate_to_int32(nearest);
  return saturate_to_int32(static_cast<double>(product));
}

int32_t split_price(int32_t scaled, int16_t code, int32_t *whole, int32_t *numerator,
                    uint16_t *denominator, float *value) {
  int32_t w = 0, num = 0;
  uint16_t den = 0;
  float v = 0.0f;
  const int32_t c = split_code_value(code);
  int32_t k = invalid_code_result;
  if (c >= 0) {
    k = decimals_of(c);
    int32_t p = 1;
    for (int32_t i = 0; i < k; ++i) p *= 10;
    w = scaled / p;
    const uint32_t magnitude = scaled < 0 ? 0u - static_cast<uint32_t>(scaled) : static_cast<uint32_t>(scaled);
    num = static_cast<int32_t>(magnitude % static_cast<uint32_t>(p));
    if (c <= 7) {
      den = static_cast<uint16_t>(2u << c);
      const float worth = static_cast<float>(std::abs(static_cast<int64_t>(w))) +
                          static_cast<float>(num) / static_cast<float>(den);
      v = scaled < 0 ? -worth : worth;
    } else {
      v = static_cast<float>(static_cast<double>(scaled) / p);
    }
  }
  if (whole) *whole = w;
  if (numerator) *numerator = num;
  if (denominator) *denominator = den;
  if (value) *value = v;
  return k;
}

int32_t format_price(char *area, int32_t scaled, uint16_t width, int16_t code) {
  if (area == nullptr) return bad_area_result;
  const int64_t w = width;
  BoundedText t = bounded_text(area, w + 1);
  if (width == 0 || width > max_price_width) {
    terminate_at(t, 0);
    return bad_area_result;
  }
  fill_chars(t, 0, w, '\0');
  int32_t whole, numerator;
  uint16_t denominator;
  float value;
  const int32_t k = split_price(scaled, code, &whole, &numerator, &denominator, &value);
  if (k < 0) return k;
  const int32_t c = price_code_value(code);
  if (c <= 7) {
    const int64_t whole_width = w - 2 * k - 2;
    // A negative price keeps its sign even when its whole part is 0.
    const bool negative = scaled < 0;
    const uint32_t magnitude = static_cast<uint32_t>(std::abs(static_cast<int64_t>(whole)));
    if (whole_width < 0 || decimal_digit_count(magnitude) + 1 > whole_width) return bad_area_result;
    put_field(t, 0, whole_width, magnitude, negative ? '-' : ' ');
    if (numerator != 0) {
      put_char(t, whole_width, ' ');
      put_field(t, whole_width + 1, k, static_cast<uint32_t>(numerator), 0);
      put_char(t, whole_width + 1 + k, '/');
      put_field(t, whole_width + 2 + k, k, denominator, 0);
      terminate_at(t, w);
    } else {
      terminate_at(t, whole_width);
    }
    return k;
  }
  char work[31];
  if (k > 0) {
    format_fixed(static_cast<double>(value), width, k, work);
  } else {
    format_int(whole, width, work);
  }
  int64_t first = 0;
  while (work[first] == ' ') ++first;
  put_text(t, 0, work + first);
  return k;
}

}  // namespace quendar
