#include "fixed_income/coupon_period.h"

#include <gtest/gtest.h>

#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using test_dates::julian;
using test_dates::serial;

struct General {
  double frac = -9, years = -9;
  int16_t ex = -9, freq;
};

General general(int32_t settle, int32_t maturity, int16_t basis, int16_t ex_days, int16_t freq) {
  General g;
  g.freq = freq;
  quendar::BondTreasuryParameters(settle, maturity, basis, ex_days, &g.frac, &g.years, &g.ex, &g.freq);
  return g;
}

// 15 March 2010 to 15 November 2015, semi-annual: N = 15 May 2010, P = 15
// November 2009; 61 actual days to N in a period of 181, 60 of 180 in 30/360.
TEST(GeneralConvention, DayCountBases) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  struct Case {
    int16_t basis;
    double frac;
  } cases[] = {{0, 61.0 / 181}, {1, 61.0 / 181}, {6, 61.0 / 181}, {-3, 61.0 / 181}, {2, 61.0 / 182},
               {3, 61.0 / 180}, {4, 60.0 / 180}, {5, 60.0 / 180}};
  for (const Case &c : cases) {
    const General g = general(s, m, c.basis, 7, 2);
    EXPECT_DOUBLE_EQ(g.frac, c.frac) << "basis " << c.basis;
    EXPECT_EQ(g.years, 5.5);
    EXPECT_EQ(g.ex, 0);
    EXPECT_EQ(g.freq, 2);
  }
  EXPECT_EQ(quendar::BondNextCouponDate(julian(15, 3, 2010), julian(15, 11, 2015), 2), julian(15, 5, 2010));
}

// The ex-interest threshold: the day count to N against the ex-interest days.
TEST(GeneralConvention, ExInterestWindow) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  for (int16_t basis : {0, 2, 3}) {
    EXPECT_EQ(general(s, m, basis, 60, 2).ex, 0) << basis;
    EXPECT_EQ(general(s, m, basis, 61, 2).ex, 1) << basis;
  }
  for (int16_t basis : {4, 5}) {
    EXPECT_EQ(general(s, m, basis, 59, 2).ex, 0) << basis;
    EXPECT_EQ(general(s, m, basis, 60, 2).ex, 1) << basis;
  }
  // Exactly 7 days to N with 7 ex-interest days is inside the window, 8 is not.
  EXPECT_EQ(general(serial(8, 5, 2010), m, 0, 7, 2).ex, 1);
  EXPECT_EQ(general(serial(7, 5, 2010), m, 0, 7, 2).ex, 0);
  // The coupon before maturity is never ex-interest.
  EXPECT_EQ(general(serial(10, 11, 2015), m, 0, 30, 2).ex, 0);
  EXPECT_EQ(general(serial(10, 11, 2015), m, 0, 30, 2).years, 0.0);
}

// Settlement on a coupon date: N is the next one and P the settlement itself.
TEST(GeneralConvention, SettlementOnACouponDate) {
  const int32_t s = serial(15, 5, 2010), m = serial(15, 11, 2015);
  for (int16_t basis : {0, 4, 5}) EXPECT_EQ(general(s, m, basis, 0, 2).frac, 1.0) << basis;
  // 15 May to 15 November is 184 days; basis 2 divides by 365 / 2 = 182.
  EXPECT_DOUBLE_EQ(general(s, m, 2, 0, 2).frac, 184.0 / 182);
  EXPECT_DOUBLE_EQ(general(s, m, 3, 0, 2).frac, 184.0 / 180);
  EXPECT_EQ(general(s, m, 0, 0, 2).years, 5.0);
}

TEST(GeneralConvention, QuotientDivisors) {
  const int32_t m = serial(15, 11, 2015);
  // Basis 2, frequency 2: 91 days to 15 May is half of 182.
  EXPECT_EQ(general(serial(13, 2, 2010), m, 2, 0, 2).frac, 0.5);
  // Basis 3, frequency 4: divisor 90; coupons 15 Feb, May, Aug, Nov.
  EXPECT_DOUBLE_EQ(general(serial(15, 3, 2010), m, 3, 0, 4).frac, 61.0 / 90);
  // Basis 2, frequency 12: divisor 30; N = 15 April, 31 days.
  EXPECT_DOUBLE_EQ(general(serial(15, 3, 2010), m, 2, 0, 12).frac, 31.0 / 30);
}

