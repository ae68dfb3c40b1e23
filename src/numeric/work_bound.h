// The bound on one call's work storage, and its byte count.
//
// A call may hold at most work_bound bytes of work storage at once (2 GiB, all
// that the 32-bit library can address); a call that would need more is refused
// before anything is allocated or written. The bytes are counted as the bounded
// allocators take them: a vector over nl..nh holds indices 0..nh (one entry for
// a range that ends below 0); a matrix is a row table over 0..nrh of pointers
// plus one such vector per row nrl..nrh. A pointer counts 8 bytes on both builds,
// so both builds reach the same decision from the same counts. Totals saturate
// at UINT64_MAX instead of wrapping, which lies above the bound.
//
//   if (!work_fits({dmatrix_bytes(1, n, 1, n), dvector_bytes(1, n), ivector_bytes(1, n)})) return 0;
#pragma once

#include <cstdint>
#include <initializer_list>

namespace quendar {

inline constexpr uint64_t work_bound = uint64_t{1} << 31;

constexpr uint64_t work_add(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

constexpr uint64_t work_times(uint64_t count, uint64_t bytes) {
  return bytes != 0 && count > UINT64_MAX / bytes ? UINT64_MAX : count * bytes;
}

constexpr uint64_t work_sum(std::initializer_list<uint64_t> parts) {
  uint64_t total = 0;
  for (const uint64_t part : parts) total = work_add(total, part);
  return total;
}

constexpr bool work_fits(std::initializer_list<uint64_t> parts) { return work_sum(parts) <= work_bound; }

// Bytes of a vector over nl..nh of `element`-byte entries: indices 0..nh, whatever nl.
constexpr uint64_t block_bytes(int64_t nh, uint64_t element) {
  const uint64_t entries = nh < 0 ? 1 : static_cast<uint64_t>(nh) + 1;
  return work_times(entries, element);
}

constexpr uint64_t dvector_bytes(int64_t /*nl*/, int64_t nh) { return block_bytes(nh, 8); }
constexpr uint64_t ivector_bytes(int64_t /*nl*/, int64_t nh) { return block_bytes(nh, 4); }
constexpr uint64_t vector_bytes(int64_t /*nl*/, int64_t nh) { return block_bytes(nh, 4); }  // float

// dmatrix(nrl, nrh, ncl, nch): the row table and nrh - nrl + 1 rows (a lower bound
// below 0, which the allocator refuses, counts as 0).
constexpr uint64_t dmatrix_bytes(int64_t nrl, int64_t nrh, int64_t /*ncl*/, int64_t nch) {
  const int64_t low = nrl < 0 ? 0 : nrl;
  const uint64_t rows = nrh < low ? 0 : static_cast<uint64_t>(nrh - low) + 1;
  return work_add(block_bytes(nrh, 8), work_times(rows, block_bytes(nch, 8)));
}

}  // namespace quendar
