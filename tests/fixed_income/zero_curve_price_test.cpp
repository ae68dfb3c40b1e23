#include "fixed_income/zero_curve_price.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using curve_test::flow_price;
using curve_test::nan;
using test_dates::serial;

const double curve_t[] = {0.5, 2, 5, 10};
const double flat_z[] = {0.05, 0.05, 0.05, 0.05};
// A straight line z(t) = 0.03 + 0.004 t: LinInt and the chord-sloped spline both reproduce it.
const double line_z[] = {0.032, 0.038, 0.05, 0.07};
double line(double t) { return 0.03 + 0.004 * t; }
double flat(double) { return 0.05; }

TEST(ZeroCurvePrice, OneCurvePointGivesZero) {
  const double t[] = {1}, z[] = {0.05};
  EXPECT_EQ(BondZero2PriceLinearInt(5, 0.5, 0, 2, 0.06, 1, t, z, 0), 0.0);
  EXPECT_EQ(BondZero2Price(5, 0.5, 0.1, 0, 2, 0.06, 1, t, z, 1), 0.0);
  EXPECT_EQ(BondTreasuryZero2Price(serial(15, 3, 2010), serial(15, 11, 2015), 0.06, 0.06, 0, 7, 2, 0, 0, 2, 1, t, z),
            0.0);
  EXPECT_EQ(BondZero2Par(5, 0.5, 0, 2, 1, t, z), 0.0);
  EXPECT_EQ(BondZero2Price(5, 0.5, 0, 0, 2, 0.06, 4, nullptr, flat_z, 0), 0.0);
}

// Flow by flow at the curve's rates, under both interpolation flags; on a flat curve
// with whole f*T this is also the yield price.
TEST(ZeroCurvePrice, PricesEachFlowAtItsCurveRate) {
  const struct {
    double T, frac;
    int16_t ex, f;
    double coupon;
  } cases[] = {
      {5, 0.5, 0, 2, 0.06}, {5, 0.5, 1, 2, 0.06}, {9, 0.25, 0, 1, 0.08},
      {3, 0.9, 1, 4, 0.1},  {0, 0.3, 0, 2, 0.07}, {2, 1.0, 0, 12, 0.04},
  };
  for (const auto &c : cases) {
    const int n = static_cast<int>(c.f * c.T);
    for (int32_t flag : {0, 1, -7}) {
      const double on_flat = BondZero2PriceLinearInt(c.T, c.frac, c.ex, c.f, c.coupon, 4, curve_t, flat_z, flag);
      EXPECT_NEAR(on_flat, flow_price(n, c.frac, c.ex != 0, c.f, c.coupon, flat), 1e-12 * on_flat);
      EXPECT_NEAR(on_flat, BondPrice(c.T, c.frac, c.ex, c.f, c.coupon, 0.05), 1e-11 * on_flat);
      const double on_line = BondZero2PriceLinearInt(c.T, c.frac, c.ex, c.f, c.coupon, 4, curve_t, line_z, flag);
      EXPECT_NEAR(on_line, flow_price(n, c.frac, c.ex != 0, c.f, c.coupon, line), 1e-12 * on_line)
          << c.T << " " << c.f << " flag " << flag;
    }
  }
}

// One flow left (T = 0) that is ex-interest still pays 100 + K, where BondPrice pays 100.
TEST(ZeroCurvePrice, SingleRemainingFlowKeepsItsCoupon) {
  const double p = BondZero2PriceLinearInt(0, 0.4, 1, 2, 0.06, 4, curve_t, flat_z, 0);
  EXPECT_NEAR(p, 103 / std::pow(1.025, 0.4), 1e-12);
  EXPECT_NEAR(BondPrice(0, 0.4, 1, 2, 0.06, 0.05), 100 / std::pow(1.025, 0.4), 1e-12);
  // f*T between -1 and 0 truncates to 0: still one flow.
  EXPECT_NEAR(BondZero2PriceLinearInt(-0.25, 0.4, 0, 2, 0.06, 4, curve_t, flat_z, 1), 103 / std::pow(1.025, 0.4),
              1e-12);
}

