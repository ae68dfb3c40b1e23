/*
 * Checks picture_format, which lays out a value of a given type code under a picture of digit
 * places, literals and @ codes, along with picture_width and format_hhmm. The helpers format and
 * format_text copy value, picture and output into separate areas of exact size, make the call and
 * return its result, the text and the raw bytes. Most tests pass that to expect, whose last
 * argument labels a failure. The result is compared apart from the text because the two can
 * disagree: special cases return fixed numbers that are not the text's length.
 */
#include "text_format/picture_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "calendar/julian_day.h"
#include "exact_buffer.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

// The text ends at the first zero byte, while bytes keeps the whole output area, so a test can see
// markers left untouched or zeros written inside the field.
struct Formatted {
  int16_t result;
  std::string text;
  std::string bytes;
};

// The value, the picture and the output each live in an area of exactly their
// documented size: the value's width, the picture's characters and terminator,
// max(len + 1, 33) bytes of output.
template <class T>
Formatted format(T value, uint16_t type, const std::string &picture, int32_t len = 20) {
  // The value gets no byte beyond its own size, so a formatter that reads a number as terminated
  // text runs off the area and the sanitizers report it.
  ExactBuffer v(sizeof(T));
  std::memcpy(v.data(), &value, sizeof(T));
  ExactBuffer pic(picture.size() + 1);
  std::memcpy(pic.data(), picture.c_str(), picture.size() + 1);
  // The output area has at least 33 bytes however small len is, because some results, such as a
  // copied picture, may be longer than len.
  ExactBuffer out(static_cast<size_t>(len + 1 > 33 ? len + 1 : 33));
  const int16_t r = picture_format(v.data(), type, pic.data(), out.data(), len);
  return {r, out.text(), out.bytes()};
}

// Text values need their own helper: the area must hold the characters and a terminator, where the
// template would copy the std::string object itself.
Formatted format_text(const std::string &value, uint16_t type, const std::string &picture, int32_t len = 20) {
  ExactBuffer v(value.size() + 1);
  std::memcpy(v.data(), value.c_str(), value.size() + 1);
  ExactBuffer pic(picture.size() + 1);
  std::memcpy(pic.data(), picture.c_str(), picture.size() + 1);
  ExactBuffer out(static_cast<size_t>(len + 1 > 33 ? len + 1 : 33));
  const int16_t r = picture_format(v.data(), type, pic.data(), out.data(), len);
  return {r, out.text(), out.bytes()};
}

void expect(const Formatted &f, int16_t result, const std::string &text, const std::string &what) {
  EXPECT_EQ(f.result, result) << what;
  EXPECT_EQ(f.text, text) << what;
}

// Each call breaks one precondition, and the shared buffer is inspected once at the end: had one
// of them written even a terminator, a marker would be gone.
TEST(PictureFormat, NullArgumentsAndNonPositiveLength) {
  ExactBuffer out(33);
  const int32_t v = 5;
  EXPECT_EQ(picture_format(nullptr, 5, "999", out.data(), 10), 0);
  EXPECT_EQ(picture_format(&v, 5, nullptr, out.data(), 10), 0);
  EXPECT_EQ(picture_format(&v, 5, "999", nullptr, 10), 0);
  EXPECT_EQ(picture_format(&v, 5, "999", out.data(), 0), 0);
  EXPECT_EQ(picture_format(&v, 5, "999", out.data(), -1), 0);
  EXPECT_EQ(out.bytes(), std::string(33, '#'));
}

