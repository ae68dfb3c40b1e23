/*
 * Builds fixed-layout date and time texts in the caller's buffer and finds month numbers by name.
 * A day number is split into day, month and year, and small helpers put each field at its fixed
 * place through a bounded area; the date stamp instead has format_ushort write its fields. The
 * clock routines lead down to time_of_day_text, and today_text to date_stamp_text. A date field
 * that cannot be shown becomes filler of the same width, so the fields after it keep their places.
 */
#include "text_format/date_text.h"

#include <cstring>

#include "calendar/julian_day.h"
#include "calendar/local_clock.h"
#include "text_format/bounded_text.h"
#include "text_format/number_text.h"

namespace quendar {

// The extern declarations in the header give this table and the next external linkage; a const
// array alone would be local to its file.
const char month_abbreviations[13][4] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char two_digit_texts[60][3] = {
    "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
    "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29",
    "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40", "41", "42", "43", "44",
    "45", "46", "47", "48", "49", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59"};

namespace {

const char bad_date_form_text[] = "BadDtF";
const char time_unavailable_text[] = "xx:xx:xx";

// Needs v in 0 to 99: the tens digit is not reduced, so 100 would put ':' in the first place.
void put_two_digits(BoundedText t, int64_t at, int32_t v) {
  put_char(t, at, static_cast<char>('0' + v / 10));
  put_char(t, at + 1, static_cast<char>('0' + v % 10));
}

// Day of forms 1 and 3 (0 as "00"), 2 (0 as blanks) and 4 (blank-led, 0 as blanks).
void put_day(BoundedText t, int32_t day, uint16_t code) {
  if (day >= 1 && day <= 31) {
    put_two_digits(t, 0, day);
    // Both digits are already in place, so only the leading zero is replaced: 7 goes from "07" to
    // " 7".
    if (code == 4 && day <= 9) put_char(t, 0, ' ');
  } else if (day == 0) {
    fill_chars(t, 0, 2, (code == 1 || code == 3) ? '0' : ' ');
  } else {
    fill_chars(t, 0, 2, '*');
  }
}

void put_month_digits(BoundedText t, int64_t at, int32_t month) {
  if (month >= 1 && month <= 12) {
    put_two_digits(t, at, month);
  } else {
    fill_chars(t, at, 2, month == 0 ? '0' : '*');
  }
}

void put_month_name(BoundedText t, int64_t at, int32_t month) {
  if (month >= 1 && month <= 12) {
    // The name's own terminator is left out; format_date ends the whole text once the year is in.
    put_bytes(t, at, month_abbreviations[month], 3);
  } else {
    fill_chars(t, at, 3, month == 0 ? ' ' : '*');
  }
}

// Last two digits of the year, sign kept by the remainder: negative shows "**".
void put_year_remainder(BoundedText t, int64_t at, int32_t year) {
  const int32_t r = year % 100;
  if (r >= 0) {
    put_two_digits(t, at, r);
  } else {
    fill_chars(t, at, 2, '*');
  }
}

}  // namespace

int32_t date_form_capacity(uint16_t code) {
  // Text length plus terminator: dd/mm/yyyy in form 3 takes 10 + 1 = 11. A longer layout needs a
  // larger entry here, because the bounded writers silently drop what does not fit.
  static const int32_t capacity[6] = {7, 9, 8, 11, 10, 6};
  return code <= 5 ? capacity[code] : 7;
}

char *format_date(int32_t day_number, uint16_t code, char *out) {
  if (out == nullptr) return out;
  BoundedText t = bounded_text(out, date_form_capacity(code));
  if (code == 0 || code > 5) {
    put_text(t, 0, bad_date_form_text);
    return out;
  }
  int32_t day, month, year;
  julian_to_date(day_number, &day, &month, &year);
  switch (code) {
    case 1:
    case 3:
      put_day(t, day, code);
      put_char(t, 2, '/');
      put_month_digits(t, 3, month);
      put_char(t, 5, '/');
      if (code == 1) {
        put_year_remainder(t, 6, year);
        terminate_at(t, 8);
      } else if (year >= 1 && year <= 9999) {
        char digits[5];
        int32_t n = 0;
        // Digits come out last first and are written back reversed, without padding: 987 is stored
        // as 7, 8, 9, shown as "987" from place 6, and ended at place 9. The bound of 9999 keeps
        // the count within the array.
        for (int32_t y = year; y != 0; y /= 10) digits[n++] = static_cast<char>('0' + y % 10);
        for (int32_t i = 0; i < n; ++i) put_char(t, 6 + i, digits[n - 1 - i]);
        terminate_at(t, 6 + n);
      } else {
        fill_chars(t, 6, 4, year == 0 ? '0' : '*');
        terminate_at(t, 10);
      }
      break;
    case 2:
      put_day(t, day, code);
      put_month_name(t, 2, month);
      if (year == 0) {
        fill_chars(t, 5, 2, ' ');
      } else if (year < 0 || year >= 9999) {
        fill_chars(t, 5, 2, '*');
      } else {
        // Years 1 to 999 show their last two digits as the later years do.
        put_two_digits(t, 5, year % 100);
      }
      terminate_at(t, 7);
      break;
    case 4:
      put_day(t, day, code);
      put_month_name(t, 2, month);
      if (year >= 1000 && year <= 9998) {
        // The year goes in as two pairs, 1987 as 19 and 87; the range check keeps the first pair
        // within two digits.
        put_two_digits(t, 5, year / 100);
        put_two_digits(t, 7, year % 100);
      } else {
        // Both fillers are four characters wide, which keeps the terminator at place 9 right.
        put_bytes(t, 5, year < 1000 ? " 999" : "****", 4);
      }
      terminate_at(t, 9);
      break;
    default:  // 5
      put_month_name(t, 0, month);
      put_year_remainder(t, 3, year);
      terminate_at(t, 5);
      break;
  }
  return out;
}

char *time_of_day_text(int32_t hour, int32_t minute, int32_t second, char *out) {
  if (out == nullptr) return out;
  BoundedText t = bounded_text(out, 9);
  // The check also guards the table lookups below, whose last entry is 59; a leap second of 60
  // therefore gives the unavailable text.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    put_text(t, 0, time_unavailable_text);
    return out;
  }
  put_bytes(t, 0, two_digit_texts[hour], 2);
  put_char(t, 2, ':');
  put_bytes(t, 3, two_digit_texts[minute], 2);
  put_char(t, 5, ':');
  put_bytes(t, 6, two_digit_texts[second], 2);
  terminate_at(t, 8);
  return out;
}

char *clock_time_text(int64_t seconds, char *out) {
  LocalDateTime now;
  // now is read only after a successful conversion. A null out is tested here for the failure
  // text, and by time_of_day_text otherwise.
  if (!local_date_time_of(seconds, &now)) {
    if (out != nullptr) put_text(bounded_text(out, 9), 0, time_unavailable_text);
    return out;
  }
  return time_of_day_text(now.hour, now.minute, now.second, out);
}

char *current_time_text(char *out) { return clock_time_text(clock_seconds(), out); }

char *date_stamp_text(int32_t year, int32_t month, int32_t day, char *out) {
  if (out == nullptr) return out;
  // Clamped to the 16-bit range, so a year of more than four digits always shows '*'.
  auto field = [](int32_t v) { return static_cast<uint16_t>(v < 0 ? 0 : (v > 65535 ? 65535 : v)); };
  // Year, month and day start at places 0, 4 and 6 and fill eight places, so the terminator
  // belongs at place 8.
  terminate_at(bounded_text(out, 9), 8);
  format_ushort(field(year), 4, out);
  format_ushort(field(month), 2, out + 4);
  format_ushort(field(day), 2, out + 6);
  return out;
}

char *today_text(char *out) {
  const LocalDateTime now = local_date_time();
  return date_stamp_text(now.year, now.month, now.day, out);
}

int32_t month_from_name(const char *text) {
  if (text == nullptr) return 0;
  for (int32_t m = 1; m <= 12; ++m) {
    // The whole text must match, so "January" and "jan" both give 0.
    if (std::strcmp(text, month_abbreviations[m]) == 0) return m;
  }
  return 0;
}

}  // namespace quendar