TEST(ZeroCurvePrice, ShiftMovesEveryFlowOnAFlatCurve) {
  for (double s : {0.25, -0.1, 1.5}) {
    const double base = BondZero2PriceLinearInt(4, 0.7, 0, 2, 0.05, 4, curve_t, flat_z, 0);
    const double moved = BondZero2Price(4, 0.7, s, 0, 2, 0.05, 4, curve_t, flat_z, 0);
    EXPECT_NEAR(moved, base * std::pow(1.025, -s * 2), 1e-12 * base) << s;
  }
  // On the line each flow is read at its shifted time and discounted over p + s f periods.
  const double s = 0.3;
  double want = 0;
  for (int i = 0; i <= 6; ++i) {
    const double p = i + 0.2;
    const double amount = 2.0 + (i == 6 ? 100 : 0);
    want += amount / std::pow(1 + line(p / 2 + s) / 2, p + s * 2);
  }
  EXPECT_NEAR(BondZero2Price(3, 0.2, s, 0, 2, 0.04, 4, curve_t, line_z, 1), want, 1e-12 * want);
}

// Flow counts: fewer than one flow prices at 100.0 as BondPrice prices a negative term;
// more than 32767 flows is refused with 0.0; the largest count is priced.
TEST(ZeroCurvePrice, FlowCountLimits) {
  for (double T : {-0.5, -3.0, -curve_test::inf}) {
    EXPECT_EQ(BondZero2PriceLinearInt(T, 0.5, 0, 2, 0.06, 4, curve_t, flat_z, 0), 100.0) << T;
    EXPECT_EQ(BondZero2Price(T, 0.5, 0.2, 1, 2, 0.06, 4, curve_t, flat_z, 1), 100.0) << T;
  }
  EXPECT_EQ(BondZero2PriceLinearInt(16383.5, 0.5, 0, 2, 0.06, 4, curve_t, flat_z, 0), 0.0);  // 32768 flows
  EXPECT_EQ(BondZero2PriceLinearInt(1e9, 0.5, 0, 2, 0.06, 4, curve_t, flat_z, 0), 0.0);
  EXPECT_EQ(BondZero2PriceLinearInt(curve_test::inf, 0.5, 0, 2, 0.06, 4, curve_t, flat_z, 0), 0.0);
  EXPECT_EQ(BondZero2PriceLinearInt(nan, 0.5, 0, 2, 0.06, 4, curve_t, flat_z, 0), 0.0);
  const double longest = BondZero2PriceLinearInt(16383, 0.5, 0, 2, 0.06, 4, curve_t, flat_z, 1);  // 32767 flows
  EXPECT_NEAR(longest, flow_price(32766, 0.5, false, 2, 0.06, flat), 1e-10 * longest);
  // A frequency below 1 has no periods.
  EXPECT_EQ(BondZero2PriceLinearInt(5, 0.5, 0, 0, 0.06, 4, curve_t, flat_z, 0), 0.0);
}

// The spline path needs strictly ascending curve times; LinInt orders them itself.
TEST(ZeroCurvePrice, CurveTimeOrder) {
  const double back_t[] = {10, 5, 2, 0.5}, back_z[] = {0.07, 0.05, 0.038, 0.032};
  const double tie_t[] = {0.5, 2, 2, 10};
  const double sorted = BondZero2PriceLinearInt(5, 0.5, 0, 2, 0.06, 4, curve_t, line_z, 0);
  EXPECT_NEAR(BondZero2PriceLinearInt(5, 0.5, 0, 2, 0.06, 4, back_t, back_z, 0), sorted, 1e-12 * sorted);
  EXPECT_EQ(BondZero2PriceLinearInt(5, 0.5, 0, 2, 0.06, 4, back_t, back_z, 1), 0.0);
  EXPECT_EQ(BondZero2Price(5, 0.5, 0, 0, 2, 0.06, 4, tie_t, line_z, 1), 0.0);
  EXPECT_EQ(BondZero2Par(5, 0.5, 0, 2, 4, tie_t, line_z), 0.0);
  EXPECT_EQ(BondTreasuryZero2Price(serial(15, 3, 2010), serial(15, 11, 2015), 0.06, 0, 0, 7, 2, 0, 0, 2, 4, back_t,
                                   back_z),
            0.0);
}

