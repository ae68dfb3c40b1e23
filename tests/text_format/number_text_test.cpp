/*
 * Checks numbers written right-aligned into fields of a given width, and rounding to a number of
 * decimals. The helpers fixed and integer give each call an area of width + 1 bytes, so the marker
 * bytes and the sanitizers show a missing terminator or a write too far. A value that does not fit
 * must fill its field with stars instead of being cut. The round-trip test feeds formatted text to
 * the parser and bounds the difference, which ties the two directions together.
 */
#include "text_format/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exact_buffer.h"
#include "text_format/picture_parse.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

// Every field is written into an area of exactly width + 1 bytes.
std::string fixed(double x, int32_t w, int32_t d) {
  ExactBuffer out(static_cast<size_t>(w) + 1);
  format_fixed(x, w, d, out.data());
  // The terminator belongs right behind the field whatever the value, so even a field of stars has
  // to fill its full width.
  EXPECT_EQ(out[static_cast<size_t>(w)], '\0');
  return out.text();
}

std::string integer(int32_t v, uint16_t w) {
  ExactBuffer out(static_cast<size_t>(w) + 1);
  format_int(v, w, out.data());
  return out.text();
}

// The sign and the point take places too: 99.5 with two decimals needs five, so width 4 gives
// stars. Rounding comes before the fit is judged, as 0.999 becomes "1.00". A value that rounds to
// zero keeps its minus sign (" -0.00"), but negative zero shows none.
TEST(FormatFixed, WorkedExamples) {
  const struct {
    double x;
    int32_t w, d;
    const char *text;
  } cases[] = {
      {3.14159, 8, 2, "    3.14"}, {-2.5, 6, 1, "  -2.5"}, {99.5, 4, 2, "****"},  {-0.001, 6, 2, " -0.00"},
      {7.6, 4, 0, "   8"},        {0.999, 4, 2, "1.00"},  {0.25, 5, 2, " 0.25"}, {0.25, 3, 2, "***"},
      {5.0, 1, 3, "*"},           {1.5, 3, 0, "  2"},     {-1.5, 3, 0, " -2"},   {0.0, 1, 0, "0"},
      {-0.0, 3, 0, "  0"},        {12.5, 5, 2, "12.50"},  {1.5, 5, 2, " 1.50"},
      {-12.0, 3, 0, "-12"},       {-12.0, 2, 0, "**"},    {5.0, 4, 5, " 5.0"},   // 5 decimals do not fit 4 places: one
  };
  for (const auto &c : cases) EXPECT_EQ(fixed(c.x, c.w, c.d), c.text) << c.x << " " << c.w << " " << c.d;
  EXPECT_EQ(fixed(2.5, 31, 4), std::string(25, ' ') + "2.5000");
}

// With no room even for a terminator, both calls must leave the four marker bytes as they were.
TEST(FormatFixed, WidthBelowOneWritesNothing) {
  ExactBuffer out(4);
  format_fixed(1.0, 0, 2, out.data());
  format_fixed(1.0, -3, 2, out.data());
  EXPECT_EQ(out.bytes(), "####");
}

TEST(FormatFixed, IntegerPartsBeyond32BitsAreExact) {
  // 10^10 and 2^40 + 0.25: integer digits by hand; the formatter passes up to 1e10.
  EXPECT_EQ(fixed(1e10, 14, 2), "10000000000.00");
  EXPECT_EQ(fixed(-1e10, 12, 0), "-10000000000");
  EXPECT_EQ(fixed(1099511627776.25, 16, 2), "1099511627776.25");
  // 2^32 is the first value an unsigned 32-bit integer part would lose, and it fills its ten
  // places exactly.
  EXPECT_EQ(fixed(4294967296.0, 10, 0), "4294967296");
  EXPECT_EQ(fixed(18446744073709549568.0, 20, 0), "18446744073709549568");  // 2^64 - 2^11, the last below 2^64
  EXPECT_EQ(fixed(18446744073709551616.0, 25, 0), std::string(25, '*'));     // 2^64 does not fit
}

