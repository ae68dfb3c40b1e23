// The date-driven analytics, the price/yield round trip of the date-driven family
// and the constant export.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "fixed_income/bond_analytics.h"
#include "fixed_income/bond_price.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using test_dates::serial;

const int32_t settlement = serial(15, 3, 2010), maturity = serial(15, 11, 2015);

using DatedFn = double(QUENDAR_STDCALL *)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t, int16_t);

TEST(DateDrivenAnalytics, UseTheHandWorkedDecomposition) {
  // Semi-annual, actual/actual: N = 15 May 2010, P = 15 November 2009, so 61 of 181
  // days remain and 5.5 years follow N. With 7 ex-interest days the coupon at N is
  // kept; with 61 it is ex-interest.
  const double frac = 61.0 / 181.0, t = 5.5;
  for (int16_t ex_days : {7, 61}) {
    const int16_t ex = ex_days == 61 ? 1 : 0;
    for (double yield : {0.03, 0.07, 0.15}) {
      EXPECT_DOUBLE_EQ(BondAustTreasuryMacDuration(settlement, maturity, 0.06, yield, 0, ex_days, 2, 0),
                       quendar::BondMacDur(t, frac, ex, 2, 0.06, yield));
      EXPECT_DOUBLE_EQ(BondAustTreasuryModDuration(settlement, maturity, 0.06, yield, 0, ex_days, 2, 0),
                       quendar::BondModDur(t, frac, ex, 2, 0.06, yield));
      EXPECT_DOUBLE_EQ(BondAustTreasuryConvexity(settlement, maturity, 0.06, yield, 0, ex_days, 2, 0),
                       quendar::BondConvex(t, frac, ex, 2, 0.06, yield));
      EXPECT_DOUBLE_EQ(BondAustTreasuryBPV(settlement, maturity, 0.06, yield, 0, ex_days, 2, 0),
                       quendar::BondPrice(t, frac, ex, 2, 0.06, yield - 0.0001) -
                           quendar::BondPrice(t, frac, ex, 2, 0.06, yield));
    }
  }
  // Basis 2 divides by 365/2 = 182 days: frac = 61/182.
  EXPECT_DOUBLE_EQ(BondAustTreasuryMacDuration(settlement, maturity, 0.06, 0.05, 2, 7, 2, 0),
                   quendar::BondMacDur(t, 61.0 / 182.0, 0, 2, 0.06, 0.05));
}

TEST(DateDrivenAnalytics, IgnoreTheCleanFlagAndClampTheFrequency) {
  const DatedFn analytics[] = {BondAustTreasuryMacDuration, BondAustTreasuryModDuration,
                               BondAustTreasuryConvexity, BondAustTreasuryBPV};
  for (DatedFn fn : analytics) {
    const double base = fn(settlement, maturity, 0.06, 0.05, 0, 7, 2, 0);
    EXPECT_GT(base, 0.0);
    for (int16_t clean : {1, 2, -1}) EXPECT_EQ(fn(settlement, maturity, 0.06, 0.05, 0, 7, 2, clean), base);
    // Frequency 0 is clamped to 1, 13 and above to 12.
    EXPECT_EQ(fn(settlement, maturity, 0.06, 0.05, 0, 7, 0, 0), fn(settlement, maturity, 0.06, 0.05, 0, 7, 1, 0));
    EXPECT_EQ(fn(settlement, maturity, 0.06, 0.05, 0, 7, -5, 0), fn(settlement, maturity, 0.06, 0.05, 0, 7, 1, 0));
    EXPECT_EQ(fn(settlement, maturity, 0.06, 0.05, 0, 7, 13, 0), fn(settlement, maturity, 0.06, 0.05, 0, 7, 12, 0));
  }
}

