// Swaps, caps and floors over spline-sampled curves. Expected values are
// worked out by hand from the period rules, by the undiscounted Black formula
// with the exact normal distribution, and by parity identities.
#include "derivatives/rate_derivatives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "derivatives/option_result.h"
#include "derivatives/rate_curve_sampling.h"
#include "quendar.h"
#include "reference_models.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Undiscounted Black value of an option on a forward (the optionlets' model).
double black(bool call, double f, double k, double t, double sigma) {
  if (t <= 0) return call ? std::max(f - k, 0.0) : std::max(k - f, 0.0);
  return reference::bsm(call, f, k, t, sigma, 0, 0).value;
}

TEST(RateDerivatives, RejectedCallsGiveZero) {
  const double t[3] = {0, 1, 2}, r[3] = {0.05, 0.05, 0.05};
  struct Case {
    int32_t n;
    const double *times, *rates;
    double f, maturity;
  } cases[] = {
      {1, t, r, 2, 2},        {0, t, r, 2, 2},           {-3, t, r, 2, 2},      {3, t, r, 0, 2},
      {3, t, r, -1, 2},       {3, t, r, nan, 2},         {3, t, r, 2, 0.49},    {3, t, r, 2, -1},
      {3, t, r, 2, inf},      {3, t, r, 2, nan},         {3, t, r, 2, 1.5e9},   {3, t, r, inf, 1},
      {3, nullptr, r, 2, 2},  {3, t, nullptr, 2, 2},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(::SwapValue(c.n, c.times, c.rates, c.f, 0.05, c.maturity), 0.0);
    EXPECT_EQ(::DiscSwapValue(c.n, c.times, c.rates, c.f, 0.05, c.maturity), 0.0);
    EXPECT_EQ(::CapValue(c.n, c.times, c.rates, c.f, 0.04, 0.2, c.maturity), 0.0);
    EXPECT_EQ(::FloorValue(c.n, c.times, c.rates, c.f, 0.06, 0.2, c.maturity), 0.0);
    EXPECT_EQ(::DiscFloorValue(c.n, c.times, c.rates, c.f, 0.06, 0.2, c.maturity), 0.0);
  }
}

// Curve times that do not strictly ascend: the spline would divide by a width of 0 (a
// NaN value before) or below 0 (finite nonsense before). Every export refuses such a
// curve with 0.0. The first curve is the review's case; each curve is the straight line
// 4 % + 1 % t at its times, and the same line at ascending times is valued by hand.
TEST(RateDerivatives, CurveTimesThatDoNotStrictlyAscendGiveZero) {
  const std::vector<std::vector<double>> times = {
      {0, 1, 1, 2}, {0, 1, 2, 2}, {0, 0, 1, 2}, {2, 1, 0.5, 0}, {0, 2, 1, 3}, {0, nan, 1, 2}, {0, 1, 2, nan},
  };
  const double review_rates[4] = {.05, .05, .06, .06};
  const double review_times[4] = {0, 1, 1, 2};
  EXPECT_EQ(::SwapValue(4, review_times, review_rates, 2, 0.05, 3), 0.0);
  for (const auto &t : times) {
    std::vector<double> line(4), discount(4);
    for (int i = 0; i < 4; ++i) {
      line[i] = 0.04 + 0.01 * t[i];
      discount[i] = 1 - 0.04 * t[i];
    }
    EXPECT_EQ(::SwapValue(4, t.data(), line.data(), 2, 0.05, 3), 0.0) << t[1] << " " << t[2];
    EXPECT_EQ(::CapValue(4, t.data(), line.data(), 2, 0.05, 0.2, 3), 0.0) << t[1] << " " << t[2];
    EXPECT_EQ(::FloorValue(4, t.data(), line.data(), 2, 0.05, 0.2, 3), 0.0) << t[1] << " " << t[2];
    EXPECT_EQ(::DiscSwapValue(4, t.data(), discount.data(), 2, 0.05, 3), 0.0) << t[1] << " " << t[2];
    EXPECT_EQ(::DiscFloorValue(4, t.data(), discount.data(), 2, 0.05, 0.2, 3), 0.0) << t[1] << " " << t[2];
  }
  // Ascending: the spline reproduces the line. Forwards 0.04 + 0.01 (i - 1)/2 at the six
  // period starts; discount factors 1 - 0.04 t at the seven period bounds.
  const double t[4] = {0, 1, 1.5, 3}, line[4] = {0.04, 0.05, 0.055, 0.07}, d[4] = {1, 0.96, 0.94, 0.88};
  double p = 1, swap = 0, disc_swap = 0;
  for (int i = 1; i <= 6; ++i) {
    const double forward = 0.04 + 0.005 * (i - 1);
    p *= 1 + forward / 2;
    swap += (forward / 2 - 0.025) / p;
    const double d0 = 1 - 0.02 * (i - 1), d1 = 1 - 0.02 * i;
    disc_swap += d1 * (d0 / d1 - 1 - 0.025);
  }
  EXPECT_NEAR(::SwapValue(4, t, line, 2, 0.05, 3), 100 * swap, 1e-12);
  EXPECT_NEAR(::DiscSwapValue(4, t, d, 2, 0.05, 3), 100 * disc_swap, 1e-12);
  // Up to the 1e-9 floor on each of the 6 optionlets, per 100, times the accrual 1/2.
  EXPECT_NEAR(::CapValue(4, t, line, 2, 0.05, 0.2, 3) - ::FloorValue(4, t, line, 2, 0.05, 0.2, 3), 100 * swap,
              6 * 100 * 1e-9 / 2);
  EXPECT_GT(::DiscFloorValue(4, t, d, 2, 0.05, 0.2, 3), 0.0);
}

