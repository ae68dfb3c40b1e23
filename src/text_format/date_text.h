// Date and time-of-day text: five fixed date forms, today's date stamp, the
// current time, and month numbers from their three-letter names.
#pragma once

#include <cstdint>

namespace quendar {

extern const char month_abbreviations[13][4];  // indexed by month 1..12; slot 0 is empty
extern const char two_digit_texts[60][3];      // "00" .. "59"

// Buffer bytes a date form needs: 9, 8, 11, 10 and 6 for forms 1 to 5, 7 for "BadDtF".
int32_t date_form_capacity(uint16_t code);

// Date text of a day number in form 1 to 5 (see date_form_capacity); "BadDtF"
// for any other code. Returns `out`.
char *format_date(int32_t day_number, uint16_t code, char *out);

// Routines of the family that nothing calls, with the pieces they are made of.
// "hh:mm:ss" of the local time, "xx:xx:xx" when it is not available (9 bytes).
char *current_time_text(char *out);
// The same for a clock reading in seconds since 1970: "xx:xx:xx" when the C library
// cannot turn it into a local time.
char *clock_time_text(int64_t seconds, char *out);
char *time_of_day_text(int32_t hour, int32_t minute, int32_t second, char *out);

// Local date as a year in 4 places, month and day in 2 places each, blank padded (9 bytes).
char *today_text(char *out);
char *date_stamp_text(int32_t year, int32_t month, int32_t day, char *out);

// 1 to 12 for an exact, case-sensitive "Jan" .. "Dec"; 0 otherwise.
int32_t month_from_name(const char *text);

}  // namespace quendar
