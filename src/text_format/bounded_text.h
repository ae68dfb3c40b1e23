// The one writer every text routine of this area goes through: an output area
// with the capacity the routine promises its callers, never written past.
#pragma once

#include <cstdint>

namespace quendar {

struct BoundedText {
  char *base;
  int64_t capacity;  // bytes the caller's area holds, terminator included
};

inline BoundedText bounded_text(char *base, int64_t capacity) {
  return BoundedText{base, base ? (capacity > 0 ? capacity : 0) : 0};
}

// The same area seen from place `offset` on.
inline BoundedText bounded_tail(BoundedText t, int64_t offset) {
  if (offset < 0 || offset >= t.capacity) return BoundedText{t.base, 0};
  return BoundedText{t.base + offset, t.capacity - offset};
}

inline void put_char(BoundedText t, int64_t place, char c) {
  if (place >= 0 && place < t.capacity) t.base[place] = c;
}

inline void fill_chars(BoundedText t, int64_t from, int64_t count, char c) {
  for (int64_t i = 0; i < count; ++i) put_char(t, from + i, c);
}

// Copies `count` bytes (terminators included) to places from `at` on.
inline void put_bytes(BoundedText t, int64_t at, const char *bytes, int64_t count) {
  for (int64_t i = 0; i < count; ++i) put_char(t, at + i, bytes[i]);
}

// Copies a text with its terminator to place `at`, truncated to fit the area;
// returns the characters written.
inline int64_t put_text(BoundedText t, int64_t at, const char *text) {
  int64_t n = 0;
  while (text[n] != '\0' && at + n < t.capacity - 1) {
    t.base[at + n] = text[n];
    ++n;
  }
  put_char(t, at + n, '\0');
  return n;
}

// A terminator at `place`, or in the area's last byte when it ends earlier.
inline void terminate_at(BoundedText t, int64_t place) {
  if (t.capacity <= 0) return;
  t.base[place < t.capacity ? (place < 0 ? 0 : place) : t.capacity - 1] = '\0';
}

// Length of the text held in the area, never reading past it.
inline int64_t text_length(BoundedText t) {
  int64_t n = 0;
  while (n < t.capacity && t.base[n] != '\0') ++n;
  return n;
}

}  // namespace quendar
