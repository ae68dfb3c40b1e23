// Zero curve bootstrapped from coupon bonds quoted by yield: one zero rate per bond at
// its maturity, each the rate that reprices the bond on the curve at its yield price.
#pragma once

#include <cstdint>

namespace quendar {

// Stores trial rate z at point i of the curve and returns the bond's curve price there
// minus its target price P. The store persists. A pricing whose work storage could not
// be had sets *failed when failed is given.
double BondCoupon2ZeroError(int32_t i, double target_price, double years_after_next, double frac,
                            int16_t ex_interest, int16_t frequency, double coupon, double z, int16_t n_curve,
                            const double *curve_times, double *zero_rates, int32_t interpolation,
                            bool *failed = nullptr);

// Brent search of BondCoupon2ZeroError on the bracket [a, b] with fa, fb its errors there.
double BondCoupon2ZeroRoot(double a, double b, double tol, int32_t i, double target_price,
                           double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                           double coupon, int16_t n_curve, const double *curve_times, double *zero_rates,
                           int32_t interpolation, double fa, double fb, bool *failed = nullptr);

// The zero rate of point i: 0.0 when even rate 0 prices below the target or its error is
// not a number, the scan's stop (about 100) when no bracket is found, else the Brent root
// at tolerance 1e-16 (0.0 when the search gives up).
double BondCoupon2ZeroSolve(int32_t i, double target_price, double years_after_next, double frac,
                            int16_t ex_interest, int16_t frequency, double coupon, int16_t n_curve,
                            const double *curve_times, double *zero_rates, int32_t interpolation,
                            bool *failed = nullptr);

// Writes zero rates k..n-1 (bonds maturing after settlement, k the first of them);
// always returns 0. Nothing is written for n below 2 or a null array, when fewer than
// two bonds mature after settlement, when their maturities do not strictly ascend, when
// one of them has no coupon dates within the calendar's years, when two of them fall at
// one curve time, when the spline path meets curve times that do not strictly ascend, or
// when work storage cannot be had.
int16_t BondCoupon2Zero(int16_t n, int32_t settlement, const int32_t *maturities, const double *coupons,
                        const double *yields, double *zero_rates, int16_t basis, int16_t ex_interest_days,
                        int16_t frequency, int32_t interpolation);

}  // namespace quendar
