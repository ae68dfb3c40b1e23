// The check that a closed-form answer meets the equalities it was asked to
// meet: an inverse of a singular system that has no zero pivot (rounding can
// leave a tiny one) gives weights that break them.
#pragma once

#include <cstdint>

namespace quendar {

// Relative residual allowed: |A[r] s - b[r]| <= 1e-8 (|b[r]| + sum_i |A[r][i]|).
constexpr double equality_tolerance = 1e-8;

// True when rows first..last of A s = b hold to the tolerance over columns
// 1..columns (bounded arrays from 1); a NaN residual does not hold.
bool equalities_hold(double *const *A, const double *b, const double *s, int32_t first, int32_t last,
                     int32_t columns);

}  // namespace quendar