// Frequencies outside 1..12 are clamped and the clamped value written back.
TEST(GeneralConvention, FrequencyClamping) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  const General annual = general(s, m, 0, 0, 0);
  EXPECT_EQ(annual.freq, 1);
  // Annual coupons on 15 November: N = 15 November 2010, P = 15 November 2009.
  EXPECT_DOUBLE_EQ(annual.frac, 245.0 / 365);
  EXPECT_EQ(annual.years, 5.0);
  EXPECT_EQ(general(s, m, 0, 0, -7).freq, 1);
  EXPECT_EQ(general(s, m, 0, 0, 13).freq, 12);
  EXPECT_EQ(general(s, m, 0, 0, INT16_MAX).freq, 12);
  // Frequency 5 steps two months: coupons on the 15th of odd months.
  const General five = general(s, m, 0, 0, 5);
  EXPECT_EQ(five.freq, 5);
  EXPECT_DOUBLE_EQ(five.frac, 61.0 / 61);  // N = 15 May, P = 15 March (settlement)
  EXPECT_DOUBLE_EQ(five.years, 66.0 / 12);
}

// Month-end maturities: once a day moves back to a month's end, later coupon
// dates keep the smaller day.
TEST(GeneralConvention, MonthEndMaturities) {
  const int32_t aug31 = serial(31, 8, 2015);
  // F = 28 February 2015, N = 28 August 2015, P = 28 February 2015: 171 of 181 days.
  const General g = general(serial(10, 3, 2015), aug31, 0, 0, 2);
  EXPECT_DOUBLE_EQ(g.frac, 171.0 / 181);
  EXPECT_EQ(g.years, 0.0);
  EXPECT_EQ(quendar::BondNextCouponDate(julian(10, 3, 2015), julian(31, 8, 2015), 2), julian(28, 8, 2015));
  // Settlement past the last coupon date: N = 28 February 2016, beyond maturity.
  EXPECT_EQ(general(serial(29, 8, 2015), aug31, 0, 0, 2).years, -0.5);
  EXPECT_EQ(quendar::BondNextCouponDate(julian(29, 8, 2015), julian(31, 8, 2015), 2), julian(28, 2, 2016));
  // In a leap settlement year the day is 29.
  EXPECT_EQ(quendar::BondNextCouponDate(julian(10, 3, 2016), julian(31, 8, 2020), 2), julian(29, 8, 2016));
  // 30 June maturity, quarterly: coupons 30 September, 30 December, 30 March, 30 June.
  EXPECT_EQ(quendar::BondNextCouponDate(julian(1, 10, 2012), julian(30, 6, 2020), 4), julian(30, 12, 2012));
  // 31 December maturity, semi-annual: 30 June, then 30 December.
  EXPECT_EQ(quendar::BondNextCouponDate(julian(15, 10, 2010), julian(31, 12, 2020), 2), julian(30, 12, 2010));
}

// The 30/360 rules of bases 4 and 5 differ on an end day of 31. Maturity 31
// January, semi-annual, settlement 15 May 2010: N = 31 July, P = 31 January.
TEST(GeneralConvention, ThirtyDayMonthRules) {
  const int32_t m = serial(31, 1, 2020);
  // Basis 4: end day 31 kept (start 15): 2*30 + 16 = 76; P to N: 31->30, then 31->30: 180.
  EXPECT_DOUBLE_EQ(general(serial(15, 5, 2010), m, 4, 0, 2).frac, 76.0 / 180);
  // Basis 5: every 31 is 30: 2*30 + 15 = 75.
  EXPECT_DOUBLE_EQ(general(serial(15, 5, 2010), m, 5, 0, 2).frac, 75.0 / 180);
  // Actual days for comparison: 77 of 181.
  EXPECT_DOUBLE_EQ(general(serial(15, 5, 2010), m, 0, 0, 2).frac, 77.0 / 181);
  // Start day 31: both take it as 30 and the end day with it: 60 of 180.
  EXPECT_DOUBLE_EQ(general(serial(31, 5, 2010), m, 4, 0, 2).frac, 60.0 / 180);
  EXPECT_DOUBLE_EQ(general(serial(31, 5, 2010), m, 5, 0, 2).frac, 60.0 / 180);
}

