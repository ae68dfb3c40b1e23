#include "derivatives/rate_derivatives.h"

#include <cmath>
#include <cstddef>

#include "derivatives/gen_option.h"
#include "derivatives/rate_curve_sampling.h"
#include "numeric/bounded_owner.h"
#include "numeric/spline.h"
#include "numeric/work_bound.h"

namespace quendar {

namespace {

// The whole periods of a call, or 0 when the call is rejected. The bounds
// sampler needs indices 1..count + 1 of one work vector. The spline divides by
// the widths between curve times, so times that do not strictly ascend are refused.
int32_t period_count(int32_t n, const double *times, const double *values, double frequency, double maturity) {
  if (n < 2 || !times || !values || !(frequency > 0)) return 0;
  if (!strictly_ascending(times, n)) return 0;
  const double count = std::trunc(frequency * maturity);
  const double index_limit = static_cast<double>(INT32_MAX) - 1;
  const double block_limit = static_cast<double>(PTRDIFF_MAX / sizeof(double)) - 2;
  if (!(count >= 1) || count > index_limit || count > block_limit) return 0;
  return static_cast<int32_t>(count);
}

// Whether a call's work storage stays within the bound: the samples over 1..last,
// the sampler's spline (three vectors over 1..n and its fit's work vector) and, for
// caps and floors, the optionlet record of eight doubles.
bool rate_work_fits(int32_t n, int64_t last, bool optionlets) {
  return work_fits({dvector_bytes(1, last), work_times(3, dvector_bytes(1, n)), dvector_bytes(1, n - 1),
                    optionlets ? dvector_bytes(0, 7) : 0});
}

// Samples 1..count (period starts) or 1..count + 1 (bounds) of the curve into
// samples. False when the sampler's work vectors cannot be had.
bool sample_curve(int32_t n, const double *times, const double *values, double frequency, int32_t count,
                  bool bounds, double *samples) {
  return (bounds ? SampleCurveAtPeriodBounds(n, times, values, frequency, count, samples)
                 : SampleCurveAtPeriodStarts(n, times, values, frequency, count, samples)) != 0;
}

// One European optionlet on a forward, undiscounted (rate and yield 0), valued
// as GenOption values it but into a record of its own: GenOption's kept
// record is left alone.
double optionlet(const char *type, double forward, double strike_rate, double t, double volatility, double *work) {
  OptionResult record{};
  return gen_option_into(1, type, "E", "Bl", forward, strike_rate, t, volatility, 0, 0, 0, 0, work, &record);
}

// Caps and floors: each optionlet times the accrual 1/f, discounted to the
// period's end. Over forward rates the discount is 1/P_i with P_i the running
// product of 1 + F/f; over discount factors the period's forward is
// (D_i / D_(i+1) - 1) f and its end is discounted by D_(i+1).
double optionlet_sum(const char *type, bool discount_curve, int32_t n, const double *times, const double *values,
                     double frequency, double strike_rate, double volatility, double maturity) {
  const int32_t count = period_count(n, times, values, frequency, maturity);
  if (count < 1 || !rate_work_fits(n, discount_curve ? count + int64_t{1} : count, true)) return 0.0;
  OwnedVector<double> s(1, discount_curve ? count + 1 : count);
  if (!s || !sample_curve(n, times, values, frequency, count, discount_curve, s)) return 0.0;
  OwnedVector<double> work(0, 7);
  if (!work) return 0.0;
  double p = 1, t = 0, total = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const double forward = discount_curve ? (s[i] / s[i + 1] - 1) * frequency : s[i];
    if (!discount_curve) p = p * (1 + forward / frequency);
    const double u = optionlet(type, forward, strike_rate, t, volatility, work);
    total = discount_curve ? total + u * s[i + 1] / frequency : total + u / (p * frequency);
    t = t + 1 / frequency;
  }
  return 100 * total;
}

}  // namespace

double SwapValue(int32_t n, const double *times, const double *rates, double frequency, double fixed_rate,
                 double maturity) {
  const int32_t count = period_count(n, times, rates, frequency, maturity);
  if (count < 1 || !rate_work_fits(n, count, false)) return 0.0;
  const double c = fixed_rate / frequency;
  OwnedVector<double> f(1, count);
  if (!f || !sample_curve(n, times, rates, frequency, count, false, f)) return 0.0;
  double p = 1, sum = 0;
  for (int32_t i = 1; i <= count; ++i) {
    p = p * (1 + f[i] / frequency);
    sum = sum + (f[i] / frequency - c) / p;
  }
  return 100 * sum;
}

double CapValue(int32_t n, const double *times, const double *rates, double frequency, double strike_rate,
                double volatility, double maturity) {
  return optionlet_sum("C", false, n, times, rates, frequency, strike_rate, volatility, maturity);
}

double FloorValue(int32_t n, const double *times, const double *rates, double frequency, double strike_rate,
                  double volatility, double maturity) {
  return optionlet_sum("P", false, n, times, rates, frequency, strike_rate, volatility, maturity);
}

double DiscSwapValue(int32_t n, const double *times, const double *discounts, double frequency,
                     double fixed_rate, double maturity) {
  const int32_t count = period_count(n, times, discounts, frequency, maturity);
  if (count < 1 || !rate_work_fits(n, count + int64_t{1}, false)) return 0.0;
  const double c = fixed_rate / frequency;
  OwnedVector<double> d(1, count + 1);
  if (!d || !sample_curve(n, times, discounts, frequency, count, true, d)) return 0.0;
  double sum = 0;
  for (int32_t i = 1; i <= count; ++i) sum = sum + d[i + 1] * (d[i] / d[i + 1] - 1 - c);
  return 100 * sum;
}

double DiscFloorValue(int32_t n, const double *times, const double *discounts, double frequency,
                      double strike_rate, double volatility, double maturity) {
  return optionlet_sum("P", true, n, times, discounts, frequency, strike_rate, volatility, maturity);
}

}  // namespace quendar
