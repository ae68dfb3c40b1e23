// Par curve to discount factors or zero rates: a bootstrap on a grid of m periods a
// year between a spline of the par points and a spline of the grid values.
// Each returns 1 when done, 0 with nothing written when rejected: fewer than two par
// points, m below 1, a null array, par times that do not strictly ascend, requested
// times with a NaN or whose largest is infinite or negative, a grid of fewer than two
// points or one whose splines would pass the work bound, or work storage that cannot
// be had.
#pragma once

#include <cstdint>

namespace quendar {

// Discount factors at the k requested times; the grid runs in whole years past the
// largest one, and its spline has flat (zero-slope) ends. 0 also for k below 1.
int16_t Par2Discount(int32_t m, int32_t n, int32_t k, const double *par_times, const double *par_rates,
                     const double *requested_times, double *discount_factors);

// Zero rates (compounded m times a year) at the k requested times. For k below 1 it
// returns 1 at once, reading and writing nothing (given two par points or more and both
// par arrays).
int16_t BondPar2Z2(int16_t m, int16_t n, int16_t k, const double *par_times, const double *par_rates,
                   const double *requested_times, double *zero_rates);

// Zero rates at the n par times themselves; 0 also for a last par time that is not
// finite or is negative.
int16_t par2zero(int16_t n, int16_t m, const double *par_times, const double *par_rates, double *zero_rates);

}  // namespace quendar
