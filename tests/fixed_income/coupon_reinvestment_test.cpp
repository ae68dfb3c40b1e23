// Coupons reinvested at simple interest to a horizon date, against sums worked by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "fixed_income/coupon_reinvestment.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using test_dates::serial;

const int32_t mar15_2010 = serial(15, 3, 2010), may1_2010 = serial(1, 5, 2010), may12_2010 = serial(12, 5, 2010),
              may15_2010 = serial(15, 5, 2010), nov15_2010 = serial(15, 11, 2010), jan1_2011 = serial(1, 1, 2011),
              jan1_2012 = serial(1, 1, 2012), jan1_2013 = serial(1, 1, 2013), nov15_2015 = serial(15, 11, 2015);

TEST(CouponReinvestmentSum, CompoundsSimpleInterestBetweenCouponDates) {
  // Semi-annual 6 % (3 per coupon), 5 % simple: coupons on 15 May and 15 November 2010;
  // 184 days from May to November, 47 from 15 November to 1 January 2011.
  const double want = (3 * (1 + 184 * 0.05 / 365) + 3) * (1 + 47 * 0.05 / 365);
  EXPECT_NEAR(CouponReinvestmentSum(mar15_2010, nov15_2015, jan1_2011, 0.06, 0.05, 2, 0), want, 1e-12);
  // A coupon on the horizon date is added and earns nothing.
  EXPECT_NEAR(CouponReinvestmentSum(mar15_2010, nov15_2015, nov15_2010, 0.06, 0.05, 2, 0),
              3 * (1 + 184 * 0.05 / 365) + 3, 1e-12);
}

TEST(CouponReinvestmentSum, HorizonBeforeTheNextCouponGivesZero) {
  EXPECT_EQ(CouponReinvestmentSum(mar15_2010, nov15_2015, may1_2010, 0.06, 0.05, 2, 0), 0.0);
}

TEST(CouponReinvestmentSum, SkippedFirstCouponStillStartsTheWalk) {
  // Next coupon 3 days after settlement with 7 ex-interest days: the 15 May coupon is
  // skipped; the 15 November one earns 47 days. With maturity 15 May 2010 the skipped
  // coupon is the last one, and it is skipped all the same.
  EXPECT_NEAR(CouponReinvestmentSum(may12_2010, nov15_2015, jan1_2011, 0.06, 0.05, 2, 7),
              3 * (1 + 47 * 0.05 / 365), 1e-12);
  EXPECT_NEAR(CouponReinvestmentSum(may12_2010, may15_2010, jan1_2011, 0.06, 0.05, 2, 7),
              3 * (1 + 47 * 0.05 / 365), 1e-12);
  // Two days of window do not reach the coupon 3 days away.
  EXPECT_NEAR(CouponReinvestmentSum(may12_2010, nov15_2015, nov15_2010, 0.06, 0.0, 2, 2), 6.0, 1e-12);
}

TEST(CouponReinvestmentSum, ZeroRateCountsCouponsAlsoPastMaturity) {
  struct Case {
    int32_t maturity, horizon;
    int16_t frequency;
    double coupon, want;
  } cases[] = {
      // May and November 2010, 2011 and 2012: six coupons of 3.
      {nov15_2015, jan1_2013, 2, 0.06, 18.0},
      // Maturity 15 November 2010, horizon 1 January 2012: the coupons go on, four of 3.
      {nov15_2010, jan1_2012, 2, 0.06, 12.0},
      // Frequency 5 steps two months: 15 May, July, September, November 2010, each 100*0.05/5.
      {nov15_2015, jan1_2011, 5, 0.05, 4.0},
      // Annual, on 15 November 2010 only.
      {nov15_2015, jan1_2011, 1, 0.07, 7.0},
      // Monthly from 15 April 2010 to 15 December 2010: nine coupons of 1.
      {nov15_2015, jan1_2011, 12, 0.12, 9.0},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(CouponReinvestmentSum(mar15_2010, c.maturity, c.horizon, c.coupon, 0.0, c.frequency, 0), c.want,
                1e-12)
        << c.frequency;
}

TEST(CouponReinvestmentSum, FrequencyOutsideOneToTwelveGivesZero) {
  for (int16_t frequency : {0, -1, 13, -32768, 32767})
    EXPECT_EQ(CouponReinvestmentSum(mar15_2010, nov15_2015, jan1_2013, 0.06, 0.05, frequency, 0), 0.0);
}

TEST(CouponReinvestmentSum, WalkEndsAtTheCalendarsLastYear) {
  // A horizon beyond the year 5000: monthly coupons of 1 from 15 April 2010 to
  // 15 December 5000, (5000 - 2010) * 12 + 9 of them; the next step leaves the calendar
  // and counts as after the horizon.
  EXPECT_NEAR(CouponReinvestmentSum(mar15_2010, nov15_2015, 2147483647, 0.12, 0.0, 12, 0),
              (5000 - 2010) * 12 + 9, 1e-6);
  const double grown = CouponReinvestmentSum(mar15_2010, nov15_2015, 2000000000, 0.06, 0.01, 2, 0);
  EXPECT_TRUE(grown > 0);
}

TEST(CouponReinvestmentSum, NoCouponDateWithinTheCalendarGivesZero) {
  // Settlement before 1583 or after 5000: the next coupon date cannot be formed.
  EXPECT_EQ(CouponReinvestmentSum(serial(1, 1, 1400), nov15_2015, jan1_2013, 0.06, 0.05, 2, 0), 0.0);
  EXPECT_EQ(CouponReinvestmentSum(serial(2, 1, 5001), serial(2, 1, 5010), serial(2, 1, 5020), 0.06, 0.05, 2, 0), 0.0);
  EXPECT_EQ(CouponReinvestmentSum(-2147483647 - 1, nov15_2015, jan1_2013, 0.06, 0.05, 2, 0), 0.0);
  // A maturity outside the calendar anchors no coupon dates either.
  EXPECT_EQ(quendar::CouponReinvestmentSum(mar15_2010, serial(1, 1, 1400), jan1_2013, 0.06, 0.05, 2, 0), 0.0);
}

}  // namespace
