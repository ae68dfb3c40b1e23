// Weights on the assets nearest a target profile of k attributes (attribute i
// of asset j at (j-1) k + (i-1), targets at a k + (i-1)), with the exports'
// arguments. Distances are L1 in attributes standardised by their spread.
//
// Both return 1 with w untouched when k >= a or the counts or pointers are
// unusable (a below 1, k below 0, sizes the process cannot address or work
// storage beyond the work bound, a null pointer) or work storage cannot be
// had; and 0 with w untouched when an attribute has zero spread: all its
// values equal, or a variance term of 0 or below (from rounding) or not a
// number.
#pragma once

#include <cstdint>

namespace quendar {

// The k + 1 nearest assets, weighted to sum to 1 and reproduce every target;
// 0 with w untouched also when their system is singular (a row of zeros or a
// zero pivot, or weights that miss a target beyond the tolerance).
int16_t WNearestA(const double *array, double *w, int16_t a, int16_t k);
// For k = 1: the nearest asset and the first in order of nearness across the
// target (else the farthest), mixed to hit the target; 0 with w untouched
// when the two standardised deviations are equal. For k >= 2 weights all 0.
int16_t WNearestN(const double *array, double *w, int16_t a, int16_t k);

}  // namespace quendar
