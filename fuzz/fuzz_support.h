// Drawing export arguments from the fuzzer's bytes: counts over their whole
// width (small ones most often), doubles with the awkward values well
// represented, and arrays of exactly the size an export's interface requires.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "quendar.h"

namespace fuzz {

// Largest array a call may need before the harness skips it (memory, not a finding).
inline constexpr int64_t max_elements = int64_t{1} << 22;

template <class T>
T count(FuzzedDataProvider &in) {
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      return in.ConsumeIntegral<T>();  // anywhere in the width, negatives included
    case 1:
      return static_cast<T>(in.ConsumeIntegralInRange<int>(-3, 3));
    case 2:  // the ends of the width, where work that grows faster than the count shows
      return in.ConsumeBool() ? static_cast<T>(std::numeric_limits<T>::max() - in.ConsumeIntegralInRange<int>(0, 3))
                              : static_cast<T>(std::numeric_limits<T>::min() + in.ConsumeIntegralInRange<int>(0, 3));
    default:
      return static_cast<T>(in.ConsumeIntegralInRange<int>(0, 40));
  }
}

inline double real(FuzzedDataProvider &in) {
  static const double special[] = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.5,
                                   0.05,
                                   100.0,
                                   1e-300,
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::min() / 2,
                                   1e300,
                                   -1e300,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   2147483648.0,
                                   -2147483649.0,
                                   32768.0,
                                   40000.0};
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return special[in.ConsumeIntegralInRange<size_t>(0, std::size(special) - 1)];
    case 1: {
      const uint64_t bits = in.ConsumeIntegral<uint64_t>();
      double d;
      static_assert(sizeof d == sizeof bits);
      __builtin_memcpy(&d, &bits, sizeof d);
      return d;
    }
    default:
      return in.ConsumeFloatingPointInRange<double>(-200.0, 200.0);
  }
}

// A serial day: mostly within the calendar's years, sometimes anywhere.
inline int32_t serial_day(FuzzedDataProvider &in) {
  if (in.ConsumeBool()) return in.ConsumeIntegral<int32_t>();
  return in.ConsumeIntegralInRange<int32_t>(-2415019 + 2299239 - 400, 2958465 + 400);
}

// A heap array of exactly n elements (n >= 0; 0 still gives a distinct block,
// so any access to it is reported).
template <class T>
struct Array {
  explicit Array(int64_t n) : size(n < 0 ? 0 : n), data(new T[static_cast<size_t>(size)]()) {}
  ~Array() { delete[] data; }
  Array(const Array &) = delete;
  Array &operator=(const Array &) = delete;
  T &operator[](int64_t i) { return data[i]; }
  int64_t size;
  T *data;
};

// An array of n doubles, every element drawn.
inline void fill(FuzzedDataProvider &in, Array<double> &a) {
  for (int64_t i = 0; i < a.size; ++i) a[i] = real(in);
}

// The pointer, or now and then (one call in sixteen) a null one in its place.
template <class T>
T *maybe_null(FuzzedDataProvider &in, T *p) {
  return in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : p;
}

// Output arrays are marked before a call. A call that must be refused whole (a
// null pointer, a count it rejects) may leave no mark changed; a harness that finds
// one changed stops the run, so the input is reported as a finding.
inline constexpr unsigned char mark_byte = 0xA5;

template <class T>
void mark(Array<T> &a) {
  std::memset(static_cast<void *>(a.data), mark_byte, sizeof(T) * static_cast<size_t>(a.size));
}

// Whether elements [from, to) of a still hold the mark.
template <class T>
bool marked(const Array<T> &a, int64_t from, int64_t to) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(a.data);
  for (size_t i = sizeof(T) * static_cast<size_t>(from); i < sizeof(T) * static_cast<size_t>(to); ++i)
    if (bytes[i] != mark_byte) return false;
  return true;
}

template <class T>
bool marked(const Array<T> &a) {
  return marked(a, 0, a.size);
}

inline void require(bool condition) {
  if (!condition) __builtin_trap();
}

// Elements a count implies, never negative: 0 for a count below 0.
inline int64_t size_of(int64_t n) { return n < 0 ? 0 : n; }

}  // namespace fuzz
