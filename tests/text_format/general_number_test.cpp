#include "text_format/general_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exact_buffer.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

struct GeneralCase {
  double x;
  int32_t digits;
  const char *text;
};

std::string general(double x, int32_t digits) {
  ExactBuffer out(general_number_capacity);
  const int32_t n = general_number_form(x, digits, out.data());
  EXPECT_EQ(static_cast<size_t>(n), out.text().size());
  return out.text();
}

// Expected texts from the exact binary value of each double (Python's Decimal),
// rounded half away from zero to the digits asked for below 17, the shortest
// digits that read back as the double (Python's repr) from 17 on, then laid out
// by the form's rules: fixed when the first digit's exponent lies in
// -1 .. digits-1, else one digit, the point and the rest with a three-digit
// exponent; fraction zeros dropped, the point kept.
TEST(GeneralNumberForm, WorkedAndIndependentCases) {
  const GeneralCase cases[] = {
      {1e11, 30, "100000000000."},  // twelve digits and the point
      {1.5e30, 30, "1.5e+030"},
      {2e10, 11, "20000000000"},    // all digits integer digits: no point
      {2e10, 1, "2e+010"},          // one digit: no point either
      {2e10, 4, "2.e+010"},
      {-9.999999999999999e+29, 30, "-999999999999999900000000000000"},
      {123456789012.0, 5, "1.2346e+011"},
      {123456789012.0, 12, "123456789012"},
      {123456789012.0, 11, "1.2345678901e+011"},
      {0.5, 3, "0.5"},
      {0.05, 3, "5.e-002"},  // exponent -2 is below -1
      {0.1, 20, "0.1"},
      {1.0 / 3.0, 17, "0.3333333333333333"},
      {1.0 / 3.0, 25, "0.3333333333333333"},
      {0x1p100, 30, "1.2676506002282294e+030"},
      {0x1p100, 16, "1.267650600228229e+030"},
      {0x1p-30, 6, "9.31323e-010"},
      {1e300, 28, "1.e+300"},
      {5e-324, 5, "4.9407e-324"},
      {1.7976931348623157e308, 17, "1.7976931348623157e+308"},
      {0x1p-1022, 17, "2.2250738585072014e-308"},
      {0x1p60, 20, "1152921504606847000."},
      {1e23, 17, "1.e+023"},
      {1e23, 16, "9.999999999999999e+022"},  // the double lies just below 10^23
      {1e23, 30, "100000000000000000000000."},
      {-12345678901.5, 13, "-12345678901.5"},
      {-12345678901.5, 12, "-12345678901.5"},
      {25000000000.0, 1, "3e+010"},  // an exact tie rounds away from zero
      {35000000000.0, 1, "4e+010"},
      {0.125, 2, "0.13"},
      {4.35, 2, "4.3"},  // the double lies below 4.35
      {99999999999.9, 12, "99999999999.9"},
      {99999999999.9, 11, "1.e+011"},  // the carry moves the exponent
      {9.5, 1, "1e+001"},
      {0.0, 1, "0"},
      {0.0, 5, "0."},
      {-3e-5, 4, "-3.e-005"},
      {1e-100, 10, "1.e-100"},
      {123.456, 2, "1.2e+002"},
      {2.5, 1, "3"},
      {0.999, 2, "1."},
      {12345.678, 29, "12345.678"},
      {-1e15, 3, "-1.e+015"},
  };
  for (const auto &c : cases) EXPECT_EQ(general(c.x, c.digits), c.text) << c.x << " with " << c.digits;
}

TEST(GeneralNumberForm, TableOfMagnitudes) {
  // 1.2345678901234567 times powers of ten from 10^-22 to 10^30, by the same
  // independent derivation as above.
  const GeneralCase cases[] = {
      {1.2345678901234567e-22, 5, "1.2346e-022"},  {1.2345678901234567e-22, 16, "1.234567890123457e-022"},
      {1.2345678901234567e-22, 17, "1.2345678901234568e-022"},
      {1.2345678901234567e-18, 30, "1.2345678901234566e-018"},
      {1.2345678901234567e-14, 17, "1.2345678901234567e-014"},
      {1.2345678901234567e-10, 30, "1.2345678901234568e-010"},
      {1.2345678901234567e-06, 16, "1.234567890123457e-006"},
      {1.2345678901234567e-02, 5, "1.2346e-002"},
      {1.2345678901234567e+02, 5, "123.46"},       {1.2345678901234567e+02, 16, "123.4567890123457"},
      {1.2345678901234567e+02, 30, "123.45678901234567"},
      {1.2345678901234567e+06, 5, "1.2346e+006"},  {1.2345678901234567e+06, 17, "1234567.8901234567"},
      {1.2345678901234567e+10, 16, "12345678901.23457"},
      {1.2345678901234567e+10, 30, "12345678901.234568"},
      {1.2345678901234567e+14, 17, "123456789012345.67"},
      {1.2345678901234567e+18, 17, "1.2345678901234568e+018"},
      {1.2345678901234567e+18, 30, "1234567890123456800."},
      {1.2345678901234567e+22, 30, "12345678901234568000000."},
      {1.2345678901234567e+26, 30, "123456789012345680000000000."},
      {1.2345678901234567e+26, 16, "1.234567890123457e+026"},
      {1.2345678901234567e+30, 30, "1.2345678901234567e+030"},
      {-1.2345678901234567e+30, 17, "-1.2345678901234567e+030"},
  };
  for (const auto &c : cases) EXPECT_EQ(general(c.x, c.digits), c.text) << c.x << " with " << c.digits;
}

TEST(GeneralNumberForm, LongestTextsFitTheArea) {
  // A negative value just below 10^30 with 30 digits is the longest fixed text.
  EXPECT_EQ(general(-999999999999999999999999999999.0, 30).size(), 8u);  // rounds up to 10^30: exponent form
  EXPECT_EQ(general(-9.999999999999999e29, 30).size(), 31u);
  EXPECT_EQ(general(-1.2345678901234567e-300, 30), "-1.2345678901234568e-300");  // the double's shortest digits
}

TEST(GeneralNumberForm, DigitCountsAreClampedAndNonFiniteIsMarked) {
  EXPECT_EQ(general(2e10, 0), "2e+010");
  EXPECT_EQ(general(1e11, 99), "100000000000.");
  EXPECT_EQ(general(std::numeric_limits<double>::infinity(), 30), "*");
  EXPECT_EQ(general(std::nan(""), 5), "*");
}

TEST(HexText, LowerCaseWithoutLeadingZeros) {
  const struct {
    uint32_t v;
    const char *text;
  } cases[] = {{0u, "0"}, {255u, "ff"}, {0x1234abcdu, "1234abcd"}, {0xffffffffu, "ffffffff"}, {0x80000000u, "80000000"}, {16u, "10"}};
  for (const auto &c : cases) {
    ExactBuffer out(9);
    EXPECT_EQ(hex_text(c.v, out.data()), static_cast<int32_t>(std::strlen(c.text)));
    EXPECT_EQ(out.text(), c.text);
  }
  ExactBuffer out(9);
  hex_text(static_cast<uint32_t>(-1), out.data());  // a negative int32 shows its bit pattern
  EXPECT_EQ(out.text(), "ffffffff");
}

}  // namespace
