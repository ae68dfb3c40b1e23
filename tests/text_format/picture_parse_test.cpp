#include "text_format/picture_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calendar/julian_day.h"
#include "exact_buffer.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

// A text in an area of exactly its length plus the terminator.
ExactBuffer text_area(const std::string &text) {
  ExactBuffer b(text.size() + 1);
  std::memcpy(b.data(), text.c_str(), text.size() + 1);
  return b;
}

// Parses into an output of exactly the type's width.
template <class T>
T parse(const std::string &text, const std::string &picture, uint16_t type, std::string *reduced = nullptr) {
  ExactBuffer t = text_area(text);
  ExactBuffer p = text_area(picture);
  // The 0x5a fill makes an output that was never written read as an odd number instead of a
  // plausible 0.
  ExactBuffer out(sizeof(T), '\x5a');
  picture_parse(t.data(), p.data(), type, out.data());
  if (reduced) *reduced = t.text();
  T v;
  // Copying the bytes out avoids reading a char area through a T pointer, which alignment and
  // aliasing rules may forbid.
  std::memcpy(&v, out.data(), sizeof(T));
  return v;
}

// Floating types keep the decimal point and integer types drop it with the other signs, so
// "$1,2.5" gives 12.5 under 'd' but 125 under 'l', not a truncated 12. A trailing minus negates,
// while parentheses are dropped without changing the sign.
TEST(PictureParse, NumbersFromEditedTexts) {
  std::string reduced;
  EXPECT_EQ(parse<double>("  $1,2.5", "", 'd', &reduced), 12.5);
  EXPECT_EQ(reduced, "12.5");
  EXPECT_EQ(parse<int32_t>("  $1,2.5", "", 'l', &reduced), 125);
  EXPECT_EQ(reduced, "125");
  EXPECT_EQ(parse<double>("12-", "", 'd'), -12.0);
  EXPECT_EQ(parse<float>("12-", "", 'f'), -12.0f);
  EXPECT_EQ(parse<int32_t>("(12)", "", 'l'), 12);
  EXPECT_EQ(parse<int16_t>("70000", "", 'i'), 4464);  // 70000 - 65536
  EXPECT_EQ(parse<int16_t>("40000", "", 'u'), static_cast<int16_t>(40000 - 65536));
  EXPECT_EQ(parse<int16_t>("-123", "", 4), -123);
  // The magnitude 2147483648 is one above INT32_MAX, so clamping the digits before the sign is
  // applied would lose this value.
  EXPECT_EQ(parse<int32_t>("-2147483648", "", 5), INT32_MIN);
  EXPECT_EQ(parse<int32_t>("4294967297", "", 5), 1);  // accumulated modulo 2^32
  EXPECT_EQ(parse<float>("2.5", "", 2), 2.5f);
  EXPECT_EQ(parse<double>("no digits", "", 'd'), 0.0);
}

// The marker has to be recognised before the text is reduced to its numeric characters, since
// "N/A" holds no digit and would then store 0. Floating types store -99999 and integer types -999.
TEST(PictureParse, MissingValueMarker) {
  EXPECT_EQ(parse<double>("N/A", "", 'd'), -99999.0);
  EXPECT_EQ(parse<double>("   N/A", "", 'd'), -99999.0);
  EXPECT_EQ(parse<int16_t>("N/A", "", 'i'), -999);
  EXPECT_EQ(parse<int16_t>(" N/A", "", 'u'), -999);
  EXPECT_EQ(parse<int16_t>("N/A", "", 4), -999);
  EXPECT_EQ(parse<int32_t>("N/A", "", 'l'), -999);
  EXPECT_EQ(parse<int32_t>("N/A", "", 5), -999);
  EXPECT_EQ(parse<float>("N/A", "", 2), -99999.0f);
  EXPECT_EQ(parse<float>("N/A", "", 'f'), -99999.0f);
  EXPECT_EQ(parse<double>("N/", "", 'd'), 0.0);  // a cut marker is no marker
}

