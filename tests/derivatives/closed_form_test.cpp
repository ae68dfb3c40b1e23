// Closed-form valuation against Black-Scholes-Merton with the exact normal
// distribution function; the three-coefficient approximation of the normal
// distribution is good to about 1.2e-5, so values agree to about that share of spot + strike.
#include "derivatives/closed_form.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reference_models.h"

namespace {

using quendar::ClosedFormOptionValue;
using quendar::NormalCdf;
using quendar::OptionResult;

constexpr double untouched = 777.0;

OptionResult filled() { return OptionResult{untouched, untouched, untouched, untouched, untouched, untouched, untouched, untouched}; }

TEST(NormalCdf, AgreesWithTheExactDistributionToTheApproximationsAccuracy) {
  for (double x : {-6.0, -3.0, -1.0, -0.5, -1e-3, 0.3, 1.0, 2.5, 4.0, 8.0})
    EXPECT_NEAR(NormalCdf(x), reference::exact_cdf(x), 1.2e-5) << x;  // about 1.14e-5 at x = -0.5
  // 1 - 0.39894228 * (0.4361836 - 0.1201676 + 0.937298), by hand.
  EXPECT_NEAR(NormalCdf(0), 0.50000005528408, 1e-14);
}

TEST(NormalCdf, TailsBeyond35AreExact) {
  EXPECT_GT(NormalCdf(-35), 0.0);  // still the formula: about e^-612.5
  EXPECT_LT(NormalCdf(-35), 1e-260);
  EXPECT_EQ(NormalCdf(-35.0000001), 0.0);
  EXPECT_EQ(NormalCdf(-1e300), 0.0);
  EXPECT_EQ(NormalCdf(35.0000001), 1.0);
}

struct BsmCase {
  char type;
  double spot, strike, days, sigma, r, q;
};

class ClosedFormAgainstBsm : public testing::TestWithParam<BsmCase> {};

TEST_P(ClosedFormAgainstBsm, ValueAndSensitivities) {
  const BsmCase c = GetParam();
  const bool futures = c.q < 0;
  const double t = c.days / 365;
  const reference::Greeks want = reference::bsm(c.type != 'P', c.spot, c.strike, t, c.sigma, c.r, c.q, futures);
  OptionResult r = filled();
  const double v =
      ClosedFormOptionValue('E', 7, c.days, c.strike, c.type, c.spot, 0, 0, c.sigma, c.r, c.q, 0, &r);
  const double scale = c.spot + c.strike;
  EXPECT_NEAR(v, want.value, 1.2e-5 * scale);
  EXPECT_EQ(r.value, v);
  EXPECT_NEAR(r.delta, want.delta, 2.4e-5);
  EXPECT_NEAR(r.gamma, want.gamma, 1e-7 * std::fabs(want.gamma) + 1e-12);
  EXPECT_NEAR(r.vega, want.vega, 1e-7 * std::fabs(want.vega) + 1e-12);
  EXPECT_NEAR(r.theta, std::max(want.theta, c.type == 'P' ? 0.0 : -1e300), 1.2e-5 * scale * (c.r + std::fabs(c.q)) + 1e-9);
  EXPECT_EQ(r.note, 32);
  EXPECT_EQ(r.reserved, untouched);
  EXPECT_EQ(r.implied_volatility, untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedFormAgainstBsm,
    testing::Values(BsmCase{'C', 100, 100, 365, 0.2, 0.05, 0}, BsmCase{'P', 100, 100, 365, 0.2, 0.05, 0},
                    BsmCase{'C', 90, 100, 182.5, 0.35, 0.03, 0.02}, BsmCase{'P', 110, 100, 730, 0.25, 0.04, 0.06},
                    BsmCase{'C', 100, 80, 30, 0.15, 0.08, 0.01}, BsmCase{'P', 60, 100, 365, 0.3, 0.02, 0.01},
                    // futures-style: undiscounted Black values
                    BsmCase{'C', 100, 95, 365, 0.2, 0.05, -0.001}, BsmCase{'P', 100, 105, 200, 0.3, 0.06, -0.001}));

TEST(ClosedForm, PutCallParityAndDeltaRelations) {
  const double s = 97, k = 103, days = 250, sigma = 0.27, r = 0.045, q = 0.02, t = days / 365;
  OptionResult call{}, put{};
  const double c = ClosedFormOptionValue('E', 7, days, k, 'C', s, 0, 0, sigma, r, q, 0, &call);
  const double p = ClosedFormOptionValue('E', 7, days, k, 'P', s, 0, 0, sigma, r, q, 0, &put);
  EXPECT_NEAR(c - p, s * std::exp(-q * t) - k * std::exp(-r * t), 1e-12);
  EXPECT_NEAR(put.delta, call.delta - std::exp(-q * t), 1e-15);
  EXPECT_DOUBLE_EQ(put.gamma, call.gamma);
  // Gamma is the change of the call's delta per unit of spot (central difference).
  const double h = 1e-3;
  OptionResult up{}, down{};
  ClosedFormOptionValue('E', 0, days, k, 'C', s + h, 0, 0, sigma, r, q, 0, &up);
  ClosedFormOptionValue('E', 0, days, k, 'C', s - h, 0, 0, sigma, r, q, 0, &down);
  EXPECT_NEAR((up.delta - down.delta) / (2 * h), call.gamma, 2e-4 * call.gamma);
}

TEST(ClosedForm, DegenerateInputs) {
  // The spot equals the dividend value: everything 0, the note left alone.
  OptionResult r = filled();
  EXPECT_EQ(ClosedFormOptionValue('A', 7, 100, 100, 'C', 5, 5, 0, 0.2, 0.05, 0, 0, &r), 0.0);
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.delta, 0);
  EXPECT_EQ(r.gamma, 0);
  EXPECT_EQ(r.theta, 0);
  EXPECT_EQ(r.vega, 0);
  EXPECT_EQ(r.note, untouched);

  // Expiry on the value day: exercise on the full spot, not the spot less dividends.
  r = filled();
  EXPECT_EQ(ClosedFormOptionValue('E', 7, 10, 100, 'C', 110, 4, 10, 0.2, 0.05, 0, 0, &r), 10.0);
  EXPECT_EQ(r.delta, 1);
  EXPECT_EQ(r.note, 32);
  r = filled();
  EXPECT_EQ(ClosedFormOptionValue('E', 7, 10, 100, 'P', 90, 0, 10, 0.2, 0.05, 0, 0, &r), 10.0);
  EXPECT_EQ(r.delta, -1);

  // Volatility 0, call, no yield: the discounted intrinsic value on S' = spot - dividends.
  const double kd = 100 * std::exp(-0.05);
  r = filled();
  EXPECT_NEAR(ClosedFormOptionValue('A', 7, 365, 100, 'C', 103, 2, 0, 0, 0.05, 0, 0, &r), 101 - kd, 1e-13);
  EXPECT_EQ(r.delta, 1);
  EXPECT_EQ(r.gamma, 0);
  EXPECT_EQ(r.note, untouched);
  r = filled();
  EXPECT_EQ(ClosedFormOptionValue('A', 7, 365, 100, 'C', 90, 0, 0, 0, 0.05, 0, 0, &r), 0.0);
  EXPECT_EQ(r.delta, 0);
}

TEST(ClosedForm, AmericanPutExercisedAtOnceKeepsTheFormulasSensitivities) {
  // Deep in the money at a high rate: K - S' = 50 exceeds the European put.
  OptionResult am{}, eu{};
  const double v = ClosedFormOptionValue('A', 7, 365, 100, 'P', 50, 0, 0, 0.2, 0.1, 0, 0, &am);
  const double e = ClosedFormOptionValue('E', 7, 365, 100, 'P', 50, 0, 0, 0.2, 0.1, 0, 0, &eu);
  EXPECT_LT(e, 50.0);
  EXPECT_EQ(v, 50.0);
  EXPECT_EQ(am.delta, -1);
  EXPECT_EQ(am.note, 105);
  EXPECT_EQ(am.gamma, eu.gamma);
  EXPECT_EQ(am.vega, eu.vega);
  EXPECT_EQ(am.theta, eu.theta);
  // The textbook theta of that European put is negative (it gains with time): reported as 0.
  EXPECT_LT(reference::bsm(false, 50, 100, 1, 0.2, 0.1, 0).theta, 0);
  EXPECT_EQ(eu.theta, 0.0);
  EXPECT_EQ(eu.note, 32);
}

TEST(ClosedForm, AmericanCallExercisedAtOnceWhenTheSpotLessStrikeIsWorthMore) {
  // A large yield makes holding worth less than spot - strike.
  OptionResult r{};
  EXPECT_EQ(ClosedFormOptionValue('A', 7, 365, 50, 'C', 100, 0, 0, 0.2, 0.01, 0.3, 0, &r), 50.0);
  EXPECT_EQ(r.delta, 1);
  EXPECT_EQ(r.note, 105);
  // A warrant is never exercised early.
  EXPECT_LT(ClosedFormOptionValue('A', 7, 365, 50, 'W', 100, 0, 0, 0.2, 0.01, 0.3, 0, &r), 50.0);
}

TEST(ClosedForm, TinyValuesBecomeZero) {
  // Far out of the money for a month: the exact value is some 1e-60, below 1e-9.
  OptionResult r{};
  EXPECT_LT(reference::bsm(true, 100, 200, 30.0 / 365, 0.2, 0.05, 0).value, 1e-9);
  EXPECT_EQ(ClosedFormOptionValue('E', 7, 30, 200, 'C', 100, 0, 0, 0.2, 0.05, 0, 0, &r), 0.0);
  EXPECT_EQ(r.value, 0.0);
  // Just out of the money it is not floored.
  EXPECT_GT(ClosedFormOptionValue('E', 7, 30, 130, 'C', 100, 0, 0, 0.2, 0.05, 0, 0, &r), 1e-6);
}

TEST(ClosedForm, OnlyFlaggedSensitivitiesAreWritten) {
  for (char type : {'C', 'P', 'W'}) {
    OptionResult r = filled();
    ClosedFormOptionValue('E', 0, 200, 100, type, 100, 0, 0, 0.2, 0.05, 0.01, 0.5, &r);
    EXPECT_EQ(r.gamma, untouched) << type;
    EXPECT_EQ(r.theta, untouched) << type;
    EXPECT_EQ(r.vega, untouched) << type;
    EXPECT_NE(r.delta, untouched) << type;
    r = filled();
    ClosedFormOptionValue('E', 5, 200, 100, type, 100, 0, 0, 0.2, 0.05, 0.01, 0.5, &r);
    EXPECT_NE(r.gamma, untouched) << type;
    EXPECT_EQ(r.theta, untouched) << type;
    EXPECT_NE(r.vega, untouched) << type;
  }
}

TEST(ClosedForm, WarrantIsTheCallDividedByOnePlusDilution) {
  OptionResult call{}, warrant{};
  const double c = ClosedFormOptionValue('E', 7, 300, 95, 'C', 100, 0, 0, 0.3, 0.05, 0.02, 0.25, &call);
  const double w = ClosedFormOptionValue('A', 7, 300, 95, 'W', 100, 0, 0, 0.3, 0.05, 0.02, 0.25, &warrant);
  EXPECT_NEAR(w, c / 1.25, 1e-13);
  EXPECT_NEAR(warrant.delta, call.delta / 1.25, 1e-15);
  EXPECT_NEAR(warrant.gamma, call.gamma / 1.25, 1e-15);
  EXPECT_NEAR(warrant.theta, call.theta / 1.25, 1e-13);
  EXPECT_NEAR(warrant.vega, call.vega / 1.25, 1e-13);
}

// A strike of 0 or below has no logarithm: the call is certain to be
// exercised (Sd - Kd, delta e^-qT, no other sensitivity), the put is worthless.
TEST(ClosedForm, StrikeAtOrBelowZero) {
  const double t = 0.5, days = 182.5, s = 100, r = 0.05, q = 0.03;
  for (double k : {0.0, -10.0}) {
    OptionResult c = filled();
    EXPECT_NEAR(ClosedFormOptionValue('A', 7, days, k, 'C', s, 0, 0, 0.2, r, q, 0, &c),
                s * std::exp(-q * t) - k * std::exp(-r * t), 1e-12);
    EXPECT_NEAR(c.delta, std::exp(-q * t), 1e-15);
    EXPECT_EQ(c.gamma, 0);
    EXPECT_EQ(c.theta, 0);
    EXPECT_EQ(c.vega, 0);
    EXPECT_EQ(c.note, 32);
    // Without a yield, and in the futures-style case, the delta is 1.
    ClosedFormOptionValue('A', 7, days, k, 'C', s, 0, 0, 0.2, r, 0, 0, &c);
    EXPECT_EQ(c.delta, 1);
    EXPECT_NEAR(ClosedFormOptionValue('A', 7, days, k, 'C', s, 0, 0, 0.2, r, -0.001, 0, &c), s - k, 1e-12);
    EXPECT_EQ(c.delta, 1);
    // The warrant is diluted like any call.
    EXPECT_NEAR(ClosedFormOptionValue('A', 7, days, k, 'W', s, 0, 0, 0.2, r, 0, 1, &c),
                (s - k * std::exp(-r * t)) / 2, 1e-12);
    OptionResult p = filled();
    EXPECT_EQ(ClosedFormOptionValue('A', 7, days, k, 'P', s, 0, 0, 0.2, r, q, 0, &p), 0.0);
    EXPECT_EQ(p.value, 0);
    EXPECT_EQ(p.delta, 0);
    EXPECT_EQ(p.gamma, 0);
    EXPECT_EQ(p.theta, 0);
    EXPECT_EQ(p.vega, 0);
  }
}

}  // namespace