// 15 March 2010 to 15 November 2015, semi-annual: frac = 61/181, 11 periods after the next
// coupon date. With the curve frequency equal to the coupon frequency this is the flow price.
TEST(ZeroCurvePrice, TreasuryPriceFromDates) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  const double frac = 61.0 / 181.0;
  const double want_flat = flow_price(11, frac, false, 2, 0.06, flat);
  for (double yield : {0.0, 0.09}) {
    for (int16_t clean : {0, 1}) {
      EXPECT_NEAR(BondTreasuryZero2Price(s, m, 0.06, yield, 0, 7, 2, clean, 0, 2, 4, curve_t, flat_z), want_flat,
                  1e-12 * want_flat);
    }
  }
  EXPECT_NEAR(BondTreasuryZero2Price(s, m, 0.06, 0, 0, 7, 2, 0, 0, 2, 4, curve_t, line_z),
              flow_price(11, frac, false, 2, 0.06, line), 1e-10);
  // Carried to a horizon H: each flow read at its time + H, then grown by v(H)^(m H).
  const double H = 0.75;
  double want = 0;
  for (int j = 0; j <= 11; ++j) {
    const double p = j + frac;
    want += (3.0 + (j == 11 ? 100 : 0)) / std::pow(1 + line(p / 2 + H) / 2, p);
  }
  want *= std::pow(1 + line(H) / 2, 2 * H);
  EXPECT_NEAR(BondTreasuryZero2Price(s, m, 0.06, 0, 0, 7, 2, 0, H, 2, 4, curve_t, line_z), want, 1e-10);
  // Curve frequency 1 with coupons twice a year: K = 6 a period, trunc(1 * 5.5) = 5 periods.
  double annual = 0;
  for (int j = 0; j <= 5; ++j) annual += (6.0 + (j == 5 ? 100 : 0)) / std::pow(1.05, j + frac);
  EXPECT_NEAR(BondTreasuryZero2Price(s, m, 0.06, 0, 0, 7, 2, 0, 0, 1, 4, curve_t, flat_z), annual, 1e-10);
  // A curve frequency below 1 is refused.
  EXPECT_EQ(BondTreasuryZero2Price(s, m, 0.06, 0, 0, 7, 2, 0, 0, 0, 4, curve_t, flat_z), 0.0);
}

// Settlement 10 May 2015, five days before the coupon of 15 May, maturity 15 November 2015:
// ex-interest with 7 days. At curve frequency 1 one flow remains, and it pays 100 alone.
TEST(ZeroCurvePrice, TreasurySingleExInterestFlowPaysRedemptionOnly) {
  const double frac = 5.0 / 181.0;
  const double p = BondTreasuryZero2Price(serial(10, 5, 2015), serial(15, 11, 2015), 0.06, 0, 0, 7, 2, 0, 0, 1, 4,
                                          curve_t, flat_z);
  EXPECT_NEAR(p, 100 / std::pow(1.05, frac), 1e-12);
}

