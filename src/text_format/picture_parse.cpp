#include "text_format/picture_parse.h"

#include <cmath>
#include <cstring>

#include "calendar/julian_day.h"
#include "text_format/date_text.h"
#include "text_format/missing_values.h"
#include "text_format/text_chars.h"

namespace quendar {

namespace {

// The type of the argument alone sets how many bytes are written, so the casts at the calls
// matter; memcpy lets `out` have any alignment.
template <class T>
void store(void *out, T v) {
  std::memcpy(out, &v, sizeof v);
}

bool is_16bit_type(int32_t type) { return type == 4 || type == 'i' || type == 'u'; }
bool is_32bit_type(int32_t type) { return type == 5 || type == 'l'; }

// True when the text, after leading blanks, begins "N/A".
bool starts_missing(const char *text) {
  while (*text == ' ') ++text;
  return text[0] == 'N' && text[1] == '/' && text[2] == 'A';
}

// Type 2 is stored as a float, like 'f'. A type outside these groups leaves the output untouched.
void store_missing(int32_t type, void *out) {
  if (is_16bit_type(type)) {
    store(out, static_cast<int16_t>(missing_short));
  } else if (is_32bit_type(type)) {
    store(out, missing_long);
  } else if (type == 'd') {
    store(out, missing_double);
  } else if (type == 'f' || type == 2) {
    store(out, missing_float);
  }
}

// Date code of a picture character written as a digit ('1' is code 1).
uint16_t digit_code(char c) { return static_cast<uint16_t>(static_cast<unsigned char>(c) - '0'); }

}  // namespace

// Compacts in place: n never passes the reading position, so no unread character is overwritten.
// For 'l' the point is dropped and its digits stay, so "1.50" becomes "150".
int32_t keep_numeric_chars(char *text, char type) {
  if (text == nullptr) return 0;
  const bool real = type == 'd' || type == 'f';
  bool minus_kept = false, point_kept = false;
  int32_t n = 0;
  for (const char *p = text; *p != '\0'; ++p) {
    const char c = *p;
    bool keep = false;
    if (c == '-') {
      keep = !minus_kept;
      minus_kept = true;
    } else if (is_digit_char(c)) {
      keep = true;
    } else if (c == '.' && real) {
      keep = !point_kept;
      point_kept = true;
    }
    if (keep) text[n++] = c;
  }
  text[n] = '\0';
  return n;
}

// Expects text already reduced by keep_numeric_chars: a character other than '-' (or '.' for 'd'
// and 'f') is taken as a digit worth c - 48. A '-' counts wherever it stands, so "12-" reads as
// -12.
int32_t text_to_number(const char *text, int32_t count, int32_t type, int32_t exp10, void *out) {
  if (text == nullptr || out == nullptr) return 0;
  const bool small = is_16bit_type(type), wide = is_32bit_type(type);
  const bool real = type == 'd', single = type == 'f';
  if (!small && !wide && !real && !single) return 0;
  int64_t remaining = count;  // wide, so that skipping blanks cannot overflow it
  // Skipped blanks use up the count: "  123" with a count of 5 leaves 3 characters to read.
  while (*text == ' ') {
    ++text;
    --remaining;
  }
  if (text[0] == 'N' && text[1] == '/' && text[2] == 'A') {
    store_missing(type, out);
    return 0;
  }
  bool negative = false, after_point = false;
  uint32_t whole = 0;  // integer types accumulate modulo 2^32 (then 2^16)
  double x = 0.0, scale = 1.0;
  float xf = 0.0f, scalef = 1.0f;
  for (int64_t i = 0; i < remaining && text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c == '-') {
      negative = true;
      continue;
    }
    if ((real || single) && c == '.') {
      after_point = true;
      continue;
    }
    const int32_t digit = c - 48;
    if (real) {
      if (!after_point) {
        x = x * 10.0 + digit;
      } else {
        scale *= 10.0;
        // Each decimal is added as its own quotient: "1.25" is 1 + 2/10 + 5/100.
        if (digit != 0) x += digit / scale;
      }
    } else if (single) {
      if (!after_point) {
        xf = xf * 10.0f + static_cast<float>(digit);
      } else {
        scalef *= 10.0f;
        if (digit != 0) xf += static_cast<float>(digit) / scalef;
      }
    } else {
      whole = whole * 10u + static_cast<uint32_t>(digit);
      // Masking at each step keeps the value modulo 2^16, so 70000 is stored as 4464.
      if (small) whole &= 0xffffu;
    }
  }
  if (negative) {
    x = -x;
    xf = -xf;
    whole = 0u - whole;
  }
  const double power = exp10 != 0 ? std::pow(10.0, exp10) : 1.0;
  if (real) {
    store(out, exp10 != 0 ? x * power : x);
  } else if (single) {
    store(out, exp10 != 0 ? static_cast<float>(static_cast<double>(xf) * power) : xf);
  } else {
    if (exp10 != 0) {
      // The 16-bit reading is signed for 4 and 'i', unsigned for 'u'.
      const double v = small ? (type == 'u' ? static_cast<double>(static_cast<uint16_t>(whole))
                                            : static_cast<double>(static_cast<int16_t>(whole)))
                             : static_cast<double>(static_cast<int32_t>(whole));
      // Scaling drops the fraction toward zero: 125 with exp10 -1 gives 12. Going through 64 bits
      // keeps the low 32 bits of a larger product instead of an undefined conversion.
      whole = static_cast<uint32_t>(static_cast<uint64_t>(saturate_to_int64(v * power)));
    }
    if (small) {
      store(out, static_cast<uint16_t>(whole));
    } else {
      store(out, whole);
    }
  }
  return 0;
}

