// Par curve to discount factors or zero rates: a bootstrap on a grid of m periods a
// year between a spline of the par points and a spline of the grid values.
// Each returns 1 when done, 0 with nothing written when rejected, also when the two
// splines would pass the work bound.
#pragma once

#include <cstdint>

namespace quendar {

// Discount factors at the k requested times; the grid runs in whole years past the
// largest one, and its spline has flat (zero-slope) ends.
int16_t Par2Discount(int32_t m, int32_t n, int32_t k, const double *par_times, const double *par_rates,
                     const double *requested_times, double *discount_factors);

// Zero rates (compounded m times a year) at the k requested times.
int16_t BondPar2Z2(int16_t m, int16_t n, int16_t k, const double *par_times, const double *par_rates,
                   const double *requested_times, double *zero_rates);

// Zero rates at the n par times themselves.
int16_t par2zero(int16_t n, int16_t m, const double *par_times, const double *par_rates, double *zero_rates);

}  // namespace quendar