TEST(DateDrivenAnalytics, DatesOutsideTheCalendarGiveTheNoDateDecomposition) {
  // No coupon dates can be formed: T = -1, frac = 1, exInterest 0. One flow at one period:
  // MacDur 1/f, ModDur 1/(f v), convexity 1*2/(v^2 f^2), and the par prices give BPV 0.
  const int32_t outside[][2] = {
      {serial(1, 1, 1400), maturity}, {settlement, serial(1, 1, 6000)}, {serial(2, 1, 5001), serial(2, 1, 5010)}};
  for (const auto &dates : outside) {
    const double v = 1 + 0.05 / 2;
    EXPECT_DOUBLE_EQ(BondAustTreasuryMacDuration(dates[0], dates[1], 0.06, 0.05, 0, 7, 2, 0), 0.5);
    EXPECT_DOUBLE_EQ(BondAustTreasuryModDuration(dates[0], dates[1], 0.06, 0.05, 0, 7, 2, 0), 1 / (2 * v));
    EXPECT_DOUBLE_EQ(BondAustTreasuryConvexity(dates[0], dates[1], 0.06, 0.05, 0, 7, 2, 0), 2 / (v * v * 4));
    EXPECT_EQ(BondAustTreasuryBPV(dates[0], dates[1], 0.06, 0.05, 0, 7, 2, 0), 0.0);
  }
}

TEST(DateDrivenAnalytics, YieldBelowMinusTheFrequencyGivesZero) {
  // v = 1 + yield/f not above 0: the summed analytics give 0.0.
  EXPECT_EQ(BondAustTreasuryMacDuration(settlement, maturity, 0.06, -2.0, 0, 7, 2, 0), 0.0);
  EXPECT_EQ(BondAustTreasuryModDuration(settlement, maturity, 0.06, -2.5, 0, 7, 2, 0), 0.0);
  EXPECT_EQ(BondAustTreasuryConvexity(settlement, maturity, 0.06, -13.0, 0, 7, 12, 0), 0.0);
}

TEST(DateDrivenFamily, YieldFromPriceRoundTripsUnderEveryBasis) {
  // Settlements on and off coupon dates (15 May 2010 is one), ex-interest windows of
  // 7 and 90 days, clean and dirty prices, bases 2, 3, 4, 5 and the actual/actual default.
  const int32_t settlements[] = {settlement, serial(15, 5, 2010), serial(10, 8, 2010)};
  for (int16_t basis : {0, 2, 3, 4, 5, 9})
    for (int16_t frequency : {1, 2, 4, 12})
      for (int16_t ex_days : {7, 90})
        for (int16_t clean : {0, 1})
          for (int32_t s : settlements)
            for (double yield : {0.005, 0.07, 0.4}) {
              const double price = BondAustTreasuryPrice(s, maturity, 0.06, yield, basis, ex_days, frequency, clean);
              EXPECT_NEAR(BondAustTreasuryIY(s, maturity, 0.06, price, basis, ex_days, frequency, clean), yield, 1e-8)
                  << "basis " << basis << " frequency " << frequency << " ex " << ex_days << " clean " << clean
                  << " settlement " << s << " yield " << yield;
            }
}

TEST(DateDrivenFamily, YieldNotFoundGivesZero) {
  // Above the undiscounted sum of the flows (12 coupons of 3 and 100): no yield.
  EXPECT_EQ(BondAustTreasuryIY(settlement, maturity, 0.06, 136.5, 0, 7, 2, 0), 0.0);
  EXPECT_EQ(BondAustTreasuryIY(settlement, maturity, 0.06, 136.5 - (1 - 61.0 / 181.0) * 3, 0, 7, 2, 1), 0.0);
}

TEST(ConstantExport, ReturnsTwentyTwoPointTwoTwo) {
  // Qualified: inside a test body the bare name is GoogleTest's base class.
  EXPECT_EQ(::Test(0, 0, 0, 0, 0, 0), 22.22);
  EXPECT_EQ(::Test(-1, 2147483647, -2147483647 - 1, 7, 42, 99), 22.22);
}

}  // namespace