TEST(SwapValue, FlatCurveAtTheFixedRateIsWorthNothing) {
  const double t[4] = {0, 1, 3, 10}, r[4] = {0.06, 0.06, 0.06, 0.06};
  EXPECT_NEAR(quendar::SwapValue(4, t, r, 4, 0.06, 7), 0.0, 1e-13);
  EXPECT_GT(quendar::SwapValue(4, t, r, 4, 0.05, 7), 0.0);
}

TEST(SwapValue, WholePeriodsOnly) {
  // A straight forward curve 4 % + 1 % t, which the spline reproduces; frequency
  // 2 and maturity 1.9: three periods starting at 0, 0.5 and 1.0.
  const double t[4] = {0, 1, 2, 4}, r[4] = {0.04, 0.05, 0.06, 0.08};
  const double c = 0.03 / 2;
  const double p1 = 1.02, p2 = p1 * 1.0225, p3 = p2 * 1.025;
  const double want = 100 * ((0.02 - c) / p1 + (0.0225 - c) / p2 + (0.025 - c) / p3);
  EXPECT_NEAR(quendar::SwapValue(4, t, r, 2, 0.03, 1.9), want, 1e-12);
  const double p4 = p3 * 1.0275;
  EXPECT_NEAR(quendar::SwapValue(4, t, r, 2, 0.03, 2.0), want + 100 * (0.0275 - c) / p4, 1e-12);
  // Curve times that start after 0 are extrapolated back by the first segment's cubic: here the line.
  const double t2[4] = {0.5, 1, 2, 4}, r2[4] = {0.045, 0.05, 0.06, 0.08};
  EXPECT_NEAR(quendar::SwapValue(4, t2, r2, 2, 0.03, 1.9), want, 1e-12);
}

TEST(CapAndFloor, CapLessFloorIsTheSwapAtTheStrike) {
  const double t[5] = {0, 1, 2, 5, 10}, r[5] = {0.03, 0.035, 0.045, 0.05, 0.052};
  for (double strike : {0.03, 0.04, 0.055}) {
    const double cap = quendar::CapValue(5, t, r, 4, strike, 0.2, 7);
    const double floor = quendar::FloorValue(5, t, r, 4, strike, 0.2, 7);
    // Up to the 1e-9 floor on each of the 28 optionlets, per 100, times the accrual 1/4.
    EXPECT_NEAR(cap - floor, quendar::SwapValue(5, t, r, 4, strike, 7), 28 * 100 * 1e-9 / 4) << strike;
  }
}

TEST(CapAndFloor, OptionletsLeaveGenOptionsKeptRecordAlone) {
  // Each optionlet is valued into a record of its own: the kept record stays as
  // the last GenOption call left it.
  const double t[5] = {0, 1, 2, 5, 10}, r[5] = {0.03, 0.035, 0.045, 0.05, 0.052};
  const double d[3] = {1, 0.97, 0.93};
  const quendar::OptionResult marker{1, 2, 3, 4, 5, 6, 7, 8};
  quendar::gen_option_result = marker;
  EXPECT_GT(quendar::CapValue(5, t, r, 4, 0.04, 0.2, 7), 0.0);
  EXPECT_GT(quendar::FloorValue(5, t, r, 4, 0.04, 0.2, 7), 0.0);
  EXPECT_GT(quendar::DiscFloorValue(3, t, d, 2, 0.08, 0.2, 1), 0.0);
  EXPECT_EQ(std::memcmp(&quendar::gen_option_result, &marker, sizeof marker), 0);
}

