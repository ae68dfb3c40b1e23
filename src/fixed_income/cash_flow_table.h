// Dated cash-flow table of a set of fixed-less-floating instruments valued off a zero
// curve: four doubles a row (date, amount, zero rate, present value), in date order.
#pragma once

#include <cstdint>

namespace quendar {

// Fills the table and returns the sum of the present values, in the order the rows were
// made. The curve is a cubic spline when interpolation is 0, else LinInt.
// 0.0 with nothing written: fewer than two curve points, no instrument, a null array, a
// value date that is not finite or is negative, non-ascending curve times on the spline
// path, no row at all, more rows than the work bound holds, or work storage that cannot
// be had.
double cash(int16_t n_instr, int16_t n_curve, const int16_t *kinds, double value_date, const double *notionals,
            const double *maturities, const int16_t *frequencies, const double *coupons, const double *multipliers,
            const double *fixed_amounts, const double *curve_times, const double *curve_rates, double *table,
            int16_t interpolation);

}  // namespace quendar
