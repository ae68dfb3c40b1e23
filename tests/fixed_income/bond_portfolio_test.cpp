// Portfolio internal rate of return over the packed array, against an
// independently coded flow-by-flow portfolio price solved by bisection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fixed_income/bond_portfolio.h"
#include "fixed_income/bond_price.h"
#include "fixed_income/curve_test_support.h"
#include "quendar.h"

namespace {

struct Bond {
  double t, frac, ex, frequency, coupon, yield, quantity;
};

// 1 + 7N packed doubles: count, then one column per field.
std::vector<double> pack(const std::vector<Bond> &bonds) {
  const size_t n = bonds.size();
  std::vector<double> a(1 + 7 * n);
  a[0] = static_cast<double>(n);
  for (size_t j = 0; j < n; ++j) {
    const Bond &b = bonds[j];
    const double fields[7] = {b.t, b.frac, b.ex, b.frequency, b.coupon, b.yield, b.quantity};
    for (size_t col = 0; col < 7; ++col) a[col * n + j + 1] = fields[col];
  }
  return a;
}

double column(const std::vector<double> &a, int col, int j) {
  const int n = static_cast<int>(a[0]);
  return a[col * n + j];
}

// Flow by flow at f coupons a year, whole n = f*T: coupons of 100c/f at frac + j for
// j = 0..n (j = 0 dropped when ex-interest), redemption at frac + n.
double flow_price(const Bond &b, double f, double yield) {
  const int n = static_cast<int>(std::lround(f * b.t));
  return curve_test::flow_price(n, b.frac, b.ex != 0, static_cast<int>(f), b.coupon,
                                [yield](double) { return yield; });
}

double flow_value(const std::vector<Bond> &bonds, double f, double yield) {
  double value = 0;
  for (const Bond &b : bonds) value += b.quantity * flow_price(b, f, yield);
  return value;
}

// The bonds at a common frequency f, and their value there at their own yields.
std::vector<Bond> at_frequency(std::vector<Bond> bonds, double f) {
  for (Bond &b : bonds) b.frequency = f;
  return bonds;
}

double own_yield_value(const std::vector<Bond> &bonds, double f) {
  double value = 0;
  for (const Bond &b : bonds) value += b.quantity * flow_price(b, f, b.yield);
  return value;
}

// Bisection of value(x) = target, value decreasing in x, to 1e-12.
double bisect_yield(const std::vector<Bond> &bonds, double f, double target) {
  double lo = 0, hi = 1;
  while (hi - lo > 1e-12) {
    const double mid = 0.5 * (lo + hi);
    (flow_value(bonds, f, mid) > target ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

bool same_bytes(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(BondIRR, SingleBondReturnsItsOwnYield) {
  std::vector<double> a = pack({{5, 0.5, 0, 2, 0.05, 0.06, 1}});
  const double irr = BondIRR(a.data());
  EXPECT_NEAR(irr, 0.06, 1e-8);
  // The yield column holds the returned yield itself.
  EXPECT_EQ(column(a, 5, 1), irr);
  EXPECT_EQ(column(a, 3, 1), 2.0);
}

// Brent's method returns its best point, which need not be the last one it tried: the
// yield column must hold the returned yield, for every bond, whichever point that was.
// The first portfolio is the review's case (its last trial was 0.059999991446388).
TEST(BondIRR, YieldColumnHoldsTheReturnedYield) {
  const std::vector<std::vector<Bond>> portfolios = {
      {{5, 0.5, 0, 2, 0.06, 0.06, 1}},
      {{5, 0.5, 0, 2, 0.05, 0.06, 1}},
      {{3, 0.4, 0, 1, 0.05, 0.045, 2}, {6.5, 0.7, 1, 2, 0.08, 0.07, 1.5}},
      {{1, 0.2, 0, 4, 0.03, 0.02, 5}, {10, 0.9, 0, 2, 0.07, 0.09, 1}, {30, 0.5, 1, 2, 0.04, 0.12, 0.5}},
      {{12, 0.1, 0, 1, 0.09, 0.2, 1}},
  };
  for (const auto &bonds : portfolios) {
    std::vector<double> a = pack(bonds);
    const double irr = BondIRR(a.data());
    double f = 0;
    for (const Bond &b : bonds) f = std::max(f, std::trunc(b.frequency));
    EXPECT_NEAR(irr, bisect_yield(at_frequency(bonds, f), f, own_yield_value(bonds, f)), 2e-8);
    for (int j = 1; j <= static_cast<int>(bonds.size()); ++j) EXPECT_EQ(column(a, 5, j), irr) << "bond " << j;
  }
  // The packed array of the review, as a host passes it.
  double review[8] = {1, 5, 0.5, 0, 2, 0.06, 0.06, 1};
  const double irr = BondIRR(review);
  EXPECT_NEAR(irr, 0.06, 1e-8);
  EXPECT_EQ(review[6], irr);
}

// A book of 40 000 bonds, more than a 16-bit count holds: terms to five years,
// frequencies 1, 2 and 4, every eleventh bond ex-interest, own yields from 1 % to 12 %.
// The yield is the one that values the book, flow by flow at the largest frequency, at
// its value at its own yields; every bond's frequency and yield columns hold them.
TEST(BondIRR, LargeBookAtTheLargestFrequency) {
  std::vector<Bond> bonds;
  for (int j = 0; j < 40000; ++j) {
    const double t = 0.25 * (1 + j % 20), frequency = (j % 3 == 0) ? 1 : (j % 3 == 1) ? 2 : 4;
    const double coupon = 0.02 + 0.01 * (j % 7), yield = 0.01 + 0.11 * ((j * 37) % 1000) / 999.0;
    const double ex = j % 11 == 0 ? 1 : 0;
    bonds.push_back({t, 0.05 + 0.9 * ((j * 13) % 100) / 99.0, ex, frequency, coupon, yield, 1.0 + j % 5});
  }
  std::vector<double> a = pack(bonds);
  const double irr = BondIRR(a.data());
  const double want = bisect_yield(at_frequency(bonds, 4), 4, own_yield_value(bonds, 4));
  EXPECT_NEAR(irr, want, 2e-8);
  EXPECT_GT(irr, 0.01);
  EXPECT_LT(irr, 0.12);
  const int n = static_cast<int>(bonds.size());
  int other_frequency = 0, other_yield = 0;
  for (int j = 1; j <= n; ++j) {
    other_frequency += column(a, 3, j) != 4;
    other_yield += column(a, 5, j) != irr;
  }
  EXPECT_EQ(other_frequency, 0);
  EXPECT_EQ(other_yield, 0);
}

TEST(BondIRR, SingleBondEqualsTheYieldOfItsPrice) {
  const Bond bonds[] = {{5, 0.5, 0, 2, 0.06, 0.0734, 3}, {5, 0.5, 1, 2, 0.06, 0.0734, 3},
                        {12, 0.1, 0, 1, 0.09, 0.2, 1}, {2, 0.95, 1, 4, 0.03, 0.011, 7}};
  for (const Bond &b : bonds) {
    std::vector<double> a = pack({b});
    const auto ex = static_cast<int16_t>(b.ex), f = static_cast<int16_t>(b.frequency);
    const double price = quendar::BondPrice(b.t, b.frac, ex, f, b.coupon, b.yield);
    EXPECT_NEAR(BondIRR(a.data()), quendar::BondIY(price, b.t, b.frac, ex, f, b.coupon), 2e-8);
  }
}

TEST(BondIRR, TwoBondsRepricedAtTheLargestFrequency) {
  // Annual and semi-annual bonds, the second ex-interest: both priced semi-annually for
  // the target and in the search; both frequency elements read 2 afterwards.
  const std::vector<Bond> bonds = {{3, 0.4, 0, 1, 0.05, 0.045, 2}, {6.5, 0.7, 1, 2, 0.08, 0.07, 1.5}};
  const double want = bisect_yield(at_frequency(bonds, 2), 2, own_yield_value(bonds, 2));

  std::vector<double> a = pack(bonds);
  const std::vector<double> before = a;
  const double irr = BondIRR(a.data());
  EXPECT_NEAR(irr, want, 2e-8);
  for (int j = 1; j <= 2; ++j) {
    EXPECT_EQ(column(a, 3, j), 2.0);
    EXPECT_EQ(column(a, 5, j), irr);
  }
  // The other columns are unchanged.
  for (int col : {0, 1, 2, 4, 6})
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(column(a, col, j), column(before, col, j));
  EXPECT_EQ(a[0], 2.0);
}

TEST(BondIRR, LargestFrequencyIsCutToItsIntegerPart) {
  // 2.7 is the largest frequency, so every bond is priced with 2.
  const std::vector<Bond> bonds = {{4, 0.5, 0, 2.7, 0.06, 0.05, 1}, {2, 0.3, 0, 1, 0.04, 0.08, 1}};
  std::vector<double> a = pack(bonds);
  EXPECT_NEAR(BondIRR(a.data()), bisect_yield(at_frequency(bonds, 2), 2, own_yield_value(bonds, 2)), 2e-8);
  EXPECT_EQ(column(a, 3, 1), 2.0);
  EXPECT_EQ(column(a, 3, 2), 2.0);
}

TEST(BondPortfolioValue, PricesAsTheClosedFormWithExInterestByIntegerPart) {
  // 0.5 is not ex-interest; 1, -1 and 2.9 are. Each price equals the closed form.
  struct Case {
    double ex_element;
    int16_t ex;
    double yield;
  } cases[] = {{0, 0, 0.07}, {0.5, 0, 0.07}, {-0.5, 0, 0.07}, {1, 1, 0.07},
               {-1, 1, 0.07}, {2.9, 1, 0.07}, {0, 0, 0.0}, {1, 1, -0.03}};
  for (const Case &c : cases) {
    const std::vector<double> a = pack({{5, 0.5, c.ex_element, 2, 0.06, c.yield, 2.5}});
    EXPECT_NEAR(quendar::BondPortfolioValue(a.data()),
                2.5 * quendar::BondPrice(5, 0.5, c.ex, 2, 0.06, c.yield), 1e-10)
        << c.ex_element << " " << c.yield;
  }
  // A negative T is not priced at par: n = -1 gives v^(-n) = v and (1 - v)/y = -1, so
  // the coupon term vanishes and the price is 100 v^(1 - frac).
  const std::vector<double> a = pack({{-0.5, 0.5, 0, 2, 0.06, 0.08, 1}});
  EXPECT_NEAR(quendar::BondPortfolioValue(a.data()), 100 * std::pow(1.04, -0.5) * 1.04, 1e-12);
}

TEST(BondIRR, ValueBelowTheTargetAtZeroYieldGivesZero) {
  // Long a short bond, short a long one: the portfolio is worth more at higher yields,
  // so at zero yield it is below its own value and the search is refused; the yield
  // column holds the zero it was tried at.
  std::vector<double> a = pack({{1, 0.5, 0, 2, 0.02, 0.06, 1}, {20, 0.5, 0, 2, 0.02, 0.06, -1}});
  EXPECT_EQ(BondIRR(a.data()), 0.0);
  EXPECT_EQ(column(a, 5, 1), 0.0);
  EXPECT_EQ(column(a, 5, 2), 0.0);
}

TEST(BondIRR, FlatOrEmptyPortfoliosGiveZero) {
  // Yields of 0 and below: the target is the zero-yield value; zero quantities: no value.
  const std::vector<Bond> cases[] = {
      {{5, 0.5, 0, 2, 0.06, 0.0, 1}, {3, 0.2, 0, 1, 0.05, -0.01, 2}},
      {{5, 0.5, 0, 2, 0.06, 0.05, 0}, {3, 0.2, 0, 1, 0.05, 0.07, 0}},
  };
  for (const auto &bonds : cases) {
    std::vector<double> a = pack(bonds);
    EXPECT_EQ(BondIRR(a.data()), 0.0);
  }
}

TEST(BondIRR, YieldAboveTheScanReturnsItsStop) {
  // Own yield 150: even 100 prices above the target, so the scan stops at its 500th step.
  std::vector<double> a = pack({{5, 0.5, 0, 2, 0.06, 150.0, 1}});
  EXPECT_EQ(BondIRR(a.data()), 100.00000000000088);
  EXPECT_EQ(column(a, 5, 1), 100.00000000000088);
}

TEST(BondIRR, BadCountsAndFrequenciesLeaveTheArrayUnchanged) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Bond> good = {{5, 0.5, 0, 2, 0.06, 0.06, 1}, {3, 0.2, 0, 1, 0.05, 0.07, 2}};
  std::vector<std::vector<double>> arrays;
  for (double count : {0.0, 0.9, -1.0, -1e300, nan, inf, -inf, 1e12, 4e8}) {
    std::vector<double> a = pack(good);
    a[0] = count;
    arrays.push_back(a);
  }
  // Largest frequency below 1, a first frequency that is not a number, an infinite one.
  for (const auto &freqs : {std::vector<double>{0.9, 0.5}, std::vector<double>{0, -3}, std::vector<double>{nan, 2},
                            std::vector<double>{2, inf}, std::vector<double>{-inf, 0.2}}) {
    std::vector<Bond> bonds = good;
    bonds[0].frequency = freqs[0];
    bonds[1].frequency = freqs[1];
    arrays.push_back(pack(bonds));
  }
  for (std::vector<double> &a : arrays) {
    const std::vector<double> before = a;
    EXPECT_EQ(BondIRR(a.data()), 0.0);
    EXPECT_TRUE(same_bytes(a, before));
  }
  EXPECT_EQ(BondIRR(nullptr), 0.0);
}

TEST(BondIRR, CountUsesItsIntegerPart) {
  // 1.9 bonds is one bond: only the first bond's elements are read, by the layout of N = 1.
  std::vector<double> a = pack({{5, 0.5, 0, 2, 0.05, 0.06, 1}});
  a[0] = 1.9;
  EXPECT_NEAR(BondIRR(a.data()), 0.06, 1e-8);
}

}  // namespace
