// Size checks shared by the weight routines: counts become 64-bit lengths and
// orders, which must describe storage the process can address.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quendar {

// True when a caller array of this many doubles can exist.
inline bool array_length_fits(int64_t elements) {
  return elements >= 0 && static_cast<uint64_t>(elements) <= static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(double);
}

// True when square work matrices of order N (indices 0..N) can be addressed and
// every index, 2N included, fits an int32.
inline bool system_order_fits(int64_t N) {
  if (N < 1 || N > INT32_MAX / 2) return false;
  const uint64_t side = static_cast<uint64_t>(N) + 1;
  return side * side <= static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(double);
}

}  // namespace quendar
