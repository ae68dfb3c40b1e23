/*
 * Exercises small helpers that work on character fields in place, and the builder of numeric
 * pictures, through tables of inputs and expected results. Many fields are given by width and hold
 * no terminator, so they are placed in areas of exactly their size and compared byte by byte. That
 * also shows which bytes a helper must leave alone, such as those after a new terminator or beyond
 * the width.
 */
#include "text_format/text_utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exact_buffer.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

// Copies the bytes without adding a terminator, zero bytes included, so a helper that runs on past
// its width leaves the heap area.
ExactBuffer bytes_area(const std::string &bytes) {
  ExactBuffer b(bytes.size());
  std::memcpy(b.data(), bytes.data(), bytes.size());
  return b;
}

// Empty and null texts count as blank, but a tab does not.
TEST(IsBlank, SpacesOnly) {
  EXPECT_EQ(is_blank(""), 1);
  EXPECT_EQ(is_blank("   "), 1);
  EXPECT_EQ(is_blank(" a "), 0);
  EXPECT_EQ(is_blank("\t"), 0);
  EXPECT_EQ(is_blank(nullptr), 1);
}

TEST(TrimRight, TerminatorAfterTheLastCharacter) {
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {std::string("ab  \0\0", 6), std::string("ab\0 \0\0", 6)},
      {"abcd", "abcd"},
      {"    ", std::string("\0   ", 4)},
      {"a b ", std::string("a b\0", 4)},
      {std::string("ab\0cd  ", 7), std::string("ab\0cd\0 ", 7)},
      {std::string("\0\0\0", 3), std::string("\0\0\0", 3)},
  };
  for (const auto &c : cases) {
    ExactBuffer b = bytes_area(c.before);
    // The search runs back from the end over blanks and zero bytes, then one terminator is
    // written. In "ab\0cd  " the inner zero byte does not stop it and the new one lands at index
    // 5. A full field such as "abcd" has no room for one and stays unchanged.
    trim_right(b.data(), static_cast<int32_t>(c.before.size()));
    EXPECT_EQ(b.bytes(), c.after);
  }
  ExactBuffer b = bytes_area("ab  ");
  trim_right(b.data(), 0);
  trim_right(b.data(), -5);
  EXPECT_EQ(b.bytes(), "ab  ");
}

TEST(FindLastChar, LastOccurrenceOfTheLowByte) {
  const char text[] = "a.b.c";
  EXPECT_EQ(find_last_char(text, '.'), text + 3);
  EXPECT_EQ(find_last_char(text, 0x12E), text + 3);  // low byte '.'
  EXPECT_EQ(find_last_char("abc", 'x'), nullptr);
  // Unlike strrchr, a search for 0 does not find the terminator.
  EXPECT_EQ(find_last_char("abc", 0), nullptr);
  const char high[] = "x\xe9y\xe9";
  EXPECT_EQ(find_last_char(high, 0xe9), high + 3);
  EXPECT_EQ(find_last_char(high, -23), high + 3);  // -23 has the low byte 0xe9
  EXPECT_EQ(find_last_char(nullptr, 'a'), nullptr);
}

TEST(RightJustify, TrailingBlanksMoveToTheFront) {
  const struct {
    std::string before;
    int32_t width;
    std::string after;
  } cases[] = {
      {"a b ", 4, " a b"}, {"abcd", 4, "abcd"}, {"    ", 4, "    "}, {"ab  ", 4, "  ab"},
      {"a   ", 4, "   a"}, {std::string("ab\0 ", 4), 4, std::string(" ab\0", 4)},
      {std::string("ab \0", 4), 4, std::string("ab \0", 4)},  // the last place holds the terminator
      {"ab  xy", 4, "  abxy"},  // places from the width on are never touched
  };
  for (const auto &c : cases) {
    ExactBuffer b = bytes_area(c.before);  // exactly the field, no terminator after it
    // Trailing blanks rotate to the front and the rest keeps its order. A zero byte moves like
    // other characters: "ab\0 " becomes " ab\0". When the last byte is itself zero there is no
    // trailing blank, so nothing moves.
    EXPECT_EQ(right_justify(b.data(), c.width), b.data());
    EXPECT_EQ(b.bytes(), c.after) << c.before;
  }
}

TEST(RightJustify, WidthBelowOneChangesNothing) {
  ExactBuffer b = bytes_area("ab  ");
  EXPECT_EQ(right_justify(b.data(), 0), b.data());
  EXPECT_EQ(right_justify(b.data(), -3), b.data());
  EXPECT_EQ(b.bytes(), "ab  ");
}

