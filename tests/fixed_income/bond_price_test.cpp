#include "fixed_income/bond_price.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fixed_income/curve_test_support.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

// Dirty price by discounting each flow on its own at a flat yield: coupons 100c
// at frac + j periods for j = 0..n (the first dropped when ex-interest),
// redemption at frac + n.
double flow_by_flow(int n, double frac, bool ex, int freq, double coupon, double yield) {
  return curve_test::flow_price(n, frac, ex, freq, coupon, [yield](double) { return yield; });
}

TEST(BondPrice, AgainstFlowByFlowDiscounting) {
  const struct {
    double years, frac;
    int16_t ex, freq;
    double coupon, yield;
  } cases[] = {
      {5, 1, 0, 2, 0.06, 0.06},   {5, 0.5, 0, 2, 0.06, 0.08},  {5, 0.5, 1, 2, 0.06, 0.08},
      {10, 0.25, 0, 1, 0.05, 0.03}, {3, 0.9, 0, 4, 0.1, 0.12},  {0, 0.3, 0, 2, 0.07, 0.05},
      {0, 0.3, 1, 2, 0.07, 0.05}, {30, 0.01, 0, 12, 0.02, 0.15}, {2, 0, 0, 2, 0.0, 0.04},
      {20, 0.7, 1, 2, 0.09, 1.5},
  };
  for (const auto &c : cases) {
    const double want = flow_by_flow(static_cast<int>(c.years * c.freq), c.frac, c.ex != 0, c.freq, c.coupon, c.yield);
    EXPECT_NEAR(quendar::BondPrice(c.years, c.frac, c.ex, c.freq, c.coupon, c.yield), want, 1e-10 * want)
        << c.years << " " << c.frac << " " << c.ex << " " << c.freq;
    EXPECT_EQ(BondPrice(c.years, c.frac, c.ex, c.freq, c.coupon, c.yield),
              quendar::BondPrice(c.years, c.frac, c.ex, c.freq, c.coupon, c.yield));
  }
  // A par bond on a coupon date.
  EXPECT_NEAR(BondPrice(5, 1, 0, 2, 0.06, 0.06), 100.0, 1e-12);
  EXPECT_NEAR(BondPrice(5, 0.5, 0, 2, 0.06, 0.08), 93.0, 0.1);
  EXPECT_NEAR(BondPrice(5, 0.5, 1, 2, 0.06, 0.08), 90.1, 0.1);
}

TEST(BondPrice, SpecialCases) {
  // A next coupon date after maturity: par, whatever else.
  for (double y : {-0.5, 0.0, 0.07, 1e9}) EXPECT_EQ(BondPrice(-0.5, 0.3, 1, 2, 0.06, y), 100.0);
  // Zero or negative yield: the undiscounted flows, frac playing no part.
  EXPECT_DOUBLE_EQ(BondPrice(5, 0.2, 0, 2, 0.06, 0.0), 133.0);
  EXPECT_DOUBLE_EQ(BondPrice(5, 0.9, 0, 2, 0.06, -0.02), 133.0);
  EXPECT_DOUBLE_EQ(BondPrice(5, 0.2, 1, 2, 0.06, 0.0), 130.0);
  // T = 0: one flow of redemption and coupon, or the redemption alone ex-interest.
  const double v = 1.025;
  EXPECT_NEAR(BondPrice(0, 0.4, 0, 2, 0.06, 0.05), 100 * std::pow(v, -0.4) * 1.03, 1e-12);
  EXPECT_NEAR(BondPrice(0, 0.4, 1, 2, 0.06, 0.05), 100 * std::pow(v, -0.4), 1e-12);
  // frac = 1 is frac = 0 discounted one more period.
  EXPECT_NEAR(BondPrice(4, 1, 0, 2, 0.06, 0.05), BondPrice(4, 0, 0, 2, 0.06, 0.05) / v, 1e-12);
  // Fractional periods: 4.5 periods of annuity and the redemption at frac + 4.5.
  const double y = 0.025, n = 4.5, frac = 0.3, c = 3;
  const double annuity = (1 - std::pow(1 + y, -n)) / y;
  EXPECT_NEAR(BondPrice(2.25, frac, 0, 2, 0.06, 0.05), std::pow(1 + y, -frac) * (c * annuity + 100 * std::pow(1 + y, -n) + c),
              1e-11);
}

