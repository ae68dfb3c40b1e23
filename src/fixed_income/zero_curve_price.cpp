#include "fixed_income/zero_curve_price.h"

#include <cmath>

#include "fixed_income/coupon_period.h"
#include "fixed_income/period_count.h"
#include "numeric/bounded_owner.h"
#include "numeric/interpolation.h"
#include "numeric/spline.h"
#include "numeric/spline_table.h"

namespace quendar {

namespace {

// The largest flow count a 16-bit count holds.
constexpr int32_t max_flows = 32767;

// Present value of a flow p periods away at zero rate z compounded f times a year.
inline double discounted(double amount, double z, int16_t f, double periods) {
  return amount / std::pow(1 + z / f, periods);
}

// Whether a curve can be read at all: two points or more, both arrays given.
bool curve_given(int16_t n_curve, const double *curve_times, const double *curve_rates) {
  return n_curve >= 2 && curve_times && curve_rates;
}

// The curve's spline handed to price(spline), or 0.0 for curve times that do not strictly
// ascend or when the spline's work storage cannot be had.
template <class Price>
double on_curve_spline(int16_t n_curve, const double *curve_times, const double *curve_rates, Price price) {
  if (!strictly_ascending(curve_times, n_curve)) return 0.0;
  SplineTable s(n_curve);
  if (!spline_table_from_arrays(s, curve_times, curve_rates)) return 0.0;
  return price(s);
}

}  // namespace

double BondZero2PriceLinearInt(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                               double coupon, int16_t n_curve, const double *curve_times,
                               const double *curve_rates, int32_t interpolation) {
  return BondZero2Price(years_after_next, frac, 0.0, ex_interest, frequency, coupon, n_curve, curve_times,
                        curve_rates, interpolation);
}

double BondZero2Price(double years_after_next, double frac, double shift, int16_t ex_interest, int16_t frequency,
                      double coupon, int16_t n_curve, const double *curve_times, const double *curve_rates,
                      int32_t interpolation) {
  double price = 0.0;
  bond_zero2_price_checked(years_after_next, frac, shift, ex_interest, frequency, coupon, n_curve, curve_times,
                           curve_rates, interpolation, &price);
  return price;
}

bool bond_zero2_price_checked(double years_after_next, double frac, double shift, int16_t ex_interest,
                              int16_t frequency, double coupon, int16_t n_curve, const double *curve_times,
                              const double *curve_rates, int32_t interpolation, double *price) {
  *price = 0.0;
  if (!curve_given(n_curve, curve_times, curve_rates) || frequency < 1) return true;
  if (interpolation != 0 && !strictly_ascending(curve_times, n_curve)) return true;
  const int16_t f = frequency;
  const double whole = f * years_after_next;
  if (std::isnan(whole)) return true;
  // Fewer than one flow left: the bond counts as matured, as BondPrice answers a negative term.
  if (whole <= -1) {
    *price = 100.0;
    return true;
  }
  if (whole >= max_flows) return true;  // more flows than the 16-bit count holds
  const int32_t h = static_cast<int32_t>(whole);
  const int32_t N = h + 1;

  OwnedVector<double> times(0, N - 1), rates(0, N - 1);
  bool ok = times && rates;
  if (ok) {
    for (int32_t i = 0; i < N; ++i) times[i] = (i + frac) / f + shift;
    const auto nq = static_cast<int16_t>(N);
    ok = (interpolation == 0 ? LinInt(curve_times, curve_rates, times, rates, n_curve, nq)
                             : CubSpline(curve_times, curve_rates, times, rates, n_curve, nq, 0.0, 0.0)) != 0;
  }
  if (ok) {
    const double K = 100 * coupon / f;
    double sum = 0.0;
    for (int32_t i = 0; i < N; ++i) {
      double amount = (i == 0 && ex_interest >= 1 && h >= 1) ? 0.0 : K;
      if (i == N - 1) amount = amount + 100;
      sum = sum + discounted(amount, rates[i], f, (i + frac) + shift * f);
    }
    *price = sum;
  }
  return ok;
}

double BondTreasuryZero2Price(int32_t settlement, int32_t maturity, double coupon, double /*yield*/, int16_t basis,
                              int16_t ex_interest_days, int16_t frequency, int16_t /*clean*/, double horizon,
                              int16_t curve_frequency, int16_t n_curve, const double *curve_times,
                              const double *curve_rates) {
  const int16_t m = curve_frequency;
  if (!curve_given(n_curve, curve_times, curve_rates) || m < 1) return 0.0;
  const Decomposition d = decompose(settlement, maturity, basis, ex_interest_days, frequency);
  // No coupon dates within the calendar's years: par, as the date-driven family prices
  // that decomposition; a curve the spline would refuse is still refused.
  if (!d.dated) return strictly_ascending(curve_times, n_curve) ? 100.0 : 0.0;
  // The period loop runs n_periods = trunc(m*T) times in 32 bits, not over a 16-bit flow array as
  // BondZero2Price does, so the bond analytics' limit of a million periods bounds it.
  int32_t n_periods = 0;
  if (!walkable_period_count(m * d.years_after_next, &n_periods)) return 0.0;
  const double frac = d.frac;
  const int16_t ex_interest = d.ex_interest;
  return on_curve_spline(n_curve, curve_times, curve_rates, [&](const SplineTable &s) {
    // v(t) = 1 + z(t)/m; flow j + frac periods away is read at its time moved by H,
    // while its exponent stays j + frac periods.
    bool ok = true;
    auto v = [&](double t) {
      double z = 0;
      ok = ok && spline_table_value(s, t, &z);
      return 1 + z / m;
    };
    const double H = horizon;
    const double K = 100 * coupon / m;
    double price;
    if (n_periods <= 0) {
      const double A = ex_interest < 1 ? 100 + K : 100;
      price = A / std::pow(v(frac / m + H), frac);
    } else {
      price = ex_interest < 1 ? K / std::pow(v(frac / m + H), frac) : 0.0;
      for (int32_t j = 1; j <= n_periods - 1 && ok; ++j) price = price + K / std::pow(v((j + frac) / m + H), j + frac);
      price = price + (100 + K) / std::pow(v((n_periods + frac) / m + H), n_periods + frac);
    }
    if (H > 0) price = price * std::pow(v(H), m * H);
    return ok ? price : 0.0;
  });
}

double BondZero2Par(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                    int16_t n_curve, const double *curve_times, const double *curve_rates) {
  if (!curve_given(n_curve, curve_times, curve_rates) || frequency < 1) return 0.0;
  const int16_t f = frequency;
  int32_t n_periods = 0;
  if (!walkable_period_count(f * years_after_next, &n_periods)) return 0.0;  // a million periods at most, as above
  if (n_periods <= 0 && ex_interest >= 1) return 0.0;
  return on_curve_spline(n_curve, curve_times, curve_rates, [&](const SplineTable &s) {
    bool ok = true;
    auto discount_factor = [&](double p) {
      double z = 0;
      ok = ok && spline_table_value(s, p / f, &z);
      return 1 / std::pow(1 + z / f, p);
    };
    double result;
    if (n_periods >= 1) {
      double S = ex_interest < 1 ? discount_factor(frac) : 0.0;
      for (int32_t j = 1; j <= n_periods && ok; ++j) S = S + discount_factor(j + frac);
      result = f * (1 - discount_factor(n_periods + frac)) / S;
    } else {
      const double d = discount_factor(frac);
      result = f * (1 - d) / d;
    }
    return ok ? result : 0.0;
  });
}

double FixedLessForwardValue(double years, int16_t frequency, double coupon, double multiplier, double start_time,
                             double start_amount, int16_t principal, int16_t n_curve, const double *curve_times,
                             const double *curve_rates) {
  if (!curve_given(n_curve, curve_times, curve_rates) || frequency <= 0) return 0.0;
  const int16_t f = frequency;
  int32_t N = 0;
  if (!walkable_period_count(f * years, &N)) return 0.0;  // a million periods at most, as above
  return on_curve_spline(n_curve, curve_times, curve_rates, [&](const SplineTable &s) {
    bool ok = true;
    auto w_at = [&](double t, double e) {
      double z = 0;
      ok = ok && spline_table_value(s, t, &z);
      return std::pow(1 + z / f, e);
    };
    const double K = 100 * coupon / f;
    double t = start_time, e = start_time * f;
    double w = w_at(t, e);
    double value = w * start_amount, previous = w;
    for (int32_t i = 0; i < N && ok; ++i) {
      t = t + 1.0 / f;  // one period, in years: the unit in which the curve is read
      e = e + 1;
      w = w_at(t, e);
      const double F = (w / previous - 1) * 100 * multiplier;
      value = value + (K - F) / w;
      previous = w;
    }
    if (principal != 0) value = value + 100 / w;
    return ok ? value : 0.0;
  });
}

}  // namespace quendar
