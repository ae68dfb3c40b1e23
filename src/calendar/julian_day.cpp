/*
 * Converts between calendar dates and integer day numbers, and builds month steps, weekdays,
 * minute counts and month differences on that pair. date_to_julian and julian_to_date undo each
 * other for valid dates, and both treat 0 as no date. The only shared data are constant tables, so
 * calls need no particular order.
 */
#include "calendar/julian_day.h"

#include <cmath>
#include <cstring>

#include "calendar/local_clock.h"

namespace quendar {

// Slot 0 is padding; February holds 28 and valid_date adds the leap day.
const int32_t days_in_month[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char weekday_abbreviations[7][4] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

namespace {

constexpr int32_t minute_epoch = 2376619;  // 10 November 1794, minute 0

bool leap_year(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Validity over wide integers, so callers that form months and years by
// arithmetic need no overflow checks of their own.
bool valid_date(int64_t day, int64_t month, int64_t year) {
  if (month < 1 || month > 12 || year < 1583 || year > 5000 || day < 1) return false;
  int64_t last = days_in_month[month] + (month == 2 && leap_year(year) ? 1 : 0);
  return day <= last;
}

}  // namespace

int32_t date_invalid(int32_t day, int32_t month, int32_t year) {
  return valid_date(day, month, year) ? 0 : 1;
}

int32_t date_to_julian(int32_t day, int32_t month, int32_t year) {
  if (date_invalid(day, month, year)) return 0;
  int32_t y = year, m = month + 1;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (month <= 2) {
    y = year - 1;
    m = month + 13;
  }
  // For 1 January 2000, y is 1999 and m is 14: 730134 + 428 + 1 + 1720995 = 2451558, then a = 19
  // gives 2451558 + 2 - 19 + 4 = 2451545.
  auto j = static_cast<int32_t>(std::floor(365.25 * y) + std::floor(30.6001 * m) + day + 1720995.0);
  auto a = static_cast<int32_t>(0.01 * y);
  return j + 2 - a + static_cast<int32_t>(0.25 * a);
}

void julian_to_date(int32_t day_number, int32_t *day, int32_t *month, int32_t *year) {
  if (day_number == 0) {
    *day = *month = *year = 0;
    return;
  }
  // The day number is read as unsigned; 64-bit integers keep every step exact.
  const int64_t n = static_cast<uint32_t>(day_number);
  const double t = static_cast<double>(static_cast<uint32_t>(static_cast<uint32_t>(day_number) - 1867216u));
  // alpha counts centuries, and b adds back the leap days the Gregorian calendar drops, so the
  // steps below can use a plain 365.25-day year.
  const auto alpha = static_cast<int64_t>((t - 0.25) / 36524.25);
  const int64_t b = n + 1 + alpha - static_cast<int64_t>(0.25 * static_cast<double>(alpha)) + 1524;
  const auto kk = static_cast<int64_t>((static_cast<double>(b - 2439870) - 122.1) / 365.25 + 6680.0);
  const auto d = static_cast<int64_t>(static_cast<double>(365 * kk) + 0.25 * static_cast<double>(kk));
  const auto e = static_cast<int64_t>(static_cast<double>(b - d) / 30.6001);
  int64_t dd = (b - d) - static_cast<int64_t>(30.60018 * static_cast<double>(e));
  int64_t mm = e - 1;
  if (mm > 12) mm -= 12;
  int64_t yy = kk - 4715;
  if (mm > 2) yy -= 1;
  *day = static_cast<int32_t>(dd);
  *month = static_cast<int32_t>(mm);
  *year = static_cast<int32_t>(yy);
}

int32_t date_to_julian_clamped(int32_t day, int32_t month, int32_t year) {
  // An impossible month or year has no earlier valid day: answer at once.
  if (month < 1 || month > 12 || year < 1583 || year > 5000) return 0;
  // Every day above 31 steps down to 31 anyway; start there.
  if (day > 31) day = 31;
  int32_t result = date_to_julian(day, month, year);
  // 31 February 2023 steps through 30 and 29 to 28 and returns that day; a day below 1 never
  // enters the loop and gives 0.
  while (result == 0 && day > 1) {
    --day;
    result = date_to_julian(day, month, year);
  }
  return result;
}

int32_t add_months(int32_t day_number, int32_t months) {
  int32_t day, month, year;
  julian_to_date(day_number, &day, &month, &year);
  int64_t m = static_cast<int64_t>(month) + months;
  int64_t y = year;
  // At most one year is carried: November plus 3 is 14, so February of the next year, while a sum
  // still outside 1 to 12 gives 0. The day is not clamped, so 31 January plus 1 month also gives
  // 0.
  if (m > 12) {
    m -= 12;
    y += 1;
  } else if (m < 1) {
    m += 12;
    y -= 1;
  }
  if (!valid_date(day, m, y)) return 0;
  return date_to_julian(day, static_cast<int32_t>(m), static_cast<int32_t>(y));
}

int32_t today_julian() {
  LocalDateTime now = local_date_time();
  return date_to_julian(now.day, now.month, now.year);
}

uint32_t date_time_minutes(int32_t day_number, int32_t hour, int32_t minute) {
  // Wraps modulo 2^32 by design: unsigned arithmetic throughout.
  uint32_t days = static_cast<uint32_t>(day_number) - static_cast<uint32_t>(minute_epoch);
  return days * 1440u + 60u * static_cast<uint32_t>(hour) + static_cast<uint32_t>(minute);
}

// Undoes date_time_minutes: 1530 minutes is one day after the epoch with 90 left over, so 1:30.
// Either output pointer may be null.
int32_t minutes_to_julian(uint32_t minutes, int32_t *hour, int32_t *minute) {
  uint32_t days = minutes / 1440u, r = minutes % 1440u;
  if (hour) *hour = static_cast<int32_t>(r / 60u);
  if (minute) *minute = static_cast<int32_t>(r % 60u);
  return static_cast<int32_t>(days + static_cast<uint32_t>(minute_epoch));
}

const char *unknown_text() { return "???"; }

int16_t julian_weekday(uint32_t day_number) { return static_cast<int16_t>(day_number % 7u); }

char *weekday_name(uint32_t day_number, char *buffer) {
  // Copies three letters and the terminator, so buffer needs room for 4 chars.
  std::memcpy(buffer, weekday_abbreviations[day_number % 7u], 4);
  return buffer;
}

int16_t julian_day_of_month(int32_t day_number) {
  int32_t d, m, y;
  julian_to_date(day_number, &d, &m, &y);
  return static_cast<int16_t>(d);
}

int16_t julian_month(int32_t day_number) {
  int32_t d, m, y;
  julian_to_date(day_number, &d, &m, &y);
  return static_cast<int16_t>(m);
}

int16_t julian_year(int32_t day_number) {
  int32_t d, m, y;
  julian_to_date(day_number, &d, &m, &y);
  return static_cast<int16_t>(y);
}

int16_t julian_year_alt(int32_t day_number) {
  int32_t d, m, y;
  julian_to_date(day_number, &d, &m, &y);
  return static_cast<int16_t>(y);
}

// Argument order does not matter and days of the month are ignored. months is the whole distance,
// not a remainder after years: 31 December 2023 to 1 January 2024 gives 1 and 1.
void months_between(uint32_t first, uint32_t second, int32_t *months, int32_t *years) {
  int32_t d1 = 0, m1 = 0, y1 = 0, d2 = 0, m2 = 0, y2 = 0;
  if (first != second) {
    uint32_t earlier = first < second ? first : second;
    uint32_t later = first < second ? second : first;
    julian_to_date(static_cast<int32_t>(earlier), &d1, &m1, &y1);
    julian_to_date(static_cast<int32_t>(later), &d2, &m2, &y2);
  }
  *years = y2 - y1;
  *months = 12 * *years + m2 - m1;
}

void next_month(int32_t *month, int32_t *year) {
  if (*month < 12) {
    *month += 1;
  } else {
    *month = 1;
    *year += 1;
  }
}

}  // namespace quendar
