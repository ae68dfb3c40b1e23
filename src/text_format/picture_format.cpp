/*
 * Renders one raw value, described by a type code, as text shaped by a picture string.
 * picture_format tries the fixed forms first (prices, dates, times, plain text copies), then has
 * scan_picture reduce the picture to counters, renders the value into a zeroed work buffer and
 * finally copies that buffer or merges it with the template through fill_template. The merge runs
 * from right to left, which suits integers and fixed-point numbers because they are right-aligned
 * in the buffer. picture_width is a separate count that does not use the scan.
 */
#include "text_format/picture_format.h"

#include <cmath>
#include <cstring>

#include "calendar/julian_day.h"
#include "text_format/bounded_text.h"
#include "text_format/date_text.h"
#include "text_format/general_number.h"
#include "text_format/missing_values.h"
#include "text_format/number_text.h"
#include "text_format/price_text.h"
#include "text_format/text_chars.h"

namespace quendar {

namespace {

// Must not drop below general_number_capacity, because general_number_form bounds itself by that
// constant and not by the size of the buffer it is given.
constexpr int32_t work_capacity = 33;  // the longest rendering and its terminator
constexpr int32_t max_width = 30;      // a picture this wide or wider shows "long"
// Kept below work_capacity so that a text cut at this length still has a zero byte behind it.
constexpr int32_t max_text_chars = 30;
constexpr double general_form_limit = 1e10;

// Copies the bytes, so the value's address needs no particular alignment; the type code must
// promise at least sizeof(T) readable bytes.
template <class T>
T read_value(const void *value) {
  T v;
  std::memcpy(&v, value, sizeof v);
  return v;
}

int16_t length_result(BoundedText t) {
  const int64_t n = text_length(t);
  return static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
}

// Bytes a fixed-width value may be read as text under "@S"; -1 for a text.
int64_t value_byte_limit(uint16_t type) {
  switch (type) {
    case 4: case 'i': return 2;
    case 5: case 'l': case 'f': case 11: return 4;
    case 'd': return 8;
    case 'C': case 'c': return 1;
    default: return -1;
  }
}

// Copies at most `count` characters of a text (read no further than `limit`
// bytes when that is not negative), upper-cased on request; returns the count.
int64_t copy_text(BoundedText t, const char *text, int64_t count, int64_t limit, bool upper) {
  // The limit is tested before text[n] is read, so a value without a terminator is not read past
  // its own size.
  int64_t n = 0;
  while (n < count && (limit < 0 || n < limit) && text[n] != '\0') {
    put_char(t, n, upper ? ascii_upper(text[n]) : text[n]);
    ++n;
  }
  terminate_at(t, n);
  return n;
}

// Fixed-point or, beyond 1e10 in magnitude, general form of a real into D places.
void render_real(double x, int32_t places, int32_t decimals, char *work) {
  // Exactly 1e10 still takes the fixed form. Infinities and NaN go there too, and format_fixed
  // fills the field with '*' for them.
  if (std::isfinite(x) && (x > general_form_limit || x < -general_form_limit)) {
    // One place leaves the general form no significant digit: the field shows '*'.
    if (places == 1) {
      // general_number_form raises a digit count of 0 to 1 and would print a digit here. Only one
      // byte is set, so work must arrive zeroed.
      work[0] = '*';
    } else {
      general_number_form(x, places - 1, work);
    }
    return;
  }
  format_fixed(x, places, decimals, work);
}

uint32_t scale_factor(char c) {
  switch (c) {
    case '1': return 10u;
    case '2': return 100u;
    case '3': return 1000u;
    default: return 1u;
  }
}

// What scan_picture learns from a picture. width counts all output places, sign codes included,
// while places counts only digit places and points, the characters the value must supply. For
// "@C$z,zz9.99" width is 11, places 8 and decimals 2. templ points into the caller's picture and
// lives no longer than it does.
struct PictureCodes {
  bool missing, zero, upper, date;
  char credit;     // 'C' or 'X' (the first given), 0 for none
  bool parens;
  uint32_t factor;
  int32_t width;   // W
  int32_t places;  // D
  int32_t decimals;
  bool edited;
  const char *templ;
  int32_t templ_length;
};

// The '@' codes and the template's counters. Counting stops once the width
// reaches the "long" limit, since such a picture is never filled.
PictureCodes scan_picture(const char *picture) {
  PictureCodes pc{};
  pc.factor = 1u;
  const char *p = picture;
  int32_t w = 0;
  // Codes are recognised only at the front; an '@' after the first template character is a
  // literal.
  while (*p == '@') {
    const char code = p[1];
    if (code == '\0') {  // a trailing '@' stands for nothing
      ++p;
      break;
    }
    p += 2;
    switch (code) {
      case 'M': pc.missing = true; break;
      case 'Z': pc.zero = true; break;
      case '!': pc.upper = true; break;
      case 'C':
      case 'X':
        // Repeating a sign code widens the field again, although fill_template uses two places for
        // each kind; the spare places on the left become blanks.
        w += 2;
        if (pc.credit == 0) pc.credit = code;
        break;
      case '(':
      case ')':
        w += 2;
        pc.parens = true;
        break;
      case 'D': pc.date = true; break;
      case 'F':
        // The character after F is consumed even when it is no known scale, in which case the
        // factor is 1.
        if (*p != '\0') pc.factor = scale_factor(*p++);
        break;
      default: break;
    }
    if (w >= max_width) break;
  }
  pc.templ = p;
  bool after_point = false;
  int32_t n = 0;
  for (; p[n] != '\0' && w < max_width; ++n) {
    const char c = p[n];
    ++w;
    const bool digit_place = c == '9' || c == '!' || c == 'X' || c == '$' || c == 'z' || c == '*';
    // The point takes a place because format_fixed counts it in its width: "999.99" gives 6 places
    // and 2 decimals.
    if (digit_place || c == '.') ++pc.places;
    if (digit_place && after_point) ++pc.decimals;
    if (c == '.') after_point = true;
    // '9' and '.' match the rendered text one for one, so a template made only of them can be
    // copied without fill_template.
    if (c != '9' && c != '.') pc.edited = true;
  }
  pc.templ_length = n;
  pc.width = w;
  return pc;
}

// Fills the template from the right with the rendered text's D places.
void fill_template(const PictureCodes &pc, char *work, BoundedText out) {
  const int64_t w = pc.width;
  terminate_at(out, w);
  int64_t right = w - 1, left = 0;
  // The minus is taken out of the rendering and shown by the sign marks instead. Only the first
  // one within the D places is looked for.
  if (pc.credit || pc.parens) {
    bool negative = false;
    for (int32_t i = 0; i < pc.places; ++i) {
      if (work[i] == '-') {
        work[i] = ' ';
        negative = true;
        break;
      }
    }
    if (negative) {
      // Parentheses go outermost and DR inside them: "@C@(999" with -5 gives "(  5DR)".
      if (pc.parens) {
        put_char(out, w - 1, ')');
        put_char(out, 0, '(');
        --right;
        left = 1;
      }
      if (pc.credit) {
        put_char(out, right - 1, 'D');
        put_char(out, right, 'R');
        right -= 2;
      }
    } else {
      // Here the credit mark goes first and the blank for the parenthesis inside it: "@C@(999"
      // with 5 gives "   5 CR". Either way the digits end at the same place, so columns of mixed
      // signs line up.
      if (pc.credit) {
        put_char(out, right - 1, pc.credit == 'C' ? 'C' : ' ');
        put_char(out, right, pc.credit == 'C' ? 'R' : ' ');
        right -= 2;
      }
      if (pc.parens) {
        put_char(out, right, ' ');
        put_char(out, 0, ' ');
        --right;
        left = 1;
      }
    }
  }
  // Template and rendering have separate cursors, since literals and commas use up a place without
  // using up a rendered digit.
  int64_t t = pc.templ_length - 1;
  int64_t r = pc.places - 1;
  bool significant = false, dollar_placed = false;
  auto take = [&]() -> char { return r >= 0 ? work[r--] : ' '; };
  auto mark = [&](char ch) {
    if (ch != '0' && ch != ' ') significant = true;
  };
  for (int64_t place = right; place >= left; --place) {
    if (t < 0) {  // more places than template characters: blanks
      put_char(out, place, ' ');
      continue;
    }
    const char c = pc.templ[t--];
    switch (c) {
      case '9':
      case '!':
      case 'X': {
        const char ch = take();
        put_char(out, place, ch);
        mark(ch);
        break;
      }
      case '$': {
        const char ch = take();
        // Going leftwards, the first blank is the place just before the number, so the dollar
        // floats there; later blanks stay blank. A number that leaves no blank shows no dollar.
        if (ch == ' ' && !dollar_placed) {
          dollar_placed = true;
          // A minus already written on the right changes places with the dollar: "$$$9" with -5
          // gives " -$5".
          const bool minus_right = place + 1 < out.capacity && out.base[place + 1] == '-';
          if (minus_right) {
            put_char(out, place, '-');
            put_char(out, place + 1, '$');
          } else {
            put_char(out, place, '$');
          }
        } else {
          put_char(out, place, ch);
          mark(ch);
        }
        break;
      }
      case 'z': {
        const char ch = take();
        put_char(out, place, (ch == '0' && !significant) ? ' ' : ch);
        mark(ch);
        break;
      }
      case '.':
        put_char(out, place, take());
        break;
      case ',': {
        // Looks at the next character without taking it, so the digit is still there for the
        // following place. "zzz,zz9" shows 1234 as "  1,234", and for -234 the minus moves into
        // the comma's place, giving "   -234".
        const char ch = r >= 0 ? work[r] : ' ';
        if (ch == ' ') {
          put_char(out, place, ' ');
        } else if (ch == '-') {
          put_char(out, place, '-');
          --r;
        } else {
          put_char(out, place, ',');
        }
        break;
      }
      case '*': {
        // Every type shows its character here, '*' for a blank.
        const char ch = take();
        put_char(out, place, ch == ' ' ? '*' : ch);
        mark(ch);
        break;
      }
      default:
        put_char(out, place, c);
        break;
    }
  }
}

}  // namespace

// Returns 0 with out untouched for missing arguments, a len below 1, or a picture that has only
// literals. The tests run in a fixed order: the direct forms read the first picture byte as a code
// of their own and must come before the scan, which would take it for template text.
int16_t picture_format(const void *value, uint16_t type, const char *picture, char *out, int32_t len) {
  if (value == nullptr || picture == nullptr || out == nullptr || len <= 0) return 0;
  // out must hold at least 33 bytes even when len is smaller, and len + 1 bytes when that is more.
  const int64_t capacity = static_cast<int64_t>(len) + 1 > work_capacity ? static_cast<int64_t>(len) + 1 : work_capacity;
  BoundedText area = bounded_text(out, capacity);
  const auto first = static_cast<unsigned char>(picture[0]);

  // Direct forms.
  if (type == 2) {
    const float price = read_value<float>(value);
    if (first != '~') {
      const auto code = static_cast<int16_t>(first);
      format_price(out, scale_price(price, code), static_cast<uint16_t>(len > 30 ? 30 : len), code);
      return length_result(area);
    }
    const double x = price;
    char work[work_capacity] = {};
    if (std::isfinite(x) && (x > general_form_limit || x < -general_form_limit)) {
      general_number_form(x, 30, work);
    } else {
      format_fixed(x, 31, 4, work);
    }
    // The 31-place field is right-aligned; dropping its blanks gives left-aligned text, so 12.5
    // becomes "12.5000".
    int32_t skip = 0;
    while (skip < 31 && work[skip] == ' ') ++skip;
    put_text(area, 0, work + skip);
    return length_result(area);
  }
  if (type == 1) {
    const int32_t day = minutes_to_julian(read_value<uint32_t>(value), nullptr, nullptr);
    // The form is the raw byte 1 to 5 here; the digit '1' has the value 49 and gives "BadDtF".
    // Type 0 below expects the digit instead.
    format_date(day, first, out);
    return length_result(area);
  }
  if (type == 9) {
    int32_t hour, minute;
    minutes_to_julian(read_value<uint32_t>(value), &hour, &minute);
    format_hhmm(hour, minute, out);
    return length_result(area);
  }
  if (type == 10) {
    // Seconds are dropped: 3725 gives 62 minutes and shows "01:02". From 24 hours on the hour part
    // shows "**".
    const int32_t minutes = read_value<int32_t>(value) / 60;
    const int32_t hours = minutes / 60;
    format_hhmm(hours, minutes - 60 * hours, out);
    return length_result(area);
  }
  if (type == 0) {
    format_date(read_value<int32_t>(value), static_cast<uint16_t>(first - '0'), out);
    return length_result(area);
  }
  if (type == 'd' && first == 2) {
    const int32_t minutes = saturate_to_int32(read_value<double>(value));
    format_date(minutes_to_julian(static_cast<uint32_t>(minutes), nullptr, nullptr), 2, out);
    return length_result(area);
  }
  if (type == 's' && first == '\0') {
    copy_text(area, static_cast<const char *>(value), static_cast<int64_t>(len) - 1, -1, false);
    return length_result(area);
  }
  if (type == 'd' && first == 'h') {
    int32_t hour, minute;
    const int32_t minutes = saturate_to_int32(read_value<double>(value));
    minutes_to_julian(static_cast<uint32_t>(minutes), &hour, &minute);
    format_hhmm(hour, minute, out);
    return length_result(area);
  }
  if (type == 11) {
    const uint32_t v = read_value<uint32_t>(value);
    hex_text(v, out);
    hex_text(v + 1u, out + 7);
  }

  // Text copy.
  if (picture[0] == '@' && picture[1] == 'S') {
    // Upper case is recognised only straight after "@S". This branch must precede the scan, which
    // skips S as an unknown code.
    const bool upper = picture[2] == '@' && picture[3] == '!';
    copy_text(area, static_cast<const char *>(value), static_cast<int64_t>(len) - 1, value_byte_limit(type), upper);
    return length_result(area);
  }

  PictureCodes pc = scan_picture(picture);
  // Below this limit D is at most 29, so a fixed field and its terminator fit in work.
  if (pc.width >= max_width || pc.width > len) {
    put_text(area, 0, "long");
    return 4;
  }
  // Only codes that add no places were given, as in "@Z"; the picture itself is shown.
  if (pc.width == 0) {
    put_text(area, 0, picture);
    return 4;
  }
  // A date picture such as "@D3" has no digit place and must pass, which is why the cases below
  // test d again before rendering.
  if (pc.places == 0 && !pc.date) return 0;

  char work[work_capacity] = {};
  const int32_t d = pc.places;
  bool blank = false, missing = false;
  switch (type) {
    case 4:
    case 'i': {
      // Products wrap in unsigned arithmetic.
      const auto v = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int32_t>(read_value<int16_t>(value))) * pc.factor);
      if (pc.missing && v == missing_short) {
        blank = missing = true;
      } else if (pc.zero && v == 0) {
        blank = true;
      } else if (d > 0) {
        format_ushort(static_cast<uint16_t>(v), static_cast<uint16_t>(d), work);
      }
      break;
    }
    case 5: {
      // This type does not look at the "@M" and "@Z" codes.
      const auto v = static_cast<int32_t>(read_value<uint32_t>(value) * pc.factor);
      if (d > 0) format_int(v, static_cast<uint16_t>(d), work);
      break;
    }
    case 'l': {
      if (pc.date) {
        // The form digit is read from a fixed position, so "@D" must be the first code: "@D3"
        // selects form 3.
        format_date(read_value<int32_t>(value), static_cast<uint16_t>(picture[2] - '0'), out);
        return length_result(area);
      }
      const auto v = static_cast<int32_t>(read_value<uint32_t>(value) * pc.factor);
      if (pc.missing && v == missing_long) {
        blank = missing = true;
      } else if (pc.zero && v == 0) {
        blank = true;
      } else if (d > 0) {
        format_int(v, static_cast<uint16_t>(d), work);
      }
      break;
    }
    case 'd': {
      const double x = read_value<double>(value);
      // Reals are compared with <=, so -100000 counts as missing too. NaN fails both tests and is
      // rendered as '*'.
      if (pc.missing && x <= missing_double) {
        blank = missing = true;
      } else if (pc.zero && x == 0.0) {
        blank = true;
      } else if (d > 0) {
        // Scaling happens before rounding: "@F2999" shows 0.5 as " 50".
        render_real(x * pc.factor, d, pc.decimals, work);
      }
      break;
    }
    case 'f': {
      const float x = read_value<float>(value) * static_cast<float>(pc.factor);
      if (pc.missing && x <= missing_float) {
        blank = missing = true;
      } else if (pc.zero && x == 0.0f) {
        blank = true;
      } else if (d > 0) {
        render_real(static_cast<double>(x), d, pc.decimals, work);
      }
      break;
    }
    case 6:
      // The low 32 bits of the value's address; the field takes the text's width.
      pc.width = hex_text(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value)), work);
      break;
    case 'C':
    case 'c':
      if (d > 0) {
        // Right-aligned like the numbers, blanks to its left.
        std::memset(work, ' ', static_cast<size_t>(d - 1));
        work[d - 1] = read_value<char>(value);
      }
      break;
    case 's':
      if (d > 0) {
        const char *text = static_cast<const char *>(value);
        for (int32_t i = 0; i < max_text_chars && text[i] != '\0'; ++i) work[i] = pc.upper ? ascii_upper(text[i]) : text[i];
      }
      break;
    default:
      break;
  }

  if (blank) {
    fill_chars(area, 0, pc.width, ' ');
    if (missing) put_bytes(area, 0, "N/A", 3);
    // "N/A" may be wider than the picture; the terminator then moves to place 3, which the 33-byte
    // minimum of the area allows.
    terminate_at(area, (missing && pc.width < 3) ? 3 : pc.width);
    return 3;
  }
  if (!pc.edited && !pc.credit && !pc.parens) {
    // Copies the zero bytes of a short rendering as well, so a text of 2 characters in a picture
    // of 5 ends early while the result is still 5.
    put_bytes(area, 0, work, pc.width);
    terminate_at(area, pc.width);
    return static_cast<int16_t>(pc.width);
  }
  fill_template(pc, work, area);
  return static_cast<int16_t>(pc.width);
}