// Dates outside the calendar's years: a defined decomposition that prices at
// par, reached at once.
TEST(GeneralConvention, NoDateDecomposition) {
  const struct {
    int32_t settle, maturity;
    int16_t freq;
  } cases[] = {
      {serial(1, 1, 1500), serial(15, 11, 2015), 2},  // settlement before 1583
      {serial(15, 3, 2010), serial(1, 1, 6000), 2},   // maturity after 5000
      {serial(20, 12, 5000), serial(15, 12, 5000), 1},  // no coupon date after settlement by 5000
      {serial(10, 1, 1583), serial(15, 11, 2015), 2},  // previous coupon date before 1583
      {INT32_MAX, INT32_MAX, 2},
      {INT32_MIN, 0, 2},
      {-2415019, 0, 2},  // day number 0
  };
  for (const auto &c : cases) {
    const General g = general(c.settle, c.maturity, 0, 7, c.freq);
    EXPECT_EQ(g.frac, 1.0);
    EXPECT_EQ(g.years, -1.0);
    EXPECT_EQ(g.ex, 0);
    EXPECT_EQ(g.freq, c.freq);
    // BondNextCouponDate takes day numbers; out-of-range ones wrap harmlessly.
    const auto day_number = [](int32_t s) { return static_cast<int32_t>(static_cast<uint32_t>(s) + 2415019u); };
    EXPECT_EQ(quendar::BondNextCouponDate(day_number(c.settle), day_number(c.maturity), c.freq) == 0,
              c.settle != serial(10, 1, 1583));
    // The decomposition tells these numbers apart from the same ones that dates give.
    const quendar::Decomposition d = quendar::decompose(c.settle, c.maturity, 0, 7, c.freq);
    EXPECT_FALSE(d.dated);
    EXPECT_EQ(d.frac, 1.0);
    EXPECT_EQ(d.years_after_next, -1.0);
  }
  // A settlement on a coupon date a year after the maturity month gives the same numbers
  // from dates (15 September 2010 after a maturity of 15 March 2010: N = 15 March 2011).
  const quendar::Decomposition d = quendar::decompose(serial(15, 9, 2010), serial(15, 3, 2010), 0, 7, 2);
  EXPECT_TRUE(d.dated);
  EXPECT_EQ(d.frac, 1.0);
  EXPECT_EQ(d.years_after_next, -1.0);
}

TEST(AddMonthsClamped, Cases) {
  EXPECT_EQ(quendar::AddMonthsClamped(julian(31, 1, 2001), 1), julian(28, 2, 2001));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(31, 1, 2004), 1), julian(29, 2, 2004));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 3, 2010), -15), julian(15, 12, 2008));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 3, 2010), 24), julian(15, 3, 2012));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(31, 3, 2010), -1), julian(28, 2, 2010));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 12, 2010), 1), julian(15, 1, 2011));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 1, 2010), -1), julian(15, 12, 2009));
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 12, 5000), 1), 0);
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 1, 1583), -1), 0);
  EXPECT_EQ(quendar::AddMonthsClamped(0, 6), 0);
  EXPECT_EQ(quendar::AddMonthsClamped(julian(15, 6, 2000), INT16_MIN), 0);  // year 4 and earlier
}

struct SemiAnnual {
  double frac, years;
  int16_t ex;
};