TEST(BondPrice, TinyYieldsKeepTheirPrecision) {
  // A periodic yield of 1e-14 is all but zero: the price is the flow sum, 133.
  EXPECT_NEAR(BondPrice(5, 0.5, 0, 2, 0.06, 2e-14), 133.0, 1e-9);
  EXPECT_NEAR(quendar::AnnuityFactor(10, 1e-14), 10.0, 1e-9);
  // At ordinary rates it is the textbook annuity factor (whose own cancellation
  // error near r = 0.001 is about 1e-13 relative).
  for (double r : {0.001, 0.03, 0.25, 2.0})
    EXPECT_NEAR(quendar::AnnuityFactor(7.5, r), (1 - std::pow(1 + r, -7.5)) / r, 1e-12 * 7.5);
  EXPECT_EQ(quendar::AnnuityFactor(0, 0.05), 0.0);
  EXPECT_EQ(quendar::AnnuityFactor(-3, 0.05), 0.0);
}

TEST(BondIY, RoundTrips) {
  const struct {
    double years, frac;
    int16_t ex, freq;
    double coupon;
  } bonds[] = {{5, 0.5, 0, 2, 0.06}, {5, 0.5, 1, 2, 0.06}, {10, 1, 0, 1, 0.05}, {0.5, 0.2, 0, 4, 0.08},
               {29.5, 0.9, 0, 2, 0.0}, {1, 0.7, 0, 12, 0.12}, {0, 0.5, 0, 2, 0.04}, {15, 0.01, 1, 3, 0.1}};
  for (const auto &b : bonds)
    for (double yield : {0.0001, 0.01, 0.07, 0.2, 0.65, 3.0, 40.0}) {
      const double price = BondPrice(b.years, b.frac, b.ex, b.freq, b.coupon, yield);
      EXPECT_NEAR(BondIY(price, b.years, b.frac, b.ex, b.freq, b.coupon), yield, 1e-8 + 1e-7 * yield)
          << b.years << " " << b.frac << " " << b.freq << " at " << yield;
    }
}

TEST(BondIY, Rejections) {
  const double zero_yield_price = 133.0;  // T = 5, semi-annual 6 %
  EXPECT_EQ(BondIY(zero_yield_price, 5, 0.5, 0, 2, 0.06), 0.0);
  EXPECT_EQ(BondIY(140.0, 5, 0.5, 0, 2, 0.06), 0.0);
  EXPECT_EQ(BondIY(95.0, 0, 0, 0, 2, 0.06), 0.0);
  EXPECT_EQ(BondIY(95.0, -0.5, 0.25, 0, 2, 0.06), 0.0);
  EXPECT_EQ(BondIY(std::nan(""), 5, 0.5, 0, 2, 0.06), 0.0);
  // So low a price that even a yield of 100 is too little: the scan's stop,
  // 500 steps of 0.2 in double arithmetic.
  double x = 0;
  for (int i = 0; i < 500; ++i) x += 0.2;
  EXPECT_EQ(x, 100.00000000000088);
  EXPECT_EQ(BondIY(1e-6, 5, 0.5, 0, 2, 0.06), x);
}

TEST(BondBPV, OneBasisPoint) {
  const double bpv = BondBPV(5, 0.5, 0, 2, 0.06, 0.08);
  EXPECT_NEAR(bpv, flow_by_flow(10, 0.5, false, 2, 0.06, 0.0799) - flow_by_flow(10, 0.5, false, 2, 0.06, 0.08), 1e-10);
  EXPECT_NEAR(bpv, 0.04, 0.005);
  EXPECT_EQ(BondBPV(5, 0.5, 0, 2, 0.06, 0.0), 0.0);
  EXPECT_EQ(BondBPV(5, 0.5, 0, 2, 0.06, -0.01), 0.0);
}