// Hour and minute are checked separately, so one bad part shows "**" and the other stays readable.
// Needs 6 bytes.
char *format_hhmm(int32_t hour, int32_t minute, char *out) {
  if (out == nullptr) return out;
  BoundedText t = bounded_text(out, 6);
  put_bytes(t, 0, (hour >= 0 && hour <= 23) ? two_digit_texts[hour] : "**", 2);
  put_char(t, 2, ':');
  put_bytes(t, 3, (minute >= 0 && minute <= 59) ? two_digit_texts[minute] : "**", 2);
  terminate_at(t, 5);
  return out;
}

int32_t picture_width(const char *picture, char type) {
  (void)type;
  if (picture == nullptr) return 0;
  int64_t w = 0;
  // Set by "@R", or by "@D" with more text behind it: from then on literals count as well.
  bool counting = false;
  const char *p = picture;
  while (*p != '\0') {
    const char c = *p;
    if (c == '@') {
      const char code = p[1];
      if (code == '\0') break;  // a trailing '@' counts nothing
      p += 2;
      switch (code) {
        case 'C': case 'X': case '(': case ')': w += 2; break;
        case 'D':
          if (*p == '\0') {
            // A bare "@D" reserves eight places, the length of date form 1.
            w += 8;
          } else {
            counting = true;
          }
          break;
        case 'R': counting = true; break;
        case 'S':
        case 's':
          if (*p != '\0') ++p;
          break;
        default: break;
      }
      continue;
    }
    // Other literals are not counted, unlike in scan_picture: "99-99" is 4 here and 5 there.
    // strchr would also match a zero byte, which the loop condition rules out.
    if (std::strchr("!#$*9ANXz,.", c) != nullptr || counting) ++w;
    ++p;
  }
  return static_cast<int32_t>(w > INT32_MAX ? INT32_MAX : w);
}

// Needs 6 bytes: a three-letter month, two year digits and the terminator.
char *format_month_year(int32_t day_number, char *out) { return format_date(day_number, 5, out); }

}  // namespace quendar
