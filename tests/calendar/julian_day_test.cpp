/*
 * These tests pin the conversions between calendar dates, day numbers and minute counts, along
 * with the month and weekday helpers built around them. An integer formula in the test serves as
 * the yardstick for every date from 1583 to 5000, and fixed examples cover the limits and rejected
 * input. Many later expectations are themselves written with date_to_julian, so a failure in the
 * first tests can make the others misleading. Output variables often start at values the call must
 * replace, which exposes a result that was never written.
 */
#include "calendar/julian_day.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace quendar;

// Day number of a Gregorian date by the integer method of Fliegel and Van
// Flandern, a second derivation independent of the library's floating formula.
int64_t reference_day_number(int64_t d, int64_t m, int64_t y) {
  // Division truncates toward zero, so this is -1 for January and February and 0 from March on.
  // Those two months thus count with the previous year, which puts the leap day at the end of the
  // counted year.
  const int64_t a = (m - 14) / 12;
  // Each division must stay an integer division in this order. For 1 January 2000: 1 - 32075 +
  // 2483334 + 336 - 51 = 2451545.
  return d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 -
         3 * ((y + 4900 + a) / 100) / 4;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1..12, since it indexes the table directly.
int month_length(int m, int y) {
  static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return len[m - 1] + (m == 2 && leap(y) ? 1 : 0);
}

TEST(JulianDay, KnownDays) {
  EXPECT_EQ(date_to_julian(30, 12, 1899), 2415019);
  // Serial date 0 is therefore 30 December 1899, and adding the offset to a whole serial date
  // gives its day number.
  EXPECT_EQ(serial_day_offset, 2415019);
  EXPECT_EQ(date_to_julian(1, 1, 2000), 2451545);  // the J2000 epoch's day
  EXPECT_EQ(date_to_julian(15, 10, 1582), 0);       // before the calendar's first year
  EXPECT_EQ(date_to_julian(1, 1, 1583), 2299239);
  EXPECT_EQ(date_to_julian(31, 12, 5000), reference_day_number(31, 12, 5000));
  EXPECT_EQ(date_to_julian(29, 2, 2000) - date_to_julian(28, 2, 2000), 1);
  EXPECT_EQ(date_to_julian(1, 3, 2000) - date_to_julian(29, 2, 2000), 1);
}

TEST(JulianDay, InvalidDatesGiveZero) {
  // The first two dates lie one day outside the calendar at either end. 29 February 1200 and 6000
  // are leap days by the rule, so only their years can make them invalid, while 1900 fails as a
  // century not divisible by 400.
  const int32_t cases[][3] = {{31, 12, 1582}, {1, 1, 5001},  {29, 2, 1900}, {29, 2, 1200},
                              {29, 2, 6000},  {31, 4, 2001}, {0, 1, 2000},  {1, 13, 2000},
                              {1, 0, 2000},   {32, 1, 2000}, {-1, 1, 2000}, {29, 2, 2001}};
  for (const auto &c : cases) {
    EXPECT_EQ(date_invalid(c[0], c[1], c[2]), 1) << c[0] << "/" << c[1] << "/" << c[2];
    EXPECT_EQ(date_to_julian(c[0], c[1], c[2]), 0) << c[0] << "/" << c[1] << "/" << c[2];
  }
  // 2000 is a leap year through the divisor 400, 2004 through the divisor 4.
  EXPECT_EQ(date_invalid(29, 2, 2000), 0);
  EXPECT_EQ(date_invalid(29, 2, 2004), 0);
}

// Every date of the calendar, against the integer method, both ways, and
// consecutive dates get consecutive numbers.
TEST(JulianDay, WholeCalendarRoundTrip) {
  // Zero means no earlier date yet; it cannot be mistaken for one, as the number 0 is reserved for
  // invalid dates.
  int64_t previous = 0;
  for (int y = 1583; y <= 5000; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= month_length(m, y); ++d) {
        const int32_t j = date_to_julian(d, m, y);
        // ASSERT ends the test at the first mismatch; with over a million dates, EXPECT could
        // flood the output.
        ASSERT_EQ(j, reference_day_number(d, m, y)) << d << "/" << m << "/" << y;
        if (previous) {
          ASSERT_EQ(j, previous + 1);
        }
        previous = j;
        int32_t dd, mm, yy;
        julian_to_date(j, &dd, &mm, &yy);
        ASSERT_EQ(dd, d);
        ASSERT_EQ(mm, m);
        ASSERT_EQ(yy, y);
      }
}

TEST(JulianDay, ToDateOfZeroAndOfTheDayBeforeTheEpoch) {
  int32_t d = 9, m = 9, y = 9;
  julian_to_date(0, &d, &m, &y);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(y, 0);
  // Serial date -1: numbers below the offset must still convert.
  julian_to_date(2415019 - 1, &d, &m, &y);
  EXPECT_EQ(d, 29);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 1899);
  // Numbers read as unsigned never overflow: any value gives some triple.
  for (int32_t n : {1, 1867215, -1, INT32_MIN, INT32_MAX}) julian_to_date(n, &d, &m, &y);
}

TEST(JulianDay, ClampedStepsBackToTheMonthsLastDay) {
  EXPECT_EQ(date_to_julian_clamped(31, 4, 2001), date_to_julian(30, 4, 2001));
  EXPECT_EQ(date_to_julian_clamped(29, 2, 2001), date_to_julian(28, 2, 2001));
  EXPECT_EQ(date_to_julian_clamped(30, 2, 2004), date_to_julian(29, 2, 2004));
  // Only a day that is too large is moved. A month of 13, a year before 1583 or a day of 0 still
  // gives 0.
  EXPECT_EQ(date_to_julian_clamped(15, 13, 2000), 0);
  EXPECT_EQ(date_to_julian_clamped(10, 5, 1500), 0);
  EXPECT_EQ(date_to_julian_clamped(0, 5, 2000), 0);
  // A huge day still ends at the month's end, at once.
  EXPECT_EQ(date_to_julian_clamped(INT32_MAX, 1, 2000), date_to_julian(31, 1, 2000));
  EXPECT_EQ(date_to_julian_clamped(INT32_MAX, 99, 2000), 0);
}

