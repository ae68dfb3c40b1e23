#include "portfolio/equality_check.h"

#include <cmath>

namespace quendar {

bool equalities_hold(double *const *A, const double *b, const double *s, int32_t first, int32_t last,
                     int32_t columns) {
  for (int32_t r = first; r <= last; ++r) {
    double value = 0.0, size = std::fabs(b[r]);
    for (int32_t i = 1; i <= columns; ++i) {
      value += A[r][i] * s[i];
      size += std::fabs(A[r][i]);
    }
    // The size of a row's data, not of the answer: huge weights that cancel do not widen it.
    if (!(std::fabs(value - b[r]) <= equality_tolerance * size)) return false;
  }
  return true;
}

}  // namespace quendar
