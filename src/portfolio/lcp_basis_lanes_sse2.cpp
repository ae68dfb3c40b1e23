// The solver's basis steps in 2-lane double vectors, the unit every build has.
#include <cstdint>

#include "portfolio/lcp_basis_lanes.h"

#include "portfolio/lcp_basis_lanes_body.h"

namespace quendar {

void lcp_entering_column_sse2(double *const *b, const LcpColumn &m, int32_t N, double *a) {
  BasisLanes<2>::entering_column(b, m, N, a);
}

bool lcp_eliminate_sse2(double *const *b, double *q, const double *a, int32_t N, int32_t r, const LcpColumn &m,
                       double *next, bool no_minus_zero) {
  return BasisLanes<2>::eliminate(b, q, a, N, r, m, next, no_minus_zero);
}

}  // namespace quendar
