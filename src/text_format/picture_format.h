// Typed values to display text under a picture string: leading '@' codes, then
// a template of digit places and literal characters; a few type codes give
// fixed forms (dates, times, prices, the general number form) directly. No
// export reaches the value-text routines: they are built into
// quendar_unshipped, which only the tests link.
#pragma once

#include <cstdint>

namespace quendar {

// "hh:mm", "**" for an hour outside 0..23 or a minute outside 0..59 (6 bytes).
char *format_hhmm(int32_t hour, int32_t minute, char *out);

// Routines of the family that nothing calls.
// Output area: max(len + 1, 33) bytes. Returns 0 when nothing was formatted,
// 3 for a blank field, 4 for "long" or the copied picture, else the text's length.
int16_t picture_format(const void *value, uint16_t type, const char *picture, char *out, int32_t len);

// Display width of a picture in the wider dialect ('A', 'N', '#', "@R" ...);
// the type has no effect.
int32_t picture_width(const char *picture, char type);

// Date form 5 ("Feb05") of a day number (6 bytes).
char *format_month_year(int32_t day_number, char *out);

}  // namespace quendar