TEST(PictureParse, SixteenBitTypesWriteTwoBytes) {
  // 513 is 2 * 256 + 1, so its two bytes differ and neither is zero; a store of one byte or in the
  // wrong order would show.
  ExactBuffer t = text_area("513");
  ExactBuffer out(2);  // exactly the 16-bit output
  picture_parse(t.data(), "", 'i', out.data());
  int16_t v;
  std::memcpy(&v, out.data(), 2);
  EXPECT_EQ(v, 513);
}

// Types 0 and 'l' store the day number, with 0 for an impossible date such as 31 February. The
// form is a bare digit under type 0, follows "@D" under 'l', and is a raw byte value under type 1.
TEST(PictureParse, Dates) {
  const int32_t day = date_to_julian(1, 2, 2005);
  EXPECT_EQ(parse<int32_t>("01/02/2005", "3", 0), day);
  EXPECT_EQ(parse<int32_t>(" 1Feb2005", "@D4", 'l'), day);
  EXPECT_EQ(parse<int32_t>("01Feb05", "@D2", 'l'), day);
  EXPECT_EQ(parse<int32_t>("31/02/2005", "3", 0), 0);
  // Type 1: minutes from 00:00 of day number 2376619 to the start of the day.
  EXPECT_EQ(parse<int32_t>("01/02/05", std::string(1, '\1'), 1), (day - 2376619) * 1440);
}

TEST(PictureParse, InvalidDateUnderTypeOneStoresTheMissingValue) {
  // Not (0 - 2376619) * 1440 wrapped, which would read back as a day in 3454.
  EXPECT_EQ(parse<int32_t>("31/02/05", std::string(1, '\1'), 1), -999);
  EXPECT_EQ(parse<int32_t>("01/02/05", "", 1), -999);  // no form byte
}

// Here the picture is the bare form digit, without "@D". A missing or unread form stores 0, unlike
// type 1, which stores -999.
TEST(PictureParse, TypeDReadsTheFormThePictureNames) {
  const int32_t day = date_to_julian(1, 2, 2005);
  EXPECT_EQ(parse<int32_t>("01/02/2005", "3", 'D'), day);
  EXPECT_EQ(parse<int32_t>("01Feb05", "2", 'D'), day);
  EXPECT_EQ(parse<int32_t>(" 1Feb2005", "4", 'D'), day);
  EXPECT_EQ(parse<int32_t>("01/02/2005", "", 'D'), 0);  // no form named
  EXPECT_EQ(parse<int32_t>("Feb05", "5", 'D'), 0);     // form 5 is not read
}

TEST(PictureParse, CharactersAndTexts) {
  EXPECT_EQ(parse<char>("abc", "!", 'c'), 'A');
  EXPECT_EQ(parse<char>("abc", "", 'C'), 'a');
  EXPECT_EQ(parse<char>("\xe9x", "!", 'c'), '\xe9');  // upper-casing is ASCII only

  // Under 's' the "!" in "@S@!" upper-cases the whole text. Under type 3 each picture character
  // governs the text character in the same place: "!!X" turns "abcd" into "ABcd", and characters
  // beyond the end of the picture are copied as they are.
  const struct {
    const char *text, *picture;
    uint16_t type;
    const char *stored;
  } cases[] = {{"abc", "@S@!", 's', "ABC"}, {"abc", "@S", 's', "abc"}, {"abcd", "!!X", 3, "ABcd"},
               {"abcd", "!", 3, "Abcd"},    {"ab\xe9", "!!!", 3, "AB\xe9"}, {"", "!", 3, ""}};
  for (const auto &c : cases) {
    ExactBuffer t = text_area(c.text);
    ExactBuffer p = text_area(c.picture);
    ExactBuffer out(std::strlen(c.text) + 1);
    picture_parse(t.data(), p.data(), c.type, out.data());
    EXPECT_EQ(out.text(), c.stored) << c.text << " under " << c.picture;
  }
}

