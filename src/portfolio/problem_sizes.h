// Size checks shared by the weight routines: counts become 64-bit lengths, and
// each call's work storage is totalled from them before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numeric/lu.h"
#include "numeric/work_bound.h"
#include "portfolio/lcp_solver.h"

namespace quendar {

// True when a caller array of this many doubles can exist.
inline bool array_length_fits(int64_t elements) {
  return elements >= 0 && static_cast<uint64_t>(elements) <= static_cast<uint64_t>(PTRDIFF_MAX) / sizeof(double);
}

// Work storage of a no-short-sales call over a problem of order N with n
// assets: the builder's M and q, the weights x and the solver's own.
inline uint64_t solver_call_bytes(int64_t N, int64_t n) {
  return work_sum({dmatrix_bytes(1, N, 1, N), dvector_bytes(1, N), dvector_bytes(1, n), lcp_work_bytes(N, n)});
}

// Work storage of a closed-form call that solves a system of order N through
// its inverse: the system, the inverse, the right-hand side, the solution and
// invert's own.
inline uint64_t bordered_call_bytes(int64_t N) {
  return work_sum({work_times(2, dmatrix_bytes(1, N, 1, N)), work_times(2, dvector_bytes(1, N)), invert_work_bytes(N)});
}

}  // namespace quendar
