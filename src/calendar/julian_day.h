// Gregorian calendar dates and Julian day numbers (valid years 1583 to 5000).
#pragma once

#include <cstdint>

namespace quendar {

// Day number of serial day 0 (30 December 1899).
inline constexpr int32_t serial_day_offset = 2415019;

extern const int32_t days_in_month[13];          // indexed by month 1..12
extern const char weekday_abbreviations[7][4];  // indexed by day number mod 7, 0 = Monday

int32_t date_invalid(int32_t day, int32_t month, int32_t year);
int32_t date_to_julian(int32_t day, int32_t month, int32_t year);
void julian_to_date(int32_t day_number, int32_t *day, int32_t *month, int32_t *year);
int32_t date_to_julian_clamped(int32_t day, int32_t month, int32_t year);
uint32_t date_time_minutes(int32_t day_number, int32_t hour, int32_t minute);
int32_t minutes_to_julian(uint32_t minutes, int32_t *hour, int32_t *minute);

// Routines of the family that nothing calls.
int32_t add_months(int32_t day_number, int32_t months);
int32_t today_julian();
const char *unknown_text();
int16_t julian_weekday(uint32_t day_number);
char *weekday_name(uint32_t day_number, char *buffer);
int16_t julian_day_of_month(int32_t day_number);
int16_t julian_month(int32_t day_number);
int16_t julian_year(int32_t day_number);
int16_t julian_year_alt(int32_t day_number);
void months_between(uint32_t first, uint32_t second, int32_t *months, int32_t *years);
void next_month(int32_t *month, int32_t *year);

}  // namespace quendar
