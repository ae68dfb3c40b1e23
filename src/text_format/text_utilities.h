// Small text routines: blank tests, trimming, the last occurrence of a
// character, right-justified and zero-filled fields, numeric pictures.
#pragma once

#include <cstdint>

namespace quendar {

// Moves the trailing blanks of a field of `width` places to its front. A
// width below 1 returns the text unchanged; places from `width` on are never touched.
char *right_justify(char *text, int32_t width);

// Routines of the family that nothing calls.
// 1 for an empty or all-blank text (blank: the space only), else 0; 1 for null.
int32_t is_blank(const char *text);

// Terminates the text of a fixed buffer of `length` places after its last
// character other than a blank or a terminator.
void trim_right(char *buffer, int32_t length);

// Last place of the text holding the character's low byte; null when none.
char *find_last_char(const char *text, int32_t c);

// Right-justifies the field, then turns its leading blanks into '0' within the
// field; points at the first place after the zeros.
char *zero_fill(char *text, int32_t width);

// Picture of '9' places with optional commas (flag 1) and "@M" (flag 2). A
// buffer too small for the prefix, point, decimals and terminator, or a
// negative count, gives the empty text (nothing for a size below 1).
char *build_numeric_picture(int32_t integer_places, int32_t decimal_places, int32_t flags, char *out,
                            int32_t size);

// 0, and nothing else.
int32_t return_zero();

}  // namespace quendar
