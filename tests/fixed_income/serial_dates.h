// Serial days (day 0 = 30 December 1899) for test fixtures, by the integer
// day-number method of Fliegel and Van Flandern, independent of the library.
#pragma once

#include <cstdint>

namespace test_dates {

inline int32_t serial(int32_t d, int32_t m, int32_t y) {
  const int64_t a = (m - 14) / 12;
  const int64_t jdn = d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 -
                      3 * ((y + 4900 + a) / 100) / 4;
  return static_cast<int32_t>(jdn - 2415019);
}

// Julian day number of the same date.
inline int32_t julian(int32_t d, int32_t m, int32_t y) { return serial(d, m, y) + 2415019; }

}  // namespace test_dates