TEST(JulianDay, AddMonths) {
  const int32_t jan15 = date_to_julian(15, 1, 2001);
  EXPECT_EQ(add_months(jan15, -1), date_to_julian(15, 12, 2000));
  // Month 1 + 13 = 14 wraps once to month 2 of the following year.
  EXPECT_EQ(add_months(jan15, 13), date_to_julian(15, 2, 2002));
  EXPECT_EQ(add_months(date_to_julian(31, 8, 2001), -6), 0);  // no 31 February
  EXPECT_EQ(add_months(date_to_julian(15, 12, 2001), 13), 0);  // still outside 1..12 after one wrap
  EXPECT_EQ(add_months(0, -6), 0);
  // Steps at the limits of 32 bits must end in 0, not in a date reached through a wrapped sum.
  EXPECT_EQ(add_months(jan15, INT32_MAX), 0);
  EXPECT_EQ(add_months(jan15, INT32_MIN), 0);
  // Seven months after June 5000 is January 5001, just past the last year.
  EXPECT_EQ(add_months(date_to_julian(15, 6, 5000), 7), 0);
}

TEST(JulianDay, MinuteCounts) {
  int32_t h = 9, m = 9;
  EXPECT_EQ(minutes_to_julian(0, &h, &m), 2376619);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 0);
  // 1441 is one day of 1440 minutes plus one, hence the next day number; both outputs may be null.
  EXPECT_EQ(minutes_to_julian(1441, nullptr, nullptr), 2376620);
  // The last day the 32-bit count reaches: 26 December 9960 starts below 2^32.
  const int32_t last = static_cast<int32_t>(reference_day_number(25, 12, 9960));
  // Every minute of four days is checked both ways, from the first day of the count to the last
  // complete one.
  for (int32_t j : {2376619, 2415019, 2451545, last})
    for (int32_t hour = 0; hour < 24; ++hour)
      for (int32_t minute = 0; minute < 60; ++minute) {
        int32_t hh = -1, mm = -1;
        ASSERT_EQ(minutes_to_julian(date_time_minutes(j, hour, minute), &hh, &mm), j);
        ASSERT_EQ(hh, hour);
        ASSERT_EQ(mm, minute);
      }
  // Before the epoch the count wraps modulo 2^32 rather than overflowing.
  EXPECT_EQ(date_time_minutes(2376618, 0, 0), 4294967296u - 1440u);
}

TEST(JulianDay, WeekdaysAndParts) {
  const int32_t j = date_to_julian(1, 1, 2000);  // a Saturday
  // Weekdays count from Monday as 0, so Saturday is 5.
  EXPECT_EQ(julian_weekday(static_cast<uint32_t>(j)), 5);
  // Room for three letters and a terminator, with no terminator present beforehand.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_STREQ(weekday_name(static_cast<uint32_t>(j), buffer), "Sat");
  EXPECT_EQ(julian_weekday(static_cast<uint32_t>(date_to_julian(3, 1, 2000))), 0);  // Monday
  EXPECT_STREQ(unknown_text(), "???");
  const int32_t k = date_to_julian(17, 8, 2031);
  EXPECT_EQ(julian_day_of_month(k), 17);
  EXPECT_EQ(julian_month(k), 8);
  EXPECT_EQ(julian_year(k), 2031);
  EXPECT_EQ(julian_year_alt(k), 2031);
}

TEST(JulianDay, MonthsBetween) {
  int32_t months = -1, years = -1;
  // The dates are one day apart, yet the result is 1: calendar months are compared, not elapsed
  // time. The later date comes first here and second below, and both give a positive count.
  months_between(static_cast<uint32_t>(date_to_julian(1, 2, 2000)), static_cast<uint32_t>(date_to_julian(31, 1, 2000)),
                 &months, &years);
  EXPECT_EQ(months, 1);
  EXPECT_EQ(years, 0);
  months_between(static_cast<uint32_t>(date_to_julian(1, 12, 1999)), static_cast<uint32_t>(date_to_julian(1, 1, 2000)),
                 &months, &years);
  EXPECT_EQ(months, 1);
  // Years likewise count the change of calendar year, so December to January gives 1.
  EXPECT_EQ(years, 1);
  months_between(7, 7, &months, &years);
  EXPECT_EQ(months, 0);
  EXPECT_EQ(years, 0);
}

TEST(JulianDay, NextMonth) {
  // A month already past 12 also becomes January of the next year, so 13 acts like 12.
  const int32_t cases[][4] = {{12, 1999, 1, 2000}, {13, 1999, 1, 2000}, {5, 2001, 6, 2001}};
  for (const auto &c : cases) {
    int32_t m = c[0], y = c[1];
    next_month(&m, &y);
    EXPECT_EQ(m, c[2]);
    EXPECT_EQ(y, c[3]);
  }
}

TEST(JulianDay, TodayIsAValidDate) {
  const int32_t today = today_julian();
  int32_t d, m, y;
  julian_to_date(today, &d, &m, &y);
  // A lower bound is all that can be fixed here, as the result follows the system clock; a clock
  // set before 2020 fails the test.
  EXPECT_GE(y, 2020);
  EXPECT_EQ(date_to_julian(d, m, y), today);
}

}  // namespace
