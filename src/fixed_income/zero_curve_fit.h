// Pricing error of a parametric zero curve over a set of semi-annual coupon bonds,
// the objective function of a curve fit that the caller drives.
#pragma once

#include <cstdint>

namespace quendar {

// Zero rate at t years: type 1 is sum coef_i t^i, type 2 is coef_0 + sum coef_i / t^i,
// any other type (or fewer than one coefficient) the curve that is 0 everywhere.
double ZeroCurveModel(double t, const double *coefficients, int16_t type, int16_t n_coef);

// Writes each bond's curve price (dirty, per 100) to curve_prices[0..n-1] and returns the
// sum of squared differences from its yield price; 0.0, nothing written, for n <= 5, a
// null bond or price array, or null coefficients that a polynomial curve would read.
double FitZeroCurve(int16_t n, int32_t settlement, const int32_t *maturities, const double *coupons,
                    const double *yields, const double *coefficients, double *curve_prices, int16_t type,
                    int16_t n_coef);

}  // namespace quendar