int32_t parse_slash_date(const char *text, int32_t *day, int32_t *month, int32_t *year) {
  int32_t local[3];
  if (day == nullptr) day = &local[0];
  if (month == nullptr) month = &local[1];
  if (year == nullptr) year = &local[2];
  *day = *month = *year = 0;
  if (text == nullptr) return 0;
  int32_t status = 0;
  uint32_t parts[3] = {0u, 0u, 0u};
  int32_t part = 0;
  const char *p = text;
  for (; *p != '\0'; ++p) {
    if (*p == '/') {
      if (++part == 3) break;
      continue;
    }
    if (is_digit_char(*p)) {
      parts[part] = parts[part] * 10u + static_cast<uint32_t>(*p - '0');
    } else {
      status = -1;
    }
  }
  *day = static_cast<int32_t>(parts[0]);
  if (part >= 1) *month = static_cast<int32_t>(parts[1]);
  if (part >= 2) {
    // The year is read as the signed 32-bit value its digits wrap to, so a wrapped
    // negative year is below 80 and gains 2000 as a small one does.
    int32_t y = static_cast<int32_t>(parts[2]);
    if (y < 80) {
      y += 2000;
    } else if (y < 100) {
      y += 1900;
    }
    *year = y;
  }
  return status;
}

int32_t parse_date(const char *text, uint16_t code) {
  if (text == nullptr) return 0;
  int32_t day = 0, month = 0, year = 0;
  if (code == 1 || code == 3) {
    parse_slash_date(text, &day, &month, &year);
  } else if (code == 2 || code == 4) {
    // Places 0 to 4 are read only while the text lasts.
    int32_t length = 0;
    while (length < 5 && text[length] != '\0') ++length;
    // The month sits in places 2 to 4, so the comparison needs all five places present; a shorter
    // text leaves month and year part at 0.
    if (length == 5) {
      for (int32_t m = 1; m <= 12 && month == 0; ++m) {
        if (std::memcmp(text + 2, month_abbreviations[m], 3) == 0) month = m;
      }
    }
    day = saturating_atoi(text, 2);
    // Held in 64 bits because a saturated year plus 1900 would overflow int32_t; the sum is
    // clamped below.
    int64_t y = length == 5 ? saturating_atoi(text + 5, -1) : 0;
    if (code == 2) y += y < 80 ? 2000 : 1900;
    year = static_cast<int32_t>(y > INT32_MAX ? INT32_MAX : y);
  }
  return date_to_julian(day, month, year);
}

void picture_parse(char *text, const char *picture, uint16_t type, void *out) {
  if (text == nullptr || out == nullptr) return;
  if (picture == nullptr) picture = "";
  switch (type) {
    case 0:
      store(out, parse_date(text, digit_code(picture[0])));
      return;
    case 1: {
      const int32_t day = parse_date(text, static_cast<unsigned char>(picture[0]));
      // A text that is no date stores the missing value rather than a minute
      // count of some other day.
      if (day == 0) {
        store(out, missing_long);
      } else {
        // The calendar's minute count of 00:00 of that day.
        store(out, static_cast<int32_t>(date_time_minutes(day, 0, 0)));
      }
      return;
    }
    case 'D':
      // The date form is the picture's first character as a digit, as for type 0.
      store(out, parse_date(text, digit_code(picture[0])));
      return;
    case 'C':
    case 'c':
      store(out, picture[0] == '!' ? ascii_upper(text[0]) : text[0]);
      return;
    case 's': {
      const bool upper = std::strncmp(picture, "@S@!", 4) == 0;
      char *dst = static_cast<char *>(out);
      size_t i = 0;
      for (; text[i] != '\0'; ++i) dst[i] = upper ? ascii_upper(text[i]) : text[i];
      dst[i] = '\0';
      return;
    }
    default:
      break;
  }
  if (type == 'l' && picture[0] == '@' && picture[1] == 'D') {
    store(out, parse_date(text, digit_code(picture[2])));
    return;
  }
  if (type == 2 || is_16bit_type(type) || is_32bit_type(type) || type == 'd' || type == 'f') {
    const bool missing = starts_missing(text);
    if (missing) store_missing(type, out);
    const int32_t n = keep_numeric_chars(text, type == 2 ? 'd' : static_cast<char>(type));
    if (!missing) text_to_number(text, n, type == 2 ? 'f' : type, 0, out);
    return;
  }
  // Any other type: a character-by-character copy, upper-cased where the
  // picture holds '!' at the same place.
  char *dst = static_cast<char *>(out);
  bool picture_ended = false;
  size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    if (!picture_ended && picture[i] == '\0') picture_ended = true;
    dst[i] = (!picture_ended && picture[i] == '!') ? ascii_upper(text[i]) : text[i];
  }
  dst[i] = '\0';
}

}  // namespace quendar
