/*
 * Checks how prices pass between a quoted float, a scaled integer and a display text under a
 * one-character code. The code sets the power of ten and whether the digits after the point are
 * decimals or the numerator of a fraction: 916 is 9.16 under 'A' but 9 and 16/32 under '4'.
 * scale_price makes the integer, which split_price takes apart and format_price lays out, so the
 * same code must be used on both sides. The price_text helper gives format_price an area of width
 * + 1 bytes.
 */
#include "text_format/price_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exact_buffer.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

// Keeps the return value beside the text, because an empty text alone does not tell an invalid
// code (-2) from a width that is refused (-3).
struct PriceText {
  int32_t result;
  std::string text;
};

// The area holds exactly width + 1 bytes.
PriceText price_text(int32_t scaled, uint16_t width, char code) {
  ExactBuffer out(static_cast<size_t>(width) + 1);
  const int32_t k = format_price(out.data(), scaled, width, code);
  return {k, out.text()};
}

TEST(PriceCodes, ValuesAndInvalidCodes) {
  // From ':' to 'E' the value is the ASCII code less 55: ':' is 58 and gives 3, 'A' is 65 and
  // gives 10. 'F' would give 15 and is already invalid.
  const struct {
    char code;
    int32_t value;
  } cases[] = {{'0', 0}, {'7', 7}, {'9', 9}, {':', 3}, {'@', 9}, {'A', 10}, {'D', 13}, {'E', 14},
               {'F', -1}, {'a', -1}, {'/', -1}, {'+', -1}, {' ', -1}, {'\0', -1}, {'Z', -1}};
  for (const auto &c : cases) EXPECT_EQ(price_code_value(c.code), c.value) << c.code;
  EXPECT_EQ(price_code_value(static_cast<int16_t>(0xe9)), -1);  // a byte above 127
  EXPECT_EQ(price_code_value(-200), -1);
}

TEST(ScalePrice, QuotesTimesPowersOfTen) {
  EXPECT_EQ(scale_price(9.16f, '4'), 916);
  EXPECT_EQ(scale_price(9.16f, 'A'), 916);
  EXPECT_EQ(scale_price(9.16f, 'E'), 916);  // read as '4'
  EXPECT_EQ(scale_price(123.0f, '8'), 123);
  EXPECT_EQ(scale_price(9.5f, '0'), 95);
  EXPECT_EQ(scale_price(99.255f, '6'), 99255);
  EXPECT_EQ(scale_price(1.23456f, 'D'), 123456);  // five decimals scaled by exactly 10^5
  EXPECT_EQ(scale_price(9.16f, 'F'), -99999);
  EXPECT_EQ(scale_price(9.16f, 'a'), -99999);
  EXPECT_EQ(scale_price(9.16f, '/'), -99999);
}

TEST(ScalePrice, OrdinaryQuotesAreNotOneUnitLow) {
  // Every two-decimal price below 1000, as the float nearest p / 100, scales to p
  // under 'A'; 0.53 is the first that plain truncation would turn into 52.
  EXPECT_EQ(scale_price(0.53f, 'A'), 53);
  for (int32_t p = 0; p < 100000; ++p) {
    const float price = static_cast<float>(p / 100.0);
    // ASSERT stops at the first wrong price, where EXPECT could print up to 200000 failures.
    ASSERT_EQ(scale_price(price, 'A'), p) << p;
    ASSERT_EQ(scale_price(-price, 'A'), -p) << p;
  }
  // Five decimals under 'D' below 10 (seven digits, what a float holds), and
  // 32nds quoted under '4'.
  for (int32_t p = 0; p <= 1000000; ++p) ASSERT_EQ(scale_price(static_cast<float>(p / 100000.0), 'D'), p) << p;
  for (int32_t whole = 0; whole < 200; ++whole) {
    for (int32_t n = 0; n < 32; ++n) {
      // A price in 32nds is quoted with the numerator as two digits, so 5 and 7/32 is written 5.07
      // and scales to 507.
      const int32_t p = whole * 100 + n;
      ASSERT_EQ(scale_price(static_cast<float>(p / 100.0), '4'), p) << p;
    }
  }
}

// The correction for products just below an integer must not become general rounding: 916.7 still
// gives 916.
TEST(ScalePrice, TruncatesAwayFromIntegersAndSaturates) {
  EXPECT_EQ(scale_price(9.167f, 'A'), 916);
  EXPECT_EQ(scale_price(-9.167f, 'A'), -916);  // toward zero
  EXPECT_EQ(scale_price(0.0049f, 'A'), 0);
  // Converting an out-of-range floating value to int32_t is undefined in C++, so results beyond
  // the limits are held at them. Infinity follows the same rule and NaN gives 0.
  EXPECT_EQ(scale_price(3e9f, '8'), INT32_MAX);
  EXPECT_EQ(scale_price(-3e9f, '8'), INT32_MIN);
  EXPECT_EQ(scale_price(std::numeric_limits<float>::infinity(), 'A'), INT32_MAX);
  EXPECT_EQ(scale_price(std::nanf(""), 'A'), 0);
  // Beyond what a float tells apart the product is truncated as it stands:
  // 64.00002 is held as 64.0000229 and its product as 6400002.5.
  EXPECT_EQ(scale_price(64.00002f, 'D'), 6400002);
}

