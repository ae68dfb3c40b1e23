#include "text_format/text_utilities.h"

#include <cstring>

#include "text_format/bounded_text.h"

namespace quendar {

namespace {

// is_blank read no further than the field: the first `width` places hold only
// blanks up to a terminator.
bool field_text_blank(const char *text, int32_t width) {
  for (int32_t i = 0; i < width; ++i) {
    if (text[i] == '\0') return true;
    if (text[i] != ' ') return false;
  }
  return true;
}

}  // namespace

int32_t is_blank(const char *text) {
  if (text == nullptr) return 1;
  for (; *text != '\0'; ++text) {
    if (*text != ' ') return 0;
  }
  return 1;
}

void trim_right(char *buffer, int32_t length) {
  if (buffer == nullptr || length < 1) return;
  auto empty = [&](int32_t i) { return buffer[i] == ' ' || buffer[i] == '\0'; };
  int32_t p = length - 1;
  while (p > 0 && empty(p)) --p;
  if (empty(p)) {
    buffer[0] = '\0';
  } else if (p < length - 1) {
    buffer[p + 1] = '\0';
  }
}

char *find_last_char(const char *text, int32_t c) {
  if (text == nullptr) return nullptr;
  const auto wanted = static_cast<unsigned char>(c & 0xff);
  const char *found = nullptr;
  for (const char *p = text; *p != '\0'; ++p) {
    if (static_cast<unsigned char>(*p) == wanted) found = p;
  }
  return const_cast<char *>(found);
}

char *right_justify(char *text, int32_t width) {
  if (text == nullptr || width < 1) return text;
  // An all-blank text, or a field of blanks only, stays as it is; the test reads
  // no further than the field.
  if (field_text_blank(text, width)) return text;
  int32_t trailing = 0;
  while (trailing < width && text[width - 1 - trailing] == ' ') ++trailing;
  if (trailing == 0 || trailing == width) return text;
  // One move of all the field's characters: the order they keep and the blanks
  // that come to the front are those of moving one blank at a time.
  std::memmove(text + trailing, text, static_cast<size_t>(width - trailing));
  std::memset(text, ' ', static_cast<size_t>(trailing));
  return text;
}

char *zero_fill(char *text, int32_t width) {
  if (text == nullptr || width < 1) return text;
  right_justify(text, width);
  int32_t i = 0;
  // The zeros stay within the field.
  while (i < width && text[i] == ' ') text[i++] = '0';
  return text + i;
}

char *build_numeric_picture(int32_t integer_places, int32_t decimal_places, int32_t flags, char *out,
                            int32_t size) {
  if (out == nullptr || size < 1) return out;
  const bool commas = (flags & 1) != 0, missing = (flags & 2) != 0;
  const int64_t i = integer_places, d = decimal_places;
  const int64_t prefix = missing ? 2 : 0;
  const int64_t point = d > 0 ? 1 : 0;
  // No room for the prefix, the point, the decimals and the terminator, or a
  // negative count: the empty text.
  if (i < 0 || d < 0 || prefix + point + d + 1 > size) {
    out[0] = '\0';
    return out;
  }
  const int64_t comma_count = (commas && i >= 1) ? (i - 1) / 3 : 0;
  int64_t n = i + d + comma_count + point + prefix;
  if (n > static_cast<int64_t>(size) - 1) n = static_cast<int64_t>(size) - 1;
  BoundedText t = bounded_text(out, size);
  if (missing) put_bytes(t, 0, "@M", 2);
  const int64_t s = prefix;
  fill_chars(t, s, n - s, '9');
  terminate_at(t, n);
  int64_t last_integer = n - 1;
  if (d > 0) {
    put_char(t, n - d - 1, '.');
    last_integer = n - d - 2;
  }
  if (commas) {
    for (int64_t place = last_integer - 3; place > s; place -= 4) put_char(t, place, ',');
  }
  return out;
}

int32_t return_zero() { return 0; }

}  // namespace quendar
