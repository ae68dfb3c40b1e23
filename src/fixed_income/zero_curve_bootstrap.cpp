#include "fixed_income/zero_curve_bootstrap.h"

#include <cmath>

#include "fixed_income/bond_price.h"
#include "fixed_income/coupon_period.h"
#include "fixed_income/zero_curve_price.h"
#include "numeric/bounded_owner.h"
#include "numeric/root_search.h"
#include "numeric/sorting.h"
#include "numeric/spline.h"

namespace quendar {

namespace {

// Both initialisers of this struct are positional, so a change in field order must be made in them
// too.
struct Coupon2ZeroContext {
  int32_t i;
  double target_price, years_after_next, frac;
  int16_t ex_interest, frequency;
  double coupon;
  int16_t n_curve;
  const double *curve_times;
  // Not const, because an error evaluation stores its trial rate here.
  double *zero_rates;
  int32_t interpolation;
  bool *failed;
};

double coupon2zero_error(double z, const void *context) {
  const auto *c = static_cast<const Coupon2ZeroContext *>(context);
  return BondCoupon2ZeroError(c->i, c->target_price, c->years_after_next, c->frac, c->ex_interest, c->frequency,
                              c->coupon, z, c->n_curve, c->curve_times, c->zero_rates, c->interpolation, c->failed);
}

// True when no two of the n (>= 2) curve times are equal, looked for along their sorted
// order. LinInt orders the points itself but answers a tie with one point's rate, so
// the other point could not be solved. False also when the work storage cannot be had.
bool distinct_times(const double *times, int32_t n) {
  OwnedVector<double> x(1, n);
  OwnedVector<int32_t> order(1, n);
  if (!x || !order) return false;
  for (int32_t i = 1; i <= n; ++i) x[i] = times[i - 1];
  sort_index(n, x, order);
  for (int32_t i = 2; i <= n; ++i)
    if (x[order[i]] == x[order[i - 1]]) return false;
  return true;
}

}  // namespace

double BondCoupon2ZeroError(int32_t i, double target_price, double years_after_next, double frac,
                            int16_t ex_interest, int16_t frequency, double coupon, double z, int16_t n_curve,
                            const double *curve_times, double *zero_rates, int32_t interpolation,
                            bool *failed) {
  zero_rates[i] = z;
  double price = 0.0;
  // BondZero2PriceLinearInt, told apart from a failed work allocation.
  if (!bond_zero2_price_checked(years_after_next, frac, 0.0, ex_interest, frequency, coupon, n_curve, curve_times,
                                zero_rates, interpolation, &price) &&
      failed)
    *failed = true;
  return price - target_price;
}

double BondCoupon2ZeroRoot(double a, double b, double tol, int32_t i, double target_price,
                           double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                           double coupon, int16_t n_curve, const double *curve_times, double *zero_rates,
                           int32_t interpolation, double fa, double fb, bool *failed) {
  const Coupon2ZeroContext context{i,        target_price, years_after_next, frac,        ex_interest,
                                   frequency, coupon,       n_curve,          curve_times, zero_rates,
                                   interpolation, failed};
  return root_brent_search(a, b, tol, fa, fb, coupon2zero_error, &context);
}

double BondCoupon2ZeroSolve(int32_t i, double target_price, double years_after_next, double frac,
                            int16_t ex_interest, int16_t frequency, double coupon, int16_t n_curve,
                            const double *curve_times, double *zero_rates, int32_t interpolation,
                            bool *failed) {
  const Coupon2ZeroContext context{i,        target_price, years_after_next, frac,        ex_interest,
                                   frequency, coupon,       n_curve,          curve_times, zero_rates,
                                   interpolation, failed};
  const double g0 = coupon2zero_error(0.0, &context);
  if (g0 < 0 || std::isnan(g0)) return 0.0;
  double x = 0, gx = 0;
  root_bracket_scan(coupon2zero_error, &context, g0, &x, &gx);
  if (x >= 100) return x;
  return BondCoupon2ZeroRoot(0, x, 1e-16, i, target_price, years_after_next, frac, ex_interest, frequency, coupon,
                             n_curve, curve_times, zero_rates, interpolation, g0, gx, failed);
}

int16_t BondCoupon2Zero(int16_t n, int32_t settlement, const int32_t *maturities, const double *coupons,
                        const double *yields, double *zero_rates, int16_t basis, int16_t ex_interest_days,
                        int16_t frequency, int32_t interpolation) {
  if (n < 2 || !maturities || !coupons || !yields || !zero_rates) return 0;
  int32_t k = 0;
  while (k < n && static_cast<int64_t>(maturities[k]) - settlement <= 0) ++k;
  // No bond, or a single one, matures after settlement: no curve to solve.
  if (n - k <= 1) return 0;

  // The curve is points k..n-1 only: the matured bonds have no time on it. It is solved
  // in a work copy, so that a failed allocation leaves the caller's zeros as they were.
  const auto points = static_cast<int16_t>(n - k);
  OwnedVector<double> times(0, points - 1), curve(0, points - 1);
  bool failed = !times || !curve;
  if (!failed) {
    // Every point must be one the solve can move: a bond without coupon dates in the
    // calendar's years prices at par at any rate, and of two points at one time only
    // one would count. Such a list is refused, as is one whose maturities descend.
    bool identifiable = true;
    for (int32_t i = 0; i < points; ++i) {
      const Decomposition d = decompose(settlement, maturities[k + i], basis, ex_interest_days, frequency);
      if (!d.dated || (i > 0 && maturities[k + i] <= maturities[k + i - 1])) identifiable = false;
      times[i] = d.frac / d.frequency + d.years_after_next;
      curve[i] = yields[k + i];  // the first guesses
    }
    // Distinct maturities can still share a time (31 and 30 August both step from 28
    // February; basis 2 counts 183 days as more than a period). The spline needs the
    // times to ascend, LinInt only to differ.
    failed =
        !identifiable || (interpolation != 0 ? !strictly_ascending(times, points) : !distinct_times(times, points));
  }

  // Two identical passes: in the first, later points still hold their first guesses.
  for (int pass = 0; pass < 2 && !failed; ++pass) {
    for (int32_t i = 0; i < points && !failed; ++i) {
      const Decomposition d = decompose(settlement, maturities[k + i], basis, ex_interest_days, frequency);
      const double P =
          BondPrice(d.years_after_next, d.frac, d.ex_interest, d.frequency, coupons[k + i], yields[k + i]);
      const double z = BondCoupon2ZeroSolve(i, P, d.years_after_next, d.frac, d.ex_interest, d.frequency,
                                            coupons[k + i], points, times, curve, interpolation, &failed);
      BondCoupon2ZeroError(i, P, d.years_after_next, d.frac, d.ex_interest, d.frequency, coupons[k + i], z,
                           points, times, curve, interpolation, &failed);
    }
  }
  if (!failed)
    for (int32_t i = 0; i < points; ++i) zero_rates[k + i] = curve[i];
  return 0;
}

}  // namespace quendar
