// Bond prices and par coupons off a zero curve (times in years, zero rates as
// fractions a year, each read as compounded at the frequency the routine discounts
// with). Prices are dirty, per 100 of face value. Each routine gives 0.0 for fewer than
// two curve points or a null curve array.
#pragma once

#include <cstdint>

namespace quendar {

// BondZero2Price without a time shift.
double BondZero2PriceLinearInt(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                               double coupon, int16_t n_curve, const double *curve_times,
                               const double *curve_rates, int32_t interpolation);

// Price from the coupon-period decomposition, each flow moved by `shift` years; the
// curve is read by LinInt (interpolation 0) or CubSpline (any other value). 0.0 also for
// a frequency below 1, a flow count f*T that is not a number, non-ascending curve times
// on the spline path, more flows than a 16-bit count holds or work storage that cannot
// be had; 100.0 when no flow remains.
double BondZero2Price(double years_after_next, double frac, double shift, int16_t ex_interest, int16_t frequency,
                      double coupon, int16_t n_curve, const double *curve_times, const double *curve_rates,
                      int32_t interpolation);

// BondZero2Price into *price; false when the work storage could not be had (the price is
// then 0.0, a value that cannot be told apart from a rejection by itself).
bool bond_zero2_price_checked(double years_after_next, double frac, double shift, int16_t ex_interest,
                              int16_t frequency, double coupon, int16_t n_curve, const double *curve_times,
                              const double *curve_rates, int32_t interpolation, double *price);

// Price from dates through the general coupon-period convention, on a spline of the
// curve read at curve frequency m, carried forward to a horizon in years; yield and clean
// are not read. 0.0 also for m below 1, curve times that do not strictly ascend, a period
// count m*T that is not finite or above max_flow_periods, or work storage that cannot be
// had; 100.0 when no coupon dates can be formed within the calendar's years.
double BondTreasuryZero2Price(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                              int16_t ex_interest_days, int16_t frequency, int16_t clean, double horizon,
                              int16_t curve_frequency, int16_t n_curve, const double *curve_times,
                              const double *curve_rates);

// The annual coupon at which the bond is worth par on a spline of the curve; 0.0 also
// for a frequency below 1, a period count f*T that is not finite or above
// max_flow_periods, fewer than one whole period left when ex-interest, curve times that
// do not strictly ascend, or work storage that cannot be had.
double BondZero2Par(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                    int16_t n_curve, const double *curve_times, const double *curve_rates);

// Routines of the family that nothing calls.
// Fixed coupons less curve-implied floating amounts (multiplier times the period's
// forward rate), from start time t0 for trunc(f*T) periods, with the start amount
// at t0 and, when principal is not 0, the redemption at the end; 0.0 also for a
// frequency below 1, a period count f*T that is not finite or above max_flow_periods,
// curve times that do not strictly ascend, or work storage that cannot be had.
double FixedLessForwardValue(double years, int16_t frequency, double coupon, double multiplier, double start_time,
                             double start_amount, int16_t principal, int16_t n_curve, const double *curve_times,
                             const double *curve_rates);

}  // namespace quendar
