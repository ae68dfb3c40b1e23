#include "fixed_income/zero_curve_bootstrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/serial_dates.h"
#include "fixed_income/bond_price.h"
#include "fixed_income/coupon_period.h"
#include "fixed_income/zero_curve_price.h"
#include "quendar.h"

namespace {

using test_dates::serial;
using curve_test::untouched;

// Settlement 15 March 2010; maturities on 15 May and 15 November, so every f*T is whole.
const int32_t settle = serial(15, 3, 2010);

struct Bonds {
  std::vector<int32_t> maturities;
  std::vector<double> coupons, yields;
  int16_t n() const { return static_cast<int16_t>(maturities.size()); }
};

Bonds ladder(const std::vector<double> &yields) {
  Bonds b;
  const int32_t dates[] = {serial(15, 11, 2010), serial(15, 11, 2011), serial(15, 5, 2012),
                           serial(15, 11, 2013), serial(15, 5, 2015),  serial(15, 11, 2020)};
  for (size_t i = 0; i < yields.size(); ++i) {
    b.maturities.push_back(dates[i]);
    b.coupons.push_back(0.04 + 0.005 * static_cast<double>(i));
    b.yields.push_back(yields[i]);
  }
  return b;
}

struct Decomposed {
  double frac, T;
  int16_t ex, f;
};

Decomposed decompose(int32_t maturity, int16_t f) {
  Decomposed d{0, 0, 0, f};
  quendar::BondTreasuryParameters(settle, maturity, 0, 7, &d.frac, &d.T, &d.ex, &d.f);
  return d;
}

// Flat yields: the flat curve reprices every bond at its yield price, so every rate is y.
TEST(ZeroCurveBootstrap, FlatYieldsGiveTheFlatCurve) {
  for (int32_t flag : {0, 1}) {
    Bonds b = ladder({0.05, 0.05, 0.05, 0.05, 0.05, 0.05});
    std::vector<double> z(6, untouched);
    EXPECT_EQ(BondCoupon2Zero(b.n(), settle, b.maturities.data(), b.coupons.data(), b.yields.data(), z.data(), 0, 7,
                              2, 0, flag),
              0);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(z[i], 0.05, 6e-8 * 0.05) << "flag " << flag << " point " << i;
  }
}

// Rising yields: the curve made of the bonds' times and solved rates prices each bond
// at its own yield price.
TEST(ZeroCurveBootstrap, CurveRepricesEveryBondAtItsYieldPrice) {
  for (int32_t flag : {0, 1}) {
    Bonds b = ladder({0.02, 0.028, 0.033, 0.04, 0.047, 0.055});
    std::vector<double> z(6, untouched), times(6);
    BondCoupon2Zero(b.n(), settle, b.maturities.data(), b.coupons.data(), b.yields.data(), z.data(), 0, 7, 2, 0,
                    flag);
    for (int i = 0; i < 6; ++i) {
      const Decomposed d = decompose(b.maturities[i], 2);
      times[i] = d.frac / d.f + d.T;
    }
    for (int i = 0; i < 6; ++i) {
      const Decomposed d = decompose(b.maturities[i], 2);
      const double target = quendar::BondPrice(d.T, d.frac, d.ex, d.f, b.coupons[i], b.yields[i]);
      const double on_curve =
          quendar::BondZero2PriceLinearInt(d.T, d.frac, d.ex, d.f, b.coupons[i], 6, times.data(), z.data(), flag);
      // Brent stops within 6e-8 |z| of the root; at most 10 years of duration on a price
      // near 110 turns that into about 4e-6 per 100.
      EXPECT_NEAR(on_curve, target, 1e-5) << "flag " << flag << " bond " << i;
    }
  }
}

TEST(ZeroCurveBootstrap, FewerThanTwoLiveBondsWriteNothing) {
  Bonds one = ladder({0.05});
  double z[3] = {untouched, untouched, untouched};
  EXPECT_EQ(BondCoupon2Zero(1, settle, one.maturities.data(), one.coupons.data(), one.yields.data(), z, 0, 7, 2, 0, 0),
            0);
  // One bond has matured, one is live; then every bond has matured.
  const int32_t mats[] = {serial(15, 11, 2009), serial(15, 5, 2012)};
  const double coupons[] = {0.05, 0.05}, yields[] = {0.05, 0.05};
  EXPECT_EQ(BondCoupon2Zero(2, settle, mats, coupons, yields, z, 0, 7, 2, 0, 1), 0);
  const int32_t matured[] = {serial(15, 11, 2008), serial(15, 5, 2009), settle};
  const double c3[] = {0.05, 0.05, 0.05}, y3[] = {0.05, 0.05, 0.05};
  EXPECT_EQ(BondCoupon2Zero(3, settle, matured, c3, y3, z, 0, 7, 2, 0, 0), 0);
  EXPECT_EQ(BondCoupon2Zero(0, settle, matured, c3, y3, z, 0, 7, 2, 0, 0), 0);
  EXPECT_EQ(BondCoupon2Zero(3, settle, nullptr, c3, y3, z, 0, 7, 2, 0, 0), 0);
  for (double v : z) EXPECT_EQ(v, untouched);
}

// Matured bonds (k of them) are left out of the curve: their zero entries are never
// written and do not move the live points, which solve as if the list began at k.
TEST(ZeroCurveBootstrap, MaturedBondsAreLeftOutOfTheCurve) {
  for (int32_t flag : {0, 1}) {
    Bonds live = ladder({0.02, 0.028, 0.033, 0.04});
    std::vector<double> alone(4, 0.0);
    BondCoupon2Zero(4, settle, live.maturities.data(), live.coupons.data(), live.yields.data(), alone.data(), 0, 7,
                    2, 0, flag);
    Bonds b;
    b.maturities = {serial(15, 5, 2009), settle};
    b.coupons = {0.09, 0.09};
    b.yields = {0.5, 0.7};
    b.maturities.insert(b.maturities.end(), live.maturities.begin(), live.maturities.end());
    b.coupons.insert(b.coupons.end(), live.coupons.begin(), live.coupons.end());
    b.yields.insert(b.yields.end(), live.yields.begin(), live.yields.end());
    // The caller's entries at the live points have no effect either: the guesses are the yields.
    std::vector<double> z = {untouched, -untouched, 0.9, -3, 1e10, curve_test::nan};
    BondCoupon2Zero(b.n(), settle, b.maturities.data(), b.coupons.data(), b.yields.data(), z.data(), 0, 7, 2, 0,
                    flag);
    EXPECT_EQ(z[0], untouched);
    EXPECT_EQ(z[1], -untouched);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(z[i + 2], alone[i]) << "flag " << flag << " point " << i;
  }
}

// A negative yield prices the bond at its undiscounted flows, above what any curve with
// positive rates at its other points gives at rate 0: the bond gets 0.0. A yield so high
// that rate 100 still prices above the target gets the scan's stop, 0.2 added 500 times.
TEST(ZeroCurveBootstrap, UnreachableTargetsTakeTheSearchEnds) {
  double stop = 0;
  for (int i = 0; i < 500; ++i) stop += 0.2;
  Bonds b = ladder({0.03, 0.04, -0.01, 0.05});
  std::vector<double> z(4);
  BondCoupon2Zero(4, settle, b.maturities.data(), b.coupons.data(), b.yields.data(), z.data(), 0, 7, 2, 0, 0);
  EXPECT_EQ(z[2], 0.0);
  b = ladder({0.03, 0.04, 0.045, 400.0});
  BondCoupon2Zero(4, settle, b.maturities.data(), b.coupons.data(), b.yields.data(), z.data(), 0, 7, 2, 0, 0);
  EXPECT_EQ(z[3], stop);
  EXPECT_GT(stop, 100.0);
}

// Each bond used places one point on the curve. Two bonds of one maturity share a time,
// so one of them could not be solved (LinInt took the tie and stored 0.0 for it), and
// maturities that descend break the curve's order: under either interpolation such a list
// is refused with nothing written, like a spline curve whose times do not ascend.
TEST(ZeroCurveBootstrap, MaturitiesMustStrictlyAscend) {
  const double five[] = {0.05, 0.05, 0.05, 0.05};
  const std::vector<std::vector<int32_t>> refused = {
      {serial(15, 3, 2011), serial(15, 3, 2011), serial(15, 3, 2013)},  // the review's case
      {serial(15, 3, 2011), serial(15, 3, 2013), serial(15, 3, 2013)},
      {serial(15, 3, 2013), serial(15, 3, 2011), serial(15, 3, 2015)},
      {serial(15, 3, 2015), serial(15, 3, 2013), serial(15, 3, 2011)},
      {serial(15, 5, 2009), serial(15, 3, 2011), serial(15, 3, 2011)},  // after a matured bond
      {serial(15, 3, 2011), serial(15, 5, 2009), serial(15, 3, 2013)},  // a matured bond later on
  };
  for (int32_t flag : {0, 1})
    for (const auto &mats : refused) {
      double z[3] = {untouched, untouched, untouched};
      EXPECT_EQ(BondCoupon2Zero(3, settle, mats.data(), five, five, z, 0, 7, 2, 0, flag), 0);
      for (double v : z) EXPECT_EQ(v, untouched) << "flag " << flag << " first maturity " << mats[0];
    }
  // Strictly ascending neighbours are solved: flat yields on coupon dates give the flat
  // curve. Matured bonds of one maturity ahead of the list are not used, so they do not count.
  const std::vector<std::vector<int32_t>> solved = {
      {serial(15, 3, 2011), serial(15, 9, 2011), serial(15, 3, 2013)},
      {serial(15, 3, 2011), serial(15, 3, 2012), serial(15, 3, 2013)},
      {serial(15, 5, 2009), serial(15, 5, 2009), serial(15, 3, 2011), serial(15, 3, 2013)},
  };
  for (int32_t flag : {0, 1})
    for (const auto &mats : solved) {
      const auto n = static_cast<int16_t>(mats.size());
      std::vector<double> z(mats.size(), untouched);
      EXPECT_EQ(BondCoupon2Zero(n, settle, mats.data(), five, five, z.data(), 0, 7, 2, 0, flag), 0);
      for (int16_t i = n - 2; i < n; ++i) EXPECT_NEAR(z[i], 0.05, 6e-8 * 0.05) << "flag " << flag << " point " << i;
      if (n == 4) {
        EXPECT_EQ(z[0], untouched);
      }
    }
}

// Distinct maturities can share a curve time: 29, 30 and 31 August all step from 28
// February to 28 August in a common year, and under basis 2 a period of 183 days counts as
// 183/182 of one, so 14 and 16 March 2011 both lie 1 + 1/364 years away. One of the two
// points could not be solved (LinInt stored 0.0 for it): refused under either
// interpolation. Lists of the same conventions with separate times are solved.
TEST(ZeroCurveBootstrap, BondsAtOneCurveTimeAreRefused) {
  const double five[] = {0.05, 0.05, 0.05};
  const struct {
    int32_t settle;
    int16_t basis;
    int32_t mats[3];
  } refused[] = {
      {serial(10, 3, 2015), 0, {serial(30, 8, 2016), serial(31, 8, 2016), serial(31, 8, 2018)}},
      {serial(10, 3, 2015), 0, {serial(29, 8, 2016), serial(31, 8, 2016), serial(31, 8, 2018)}},
      {settle, 2, {serial(14, 3, 2011), serial(16, 3, 2011), serial(15, 3, 2013)}},
      {settle, 2, {serial(14, 3, 2011), serial(15, 3, 2011), serial(16, 3, 2011)}},
  }, solved[] = {
      {serial(10, 3, 2015), 0, {serial(31, 8, 2016), serial(28, 2, 2017), serial(31, 8, 2018)}},
      {settle, 2, {serial(14, 3, 2011), serial(16, 3, 2012), serial(15, 3, 2013)}},
  };
  for (int32_t flag : {0, 1}) {
    for (const auto &c : refused) {
      double z[3] = {untouched, untouched, untouched};
      BondCoupon2Zero(3, c.settle, c.mats, five, five, z, c.basis, 7, 2, 0, flag);
      for (double v : z) EXPECT_EQ(v, untouched) << "flag " << flag << " basis " << c.basis;
    }
    // Whole f*T and flows at frac + j: the flat curve reprices every bond.
    for (const auto &c : solved) {
      double z[3] = {untouched, untouched, untouched};
      BondCoupon2Zero(3, c.settle, c.mats, five, five, z, c.basis, 7, 2, 0, flag);
      for (double v : z) EXPECT_NEAR(v, 0.05, 6e-8 * 0.05) << "flag " << flag << " basis " << c.basis;
    }
  }
}

// A bond without coupon dates within the calendar's years (maturing on 1 January 5001)
// prices at par at every rate, as the date-driven family prices it: its point could not
// be solved, and under LinInt its stray time moved the other points. Refused under
// either interpolation, as is a settlement before the calendar's first year.
TEST(ZeroCurveBootstrap, BondsWithoutCouponDatesAreRefused) {
  const double five[] = {0.05, 0.05, 0.05};
  const int32_t beyond[] = {serial(15, 3, 2011), serial(15, 3, 2013), serial(1, 1, 5001)};
  const int32_t dated[] = {serial(15, 3, 2011), serial(15, 3, 2013), serial(15, 3, 2015)};
  for (int32_t flag : {0, 1}) {
    double z[3] = {untouched, untouched, untouched};
    BondCoupon2Zero(3, settle, beyond, five, five, z, 0, 7, 2, 0, flag);
    for (double v : z) EXPECT_EQ(v, untouched) << "flag " << flag;
    BondCoupon2Zero(3, serial(1, 1, 1500), dated, five, five, z, 0, 7, 2, 0, flag);
    for (double v : z) EXPECT_EQ(v, untouched) << "flag " << flag;
    // The same list with dated bonds only is solved.
    BondCoupon2Zero(3, settle, dated, five, five, z, 0, 7, 2, 0, flag);
    for (double v : z) EXPECT_NEAR(v, 0.05, 6e-8 * 0.05) << "flag " << flag;
  }
}

// The error routine stores its trial rate and prices on the curve it then holds.
TEST(ZeroCurveBootstrap, ErrorStoresTheTrialRate) {
  const double times[] = {1, 3};
  double zeros[] = {0.04, 0.04};
  const double e = quendar::BondCoupon2ZeroError(1, 100.0, 2, 1, 0, 1, 0.05, 0.04, 2, times, zeros, 0);
  EXPECT_EQ(zeros[1], 0.04);
  EXPECT_NEAR(e, 5 / 1.04 + 5 / std::pow(1.04, 2) + 105 / std::pow(1.04, 3) - 100, 1e-12);
  quendar::BondCoupon2ZeroError(0, 100.0, 2, 1, 0, 1, 0.05, 0.07, 2, times, zeros, 0);
  EXPECT_EQ(zeros[0], 0.07);
}

// A curve of the length real lists have: 60 semi-annual bonds maturing every 15 May and
// 15 November to 2040, on a rising yield curve. Each bond is priced at its yield flow by
// flow, and again off the solved curve by linear interpolation of the zero rates at the
// bonds' times (the end segments extended), written here; the two prices agree within
// what Brent's stopping rule leaves (6e-8 |z|, up to 18 years of duration on a price
// near 100). The spline curve reprices the bonds likewise through the library's reading.
TEST(ZeroCurveBootstrap, SixtyBondCurveRepricesEveryBond) {
  Bonds b;
  for (int32_t i = 0; i < 60; ++i) {
    const int32_t year = 2010 + (i + 1) / 2;
    b.maturities.push_back(serial(15, i % 2 == 0 ? 11 : 5, year));
    const double years = (b.maturities.back() - settle) / 365.25;
    b.coupons.push_back(0.02 + 0.0005 * i);
    b.yields.push_back(0.01 + 0.04 * (1 - std::exp(-years / 6)));
  }
  std::vector<Decomposed> d;
  std::vector<double> times;
  for (int32_t i = 0; i < 60; ++i) {
    d.push_back(decompose(b.maturities[i], 2));
    times.push_back(d[i].frac / d[i].f + d[i].T);
  }
  auto linear = [&](const std::vector<double> &z, double t) {
    size_t k = 1;
    while (k + 1 < times.size() && t > times[k]) ++k;
    return z[k - 1] + (z[k] - z[k - 1]) * (t - times[k - 1]) / (times[k] - times[k - 1]);
  };
  for (int32_t flag : {0, 1}) {
    std::vector<double> z(60, untouched);
    BondCoupon2Zero(b.n(), settle, b.maturities.data(), b.coupons.data(), b.yields.data(), z.data(), 0, 7, 2, 0,
                    flag);
    for (int32_t i = 0; i < 60; ++i) {
      ASSERT_NE(z[i], untouched) << "flag " << flag << " point " << i;
      const int n = static_cast<int>(std::lround(d[i].f * d[i].T));
      const bool drop_first = d[i].ex != 0 && n >= 1;
      const double y = b.yields[i];
      const double target =
          curve_test::flow_price(n, d[i].frac, drop_first, d[i].f, b.coupons[i], [y](double) { return y; });
      const double on_curve =
          flag == 0 ? curve_test::flow_price(n, d[i].frac, drop_first, d[i].f, b.coupons[i],
                                             [&](double t) { return linear(z, t); })
                    : quendar::BondZero2PriceLinearInt(d[i].T, d[i].frac, d[i].ex, d[i].f, b.coupons[i], 60,
                                                       times.data(), z.data(), flag);
      EXPECT_NEAR(on_curve, target, 2e-5) << "flag " << flag << " bond " << i;
    }
  }
}

}  // namespace
