/*
 * Forwards each of the solver's two basis steps to its SSE2 or AVX2 build according to the unit
 * the caller passes, keeping no state and doing no arithmetic here.
 */
#include "portfolio/lcp_basis_lanes.h"

namespace quendar {

void lcp_entering_column(VectorUnit unit, double *const *b, const LcpColumn &m, int32_t N, double *a) {
  switch (unit) {
    case VectorUnit::avx512:  // the four-lane code serves it too (it measured faster)
    case VectorUnit::avx2:
      lcp_entering_column_avx2(b, m, N, a);
      return;
    case VectorUnit::sse2:
      // Leaving the switch reaches the SSE2 call below, as would a value that matches no case.
      break;
  }
  lcp_entering_column_sse2(b, m, N, a);
}

bool lcp_eliminate(VectorUnit unit, double *const *b, double *q, const double *a, int32_t N, int32_t r,
                   const LcpColumn &m, double *next, bool no_minus_zero) {
  switch (unit) {
    case VectorUnit::avx512:
    case VectorUnit::avx2:
      // The returned flag can serve as no_minus_zero for the next pivot on the same b.
      return lcp_eliminate_avx2(b, q, a, N, r, m, next, no_minus_zero);
    case VectorUnit::sse2:
      break;
  }
  return lcp_eliminate_sse2(b, q, a, N, r, m, next, no_minus_zero);
}

}  // namespace quendar
