/*
 * Checks the texts made from day numbers, clock readings and separate date or time fields against
 * expected strings, and reads date texts back into day numbers. Results go into heap areas of
 * exactly the size the text needs, terminator included, so a sanitizer sees a write one byte too
 * far. Expected texts are literals or are built with snprintf from the calendar's or the C
 * library's parts. Tests of the current clock take one reading before the call and one after it,
 * and try again when the two differ.
 */
#include "text_format/date_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "calendar/julian_day.h"
#include "calendar/local_clock.h"
#include "exact_buffer.h"
#include "text_format/picture_format.h"
#include "text_format/picture_parse.h"

namespace {

using namespace quendar;
using text_test::ExactBuffer;

// Day number of a Gregorian date by the integer method of Fliegel and Van
// Flandern, valid beyond the calendar routines' years.
int32_t day_number_of(int64_t d, int64_t m, int64_t y) {
  // Relies on division truncating toward zero: a is -1 for January and February, which then count
  // as the end of the year before, and 0 from March on.
  const int64_t a = (m - 14) / 12;
  // The order of multiplying and dividing matters, as each division drops its remainder. For 1
  // February 1999, a is -1 and the sum is 1 - 32075 + 2482969 + 367 - 51 = 2451211.
  return static_cast<int32_t>(d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 -
                              3 * ((y + 4900 + a) / 100) / 4);
}

// Each form into a buffer of exactly its documented size.
std::string date_text(int32_t day_number, uint16_t code) {
  // Indexed by form code, terminator included: form 3 needs ten characters and so 11 bytes. Entry
  // 0 and the fallback of 7 hold the six characters of "BadDtF".
  static const size_t sizes[] = {7, 9, 8, 11, 10, 6};
  ExactBuffer out(code <= 5 ? sizes[code] : 7);
  EXPECT_EQ(format_date(day_number, code, out.data()), out.data());
  return out.text();
}

TEST(DateForms, WorkedExamples) {
  const struct {
    int32_t d, m, y;
    uint16_t code;
    const char *text;
  } cases[] = {
      {1, 2, 2005, 1, "01/02/05"},   {1, 2, 2005, 2, "01Feb05"},  {1, 2, 2005, 3, "01/02/2005"},
      {1, 2, 2005, 4, " 1Feb2005"},  {1, 2, 2005, 5, "Feb05"},    {5, 7, 2000, 1, "05/07/00"},
      {5, 7, 2000, 5, "Jul00"},      {25, 12, 1999, 2, "25Dec99"}, {25, 12, 1999, 4, "25Dec1999"},
      {31, 12, 5000, 1, "31/12/00"}, {31, 12, 5000, 3, "31/12/5000"}, {10, 11, 1583, 4, "10Nov1583"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(date_text(date_to_julian(c.d, c.m, c.y), c.code), c.text) << c.d << "/" << c.m << "/" << c.y << " form " << c.code;
  }
}

// Day number 0 stands for no date and still fills the full width of each form: zeros in the
// slashed forms, blanks for the day and month name in the others.
TEST(DateForms, DayNumberZeroAndBadCodes) {
  EXPECT_EQ(date_text(0, 1), "00/00/00");
  EXPECT_EQ(date_text(0, 2), "       ");
  EXPECT_EQ(date_text(0, 3), "00/00/0000");
  EXPECT_EQ(date_text(0, 4), "      999");
  EXPECT_EQ(date_text(0, 5), "   00");
  for (uint16_t code : {0, 6, 65535}) EXPECT_EQ(date_text(date_to_julian(1, 2, 2005), code), "BadDtF") << code;
}

TEST(DateForms, YearsOutsideTheFourDigitFields) {
  // 9999 and 10000 lie beyond the calendar routines' years but not beyond the text's.
  const int32_t y9999 = day_number_of(1, 3, 9999), y10000 = day_number_of(1, 3, 10000);
  // The forms differ in where the year gives way to stars: forms 2 and 4 already show them for
  // 9999, form 3 first at 10000. Form 1 keeps the remainder, 10000 % 100 = 0, and shows "00".
  EXPECT_EQ(date_text(y9999, 2), "01Mar**");
  EXPECT_EQ(date_text(y9999, 3), "01/03/9999");
  EXPECT_EQ(date_text(y9999, 4), " 1Mar****");
  EXPECT_EQ(date_text(y10000, 3), "01/03/****");
  EXPECT_EQ(date_text(y10000, 1), "01/03/00");
  // A year below 1000: form 3 without leading zeros, form 4 " 999", form 2 the
  // last two digits (the library's choice), forms 1 and 5 the remainder.
  const int32_t y999 = day_number_of(15, 6, 999);
  EXPECT_EQ(date_text(y999, 3), "15/06/999");
  EXPECT_EQ(date_text(y999, 4), "15Jun 999");
  EXPECT_EQ(date_text(y999, 2), "15Jun99");
  // A one-digit year, wherever the calendar places one.
  int32_t d = 0, m = 0, y = 0, j = 1;
  // Steps of 50 days try several dates in each year. Day and month must be single digits because
  // the expected texts below put a literal 0 before them; day 10 would come out as "010".
  for (; j < 2000000; j += 50) {
    julian_to_date(j, &d, &m, &y);
    if (y >= 1 && y <= 9 && d <= 9 && m <= 9) break;
  }
  // Tells a date that was found from a search that ran out, in which case d, m and y would hold an
  // unsuitable date.
  ASSERT_LT(j, 2000000);
  char expected[16];
  std::snprintf(expected, sizeof expected, "0%d/0%d/%d", d, m, y);
  EXPECT_EQ(date_text(j, 3), expected);
  // Form 2 pads the one-digit year to two places, while form 3 above writes it bare.
  std::snprintf(expected, sizeof expected, "0%d%s0%d", d, month_abbreviations[m], y);
  EXPECT_EQ(date_text(j, 2), expected);
}

TEST(DateForms, NegativeYearsShowStars) {
  // Day number 1 lies in 4713 BC, a negative year by the calendar's count.
  int32_t d, m, y;
  julian_to_date(1, &d, &m, &y);
  ASSERT_LT(y, 0);
  // Only the tail holding the year is compared, so each offset skips the day and month: six
  // characters in "dd/mm/", five after a day and month name, three after the name alone.
  EXPECT_EQ(date_text(1, 1).substr(6), "**");
  EXPECT_EQ(date_text(1, 2).substr(5), "**");
  EXPECT_EQ(date_text(1, 3).substr(6), "****");
  EXPECT_EQ(date_text(1, 4).substr(5), " 999");
  EXPECT_EQ(date_text(1, 5).substr(3), "**");
}

TEST(DateForms, EveryDayOfSeveralYearsAndItsReadBack) {
  // Expected texts assembled by printf from the calendar's parts; read back by
  // the parser, every form it knows gives the same day number again.
  static const char *names[] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // 1980 and 2079 are the first and last years that a two-digit year can be read back as; the
  // years outside them test the four-digit forms' read-back.
  for (int32_t year : {1583, 1980, 2000, 2024, 2079, 4999, 5000}) {
    const int32_t first = date_to_julian(1, 1, year), last = date_to_julian(31, 12, year);
    for (int32_t j = first; j <= last; ++j) {
      int32_t d, m, y;
      julian_to_date(j, &d, &m, &y);
      char expected[5][16];
      std::snprintf(expected[0], 16, "%02d/%02d/%02d", d, m, y % 100);
      std::snprintf(expected[1], 16, "%02d%s%02d", d, names[m], y % 100);
      std::snprintf(expected[2], 16, "%02d/%02d/%04d", d, m, y);
      std::snprintf(expected[3], 16, "%2d%s%04d", d, names[m], y);
      std::snprintf(expected[4], 16, "%s%02d", names[m], y % 100);
      for (uint16_t code = 1; code <= 5; ++code) {
        const std::string text = date_text(j, code);
        // ASSERT ends the test at the first wrong text, so one fault does not repeat over
        // thousands of days.
        ASSERT_EQ(text, expected[code - 1]) << j << " form " << code;
        // Two digits lose the century: 5000 is written "00" and would read back as 2000, so forms
        // 1 and 2 are compared only for 1980 to 2079.
        const bool two_digit = code == 1 || code == 2;
        const int32_t back = parse_date(text.c_str(), code);
        if (code == 5) {
          // Form 5 carries no day, so the parser gives 0 for it.
          ASSERT_EQ(back, 0);
        } else if (!two_digit || (year >= 1980 && year <= 2079)) {
          ASSERT_EQ(back, j) << text << " form " << code;
        }
      }
    }
  }
}

TEST(MonthYear, IsFormFive) {
  ExactBuffer out(6);
  EXPECT_EQ(format_month_year(date_to_julian(1, 2, 2005), out.data()), out.data());
  EXPECT_EQ(out.text(), "Feb05");
}

// Hours run from 0 to 23, minutes and seconds from 0 to 59. One field out of range turns the whole
// text into the marker, not just that field.
TEST(TimeOfDay, FieldsAndMarker) {
  const struct {
    int32_t h, m, s;
    const char *text;
  } cases[] = {{0, 0, 0, "00:00:00"}, {23, 59, 59, "23:59:59"}, {9, 5, 7, "09:05:07"}, {24, 0, 0, "xx:xx:xx"},
               {0, 60, 0, "xx:xx:xx"}, {0, 0, 60, "xx:xx:xx"}, {-1, 0, 0, "xx:xx:xx"}, {0, -1, 0, "xx:xx:xx"}};
  for (const auto &c : cases) {
    ExactBuffer out(9);
    EXPECT_EQ(time_of_day_text(c.h, c.m, c.s, out.data()), out.data());
    EXPECT_EQ(out.text(), c.text);
  }
}

TEST(TimeOfDay, CurrentTimeFromTheClock) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const LocalDateTime before = local_date_time();
    ExactBuffer out(9);
    current_time_text(out.data());
    const LocalDateTime after = local_date_time();
    // Equal seconds on both sides mean that the text was made within that second, so before can
    // supply the expected fields.
    if (before.second != after.second) continue;  // the second turned over: try again
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", before.hour, before.minute, before.second);
    EXPECT_EQ(out.text(), expected);
    return;
  }
  FAIL() << "the clock never held still for a second";
}

