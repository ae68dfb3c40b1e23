// Text back to typed values under the picture strings and type codes of the
// picture formatter; "N/A" reads as the type's missing-value sentinel.
#pragma once

#include <cstdint>

namespace quendar {

// Keeps digits, the first '-' and (for 'd' and 'f') the first '.'; returns the count kept.
int32_t keep_numeric_chars(char *text, char type);

// Reads at most `count` characters as a number of the type, times 10^exp10; always 0.
int32_t text_to_number(const char *text, int32_t count, int32_t type, int32_t exp10, void *out);

// day/month/year; 0, or -1 when a character other than a digit or '/' was met.
int32_t parse_slash_date(const char *text, int32_t *day, int32_t *month, int32_t *year);

// Day number of a text in date form 1 to 4 of format_date; 0 for no valid date.
int32_t parse_date(const char *text, uint16_t code);

// Routines of the family that nothing calls.
// Stores the value of `text` in `out` (of the width the type names). Numeric
// texts are reduced in place. Null text or output: nothing happens; a null
// picture reads as the empty picture.
void picture_parse(char *text, const char *picture, uint16_t type, void *out);

}  // namespace quendar