// A comma with no digit before it turns blank, so 1.5 under "9,9.99" is "  1.50". Dollar places
// float: the sign and one dollar move up to the first digit. @C and @X append two columns and @(
// puts one on each side, so "@(@C999" comes to 3 + 2 + 2 = 7.
TEST(PictureFormat, WorkedExamplesOfTheTemplate) {
  expect(format(12.5, 'd', "9,9.99"), 6, "1,2.50", "12.5 under 9,9.99");
  expect(format(1.5, 'd', "9,9.99"), 6, "  1.50", "1.5 under 9,9.99");
  expect(format(5.0, 'd', "***9.99"), 7, "***5.00", "5 under ***9.99");
  expect(format(12.5, 'd', "**9.9"), 5, "*12.5", "12.5 under **9.9");
  expect(format(-1.25, 'd', "$$$9.99"), 7, " -$1.25", "-1.25 under $$$9.99");
  expect(format(5.0, 'd', "$$9.99"), 6, " $5.00", "5 under $$9.99");
  expect(format(1.5, 'd', "999.zz"), 6, "  1.5 ", "1.5 under 999.zz");
  expect(format(int32_t{42}, 'l', "@C999"), 5, " 42CR", "42 under @C999");
  expect(format(int32_t{-42}, 'l', "@C999"), 5, " 42DR", "-42 under @C999");
  expect(format(int32_t{-42}, 'l', "@X999"), 5, " 42DR", "-42 under @X999");
  expect(format(int32_t{42}, 'l', "@X999"), 5, " 42  ", "42 under @X999");
  expect(format(-12.0, 'd', "@(@C999"), 7, "( 12DR)", "-12 under @(@C999");
  expect(format(5.0, 'd', "@(99.9"), 6, "  5.0 ", "5 under @(99.9");
  expect(format(-5.0, 'd', "@(99.9"), 6, "( 5.0)", "-5 under @(99.9");
  expect(format(int32_t{-1234}, 5, "99,999"), 6, "-1,234", "-1234 under 99,999");
  expect(format(int32_t{-123}, 5, "99,999"), 6, "  -123", "a comma before the sign shows the sign");
  expect(format(0.0, 'd', "zz9.99"), 6, "  0.00", "0 under zz9.99");
  expect(format(int32_t{100}, 5, "zzzz"), 4, " 1  ", "zeros right of the first digit are blanked");
  expect(format(12.5, 'd', "99.9 %"), 6, "12.5 %", "literals are copied");
}

TEST(PictureFormat, EdgeCasesOfThePart) {
  const std::string thirty(30, '9');
  // A picture that is too wide gives the word "long" and 4, its length; thirty places are refused
  // even when len would allow them.
  expect(format(1.0, 'd', thirty, 100), 4, "long", "30 places");
  expect(format(1.0, 'd', std::string(10, '9'), 9), 4, "long", "wider than len");
  // The result is 3 for a missing value and also for a zero shown as blanks, though the text is
  // padded to the field's four places. Callers cannot take it as the field width.
  expect(format(int32_t{-999}, 'l', "@M9999"), 3, "N/A ", "missing long");
  expect(format(0.0, 'd', "@Z99.9"), 3, "    ", "zero as blanks");
  expect(format(int32_t{-999}, 5, "@M99"), 2, "**", "type 5 ignores @M");
  expect(format(int16_t{-1}, 'i', "99999"), 5, "65535", "-1 read unsigned");
  expect(format(int16_t{-1}, 'i', "9999"), 4, "****", "65535 in four places");
  expect(format(int16_t{-999}, 'i', "@M999"), 3, "N/A", "missing short");
  expect(format(int32_t{7}, 5, "@F2999"), 3, "700", "scaled by 100");
  // Scaling by 100 turns -1000 into -100000 first, and the float is judged on that product. The
  // double is judged on -1000, which does not count as missing, and so prints its scaled value.
  expect(format(-1000.0f, 'f', "@M@F29999999"), 3, "N/A    ", "the float is scaled before the test");
  expect(format(-1000.0, 'd', "@M@F29999999"), 7, "-100000", "the double is tested unscaled");
  expect(format_text("abcdef", 's', "@!XXXX"), 4, "ABCD", "upper case");
  expect(format_text("abcdef", 's', "@S", 4), 3, "abc", "text copy of len - 1");
  expect(format_text("abcdef", 's', "@S@!", 5), 4, "ABCD", "upper-cased text copy");
  EXPECT_EQ(format(1.0, 'd', "ABC").result, 0);  // no digit place
  expect(format(1.0, 'd', "@D"), 4, "@D", "width 0 copies the picture");
  // 3661 seconds are 1 hour, 1 minute and 1 second, and the odd second is dropped. 90061 seconds
  // make 25 hours, beyond a day, so the hour is starred and the minute stays.
  expect(format(int32_t{3661}, 10, "9"), 5, "01:01", "seconds to hh:mm");
  expect(format(int32_t{90061}, 10, "9"), 5, "**:01", "25 hours");
  expect(format(int32_t{1439}, 9, "9"), 5, "23:59", "minutes to hh:mm");
  expect(format(int32_t{-999}, 'l', "@M9"), 3, "N/A", "N/A wider than the field");
  EXPECT_EQ(format(1.0, 'd', "ABC").bytes, std::string(33, '#'));  // nothing written
}

