#include "text_format/general_number.h"

#include <cmath>
#include <cstring>

#include "numeric/exact_decimal.h"
#include "text_format/bounded_text.h"

namespace quendar {

namespace {

// Exact decimal digits of m * 2^e, without the trailing zeros (they carry nothing).
constexpr int32_t max_value_digits = 17;  // digits that carry a double's value

struct Decimal {
  char digits[sizeof(ExactDigits::d)];
  int32_t count;     // significant digits, the first non-zero (0 for zero)
  int32_t exponent;  // decimal exponent of the first digit
};

void exact_decimal(uint64_t m, int32_t e, Decimal *out) {
  ExactDigits x;
  exact_decimal_digits(m, e, x);
  int32_t n = x.count;
  while (n > 0 && x.d[n - 1] == '0') --n;
  std::memcpy(out->digits, x.d, static_cast<size_t>(n));
  out->count = n;
  out->exponent = n == 0 ? 0 : x.point - 1;
}

// The exact value rounded to k significant digits, ties away from zero.
void round_to_digits(const Decimal &exact, int32_t k, char *digits, int32_t *exponent) {
  std::memset(digits, '0', static_cast<size_t>(k));
  *exponent = exact.exponent;
  const int32_t keep = exact.count < k ? exact.count : k;
  std::memcpy(digits, exact.digits, static_cast<size_t>(keep));
  if (exact.count > k && exact.digits[k] >= '5') {
    int32_t i = k - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits[0] = '1';  // 99..9 carried into a new first digit
      ++*exponent;
    }
  }
}

// Sign of (k digits at exponent) - b, both positive.
int32_t compare_decimal(const char *digits, int32_t k, int32_t exponent, const Decimal &b) {
  if (exponent != b.exponent) return exponent < b.exponent ? -1 : 1;
  const int32_t n = k > b.count ? k : b.count;
  for (int32_t i = 0; i < n; ++i) {
    const char x = i < k ? digits[i] : '0', y = i < b.count ? b.digits[i] : '0';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Significant digits of |x| (finite, non-zero) shown with `n` digits: below 17
// the value correctly rounded to n digits; from 17 on the fewest correctly
// rounded digits (at most 17) that read back as the same double.
void value_digits(double magnitude, int32_t n, char *digits, int32_t *exponent) {
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int32_t biased = static_cast<int32_t>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int32_t e = -1074;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    e = biased - 1075;
  }
  Decimal exact;
  exact_decimal(m, e, &exact);
  if (n < max_value_digits) {
    round_to_digits(exact, n, digits, exponent);
    return;
  }
  // Reading back rounds to nearest, ties to the even mantissa: the interval
  // between the midpoints to the neighbours, closed when m is even.
  Decimal low, high;
  exact_decimal(2 * m + 1, e - 1, &high);
  if (m == (uint64_t{1} << 52) && biased > 1) {
    exact_decimal(4 * m - 1, e - 2, &low);  // the gap below a power of two is half as wide
  } else {
    exact_decimal(2 * m - 1, e - 1, &low);
  }
  const bool closed = (m & 1u) == 0;
  for (int32_t k = 1; k < max_value_digits; ++k) {
    round_to_digits(exact, k, digits, exponent);
    const int32_t above_low = compare_decimal(digits, k, *exponent, low);
    const int32_t below_high = compare_decimal(digits, k, *exponent, high);
    if ((above_low > 0 || (closed && above_low == 0)) && (below_high < 0 || (closed && below_high == 0))) {
      std::memset(digits + k, '0', static_cast<size_t>(n - k));
      return;
    }
  }
  round_to_digits(exact, max_value_digits, digits, exponent);
  std::memset(digits + max_value_digits, '0', static_cast<size_t>(n - max_value_digits));
}

}  // namespace

int32_t general_number_form(double x, int32_t digits, char *out) {
  BoundedText area = bounded_text(out, general_number_capacity);
  if (!std::isfinite(x)) return static_cast<int32_t>(put_text(area, 0, "*"));
  const int32_t n = digits < 1 ? 1 : (digits > 30 ? 30 : digits);

  char d[31];
  std::memset(d, '0', sizeof d);
  int32_t exponent = 0;
  if (x != 0.0) value_digits(std::fabs(x), n, d, &exponent);

  char text[48];
  int32_t len = 0;
  if (x < 0) text[len++] = '-';
  int32_t point = -1;  // place of the point in text, -1 when none
  const bool exponent_form = exponent < -1 || exponent > n - 1;
  if (exponent_form) {
    text[len++] = d[0];
    if (n > 1) {
      point = len;
      text[len++] = '.';
      for (int32_t i = 1; i < n; ++i) text[len++] = d[i];
    }
  } else {
    int32_t next = 0;
    if (exponent < 0) {
      text[len++] = '0';
    } else {
      for (; next <= exponent; ++next) text[len++] = d[next];
    }
    if (next < n) {
      point = len;
      text[len++] = '.';
      for (; next < n; ++next) text[len++] = d[next];
    }
  }
  if (point >= 0) {
    while (len > point + 1 && text[len - 1] == '0') --len;  // the point stays
  }
  if (exponent_form) {
    const int32_t a = exponent < 0 ? -exponent : exponent;
    text[len++] = 'e';
    text[len++] = exponent < 0 ? '-' : '+';
    text[len++] = static_cast<char>('0' + a / 100);
    text[len++] = static_cast<char>('0' + a / 10 % 10);
    text[len++] = static_cast<char>('0' + a % 10);
  }
  put_bytes(area, 0, text, len);
  terminate_at(area, len);
  return len;
}

int32_t hex_text(uint32_t value, char *out) {
  BoundedText area = bounded_text(out, 9);
  static const char hex_digits[] = "0123456789abcdef";
  char reversed[8];
  int32_t n = 0;
  do {
    reversed[n++] = hex_digits[value & 0xfu];
    value >>= 4;
  } while (value != 0);
  for (int32_t i = 0; i < n; ++i) put_char(area, i, reversed[n - 1 - i]);
  terminate_at(area, n);
  return n;
}

}  // namespace quendar
