#include "fixed_income/curve_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_test_support.h"
#include "quendar.h"

namespace {

using curve_test::inf;
using curve_test::nan;
using curve_test::untouched;

const double flat_times[] = {1, 2, 5};
const double flat_rates[] = {0.06, 0.06, 0.06};

TEST(ParCurveConversion, OnePointOrNoRequestIsRejected) {
  const double t[] = {1}, r[] = {0.05}, at[] = {0.5};
  double out[2] = {untouched, untouched};
  EXPECT_EQ(Par2Discount(2, 1, 1, t, r, at, out), 0);
  EXPECT_EQ(BondPar2Z2(2, 1, 1, t, r, at, out), 0);
  EXPECT_EQ(par2zero(1, 2, t, r, out), 0);
  EXPECT_EQ(Par2Discount(2, 3, 0, flat_times, flat_rates, at, out), 0);
  EXPECT_EQ(out[0], untouched);
  EXPECT_EQ(out[1], untouched);
}

// A flat par curve at c bootstraps to DF_j = (1 + c/m)^-j and zero rates c.
TEST(ParCurveConversion, FlatParCurveGivesCompoundDiscountAndFlatZeros) {
  const double at[] = {0.5, 1.0, 1.5, 2.0};
  double df[4], z[4], z0[3];
  ASSERT_EQ(Par2Discount(2, 3, 4, flat_times, flat_rates, at, df), 1);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(df[j], std::pow(1.03, -(j + 1)), 1e-14) << j;
  ASSERT_EQ(BondPar2Z2(2, 3, 4, flat_times, flat_rates, at, z), 1);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(z[j], 0.06, 1e-13) << j;
  // Off the grid too, and at the par times.
  const double off[] = {0.7, 3.3, 4.9, 0.2};
  ASSERT_EQ(BondPar2Z2(2, 3, 4, flat_times, flat_rates, off, z), 1);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(z[j], 0.06, 1e-12) << j;
  ASSERT_EQ(par2zero(3, 2, flat_times, flat_rates, z0), 1);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(z0[j], 0.06, 1e-13) << j;
}

// Par points on grid times: the spline passes through them, so the grid's discount
// factors must price each par bond at 1: (c/m)(DF_1 + .. + DF_j) + DF_j = 1.
TEST(ParCurveConversion, DiscountFactorsRepriceParBondsAtPar) {
  const double times[] = {0.5, 1, 2, 3, 5};
  const double rates[] = {0.030, 0.034, 0.041, 0.045, 0.050};
  std::vector<double> at, df(10);
  for (int j = 1; j <= 10; ++j) at.push_back(j / 2.0);
  ASSERT_EQ(Par2Discount(2, 5, 10, times, rates, at.data(), df.data()), 1);
  for (int i = 0; i < 5; ++i) {
    const int j = static_cast<int>(times[i] * 2);
    double annuity = 0;
    for (int l = 0; l < j; ++l) annuity += df[l];
    EXPECT_NEAR(rates[i] / 2 * annuity + df[j - 1], 1.0, 1e-13) << times[i];
  }
  // Zero rates at the grid points are the compounding of those discount factors.
  std::vector<double> z(10);
  ASSERT_EQ(BondPar2Z2(2, 5, 10, times, rates, at.data(), z.data()), 1);
  for (int j = 1; j <= 10; ++j) EXPECT_NEAR(z[j - 1], 2 * (std::pow(df[j - 1], -1.0 / j) - 1), 1e-13) << j;
  double z0[5];
  ASSERT_EQ(par2zero(5, 2, times, rates, z0), 1);
  for (int i = 0; i < 5; ++i) {
    const int j = static_cast<int>(times[i] * 2);
    EXPECT_NEAR(z0[i], 2 * (std::pow(df[j - 1], -1.0 / j) - 1), 1e-13) << times[i];
  }
}

// Requested time 0 alone: a grid of two points, 0.5 and 1.0, whose spline with flat ends
// is the cubic d1 + (d2 - d1)(3u^2 - 2u^3), u = (t - 0.5)/0.5. At t = 0 (u = -1) that is
// d1 + 5 (d2 - d1), well below 1.
TEST(ParCurveConversion, DiscountSplineAtTimeZeroIsNotOne) {
  const double at[] = {0.0};
  double df = untouched;
  ASSERT_EQ(Par2Discount(2, 3, 1, flat_times, flat_rates, at, &df), 1);
  const double d1 = 1 / 1.03, d2 = 1 / (1.03 * 1.03);
  EXPECT_NEAR(df, d1 + 5 * (d2 - d1), 1e-14);
}

// The grid reaches trunc(tmax)+1 whole years (Par2Discount) or trunc(m tmax)+2 points
// (BondPar2Z2) from the largest requested time alone, wherever it stands: a reading
// off the grid is the same whenever the grid is, and changes when the grid grows.
TEST(ParCurveConversion, GridExtentFollowsTheLargestRequestedTime) {
  const double times[] = {0.5, 1, 2, 4};
  const double rates[] = {0.02, 0.03, 0.045, 0.05};
  auto discount_at = [&](std::vector<double> at) {
    std::vector<double> out(at.size());
    EXPECT_EQ(Par2Discount(2, 4, static_cast<int32_t>(at.size()), times, rates, at.data(), out.data()), 1);
    return out;
  };
  auto zero_at = [&](int16_t m, std::vector<double> at) {
    std::vector<double> out(at.size());
    EXPECT_EQ(BondPar2Z2(m, 4, static_cast<int16_t>(at.size()), times, rates, at.data(), out.data()), 1);
    return out;
  };
  // {0.5, 2.3} and m = 2: both grids are 6 points, to 3.0 years.
  const double d6 = discount_at({2.3, 0.5})[0];
  EXPECT_EQ(discount_at({0.5, 2.3})[1], d6);
  EXPECT_EQ(discount_at({2.3, 2.95})[0], d6);
  EXPECT_NE(discount_at({2.3, 3.0})[0], d6);  // 8 points
  const double z6 = zero_at(2, {2.3, 0.5})[0];
  EXPECT_EQ(zero_at(2, {0.5, 2.3})[1], z6);
  EXPECT_EQ(zero_at(2, {2.3, 2.49})[0], z6);
  EXPECT_NE(zero_at(2, {2.3, 2.5})[0], z6);  // 7 points
  // m = 4: {2.5} gives 12 points for both; {2.9} keeps Par2Discount at 12 and takes
  // BondPar2Z2 to 13.
  const double z12 = zero_at(4, {2.45, 2.5})[0];
  EXPECT_EQ(zero_at(4, {2.45, 2.74})[0], z12);
  EXPECT_NE(zero_at(4, {2.45, 2.9})[0], z12);
  const double d12 = discount_at({2.45, 2.5})[0];
  EXPECT_EQ(discount_at({2.45, 2.9})[0], d12);
}

// Grids that cannot form a spline, and par times that do not strictly ascend: 0, nothing written.
TEST(ParCurveConversion, GridsThatCannotFormASplineAreRejected) {
  const double rising[] = {1, 2, 5}, flat[] = {0.05, 0.05, 0.05};
  const double unordered[] = {1, 1, 5}, backwards[] = {5, 2, 1};
  struct Times {
    double a, b;
  };
  const Times bad_times[] = {{nan, 1}, {inf, 1}, {-0.5, -1}, {1, nan}, {1, inf}};
  double out[2] = {untouched, untouched};
  for (const Times &t : bad_times) {
    const double at[] = {t.a, t.b};
    EXPECT_EQ(Par2Discount(2, 3, 2, rising, flat, at, out), 0) << t.a << " " << t.b;
    EXPECT_EQ(BondPar2Z2(2, 3, 2, rising, flat, at, out), 0) << t.a << " " << t.b;
  }
  const double at[] = {0.5, 2};
  for (int32_t m : {0, -2}) {
    EXPECT_EQ(Par2Discount(m, 3, 2, rising, flat, at, out), 0);
    EXPECT_EQ(BondPar2Z2(static_cast<int16_t>(m), 3, 2, rising, flat, at, out), 0);
    EXPECT_EQ(par2zero(3, static_cast<int16_t>(m), rising, flat, out), 0);
  }
  // One grid point only: m = 1 below one year; par2zero with m * last time below 1.
  const double early[] = {0.2, 0.9};
  EXPECT_EQ(Par2Discount(1, 3, 2, rising, flat, early, out), 0);
  const double short_times[] = {0.3, 0.6, 0.9};
  EXPECT_EQ(par2zero(3, 1, short_times, flat, out), 0);
  const double negative_end[] = {-3, -2, -1};
  EXPECT_EQ(par2zero(3, 2, negative_end, flat, out), 0);
  // Grids beyond a 32-bit count.
  EXPECT_EQ(Par2Discount(2147483647, 3, 2, rising, flat, at, out), 0);
  const double far[] = {1e6, 0};
  EXPECT_EQ(Par2Discount(2, 3, 2, rising, flat, far, out), 1);  // 2e6 points: built
  const double very_far[] = {1e300, 0};
  EXPECT_EQ(Par2Discount(2, 3, 2, rising, flat, very_far, out), 0);
  EXPECT_EQ(BondPar2Z2(32767, 3, 2, rising, flat, very_far, out), 0);
  const double huge_end[] = {1, 2, 1e300};
  EXPECT_EQ(par2zero(3, 2, huge_end, flat, out), 0);
  out[0] = out[1] = untouched;
  // Par times that do not strictly ascend.
  for (const double *t : {unordered, backwards}) {
    EXPECT_EQ(Par2Discount(2, 3, 2, t, flat, at, out), 0);
    EXPECT_EQ(BondPar2Z2(2, 3, 2, t, flat, at, out), 0);
    EXPECT_EQ(par2zero(3, 2, t, flat, out), 0);
  }
  EXPECT_EQ(out[0], untouched);
  EXPECT_EQ(out[1], untouched);
}

TEST(ParCurveConversion, BondPar2Z2WithNoRequestedTimeIsDone) {
  double out = untouched;
  EXPECT_EQ(BondPar2Z2(2, 3, 0, flat_times, flat_rates, nullptr, &out), 1);
  EXPECT_EQ(BondPar2Z2(2, 3, -4, flat_times, flat_rates, nullptr, nullptr), 1);
  EXPECT_EQ(quendar::BondPar2Z2(0, 3, 0, flat_times, flat_rates, nullptr, nullptr), 1);
  EXPECT_EQ(out, untouched);
}

TEST(ParCurveConversion, NullPointersAreRejected) {
  const double at[] = {1};
  double out = untouched;
  EXPECT_EQ(Par2Discount(2, 3, 1, nullptr, flat_rates, at, &out), 0);
  EXPECT_EQ(Par2Discount(2, 3, 1, flat_times, flat_rates, at, nullptr), 0);
  EXPECT_EQ(BondPar2Z2(2, 3, 1, flat_times, nullptr, at, &out), 0);
  EXPECT_EQ(BondPar2Z2(2, 3, 1, flat_times, flat_rates, nullptr, &out), 0);
  EXPECT_EQ(par2zero(3, 2, flat_times, flat_rates, nullptr), 0);
  EXPECT_EQ(out, untouched);
}

}  // namespace