TEST(PictureFormat, DirectDateAndTimeForms) {
  const int32_t day = date_to_julian(1, 2, 2005);
  // Minute counts run from 00:00 of day number 2376619.
  const int32_t minutes = (day - 2376619) * 1440 + 10 * 60 + 30;
  // The form code here is the byte's value, 1, not the character '1'; type 0 and the @D code below
  // take the digit as a character.
  expect(format(minutes, 1, std::string(1, '\1')), 8, "01/02/05", "type 1, form byte 1");
  expect(format(minutes, 1, std::string(1, '\4')), 9, " 1Feb2005", "type 1, form byte 4");
  expect(format(minutes, 9, "x"), 5, "10:30", "type 9");
  expect(format(day, 0, "3"), 10, "01/02/2005", "type 0, form '3'");
  expect(format(day, 0, "7"), 6, "BadDtF", "type 0, form '7'");
  // The fraction of a minute must not disturb the date.
  expect(format(static_cast<double>(minutes) + 0.75, 'd', std::string(1, '\2')), 7, "01Feb05", "type d, byte 2");
  expect(format(static_cast<double>(minutes), 'd', "h"), 5, "10:30", "type d, 'h'");
  expect(format(day, 'l', "@D3"), 10, "01/02/2005", "type l under @D3");
  expect(format(day, 'l', "@D5"), 5, "Feb05", "type l under @D5");
  // 1e300 lies far outside the range of int32_t, where a plain conversion is undefined. Only the
  // length is checked, since the date itself carries no meaning.
  EXPECT_EQ(format(1e300, 'd', std::string(1, '\2')).result, 7);  // saturated, still a date text
}

TEST(PictureFormat, TextCopies) {
  expect(format_text("abcdef", 's', "", 4), 3, "abc", "empty picture");
  // Under "@S" a fixed-width value is read no further than its own bytes.
  expect(format(uint32_t{0x44434241u}, 5, "@S", 10), 4, "ABCD", "int32 read as four bytes");
  expect(format(uint32_t{0x00434241u}, 5, "@S", 10), 3, "ABC", "its terminator");
  expect(format(int16_t{0x6261}, 'i', "@S@!", 10), 2, "AB", "int16 read as two bytes, upper-cased");
  expect(format('q', 'c', "@S", 10), 1, "q", "one character");
  // Byte 0xe9 is a letter in some single-byte character sets, so upper-casing that followed the
  // locale could change it.
  expect(format_text("a\xe9z", 's', "@S@!", 10), 3, "A\xe9Z", "upper-casing is ASCII only");
  expect(format_text("a\xe9z", 's', "@!XXX"), 3, "A\xe9Z", "in the template too");
}

TEST(PictureFormat, PricesAndTheGeneralForm) {
  // The two decimals are read as a count of 32nds: 9.16 means 9 and 16/32, not 0.16 * 32 = 5.12.
  expect(format(9.16f, 2, "4", 9), 9, "  9 16/32", "32nds");
  expect(format(9.16f, 2, "A", 9), 4, "9.16", "two decimals");
  // The float nearest 0.53 is about 0.52999997, so cutting off after two decimals instead of
  // rounding would show 0.52.
  expect(format(0.53f, 2, "A", 9), 4, "0.53", "0.53 is not shown as 0.52");
  // An empty text from an area filled with markers means the first byte was set to zero, unlike
  // the calls that return 0 and write nothing.
  expect(format(9.16f, 2, "F", 9), 0, "", "invalid code");
  expect(format(9.16f, 2, "4", 40), 30, std::string(23, ' ') + "9 16/32", "width 30 at most");
  expect(format(2.5f, 2, "~"), 6, "2.5000", "fixed with four decimals");
  expect(format(2e10f, 2, "~"), 12, "20000000000.", "general form of 30 digits");
  // Floats of this size lie 2048 apart and -3e10 falls midway between two of them, so the digits
  // shown are those of the stored value.
  expect(format(-3e10f, 2, "~"), 13, "-30000001024.", "the float nearest -3e10");
  expect(format(std::numeric_limits<float>::infinity(), 2, "~"), 31, std::string(31, '*'), "non-finite");
}

