// Swaps, caps and floors per 100 of notional over a rate curve given as points
// (times in years, strictly ascending): simple annual forward rates, or
// discount factors for the Disc variants. count = trunc(f * maturity) whole
// periods of 1/f years; a final part period is dropped.
#pragma once

#include <cstdint>

namespace quendar {

// Each returns 0.0 when n < 2, a pointer is null, the curve times do not
// strictly ascend, f <= 0, or the count is below 1, not finite or too large
// for a work vector, or when the call's work storage would pass the work bound
// or cannot be had.
double SwapValue(int32_t n, const double *times, const double *rates, double frequency, double fixed_rate,
                 double maturity);
double CapValue(int32_t n, const double *times, const double *rates, double frequency, double strike_rate,
                double volatility, double maturity);
double FloorValue(int32_t n, const double *times, const double *rates, double frequency, double strike_rate,
                  double volatility, double maturity);
double DiscSwapValue(int32_t n, const double *times, const double *discounts, double frequency,
                     double fixed_rate, double maturity);
double DiscFloorValue(int32_t n, const double *times, const double *discounts, double frequency,
                      double strike_rate, double volatility, double maturity);

}  // namespace quendar