TEST(ZeroFill, LeadingZerosWithinTheField) {
  const struct {
    std::string before;
    int32_t width;
    std::string after;
    int32_t result;
  } cases[] = {
      {"1234", 4, "1234", 0},
      {" 5", 2, "05", 1},
      {"12  ", 4, "0012", 2},
      {std::string("    \0", 5), 4, std::string("0000\0", 5), 4},
      {"    ", 4, "0000", 4},  // a field of blanks with nothing after it: no byte past it is read
      {"      ", 4, "0000  ", 4},  // the zeros stop at the field's end
  };
  for (const auto &c : cases) {
    ExactBuffer b = bytes_area(c.before);
    // The result points just past the zeros put in. "12  " is first moved right to "  12", then
    // filled to "0012", and the result is the start plus 2. For an all-blank field it is the
    // field's end.
    EXPECT_EQ(zero_fill(b.data(), c.width), b.data() + c.result) << c.before;
    EXPECT_EQ(b.bytes(), c.after) << c.before;
  }
  ExactBuffer b = bytes_area("  ");
  EXPECT_EQ(zero_fill(b.data(), 0), b.data());
  EXPECT_EQ(b.bytes(), "  ");
}

TEST(BuildNumericPicture, WorkedExamples) {
  const struct {
    int32_t i, d, flags, size;
    const char *picture;
  } cases[] = {
      {3, 0, 0, 20, "999"},       {1, 2, 0, 20, "9.99"},         {4, 0, 1, 20, "9,999"},
      {7, 0, 1, 20, "9,999,999"}, {6, 0, 1, 20, "999,999"},      {3, 0, 2, 20, "@M999"},
      {4, 0, 3, 20, "@M9,999"},   {0, 2, 0, 20, ".99"},          {10, 0, 1, 20, "9,999,999,999"},
      {3, 2, 0, 5, "9.99"},       {6, 0, 1, 6, "9,999"},         {1, 0, 1, 20, "9"},
      {4, 0, 1, 4, "999"},        {0, 0, 2, 20, "@M"},           {0, 0, 0, 20, ""},
      {4, 2, 1, 20, "9,999.99"},  {5, 1, 3, 20, "@M99,999.9"},   {3, 0, 4, 20, "999"},
      {7, 0, 3, 9, "@M99,999"},
  };
  // Flag 1 adds commas, flag 2 the "@M" prefix, and 4 has no effect. Integer places are dropped
  // from the left when space is short: with 7 places, flags 3 and size 9, eight characters remain
  // after the terminator, "@M" takes two, and "99,999" fills the other six. A comma is never left
  // leading, so size 4 gives "999".
  for (const auto &c : cases) {
    ExactBuffer out(static_cast<size_t>(c.size));
    EXPECT_EQ(build_numeric_picture(c.i, c.d, c.flags, out.data(), c.size), out.data());
    EXPECT_EQ(out.text(), c.picture) << c.i << " " << c.d << " " << c.flags << " " << c.size;
  }
  // return_zero as the count of decimal places: no point ('999'); any other
  // value would give decimals (above 0) or the empty text (below 0).
  ExactBuffer whole(20);
  build_numeric_picture(3, return_zero(), 0, whole.data(), 20);
  EXPECT_EQ(whole.text(), "999");
}

// Prefix and decimals are not shortened. Three decimals with "@M" need 6 characters and a
// terminator, so size 6 gives the empty text.
TEST(BuildNumericPicture, TooSmallOrNegativeGivesTheEmptyText) {
  const struct {
    int32_t i, d, flags, size;
  } cases[] = {{3, 2, 0, 3}, {3, 2, 0, 1}, {3, 0, 2, 2}, {1, 3, 2, 6}, {-1, 0, 0, 10}, {3, -2, 0, 10}, {2147483647, 2147483647, 3, 8}};
  for (const auto &c : cases) {
    ExactBuffer out(static_cast<size_t>(c.size));
    build_numeric_picture(c.i, c.d, c.flags, out.data(), c.size);
    EXPECT_EQ(out[0], '\0') << c.i << " " << c.d << " " << c.flags << " " << c.size;
    // Just the terminator is written, so the second byte keeps its marker. With size 1 there is no
    // second byte to look at.
    if (c.size > 1) {
      EXPECT_EQ(out[1], '#');
    }
  }
  // The decimals just fit: the integer places are all dropped.
  ExactBuffer fit(4);
  build_numeric_picture(3, 2, 0, fit.data(), 4);
  EXPECT_EQ(fit.text(), ".99");
  // A size below 1 writes nothing at all.
  ExactBuffer none(2);
  build_numeric_picture(3, 0, 0, none.data(), 0);
  build_numeric_picture(3, 0, 0, none.data(), -4);
  EXPECT_EQ(none.bytes(), "##");
  // Huge counts with room enough: computed without overflow, cut to the buffer.
  ExactBuffer big(8);
  // This many places would need 715827882 commas as well, and the total length exceeds what 32
  // signed bits hold.
  build_numeric_picture(2147483647, 0, 1, big.data(), 8);
  EXPECT_EQ(big.text(), "999,999");
}

}  // namespace
