// The solver's basis steps in 4-lane double vectors.
// Fused multiply-add is not enabled, so every product and difference rounds
// exactly as in the plain loop.
#include <cstdint>

#include "portfolio/lcp_basis_lanes.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif
#include "portfolio/lcp_basis_lanes_body.h"

namespace quendar {

void lcp_entering_column_avx2(double *const *b, const LcpColumn &m, int32_t N, double *a) {
  BasisLanes<4>::entering_column(b, m, N, a);
}

bool lcp_eliminate_avx2(double *const *b, double *q, const double *a, int32_t N, int32_t r, const LcpColumn &m,
                       double *next, bool no_minus_zero) {
  return BasisLanes<4>::eliminate(b, q, a, N, r, m, next, no_minus_zero);
}

}  // namespace quendar

#if defined(__clang__)
#pragma clang attribute pop
#endif