TEST(PictureParse, NullArguments) {
  // 1.0 is neither the 0 of a text without digits nor the missing value, so finding it again
  // proves that a null text stores nothing.
  double out = 1.0;
  picture_parse(nullptr, "", 'd', &out);
  EXPECT_EQ(out, 1.0);
  char text[] = "12";
  picture_parse(text, "", 'd', nullptr);
  picture_parse(text, nullptr, 'd', &out);  // a null picture reads as the empty one
  EXPECT_EQ(out, 12.0);
}

// The text is reduced in place and the new length returned. Floating types keep the first point
// and drop later ones, so "1.2.3" becomes "1.23"; a repeated leading minus is kept once, and a
// trailing minus survives.
TEST(KeepNumericChars, WorkedExamples) {
  const struct {
    const char *text;
    char type;
    const char *kept;
  } cases[] = {{"1,2.5", 'd', "12.5"}, {"1,2.5", 'l', "125"}, {"12.5", 'i', "125"}, {"--5", 'l', "-5"},
               {"1.2.3", 'f', "1.23"}, {"5-", 'd', "5-"},     {"", 'd', ""},       {"abc", 'd', ""}};
  for (const auto &c : cases) {
    ExactBuffer t = text_area(c.text);
    EXPECT_EQ(keep_numeric_chars(t.data(), c.type), static_cast<int32_t>(std::strlen(c.kept)));
    EXPECT_EQ(t.text(), c.kept) << c.text;
  }
}

TEST(TextToNumber, ScalesAndTypes) {
  float f = 0;
  // The fourth argument is a power of ten applied to the number: 1.5 with 2 becomes 150.
  EXPECT_EQ(text_to_number("1.5", 3, 'f', 2, &f), 0);
  EXPECT_EQ(f, 150.0f);
  EXPECT_EQ(text_to_number("-0.25", 5, 'f', 0, &f), 0);
  EXPECT_EQ(f, -0.25f);
  int32_t l = 0;
  text_to_number("12", 2, 'l', 3, &l);
  EXPECT_EQ(l, 12000);
  text_to_number("123456", 3, 'l', 0, &l);  // at most count characters
  EXPECT_EQ(l, 123);
  text_to_number("  42", 4, 'l', 0, &l);  // leading blanks lower the count
  EXPECT_EQ(l, 42);
  text_to_number("  42", INT32_MIN, 'l', 0, &l);  // the lowered count does not wrap round
  EXPECT_EQ(l, 0);
  // 3 * 10^20 saturates to 2^63 - 1 before being kept to 32 bits: all ones.
  text_to_number("3", 1, 'l', 20, &l);
  EXPECT_EQ(l, -1);
  int16_t s = 0;
  text_to_number("-5", 2, 'i', -1, &s);  // -0.5 truncated toward zero
  EXPECT_EQ(s, 0);
  text_to_number("65535", 5, 'u', 0, &s);
  // The signed variable holds the bit pattern of -1, and the cast recovers 65535 from it.
  EXPECT_EQ(static_cast<uint16_t>(s), 65535);
  double d = 7;
  EXPECT_EQ(text_to_number("12", 2, 'x', 0, &d), 0);  // any other type writes nothing
  EXPECT_EQ(d, 7);
}

TEST(TextToNumber, DecimalDigitsOfDoubles) {
  // Each digit after the point adds digit / 10^place: the sum differs from the
  // correctly rounded decimal by a few units in the last place at most.
  const struct {
    const char *text;
    double value;
  } cases[] = {{"3.14159", 3.14159}, {"0.001", 0.001}, {"123456.789", 123456.789}, {"-2.5", -2.5}, {"10.0", 10.0},
               {"0.30", 0.3}, {"99999999.99", 99999999.99}};
  for (const auto &c : cases) {
    double v = 0;
    text_to_number(c.text, static_cast<int32_t>(std::strlen(c.text)), 'd', 0, &v);
    // The tolerance is relative, about 4.9e-11 for 123456.789. Without fabs it would be negative
    // for -2.5 and no result could pass.
    EXPECT_NEAR(v, c.value, std::fabs(c.value) * 4e-16) << c.text;
  }
}