// No coupon dates within the calendar's years (here a maturity on 1 January 5001): the
// date-driven family prices that decomposition at par, and so does the curve price, at
// any curve frequency and horizon. A short or non-ascending curve is still refused.
TEST(ZeroCurvePrice, TreasuryWithoutCouponDatesPricesAtPar) {
  const int32_t s = serial(15, 3, 2010), beyond = serial(1, 1, 5001);
  ASSERT_EQ(s, 40252);
  ASSERT_EQ(beyond, 1132619);
  ASSERT_EQ(BondAustTreasuryPrice(s, beyond, 0.06, 0.05, 0, 7, 2, 0), 100.0);
  for (int16_t m : {1, 2, 4, 12})
    for (double H : {0.0, 0.75}) {
      EXPECT_EQ(BondTreasuryZero2Price(s, beyond, 0.06, 0.05, 0, 7, 2, 0, H, m, 4, curve_t, flat_z), 100.0)
          << m << " " << H;
      EXPECT_EQ(BondTreasuryZero2Price(s, beyond, 0.06, 0.05, 3, 7, 12, 1, H, m, 4, curve_t, line_z), 100.0)
          << m << " " << H;
    }
  // Settlement before 1583, or after the last coupon date the calendar can hold.
  EXPECT_EQ(BondTreasuryZero2Price(serial(1, 1, 1500), serial(15, 11, 2015), 0.06, 0, 0, 7, 2, 0, 0, 2, 4, curve_t,
                                   flat_z),
            100.0);
  EXPECT_EQ(BondTreasuryZero2Price(serial(20, 12, 5000), serial(15, 12, 5000), 0.06, 0, 0, 7, 1, 0, 0, 1, 4,
                                   curve_t, flat_z),
            100.0);
  const double tie_t[] = {0.5, 2, 2, 10};
  EXPECT_EQ(BondTreasuryZero2Price(s, beyond, 0.06, 0, 0, 7, 2, 0, 0, 2, 4, tie_t, flat_z), 0.0);
  EXPECT_EQ(BondTreasuryZero2Price(s, beyond, 0.06, 0, 0, 7, 2, 0, 0, 2, 1, curve_t, flat_z), 0.0);
  EXPECT_EQ(BondTreasuryZero2Price(s, beyond, 0.06, 0, 0, 7, 2, 0, 0, 0, 4, curve_t, flat_z), 0.0);

  // Neighbours with coupon dates are priced flow by flow as before. At the calendar's end:
  // 15 March 4999 to 15 November 5000, next coupon 15 May 4999, frac 61/181, 3 periods on.
  EXPECT_NEAR(BondTreasuryZero2Price(serial(15, 3, 4999), serial(15, 11, 5000), 0.06, 0, 0, 7, 2, 0, 0, 2, 4,
                                     curve_t, flat_z),
              flow_price(3, 61.0 / 181, false, 2, 0.06, flat), 1e-10);
  // Dated, but the next coupon date (28 February 2016) lies after the maturity month
  // (31 August 2015): T = -0.5 stays one flow of 100 + K at frac = 183/184, not par.
  EXPECT_NEAR(BondTreasuryZero2Price(serial(29, 8, 2015), serial(31, 8, 2015), 0.06, 0, 0, 7, 2, 0, 0, 2, 4,
                                     curve_t, flat_z),
              103 / std::pow(1.025, 183.0 / 184), 1e-12);
}

TEST(ZeroCurvePrice, ParCouponRepricesToPar) {
  // Flat curve and frac = 1: the par coupon is the curve's rate.
  EXPECT_NEAR(BondZero2Par(5, 1, 0, 2, 4, curve_t, flat_z), 0.05, 1e-14);
  EXPECT_NEAR(BondZero2Par(0, 1, 0, 2, 4, curve_t, flat_z), 0.05, 1e-14);
  EXPECT_EQ(BondZero2Par(0, 1, 1, 2, 4, curve_t, flat_z), 0.0);
  EXPECT_EQ(BondZero2Par(-0.4, 1, 1, 2, 4, curve_t, flat_z), 0.0);
  // On the line: c = f (1 - DF_last) / (sum of the coupon dates' DF), and a bond paying c
  // is worth 100 on the same curve.
  const struct {
    double T, frac;
    int16_t ex, f;
  } cases[] = {{5, 0.6, 0, 2}, {5, 0.6, 1, 2}, {7, 0.1, 0, 4}, {0, 0.5, 0, 1}};
  for (const auto &c : cases) {
    const int n = static_cast<int>(c.f * c.T);
    auto df = [&](double p) { return std::pow(1 + line(p / c.f) / c.f, -p); };
    double S = c.ex != 0 && n >= 1 ? 0.0 : df(c.frac);
    for (int j = 1; j <= n; ++j) S += df(j + c.frac);
    const double want = c.f * (1 - df(n + c.frac)) / S;
    const double par = BondZero2Par(c.T, c.frac, c.ex, c.f, 4, curve_t, line_z);
    EXPECT_NEAR(par, want, 1e-13) << c.T << " " << c.f;
    const double price = BondZero2PriceLinearInt(c.T, c.frac, c.ex, c.f, par, 4, curve_t, line_z, 1);
    EXPECT_NEAR(price, 100.0, 1e-10) << c.T << " " << c.f;
  }
}