TEST(CapAndFloor, AgainstTheBlackFormula) {
  // Flat 5 % annual forwards, annual periods over 3 years: caplets expire at
  // 0 (intrinsic), 1 and 2 years; each pays 1/f and is discounted by 1.05^i.
  const double t[2] = {0, 5}, r[2] = {0.05, 0.05};
  for (double strike : {0.04, 0.05, 0.06}) {
    double cap = 0, floor = 0;
    for (int i = 1; i <= 3; ++i) {
      cap += black(true, 0.05, strike, i - 1, 0.2) / std::pow(1.05, i);
      floor += black(false, 0.05, strike, i - 1, 0.2) / std::pow(1.05, i);
    }
    // The normal approximation's 1.2e-5 on forward and strike, per optionlet.
    const double tol = 100 * 3 * 1.2e-5 * (0.05 + strike);
    EXPECT_NEAR(quendar::CapValue(2, t, r, 1, strike, 0.2, 3), 100 * cap, tol) << strike;
    EXPECT_NEAR(quendar::FloorValue(2, t, r, 1, strike, 0.2, 3), 100 * floor, tol) << strike;
  }
}

TEST(CapAndFloor, StrikeAboveEveryForward) {
  const double t[3] = {0, 2, 5}, r[3] = {0.03, 0.04, 0.045};
  EXPECT_EQ(quendar::CapValue(3, t, r, 2, 0.06, 0.0, 5), 0.0);
  EXPECT_GT(quendar::CapValue(3, t, r, 2, 0.06, 0.25, 5), 0.0);
}

TEST(CapAndFloor, ForwardsAtOrBelowZero) {
  // Floorlets and caplets on forwards of 0 or below are worth 0, even the first.
  const double t[2] = {0, 5}, r[2] = {-0.01, -0.01};
  EXPECT_EQ(quendar::FloorValue(2, t, r, 1, 0.02, 0.2, 3), 0.0);
  EXPECT_EQ(quendar::CapValue(2, t, r, 1, 0.02, 0.2, 3), 0.0);
}

TEST(DiscountCurve, IdentitiesAtThePeriodBounds) {
  // e^(-0.05 t) at 0, 1/2, ..., 3: every period's forward is 2 (e^0.025 - 1).
  const int n = 7;
  std::vector<double> t(n), d(n);
  for (int i = 0; i < n; ++i) {
    t[i] = 0.5 * i;
    d[i] = std::exp(-0.05 * t[i]);
  }
  const double forward = 2 * (std::exp(0.025) - 1);
  EXPECT_NEAR(quendar::DiscSwapValue(n, t.data(), d.data(), 2, forward, 3), 0.0, 1e-12);
  EXPECT_GT(quendar::DiscSwapValue(n, t.data(), d.data(), 2, 0.04, 3), 0.0);
  // Every floorlet on that forward, paying 1/2 at the period's end.
  for (double strike : {0.04, 0.055}) {
    double want = 0;
    for (int i = 1; i <= 6; ++i) want += black(false, forward, strike, 0.5 * (i - 1), 0.3) * d[i] / 2;
    const double disc_floor = quendar::DiscFloorValue(n, t.data(), d.data(), 2, strike, 0.3, 3);
    EXPECT_NEAR(disc_floor, 100 * want, 100 * 6 * 1.2e-5 * (forward + strike) / 2) << strike;
    // The same floor over the flat forward curve: (1 + F/2)^i is 1 / D at each period's end.
    const double ft[2] = {0, 3}, fr[2] = {forward, forward};
    EXPECT_NEAR(quendar::FloorValue(2, ft, fr, 2, strike, 0.3, 3), disc_floor, 1e-10) << strike;
  }
}

TEST(CurveSampling, StartsAndBounds) {
  const double t[3] = {0, 1, 2}, v[3] = {1, 3, 5};  // a line: 1 + 2 t
  double s[6] = {0, 0, 0, 0, 0, -1};
  EXPECT_EQ(quendar::SampleCurveAtPeriodStarts(3, t, v, 4, 4, s), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s[i], 1 + 2 * 0.25 * (i - 1), 1e-14) << i;
  EXPECT_EQ(s[5], -1);  // not a period start
  EXPECT_EQ(quendar::SampleCurveAtPeriodBounds(3, t, v, 4, 4, s), 1);
  EXPECT_NEAR(s[5], 3, 1e-14);
  EXPECT_EQ(s[0], 0);
}

TEST(CurveSampling, TimesThatDoNotAscendAreRefused) {
  // A repeated, a descending or a NaN time: the spline would divide by a width that is
  // not above 0, so the sampler refuses the curve and writes no sample.
  const double v[4] = {0.04, 0.05, 0.06, 0.07};
  const double repeated[4] = {0.5, 0.5, 1, 2}, descending[4] = {2, 1, 0.5, 0}, with_nan[4] = {0, nan, 1, 2};
  for (const double *t : {repeated, descending, with_nan}) {
    double s[4] = {-1, -1, -1, -1};
    EXPECT_EQ(quendar::SampleCurveAtPeriodStarts(4, t, v, 1, 2, s), 0);
    EXPECT_EQ(quendar::SampleCurveAtPeriodBounds(4, t, v, 1, 2, s), 0);
    for (double x : s) EXPECT_EQ(x, -1);
  }
}

}  // namespace
