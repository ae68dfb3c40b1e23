#include "fixed_income/zero_curve_price.h"

#include <cmath>

#include "fixed_income/coupon_period.h"
#include "fixed_income/curve_spline.h"
#include "fixed_income/period_count.h"
#include "numeric/bounded_array.h"
#include "numeric/interpolation.h"
#include "numeric/spline.h"

namespace quendar {

namespace {

// The largest flow count a 16-bit count holds.
constexpr int32_t max_flows = 32767;

// Present value of a flow p periods away at zero rate z compounded f times a year.
inline double Discounted(double amount, double z, int16_t f, double periods) {
  return amount / std::pow(1 + z / f, periods);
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
  BondZero2PriceChecked(years_after_next, frac, shift, ex_interest, frequency, coupon, n_curve, curve_times,
                        curve_rates, interpolation, &price);
  return price;
}

bool BondZero2PriceChecked(double years_after_next, double frac, double shift, int16_t ex_interest,
                           int16_t frequency, double coupon, int16_t n_curve, const double *curve_times,
                           const double *curve_rates, int32_t interpolation, double *price) {
  *price = 0.0;
  if (n_curve < 2 || frequency < 1) return true;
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

  double *times = dvector(0, N - 1);
  double *rates = dvector(0, N - 1);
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
      sum = sum + Discounted(amount, rates[i], f, (i + frac) + shift * f);
    }
    *price = sum;
  }
  release_dvector(times, 0, N - 1);
  release_dvector(rates, 0, N - 1);
  return ok;
}

double BondTreasuryZero2Price(int32_t settlement, int32_t maturity, double coupon, double /*yield*/,
                              int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t /*clean*/,
                              double horizon, int16_t curve_frequency, int16_t n_curve, const double *curve_times,
                              const double *curve_rates) {
  double frac = 0, T = 0;
  int16_t ex_interest = 0;
  const bool dated =
      BondTreasuryParametersDated(settlement, maturity, basis, ex_interest_days, &frac, &T, &ex_interest, &frequency);
  const int16_t m = curve_frequency;
  if (n_curve < 2 || m < 1) return 0.0;
  // No coupon dates within the calendar's years: par, as the date-driven family prices
  // that decomposition; a curve the spline would refuse is still refused.
  if (!dated) return strictly_ascending(curve_times, n_curve) ? 100.0 : 0.0;
  // The period loop runs nP = trunc(m*T) times in 32 bits, not over a 16-bit flow array as
  // BondZero2Price does, so the bond analytics' limit of a million periods bounds it.
  int32_t nP = 0;
  if (!WalkablePeriodCount(m * T, &nP)) return 0.0;
  CurveSpline s;
  if (!CurveSplineFromArrays(&s, curve_times, curve_rates, n_curve)) return 0.0;

  // v(t) = 1 + z(t)/m; flow j + frac periods away is read at its time moved by H,
  // while its exponent stays j + frac periods.
  bool ok = true;
  auto v = [&](double t) {
    double z = 0;
    ok = ok && CurveSplineValue(s, t, &z);
    return 1 + z / m;
  };
  const double H = horizon;
  const double K = 100 * coupon / m;
  double price;
  if (nP <= 0) {
    const double A = ex_interest < 1 ? 100 + K : 100;
    price = A / std::pow(v(frac / m + H), frac);
  } else {
    price = ex_interest < 1 ? K / std::pow(v(frac / m + H), frac) : 0.0;
    for (int32_t j = 1; j <= nP - 1 && ok; ++j) price = price + K / std::pow(v((j + frac) / m + H), j + frac);
    price = price + (100 + K) / std::pow(v((nP + frac) / m + H), nP + frac);
  }
  if (H > 0) price = price * std::pow(v(H), m * H);
  CurveSplineRelease(&s);
  return ok ? price : 0.0;
}

double BondZero2Par(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                    int16_t n_curve, const double *curve_times, const double *curve_rates) {
  if (n_curve < 2 || frequency < 1) return 0.0;
  const int16_t f = frequency;
  int32_t nP = 0;
  if (!WalkablePeriodCount(f * years_after_next, &nP)) return 0.0;  // a million periods at most, as above
  if (nP <= 0 && ex_interest >= 1) return 0.0;
  CurveSpline s;
  if (!CurveSplineFromArrays(&s, curve_times, curve_rates, n_curve)) return 0.0;

  bool ok = true;
  auto DF = [&](double p) {
    double z = 0;
    ok = ok && CurveSplineValue(s, p / f, &z);
    return 1 / std::pow(1 + z / f, p);
  };
  double result;
  if (nP >= 1) {
    double S = ex_interest < 1 ? DF(frac) : 0.0;
    for (int32_t j = 1; j <= nP && ok; ++j) S = S + DF(j + frac);
    result = f * (1 - DF(nP + frac)) / S;
  } else {
    const double d = DF(frac);
    result = f * (1 - d) / d;
  }
  CurveSplineRelease(&s);
  return ok ? result : 0.0;
}

double FixedLessForwardValue(double years, int16_t frequency, double coupon, double multiplier, double start_time,
                             double start_amount, int16_t principal, int16_t n_curve, const double *curve_times,
                             const double *curve_rates) {
  if (n_curve < 2 || frequency <= 0) return 0.0;
  const int16_t f = frequency;
  int32_t N = 0;
  if (!WalkablePeriodCount(f * years, &N)) return 0.0;  // a million periods at most, as above
  CurveSpline s;
  if (!CurveSplineFromArrays(&s, curve_times, curve_rates, n_curve)) return 0.0;

  bool ok = true;
  auto w_at = [&](double t, double e) {
    double z = 0;
    ok = ok && CurveSplineValue(s, t, &z);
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
  CurveSplineRelease(&s);
  return ok ? value : 0.0;
}

}  // namespace quendar
