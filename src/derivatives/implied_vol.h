// Implied volatility: secant steps from the caller's volatility with a
// bisection fallback on a bracket whose ends the caller has valued. The model
// is the closed form (method code 'A') or the binomial tree (any other code).
// f(x) = market price - model value at volatility x, falling as x rises.
#pragma once

#include <cstdint>

#include "derivatives/option_result.h"

namespace quendar {

// The search ends when a volatility reprices the market price to within
// implied_vol_price_tolerance, or when the bracket around the root is
// narrower than implied_vol_bracket_tolerance.
inline constexpr double implied_vol_price_tolerance = 1e-8;
inline constexpr double implied_vol_bracket_tolerance = 1e-8;

// Returns the implied volatility in percent; 0 without a usable slope or sign
// change. Every trial valuation writes into scratch.
double OptionImpliedVol(int32_t style, double x0, double f0, int32_t method, double exercise_day,
                        double strike, char type, double spot, double dividend_value,
                        const double *factors, double market_price, double value_day, double rate,
                        double yield, double dilution, int32_t n, double lo, double hi, double f_lo,
                        double f_hi, double *lattice, double *node_values, OptionResult *scratch);

// Routines of the family that nothing calls (OptionImpliedVol runs the same
// bisection within its own search).
// Bisection of [lo, hi] with f_lo = f(lo), f_hi = f(hi); returns the
// volatility as a fraction, 0 when f does not change sign over the bracket.
double OptionImpliedVolBisect(int32_t style, int32_t method, double exercise_day, double strike,
                              char type, double spot, double dividend_value, const double *factors,
                              double market_price, double value_day, double rate, double yield,
                              double dilution, int32_t n, double lo, double hi, double f_lo,
                              double f_hi, double *lattice, double *node_values,
                              OptionResult *scratch);

}  // namespace quendar