// Fixed coupons less the multiplier times the curve's forward rate of each period;
// the curve is read every 1/f years, the exponent counts periods.
TEST(ZeroCurvePrice, FixedLessForwardValue) {
  const double t0 = 0.5, start = 2.0;
  for (double multiplier : {0.0, 1.0, 0.5}) {
    const int16_t f = 2;
    double e = t0 * f, w = std::pow(1 + line(t0) / f, e), previous = w;
    double want = w * start;
    for (int i = 1; i <= 8; ++i) {  // trunc(2 * 4.2) = 8 periods
      e += 1;
      w = std::pow(1 + line(t0 + i / 2.0) / f, e);
      want += (3.0 - (w / previous - 1) * 100 * multiplier) / w;
      previous = w;
    }
    const double with_principal = want + 100 / w;
    EXPECT_NEAR(quendar::FixedLessForwardValue(4.2, f, 0.06, multiplier, t0, start, 1, 4, curve_t, line_z),
                with_principal, 1e-11)
        << multiplier;
    EXPECT_NEAR(quendar::FixedLessForwardValue(4.2, f, 0.06, multiplier, t0, start, 0, 4, curve_t, line_z), want,
                1e-11)
        << multiplier;
  }
  // Flat curve, coupon at the curve's rate, multiplier 1: coupons and floating amounts cancel.
  EXPECT_NEAR(quendar::FixedLessForwardValue(3, 2, 0.05, 1, 0, 0, 1, 4, curve_t, flat_z), 100 / std::pow(1.025, 6),
              1e-11);
  EXPECT_EQ(quendar::FixedLessForwardValue(3, 0, 0.05, 1, 0, 0, 1, 4, curve_t, flat_z), 0.0);
  EXPECT_EQ(quendar::FixedLessForwardValue(3, 2, 0.05, 1, 0, 0, 1, 1, curve_t, flat_z), 0.0);
}

// Routines that walk their schedule one period at a time take at most a million periods
// (f*T, or m*T for the dated price); a longer or non-finite count gives 0.0 at once.
// Expected values: on a zero curve every flow counts at face, so a schedule of N periods
// is worth N coupons plus the redemption; on a flat curve with frac = 1 the par coupon is
// the curve's rate whatever the length.
TEST(ZeroCurvePrice, PeriodLoopLimits) {
  const double zero_z[] = {0, 0, 0, 0};
  // 10 January 2000 to 15 May 4999, semi-annual: T = 2999 years after the next coupon date.
  const int32_t s = serial(10, 1, 2000), m = serial(15, 5, 4999);
  const struct {
    int16_t m;
    double want;  // 100 + (100 c / m) (trunc(m T) + 1) at c = 0.03, or the rejection
  } dated[] = {{300, 100 + 0.01 * 899701}, {333, 100 + 3.0 / 333 * 998668}, {334, 0.0}, {32767, 0.0}};
  for (const auto &c : dated)
    EXPECT_NEAR(BondTreasuryZero2Price(s, m, 0.03, 0, 0, 7, 2, 0, 0, c.m, 4, curve_t, zero_z), c.want, 1e-6) << c.m;

  const struct {
    double T;
    int16_t f;
    double want;
  } par[] = {{500000, 2, 0.05}, {500000.5, 2, 0.0}, {1e5, 32767, 0.0}, {curve_test::inf, 2, 0.0}, {nan, 2, 0.0}};
  for (const auto &c : par) EXPECT_NEAR(BondZero2Par(c.T, 1, 0, c.f, 4, curve_t, flat_z), c.want, 1e-12) << c.T;

  // Coupon 0.02 twice a year, multiplier 0: one unit a period plus the principal.
  const struct {
    double years;
    int16_t f;
    double want;
  } forward[] = {{500000, 2, 1e6 + 100}, {500000.5, 2, 0.0}, {1e5, 32767, 0.0}, {nan, 2, 0.0}};
  for (const auto &c : forward)
    EXPECT_EQ(quendar::FixedLessForwardValue(c.years, c.f, 0.02 * c.f / 2, 0, 0, 0, 1, 4, curve_t, zero_z), c.want)
        << c.years;
}

}  // namespace
