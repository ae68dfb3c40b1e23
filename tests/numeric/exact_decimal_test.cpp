// Exact decimal text of doubles: hand-worked cases, then the C++ library's own
// correctly rounded formatter as the reference over many values, ties among them.
#include "numeric/exact_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "numeric/uniform_values.h"

namespace {

using quendar::fixed_decimal_text;
using quendar::scientific_decimal_text;

std::string fixed(double v, int precision) {
  char text[800];
  return std::string(text, fixed_decimal_text(v, precision, text, sizeof text));
}

std::string scientific(double v, int precision) {
  char text[800];
  return std::string(text, scientific_decimal_text(v, precision, text, sizeof text));
}

std::string reference(double v, std::chars_format format, int precision) {
  char text[800];
  const auto r = std::to_chars(text, text + sizeof text, v, format, precision);
  return std::string(text, r.ptr);
}

struct HandCase {
  double value;
  int precision;
  const char *fixed_text;
  const char *scientific_text;
};

TEST(ExactDecimal, HandWorkedValues) {
  const HandCase cases[] = {
      {0.0625, 3, "0.062", "6.250e-02"},         // exact tie: the even digit stays
      {0.1875, 3, "0.188", "1.875e-01"},         // exact tie: up to the even digit
      {2.5, 0, "2", "2e+00"},                    // ties at the units
      {3.5, 0, "4", "4e+00"},
      {0.0005, 3, "0.001", "5.000e-04"},         // the double lies just above 0.0005
      {999.9995, 3, "1000.000", "1.000e+03"},    // just above (999.99950000000001...): carries
      {1.0005, 3, "1.000", "1.000e+00"},         // just below (1.000499999999999944...)
      {-0.0, 3, "-0.000", "-0.000e+00"},         // the sign bit is shown
      {-0.0001, 3, "-0.000", "-1.000e-04"},      // rounds to zero, keeps its sign
      {0.0, 10, "0.0000000000", "0.0000000000e+00"},
      {125.0, 10, "125.0000000000", "1.2500000000e+02"},
      {99.96, 1, "100.0", "1.0e+02"},            // the carry makes a new leading digit
      {1e22, 3, "10000000000000000000000.000", "1.000e+22"},
      {5e-324, 3, "0.000", "4.941e-324"},        // the smallest subnormal, 4.9406564584124654e-324
      {1.7976931348623157e308, 10, nullptr, "1.7976931349e+308"},
      {-1.0, 0, "-1", "-1e+00"},
  };
  for (const HandCase &c : cases) {
    if (c.fixed_text) {
      EXPECT_EQ(fixed(c.value, c.precision), c.fixed_text) << c.value;
    }
    EXPECT_EQ(scientific(c.value, c.precision), c.scientific_text) << c.value;
  }
}

// Values across the whole range, subnormals and exact ties at the places the
// precisions below round at; each text against the standard library's.
std::vector<double> sample_values() {
  std::vector<double> values;
  uint64_t state = 0x243F6A8885A308D3ull;
  for (int i = 0; i < 20000; ++i) {  // any finite bit pattern
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    double v;
    std::memcpy(&v, &state, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  uint64_t seed = 1;
  for (double scale : {1e-300, 1e-8, 1e-4, 1e-2, 1.0, 1e2, 1e6, 1e15, 1e17, 1e300})
    for (double v : quendar_test::uniform_values(2000, seed++, -scale, scale)) values.push_back(v);
  for (int j = 1; j < 40000; j += 2) values.push_back(j / 16.0);           // ties at three places
  for (int j = 1; j < 4000; j += 2) values.push_back(j / 2048.0);          // ties at further places
  for (int64_t j = 0; j < 2000; ++j) values.push_back(1e11 + 10 * j + 5);  // ties at eleven digits
  for (int j = 0; j < 200; ++j) values.push_back(std::ldexp(static_cast<double>(j + 1), -1074));
  values.push_back(std::numeric_limits<double>::max());
  values.push_back(std::numeric_limits<double>::min());
  return values;
}

TEST(ExactDecimal, AgreesWithTheStandardFormatter) {
  const std::vector<double> values = sample_values();
  int mismatches = 0;
  for (int precision : {0, 1, 3, 4, 10, 17, 30}) {
    for (double v : values) {
      const std::string want_fixed = reference(v, std::chars_format::fixed, precision);
      const std::string want_scientific = reference(v, std::chars_format::scientific, precision);
      if (fixed(v, precision) != want_fixed || scientific(v, precision) != want_scientific) {
        if (++mismatches <= 5)
          ADD_FAILURE() << v << " at " << precision << ": " << fixed(v, precision) << " / " << want_fixed << ", "
                        << scientific(v, precision) << " / " << want_scientific;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// m * 2^e in plain decimal arithmetic, one digit at a time: the digits of m,
// then e doublings, or -e multiplications by 5 and a point moved -e places.
struct Expanded {
  std::string digits;  // no leading zero; empty for zero
  int point;
};

Expanded by_digits(uint64_t m, int e) {
  std::string d = m ? std::to_string(m) : "";
  const int factor = e >= 0 ? 2 : 5;
  for (int i = 0; i < (e >= 0 ? e : -e); ++i) {
    int carry = 0;
    for (size_t j = d.size(); j-- > 0;) {
      const int t = (d[j] - '0') * factor + carry;
      d[j] = static_cast<char>('0' + t % 10);
      carry = t / 10;
    }
    if (carry) d.insert(d.begin(), static_cast<char>('0' + carry));
  }
  return {d, static_cast<int>(d.size()) + (e >= 0 ? 0 : e)};
}

// The shared expansion over the whole range it takes (every double and the
// midpoints between neighbours), against the digit-by-digit arithmetic.
TEST(ExactDecimal, DigitsOfEveryScale) {
  const uint64_t top = (uint64_t{1} << 55) - 1;
  const struct { uint64_t m; int e; } cases[] = {
      {0, -1074}, {0, 0}, {1, 0}, {1, -1}, {3, 2}, {top, 971}, {top, -1076}, {1, -1076},
      {3, -1075}, {(uint64_t{1} << 53) - 1, -1074}, {(uint64_t{1} << 52) * 4 - 1, -1076}, {999999999, 28},
      {1000000000, -13}, {123456789012345, -60}, {top, 0}, {top, -27}, {5, 970}, {7, -1}};
  for (const auto &c : cases) {
    quendar::ExactDigits x;
    quendar::exact_decimal_digits(c.m, c.e, x);
    const Expanded want = by_digits(c.m, c.e);
    EXPECT_EQ(std::string(x.d, x.count), want.digits) << c.m << " " << c.e;
    if (c.m) {
      EXPECT_EQ(x.point, want.point) << c.m << " " << c.e;
    }
  }
}

TEST(ExactDecimal, RefusesWhatItCannotWrite) {
  char text[8];
  EXPECT_EQ(fixed_decimal_text(std::nan(""), 3, text, sizeof text), 0u);
  EXPECT_EQ(scientific_decimal_text(INFINITY, 3, text, sizeof text), 0u);
  EXPECT_EQ(fixed_decimal_text(1.0, -1, text, sizeof text), 0u);
  EXPECT_EQ(fixed_decimal_text(1.0, 401, text, sizeof text), 0u);
  EXPECT_EQ(fixed_decimal_text(1234.5, 3, text, sizeof text), 8u);  // "1234.500" fills it exactly
  EXPECT_EQ(std::string(text, 8), "1234.500");
  EXPECT_EQ(fixed_decimal_text(12345.5, 3, text, sizeof text), 0u);   // one char too many
  EXPECT_EQ(scientific_decimal_text(1.0, 10, text, sizeof text), 0u);
}

}  // namespace