// The result is the number of digits behind the whole part. 9916 under '4' divides by 100 into 99
// and 16, and 16 over 32 makes the value 99.5.
TEST(SplitPrice, PartsOfAScaledPrice) {
  int32_t whole = -1, numerator = -1;
  uint16_t denominator = 1;
  float value = -1;
  EXPECT_EQ(split_price(9916, '4', &whole, &numerator, &denominator, &value), 2);
  EXPECT_EQ(whole, 99);
  EXPECT_EQ(numerator, 16);
  EXPECT_EQ(denominator, 32);
  EXPECT_EQ(value, 99.5f);  // 99 + 16/32
  EXPECT_EQ(split_price(-9916, '4', &whole, &numerator, &denominator, &value), 2);
  EXPECT_EQ(whole, -99);
  // The numerator stays positive; the sign is carried by the whole part and the value.
  EXPECT_EQ(numerator, 16);
  EXPECT_EQ(value, -99.5f);
  EXPECT_EQ(split_price(99255, '7', &whole, &numerator, &denominator, &value), 3);
  EXPECT_EQ(whole, 99);
  EXPECT_EQ(numerator, 255);
  EXPECT_EQ(denominator, 256);
  EXPECT_EQ(value, 99.99609375f);  // 99 + 255/256
  EXPECT_EQ(split_price(916, 'A', &whole, &numerator, &denominator, &value), 2);
  EXPECT_EQ(whole, 9);
  EXPECT_EQ(numerator, 16);
  // A denominator of 0 marks a decimal code, whose numerator counts units of the last decimal.
  EXPECT_EQ(denominator, 0);
  EXPECT_EQ(value, static_cast<float>(9.16));
  EXPECT_EQ(split_price(916, 'E', &whole, &numerator, &denominator, &value), 2);
  EXPECT_EQ(denominator, 32);
  EXPECT_EQ(value, 9.5f);
  // The magnitude of INT32_MIN does not fit in int32_t, so negating the price to split it would
  // overflow.
  EXPECT_EQ(split_price(INT32_MIN, '8', &whole, &numerator, &denominator, &value), 0);
  EXPECT_EQ(whole, INT32_MIN);
  EXPECT_EQ(numerator, 0);
}

TEST(SplitPrice, InvalidCodeZeroesTheOutputs) {
  int32_t whole = 5, numerator = 5;
  uint16_t denominator = 5;
  float value = 5;
  EXPECT_EQ(split_price(916, 'F', &whole, &numerator, &denominator, &value), -2);
  EXPECT_EQ(whole, 0);
  EXPECT_EQ(numerator, 0);
  EXPECT_EQ(denominator, 0);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(split_price(916, '4', nullptr, nullptr, nullptr, nullptr), 2);  // null outputs are skipped
}

TEST(FormatPrice, FractionAndDecimalTexts) {
  // Fraction texts right-justify the whole part in the places left by the fraction: width 9 less
  // the six of " 16/32" leaves three, giving "  9 16/32". A zero fraction is left off, and width 7
  // is refused. Decimal texts are not padded, and a number too long for its width becomes
  // asterisks with the result unchanged.
  const struct {
    int32_t scaled;
    uint16_t width;
    char code;
    int32_t result;
    const char *text;
  } cases[] = {
      {916, 9, '4', 2, "  9 16/32"},  {900, 9, '4', 2, "  9"},        {916, 8, '4', 2, " 9 16/32"},
      {916, 5, '4', -3, ""},          {916, 7, '4', -3, ""},          {916, 10, 'A', 2, "9.16"},
      {916, 31, 'A', -3, ""},         {916, 6, 'E', 2, "9.50"},       {123, 5, '8', 0, "123"},
      {916, 6, 'a', -2, ""},          {-916, 10, '4', 2, "  -9 16/32"}, {91, 7, '0', 1, "  9 1/2"},
      {99255, 12, '7', 3, "  99 255/256"}, {123456, 10, 'D', 5, "1.23456"}, {-123, 8, '9', 1, "-12.3"},
      {916, 0, 'A', -3, ""},          {12345, 4, '8', 0, "****"},     {3, 6, '1', 1, " 0 3/4"},
  };
  for (const auto &c : cases) {
    const PriceText r = price_text(c.scaled, c.width, c.code);
    EXPECT_EQ(r.result, c.result) << c.scaled << " " << c.width << " " << c.code;
    EXPECT_EQ(r.text, c.text) << c.scaled << " " << c.width << " " << c.code;
  }
}

// Integer division of -1 by 10 gives 0, which has no sign, so the minus must be taken from the
// scaled price itself.
TEST(FormatPrice, NegativePriceWithZeroWholePartKeepsItsSign) {
  // -0.1 under '0' scales to -1: no whole part and one half, below zero.
  const int32_t s = scale_price(-0.1f, '0');
  EXPECT_EQ(s, -1);
  EXPECT_EQ(price_text(s, 6, '0').text, "-0 1/2");
  EXPECT_EQ(price_text(s, 5, '0').result, -3);  // "-0" needs two places
  EXPECT_EQ(price_text(-16, 8, '4').text, "-0 16/32");
  EXPECT_EQ(price_text(16, 8, '4').text, " 0 16/32");
}

TEST(FormatPrice, NullAreaAndWideFields) {
  EXPECT_EQ(format_price(nullptr, 916, 9, '4'), -3);
  // The area does have room for width 31 and its terminator, so the refusal comes from the width
  // alone.
  ExactBuffer wide(32);
  EXPECT_EQ(format_price(wide.data(), 916, 31, '4'), -3);
  EXPECT_EQ(wide[0], '\0');
  EXPECT_EQ(wide[1], '#');  // only the empty text is written
}

}  // namespace