// A clock reading the C library cannot turn into a local time (years beyond its range,
// on both builds) shows the marker, not the zero fields of an unfilled conversion.
TEST(TimeOfDay, ClockReadingWithoutALocalTime) {
  for (int64_t seconds : {INT64_MAX, INT64_MIN, INT64_MAX / 2}) {
    ExactBuffer out(9);
    EXPECT_EQ(clock_time_text(seconds, out.data()), out.data());
    EXPECT_EQ(out.text(), "xx:xx:xx") << seconds;
    // Distinct starting values show that a failed conversion leaves the caller's structure as it
    // was: year stays 1 and second stays 6.
    LocalDateTime kept{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(local_date_time_of(seconds, &kept)) << seconds;
    EXPECT_EQ(kept.year, 1);
    EXPECT_EQ(kept.second, 6);
  }
  EXPECT_EQ(clock_time_text(INT64_MAX, nullptr), nullptr);
}

// Readings the C library converts (through 2099): the text is its hour, minute and second.
TEST(TimeOfDay, ClockReadingWithALocalTime) {
  // The first two readings are the start of the third day after the epoch and that day's last
  // second, 3 * 86400 - 1. The day's distance keeps local time after the epoch in zones west of
  // UTC.
  for (int64_t seconds : {int64_t{172800}, int64_t{259199}, int64_t{1000000000}, int64_t{1700000007}, int64_t{4102444799}}) {
#if defined(_WIN32)
    const __time64_t t = seconds;  // the runtime's time_t is 32 bits on this target
    const std::tm *local = _localtime64(&t);
#else
    const std::time_t t = static_cast<std::time_t>(seconds);
    const std::tm *local = std::localtime(&t);
#endif
    ASSERT_NE(local, nullptr) << seconds;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", local->tm_hour, local->tm_min, local->tm_sec);
    ExactBuffer out(9);
    clock_time_text(seconds, out.data());
    EXPECT_EQ(out.text(), expected) << seconds;
    LocalDateTime now{};
    ASSERT_TRUE(local_date_time_of(seconds, &now));
    // The C library may reuse the storage behind local in later calls. The fields still hold here,
    // since those calls convert the same reading. tm_year counts from 1900 and tm_mon from 0.
    EXPECT_EQ(now.year, local->tm_year + 1900);
    EXPECT_EQ(now.month, local->tm_mon + 1);
    EXPECT_EQ(now.day, local->tm_mday);
  }
}

// Fields are four, two and two places wide, padded with blanks rather than zeros. A year of five
// digits becomes four stars, so month and day keep their places.
TEST(DateStamp, BlankPaddedFields) {
  const struct {
    int32_t y, m, d;
    const char *text;
  } cases[] = {{2011, 12, 31, "20111231"}, {2012, 1, 1, "2012 1 1"}, {2011, 5, 1, "2011 5 1"},
               {10000, 12, 31, "****1231"}, {999, 10, 9, " 99910 9"}};
  for (const auto &c : cases) {
    ExactBuffer out(9);
    EXPECT_EQ(date_stamp_text(c.y, c.m, c.d, out.data()), out.data());
    EXPECT_EQ(out.text(), c.text);
    EXPECT_EQ(out[8], '\0');
  }
}

TEST(DateStamp, TodayFromTheClock) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const LocalDateTime before = local_date_time();
    ExactBuffer out(9);
    today_text(out.data());
    const LocalDateTime after = local_date_time();
    // Only a change of day matters here, as the stamp holds no time.
    if (before.day != after.day) continue;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%4d%2d%2d", before.year, before.month, before.day);
    EXPECT_EQ(out.text(), expected);
    return;
  }
  FAIL() << "the day kept changing";
}

TEST(MonthNames, ExactCaseSensitiveWholeTexts) {
  const struct {
    const char *text;
    int32_t month;
  } cases[] = {{"Jan", 1}, {"Feb", 2}, {"Dec", 12}, {"", 0}, {"feb", 0}, {"FEB", 0}, {"Feb ", 0},
               {"February", 0}, {"Fe", 0}, {"Sep", 9}};
  // A text that is not exactly one of the names gives 0, which is no valid month; a null pointer
  // gives the same.
  for (const auto &c : cases) EXPECT_EQ(month_from_name(c.text), c.month) << c.text;
  EXPECT_EQ(month_from_name(nullptr), 0);
}

TEST(Tables, MonthNamesAndTwoDigitTexts) {
  EXPECT_STREQ(month_abbreviations[1], "Jan");
  EXPECT_STREQ(month_abbreviations[12], "Dec");
  // The table is checked for 0 to 59, the range that minutes and seconds need.
  for (int i = 0; i < 60; ++i) {
    char expected[3];
    std::snprintf(expected, sizeof expected, "%02d", i);
    EXPECT_STREQ(two_digit_texts[i], expected);
  }
}

}  // namespace