TEST(ParseSlashDate, PartsAndStatus) {
  const struct {
    const char *text;
    int32_t d, m, y, status;
  } cases[] = {{"1a/2/3", 1, 2, 2003, -1}, {"1/2", 1, 2, 0, 0},      {"1/2/", 1, 2, 2000, 0},
               {"1/2/85", 1, 2, 1985, 0},  {"1/2/1999", 1, 2, 1999, 0}, {"01/02/05", 1, 2, 2005, 0},
               {"", 0, 0, 0, 0},           {"7", 7, 0, 0, 0},        {"1/2/3/4", 1, 2, 2003, 0},
               {"1/2/79", 1, 2, 2079, 0},  {"1/2/80", 1, 2, 1980, 0}, {"1/2/100", 1, 2, 100, 0},
               // The year's digits wrap in 32 bits and are read signed: 2^32 - 1 is -1, below 80.
               {"1/2/4294967295", 1, 2, 1999, 0}, {"1/2/4294967294", 1, 2, 1998, 0},
               {"1/2/4294967216", 1, 2, 1920, 0}, {"1/2/4294967296", 1, 2, 2000, 0},
               {"1/2/4294967375", 1, 2, 2079, 0}, {"1/2/4294967376", 1, 2, 1980, 0},
               {"1/2/4294967395", 1, 2, 1999, 0}, {"1/2/4294967396", 1, 2, 100, 0},
               {"1/2/2147483647", 1, 2, 2147483647, 0}, {"1/2/2147483648", 1, 2, -2147481648, 0}};
  for (const auto &c : cases) {
    ExactBuffer t = text_area(c.text);
    int32_t d = -1, m = -1, y = -1;
    EXPECT_EQ(parse_slash_date(t.data(), &d, &m, &y), c.status) << c.text;
    EXPECT_EQ(d, c.d) << c.text;
    EXPECT_EQ(m, c.m) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
  }
}

TEST(ParseDate, FormsOfTheDateText) {
  const struct {
    const char *text;
    uint16_t code;
    int32_t d, m, y;  // 0 for no date
  } cases[] = {
      {"01/02/05", 1, 1, 2, 2005},  {"1/2/2005", 3, 1, 2, 2005},  {"1/2", 1, 0, 0, 0},
      {"01Feb05", 2, 1, 2, 2005},   {"31Dec79", 2, 31, 12, 2079}, {"01Jan80", 2, 1, 1, 1980},
      {"01Feb2005", 2, 1, 2, 3905}, {" 1Feb2005", 4, 1, 2, 2005}, {"01FEB2005", 4, 0, 0, 0},
      {"1Feb2005", 4, 0, 0, 0},     {"Feb05", 5, 0, 0, 0},        {"01/02/05", 9, 0, 0, 0},
      {"01Fe", 2, 0, 0, 0},         {"", 2, 0, 0, 0},             {"01Feb", 2, 1, 2, 2000},  // an empty year reads 0, then 2000
      {" 1Feb99999999999999", 4, 0, 0, 0}, {"01Feb2147483647", 2, 0, 0, 0},
  };
  for (const auto &c : cases) {
    ExactBuffer t = text_area(c.text);  // the parser reads no further than the terminator
    const int32_t expected = c.d == 0 ? 0 : date_to_julian(c.d, c.m, c.y);
    EXPECT_EQ(parse_date(t.data(), c.code), expected) << c.text << " form " << c.code;
  }
  EXPECT_EQ(parse_date(nullptr, 1), 0);
  // A year that wraps to -1 reads as 1999 (1 February 1999 is day 2451211), -2 as 1998.
  EXPECT_EQ(parse_date("1/2/4294967295", 1), 2451211);
  EXPECT_EQ(parse_date("1/2/4294967295", 3), 2451211);
  EXPECT_EQ(parse_date("1/2/4294967294", 1), 2451211 - 365);
}

}  // namespace