TEST(FormatFixed, ManyDecimalsAreDeterministic) {
  // 0.5 and 0.25 are exact binary fractions: their digits are known whatever the count.
  EXPECT_EQ(fixed(0.5, 14, 12), "0.500000000000");
  EXPECT_EQ(fixed(-0.25, 24, 20), " -0.25000000000000000000");
  EXPECT_EQ(fixed(1.0 / 1024, 14, 12), "0.000976562500");  // 2^-10 = 0.0009765625
  // 0.1 times 10^19 rounds to exactly 10^18 in double: 19 places from it, then two '0'.
  EXPECT_EQ(fixed(0.1, 23, 21), "0.100000000000000000000");
  EXPECT_EQ(fixed(0.75, 32, 30), "0." + std::string(1, '7') + "5" + std::string(28, '0'));
}

TEST(FormatFixed, NonFiniteIsAStarField) {
  EXPECT_EQ(fixed(std::numeric_limits<double>::infinity(), 6, 2), "******");
  EXPECT_EQ(fixed(-std::numeric_limits<double>::infinity(), 3, 0), "***");
  EXPECT_EQ(fixed(std::nan(""), 5, 1), "*****");
}

TEST(FormatFixed, RoundTripsThroughTheParser) {
  // Formatted with d decimals and read back, a value is within half a unit of
  // its last place (plus the reading's own rounding).
  const double values[] = {0.0, 1.0, -1.0, 3.14159265358979, -2.718281828, 123456.789, -98765.4321,
                           0.000123, 1e-9, 4294967295.5, 9999999999.99, -1e10, 1234.5, 0.005, 77.777777};
  for (double x : values) {
    for (int32_t d = 0; d <= 9; ++d) {
      // Width 31 leaves room for the longest text here: -1e10 with nine decimals takes 1 + 11 + 1
      // + 9 = 22 characters. No field turns into stars, which could not be read back.
      ExactBuffer out(32);
      format_fixed(x, 31, d, out.data());
      double y = 0;
      text_to_number(out.data(), 31, 'd', 0, &y);
      const double half_unit = 0.5 * std::pow(10.0, -d);
      // With d = 2 the bound is 0.005: 77.777777 becomes "77.78", off by 0.002223. The small
      // factor and the term relative to x allow for binary rounding, which matters most for large
      // values with many decimals.
      EXPECT_LE(std::fabs(y - x), half_unit * (1 + 1e-9) + std::fabs(x) * 1e-15) << x << " with " << d << ": " << out.text();
    }
  }
}

// INT32_MIN has no positive counterpart in 32 bits, so it tests how the digits are taken; it needs
// eleven places with its sign. Width 0 yields an empty text, which shows that the terminator is
// still written, as the marker would appear otherwise.
TEST(FormatInt, WorkedExamples) {
  const struct {
    int32_t v;
    uint16_t w;
    const char *text;
  } cases[] = {{42, 5, "   42"}, {-42, 3, "-42"}, {-42, 2, "**"}, {0, 1, "0"}, {100, 2, "**"},
               {INT32_MIN, 11, "-2147483648"}, {INT32_MIN, 10, "**********"}, {INT32_MAX, 10, "2147483647"}, {7, 0, ""}};
  for (const auto &c : cases) EXPECT_EQ(integer(c.v, c.w), c.text) << c.v << " " << c.w;
}

TEST(FormatUshort, ReadsTheBitsUnsigned) {
  ExactBuffer out(6);
  format_ushort(static_cast<uint16_t>(-1), 5, out.data());
  EXPECT_EQ(out.text(), "65535");
  ExactBuffer narrow(5);
  format_ushort(static_cast<uint16_t>(-1), 4, narrow.data());
  EXPECT_EQ(narrow.text(), "****");
}

// Halves go away from zero on both sides: 1.25 gives 1.3 and -1.25 gives -1.3. Both are exact in
// binary and so are true ties. A negative count rounds left of the point, so 125 with -1 goes to
// the nearest ten, 130.
TEST(RoundToDecimals, WorkedExamples) {
  const struct {
    double x;
    int32_t n;
    double r;
  } cases[] = {{2.25, 1, 2.3}, {-1.24, 1, -1.2}, {-1.25, 1, -1.3}, {-1.2, 1, -1.2}, {1.25, 1, 1.3},
               {125, -1, 130}, {1234.5678, 2, 1234.57}, {0.5, 0, 1}, {-0.5, 0, -1}, {1.23456789, 7, 1.2345679}};
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(round_to_decimals(c.x, c.n), c.r) << c.x << " " << c.n;
}

}  // namespace
