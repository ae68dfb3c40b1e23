#include "numeric/exact_decimal.h"

#include <cstdint>
#include <cstring>

namespace quendar {

namespace {

constexpr int max_precision = 400;

// A finite double as (-1)^negative * m * 2^e, m an integer below 2^53.
struct Binary {
  uint64_t m;
  int e;
  bool negative;
};

bool split(double value, Binary &b) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0x7FF) return false;
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  b.negative = (bits >> 63) != 0;
  b.m = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
  b.e = biased == 0 ? -1074 : biased - 1075;
  return true;
}

// m * 2^e is the integer m * 2^e, or m * 5^k / 10^k for e = -k, formed in
// limbs of nine decimal digits: at most 2^55 * 5^1076, 769 digits.
constexpr uint32_t limb_base = 1000000000;
constexpr int limb_capacity = 90;

struct Limbs {
  uint32_t v[limb_capacity];  // least significant first
  int size;
};

void multiply(Limbs &a, uint32_t factor) {
  uint64_t carry = 0;
  for (int i = 0; i < a.size; ++i) {
    const uint64_t t = static_cast<uint64_t>(a.v[i]) * factor + carry;
    a.v[i] = static_cast<uint32_t>(t % limb_base);
    carry = t / limb_base;
  }
  while (carry) {
    a.v[a.size++] = static_cast<uint32_t>(carry % limb_base);
    carry /= limb_base;
  }
}

}  // namespace

void exact_decimal_digits(uint64_t m, int e, ExactDigits &out) {
  Limbs a;
  a.v[0] = static_cast<uint32_t>(m % limb_base);
  a.v[1] = static_cast<uint32_t>(m / limb_base);
  a.size = a.v[1] ? 2 : a.v[0] ? 1 : 0;
  int scale = 0;  // value = a / 10^scale
  if (e >= 0) {
    for (; e >= 28; e -= 28) multiply(a, uint32_t{1} << 28);
    if (e > 0) multiply(a, uint32_t{1} << e);
  } else {
    int k = -e;
    scale = k;
    for (; k >= 13; k -= 13) multiply(a, 1220703125u);  // 5^13
    uint32_t rest = 1;
    for (; k > 0; --k) rest *= 5;
    if (rest > 1) multiply(a, rest);
  }
  out.count = 0;
  for (int i = a.size - 1; i >= 0; --i) {
    char nine[9];
    uint32_t limb = a.v[i];
    for (int j = 8; j >= 0; --j) {
      nine[j] = static_cast<char>('0' + limb % 10);
      limb /= 10;
    }
    int j = 0;
    if (i == a.size - 1)
      while (j < 8 && nine[j] == '0') ++j;
    for (; j < 9; ++j) out.d[out.count++] = nine[j];
  }
  out.point = out.count - scale;
}

namespace {

// Rounds to the first `keep` digits, ties to even (the digit before the first
// dropped one; an empty kept part counts as even). The kept digits are left in
// d[0..keep) (zeros past the exact ones), count becomes keep, and a carry into
// a new leading digit makes the digits 1 0 0 ... and raises point by one.
// keep < 0 rounds everything away: the value is below half a unit of the last
// kept place, so the result is zero (count 0).
void round_to(ExactDigits &x, int keep) {
  if (keep < 0) {
    x.count = 0;
    return;
  }
  if (keep >= x.count) {
    for (int i = x.count; i < keep; ++i) x.d[i] = '0';
    x.count = keep;
    return;
  }
  const char first = x.d[keep];
  bool up = first > '5';
  if (first == '5') {
    bool beyond = false;
    for (int i = keep + 1; i < x.count && !beyond; ++i) beyond = x.d[i] != '0';
    up = beyond || (keep > 0 && ((x.d[keep - 1] - '0') & 1));
  }
  x.count = keep;
  if (!up) return;
  int i = keep - 1;
  for (; i >= 0 && x.d[i] == '9'; --i) x.d[i] = '0';
  if (i >= 0) {
    ++x.d[i];
    return;
  }
  // Every kept digit carried (or none was kept): a new leading 1.
  for (int j = keep; j > 0; --j) x.d[j] = x.d[j - 1];
  x.d[0] = '1';
  x.count = keep + 1;
  ++x.point;
}

// Digit i of the rounded value (zeros outside the kept digits).
char digit_at(const ExactDigits &x, int i) { return i >= 0 && i < x.count ? x.d[i] : '0'; }

size_t put(char *out, size_t capacity, size_t length, char c) {
  if (length < capacity) out[length] = c;
  return length + 1;
}

// Fixed text of a magnitude below 2^53 with at most 3 decimals: m * 10^p fits
// 64 bits, and the rounding of m * 10^p / 2^k needs only a shift.
bool small_fixed(const Binary &b, int precision, ExactDigits &x) {
  if (b.e >= 0 || precision > 3) return false;
  uint64_t n = b.m;
  for (int i = 0; i < precision; ++i) n *= 10;
  const int k = -b.e;
  uint64_t q = 0;
  if (k < 64) {
    q = n >> k;
    const uint64_t rest = n & ((uint64_t{1} << k) - 1), half = uint64_t{1} << (k - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
  }  // k >= 64: n < 2^63 <= half a unit, so the value rounds to zero
  x.count = 0;
  char reversed[24];
  int length = 0;
  for (; q; q /= 10) reversed[length++] = static_cast<char>('0' + q % 10);
  while (length > 0) x.d[x.count++] = reversed[--length];
  x.point = x.count - precision;
  return true;
}

}  // namespace

size_t fixed_decimal_text(double value, int precision, char *out, size_t capacity) {
  Binary b;
  if (!split(value, b) || precision < 0 || precision > max_precision) return 0;
  ExactDigits x;
  if (!small_fixed(b, precision, x)) {
    exact_decimal_digits(b.m, b.e, x);
    round_to(x, x.point + precision);
  }
  size_t length = 0;
  if (b.negative) length = put(out, capacity, length, '-');
  if (x.point <= 0) length = put(out, capacity, length, '0');
  for (int i = 0; i < x.point; ++i) length = put(out, capacity, length, digit_at(x, i));
  if (precision > 0) length = put(out, capacity, length, '.');
  for (int i = 0; i < precision; ++i) length = put(out, capacity, length, digit_at(x, x.point + i));
  return length <= capacity ? length : 0;
}

size_t scientific_decimal_text(double value, int precision, char *out, size_t capacity) {
  Binary b;
  if (!split(value, b) || precision < 0 || precision > max_precision) return 0;
  ExactDigits x;
  exact_decimal_digits(b.m, b.e, x);
  int exponent = 0;
  if (x.count > 0) {
    round_to(x, precision + 1);
    exponent = x.point - 1;
  }
  size_t length = 0;
  if (b.negative) length = put(out, capacity, length, '-');
  length = put(out, capacity, length, digit_at(x, 0));
  if (precision > 0) length = put(out, capacity, length, '.');
  for (int i = 1; i <= precision; ++i) length = put(out, capacity, length, digit_at(x, i));
  length = put(out, capacity, length, 'e');
  length = put(out, capacity, length, exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) length = put(out, capacity, length, static_cast<char>('0' + magnitude / 100));
  length = put(out, capacity, length, static_cast<char>('0' + magnitude / 10 % 10));
  length = put(out, capacity, length, static_cast<char>('0' + magnitude % 10));
  return length <= capacity ? length : 0;
}

}  // namespace quendar