// A frequency below 1 has no coupon period: each export answers 0.0.
TEST(BondExports, FrequencyBelowOne) {
  for (int16_t f : {0, -1, INT16_MIN}) {
    EXPECT_EQ(BondPrice(5, 0.5, 0, f, 0.06, 0.05), 0.0);
    EXPECT_EQ(BondIY(95, 5, 0.5, 0, f, 0.06), 0.0);
    EXPECT_EQ(BondBPV(5, 0.5, 0, f, 0.06, 0.05), 0.0);
  }
}

using test_dates::serial;

// 6 % semi-annual bond, 15 March 2010 to 15 November 2015: 61 of 181 days to
// run, twelve coupons of 3 and the redemption.
TEST(DateDriven, PriceCleanAndDirty) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  const double frac = 61.0 / 181;
  const double dirty = flow_by_flow(11, frac, false, 2, 0.06, 0.055);
  EXPECT_NEAR(BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 7, 2, 0), dirty, 1e-10);
  EXPECT_NEAR(BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 7, 2, 1), dirty - (1 - frac) * 3, 1e-10);
  // Only a flag of exactly 1 asks for the clean price.
  EXPECT_EQ(BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 7, 2, 2), BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 7, 2, 0));
  // Frequency 0 prices an annual bond: N = 15 November 2010, 245 of 365 days.
  const double annual = flow_by_flow(5, 245.0 / 365, false, 1, 0.06, 0.055);
  EXPECT_NEAR(BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 7, 0, 0), annual, 1e-10);
  EXPECT_NEAR(BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 7, 0, 1), annual - (1 - 245.0 / 365) * 6, 1e-10);
  // On a coupon date frac is 1: clean and dirty agree.
  const int32_t on = serial(15, 5, 2010);
  EXPECT_EQ(BondAustTreasuryPrice(on, m, 0.06, 0.055, 0, 7, 2, 1), BondAustTreasuryPrice(on, m, 0.06, 0.055, 0, 7, 2, 0));
  // Ex-interest (60 days): the first coupon is dropped, accrued is still subtracted.
  const double ex_dirty = flow_by_flow(11, frac, true, 2, 0.06, 0.055);
  EXPECT_NEAR(BondAustTreasuryPrice(s, m, 0.06, 0.055, 0, 61, 2, 1), ex_dirty - (1 - frac) * 3, 1e-10);
}

TEST(DateDriven, YieldInvertsPrice) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  for (int16_t basis : {0, 2, 3, 4, 5})
    for (int16_t clean : {0, 1})
      for (double y : {0.003, 0.055, 0.31, 7.0}) {
        const double p = BondAustTreasuryPrice(s, m, 0.06, y, basis, 7, 2, clean);
        EXPECT_NEAR(BondAustTreasuryIY(s, m, 0.06, p, basis, 7, 2, clean), y, 1e-8 + 1e-7 * y);
      }
}

// Dates outside the calendar's years price at par and yield nothing, at once.
TEST(DateDriven, NoDateInputsAnswerPromptly) {
  const int32_t m = serial(15, 11, 2015);
  for (int32_t s : {serial(1, 1, 1400), INT32_MIN, INT32_MAX, serial(20, 12, 5000)}) {
    EXPECT_EQ(BondAustTreasuryPrice(s, m, 0.06, 0.05, 0, 7, 2, 0), 100.0);
    EXPECT_EQ(BondAustTreasuryPrice(s, m, 0.06, 0.05, 0, 7, 2, 1), 100.0);
    EXPECT_EQ(BondAustTreasuryIY(s, m, 0.06, 97.0, 0, 7, 2, 0), 0.0);
  }
}

}  // namespace