// The limit for fixed layout is 1e10 inclusive: 1e10 still prints with its decimal, while 2e10
// takes the general form. NaN and the infinities fill the field with stars, whatever point the
// picture holds.
TEST(PictureFormat, LargeRealsUseTheGeneralForm) {
  expect(format(2e10, 'd', "9999999"), 7, "2.e+010", "general form from the work area's start");
  // A form shorter than the field leaves the zero bytes behind it: the text ends early.
  expect(format(2e10, 'd', "999999999999"), 12, "20000000000", "eleven digits in twelve places");
  expect(format(-2.5e10, 'd', "99999999999999"), 14, "-25000000000.", "thirteen digits, two of them fraction zeros");
  expect(format(2e10, 'd', "9"), 1, "*", "one place has no significant digit");
  expect(format(2e10f, 'f', "9"), 1, "*", "nor for a float");
  expect(format(std::nan(""), 'd', "999"), 3, "***", "NaN");
  expect(format(-std::numeric_limits<double>::infinity(), 'd', "99.9"), 4, "****", "infinity");
  expect(format(1e10, 'd', "99999999999.9"), 13, "10000000000.0", "1e10 itself is fixed");
}

TEST(PictureFormat, StarPlacesAndEveryType) {
  // A '*' place writes the rendered character, or '*' for a blank, for any type.
  expect(format_text("a b", 's', "***"), 3, "a*b", "text");
  expect(format('x', 'C', "**"), 2, "*x", "character, right-aligned");
  expect(format(int32_t{7}, 5, "**9"), 3, "**7", "type 5");
  // The zero bytes make the text empty, which would hide how much was written, so the raw bytes
  // are compared: two places and the terminator.
  const Formatted f = format_text("ab", 7, "**");  // an unknown type renders zero bytes
  EXPECT_EQ(f.result, 2);
  EXPECT_EQ(f.bytes.substr(0, 3), std::string(3, '\0'));
}

// @F3 multiplies by 1000, and integer types keep the product in their own width instead of
// reporting an overflow. Both expected values follow from reducing the product modulo 2^32 or
// 2^16.
TEST(PictureFormat, WrappingProductsAndSixteenBitValues) {
  // (2^31 - 1) * 1000 = 2^31 * 1000 - 1000, which is -1000 modulo 2^32.
  expect(format(INT32_MAX, 5, "@F3999999"), 6, " -1000", "int32 product wraps");
  // 30000 * 1000 = 30000000 = 457 * 65536 + 50048.
  expect(format(int16_t{30000}, 'i', "@F399999"), 5, "50048", "low 16 bits of the product");
  expect(format(int16_t{0}, 4, "@Z999"), 3, "   ", "zero as blanks for type 4");
}

