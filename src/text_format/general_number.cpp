#include "text_format/general_number.h"

#include <cmath>
#include <cstring>

#include "text_format/bounded_text.h"

namespace quendar {

namespace {

// Exact decimal digits of a finite non-zero magnitude m * 2^e: an integer held
// in base-10^9 limbs, m * 2^e for e >= 0 and m * 5^-e (with a decimal shift of
// e) for e < 0. 90 limbs hold the longest case, m * 5^1074.
constexpr int32_t max_limbs = 90;
constexpr uint32_t limb_base = 1000000000u;

struct Decimal {
  char digits[max_limbs * 9 + 1];
  int32_t count;     // significant digits, the first non-zero
  int32_t exponent;  // decimal exponent of the first digit
};

void multiply_small(uint32_t *limbs, int32_t *used, uint32_t factor) {
  uint64_t carry = 0;
  for (int32_t i = 0; i < *used; ++i) {
    uint64_t t = static_cast<uint64_t>(limbs[i]) * factor + carry;
    limbs[i] = static_cast<uint32_t>(t % limb_base);
    carry = t / limb_base;
  }
  while (carry != 0 && *used < max_limbs) {
    limbs[(*used)++] = static_cast<uint32_t>(carry % limb_base);
    carry /= limb_base;
  }
}

void exact_decimal(double magnitude, Decimal *out) {
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int32_t biased = static_cast<int32_t>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int32_t e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= uint64_t{1} << 52;
    e = biased - 1075;
  }
  uint32_t limbs[max_limbs] = {};
  int32_t used = 0;
  while (m != 0) {
    limbs[used++] = static_cast<uint32_t>(m % limb_base);
    m /= limb_base;
  }
  int32_t shift = 0;
  if (e >= 0) {
    for (int32_t k = e; k > 0; k -= 29) multiply_small(limbs, &used, uint32_t{1} << (k < 29 ? k : 29));
  } else {
    for (int32_t k = -e; k > 0; k -= 13) {
      uint32_t f = 1;
      for (int32_t j = 0; j < (k < 13 ? k : 13); ++j) f *= 5u;
      multiply_small(limbs, &used, f);
    }
    shift = e;
  }
  int32_t n = 0;
  for (int32_t i = used - 1; i >= 0; --i) {
    char group[9];
    uint32_t v = limbs[i];
    for (int32_t j = 8; j >= 0; --j) {
      group[j] = static_cast<char>('0' + v % 10u);
      v /= 10u;
    }
    for (int32_t j = 0; j < 9; ++j) {
      if (n == 0 && group[j] == '0') continue;  // leading zeros of the top limb
      out->digits[n++] = group[j];
    }
  }
  out->count = n;
  out->exponent = (n - 1) + shift;
}

}  // namespace

int32_t general_number_form(double x, int32_t digits, char *out) {
  BoundedText area = bounded_text(out, general_number_capacity);
  if (!std::isfinite(x)) return static_cast<int32_t>(put_text(area, 0, "*"));
  const int32_t n = digits < 1 ? 1 : (digits > 30 ? 30 : digits);
  const int32_t carried = n < 17 ? n : 17;  // digits that carry the value

  char d[31];
  std::memset(d, '0', sizeof d);
  int32_t exponent = 0;
  if (x != 0.0) {
    Decimal dec;
    exact_decimal(std::fabs(x), &dec);
    exponent = dec.exponent;
    const int32_t keep = dec.count < carried ? dec.count : carried;
    std::memcpy(d, dec.digits, static_cast<size_t>(keep));
    if (dec.count > carried) {
      bool up = dec.digits[carried] >= '5';  // a tie (5 then zeros) goes away from zero
      if (up) {
        int32_t i = carried - 1;
        while (i >= 0 && d[i] == '9') d[i--] = '0';
        if (i >= 0) {
          ++d[i];
        } else {
          d[0] = '1';  // 99..9 carried into a new first digit
          ++exponent;
        }
      }
    }
  }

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