SemiAnnual semi(int32_t settle, int32_t maturity) {
  SemiAnnual out{-9, -9, -9};
  int16_t freq = 7;
  quendar::BondAustParameters(settle, maturity, &out.frac, &out.years, &out.ex, &freq);
  EXPECT_EQ(freq, 2);
  return out;
}

TEST(SemiAnnualConvention, CouponDatesAndWindow) {
  const int32_t m = serial(15, 11, 2015);
  // N = 15 May 2010 (on or after settlement), P = 15 November 2009: 61 of 181.
  SemiAnnual a = semi(serial(15, 3, 2010), m);
  EXPECT_DOUBLE_EQ(a.frac, 61.0 / 181);
  EXPECT_EQ(a.years, 5.5);
  EXPECT_EQ(a.ex, 0);
  // Settlement on a coupon date: N is that date, frac 0, ex-interest unless last.
  a = semi(serial(15, 5, 2010), m);
  EXPECT_EQ(a.frac, 0.0);
  EXPECT_EQ(a.ex, 1);
  EXPECT_EQ(semi(serial(15, 11, 2015), m).ex, 0);
  EXPECT_EQ(semi(serial(15, 11, 2015), m).years, 0.0);
  // Seven days to N is inside the window, eight is not.
  EXPECT_EQ(semi(serial(8, 5, 2010), m).ex, 1);
  EXPECT_EQ(semi(serial(7, 5, 2010), m).ex, 0);
}

TEST(SemiAnnualConvention, ThirtyFirstDecemberMaturity) {
  const int32_t m = serial(31, 12, 2020);
  // N = 31 December 2010, P = 30 June 2010: 184 days in the period.
  SemiAnnual a = semi(serial(1, 12, 2010), m);
  EXPECT_DOUBLE_EQ(a.frac, 30.0 / 184);
  EXPECT_EQ(a.years, 10.0);
  // N = 30 June 2011, P = 30 December 2010: 182 days.
  a = semi(serial(1, 6, 2011), m);
  EXPECT_DOUBLE_EQ(a.frac, 29.0 / 182);
  EXPECT_EQ(a.years, 9.5);
}

TEST(SemiAnnualConvention, Exports) {
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  EXPECT_EQ(BondWholeTerm(4, s, m), 5.5);
  EXPECT_DOUBLE_EQ(BondFraction(12, s, m), 61.0 / 181);
  EXPECT_EQ(BondExInt(1, serial(10, 5, 2010), m), 1);
  EXPECT_EQ(BondExInt(1, s, m), 0);
}

TEST(GeneralConventionExport, WritesAllFourAndReturnsOne) {
  double frac = 0, years = 0;
  int16_t ex = 5, freq = 13;
  EXPECT_EQ(BondTreasuryParametersIntRet(serial(15, 3, 2010), serial(15, 11, 2015), 0, 7, &frac, &years, &ex, &freq), 1);
  EXPECT_EQ(freq, 12);
  EXPECT_EQ(frac, 1.0);  // monthly coupons: settlement falls on 15 March
  EXPECT_EQ(ex, 0);
  EXPECT_DOUBLE_EQ(years, 67.0 / 12);  // N = 15 April 2010
}

TEST(GeneralConventionExport, NullPointerWritesNothing) {
  double frac = -1, years = -1;
  int16_t ex = -1, freq = 2;
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  EXPECT_EQ(BondTreasuryParametersIntRet(s, m, 0, 7, nullptr, &years, &ex, &freq), 0);
  EXPECT_EQ(BondTreasuryParametersIntRet(s, m, 0, 7, &frac, nullptr, &ex, &freq), 0);
  EXPECT_EQ(BondTreasuryParametersIntRet(s, m, 0, 7, &frac, &years, nullptr, &freq), 0);
  EXPECT_EQ(BondTreasuryParametersIntRet(s, m, 0, 7, &frac, &years, &ex, nullptr), 0);
  EXPECT_EQ(frac, -1);
  EXPECT_EQ(years, -1);
  EXPECT_EQ(ex, -1);
  EXPECT_EQ(freq, 2);
}

}  // namespace