TEST(PictureFormat, AddressesAndTheHexPair) {
  int32_t v = 0;
  ExactBuffer out(33);
  ASSERT_GT(picture_format(&v, 6, "9", out.data(), 20), 0);
  char hex[16];
  // The address differs from run to run, so the expected text is built from it, cut to its low 32
  // bits as the formatter shows it.
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(reinterpret_cast<uintptr_t>(&v) & 0xffffffffu));
  EXPECT_EQ(out.text(), hex);
  // Edited: the fill runs over the text's width; places beyond the template are blanks.
  ExactBuffer edited(33);
  const int16_t w = picture_format(&v, 6, "X9", edited.data(), 20);
  const std::string h = hex;
  ASSERT_EQ(w, static_cast<int16_t>(h.size()));
  // The field is as wide as the hex text, but the picture has two places, which take the first two
  // characters and sit at the right: "7ffc1234" would give six blanks and "7f".
  const std::string expected = h.size() >= 2 ? std::string(h.size() - 2, ' ') + h.substr(0, 2) : h;
  EXPECT_EQ(edited.text(), expected);

  // Type 11: the value and the value plus one from place 7; kept when nothing is formatted.
  const Formatted pair = format(int32_t{0x1234}, 11, "ABC");
  EXPECT_EQ(pair.result, 0);
  // The length is passed explicitly because the expected bytes contain zeros. The first number
  // ends at byte 4, bytes 5 and 6 keep their markers, and the second number starts at byte 7.
  EXPECT_EQ(pair.bytes.substr(0, 12), std::string("1234\0##1235\0", 12));
  const Formatted wrapped = format(int32_t{-1}, 11, "ABC");
  // Eight digits reach into the second number's place: "ffffffff" fills bytes 0 to 7, then the
  // value plus one, wrapped to 0, writes "0" over byte 7 and its terminator at byte 8. This fixes
  // the order of the two writes.
  EXPECT_EQ(wrapped.bytes.substr(0, 9), std::string("fffffff0\0", 9));
}

// The picture's area ends right at its terminator, so code that looks for a character behind the
// final '@' or @F must stop there. The result is 4 in each case, whatever the length of the copied
// text.
TEST(PictureFormat, PicturesEndingInACode) {
  expect(format(1.0, 'd', "@"), 4, "@", "a trailing '@'");
  expect(format(1.0, 'd', "@F"), 4, "@F", "a trailing @F");
  expect(format(int32_t{7}, 5, "@F"), 4, "@F", "for any type");
  expect(format(1.0, 'd', "@M@"), 4, "@M@", "a code then '@'");
  // A picture of codes only is copied, cut to the output area.
  const std::string codes = "@M@Z@M@Z@M@Z@M@Z@M@Z@M@Z@M@Z@M@Z@M@Z@M";
  expect(format(1.0, 'd', codes, 5), 4, codes.substr(0, 32), "cut to 33 bytes");
}

// @C adds two columns, so "@C999" is 3 + 2 = 5. @D counts 8 when nothing follows it, but "@Dab"
// counts just its two trailing characters. Each picture is measured as a number and as text, and
// the width must not depend on that.
TEST(PictureWidth, WorkedExamples) {
  const struct {
    const char *picture;
    int32_t width;
  } cases[] = {{"9,9.99", 6}, {"@C999", 5}, {"@D", 8}, {"dd@D", 8}, {"@Dab", 2}, {"@Rab-cd", 5},
               {"@(AN#)", 5}, {"@S", 0}, {"@Sx99", 2}, {"@s", 0}, {"@", 0}, {"", 0}, {"@M@Z!$*z", 4}};
  for (const auto &c : cases) {
    ExactBuffer pic(std::strlen(c.picture) + 1);
    std::memcpy(pic.data(), c.picture, std::strlen(c.picture) + 1);
    EXPECT_EQ(picture_width(pic.data(), 'd'), c.width) << c.picture;
    EXPECT_EQ(picture_width(pic.data(), 's'), c.width) << c.picture;
  }
  EXPECT_EQ(picture_width(nullptr, 'd'), 0);
}

// Hour and minute are judged separately: -1 and 5 give "**:05", keeping the valid half.
// time_of_day_text, in contrast, marks all its fields when one is bad.
TEST(FormatHhmm, FieldsAndStars) {
  const struct {
    int32_t h, m;
    const char *text;
  } cases[] = {{0, 0, "00:00"}, {23, 59, "23:59"}, {24, 0, "**:00"}, {-1, 5, "**:05"}, {7, 60, "07:**"}, {7, -1, "07:**"}};
  for (const auto &c : cases) {
    ExactBuffer out(6);
    EXPECT_EQ(format_hhmm(c.h, c.m, out.data()), out.data());
    EXPECT_EQ(out.text(), c.text);
  }
}

}  // namespace
