/*
 * Exercises the zero-curve polynomial on its own, then the bond fit that discounts a bond's flows
 * with it. Prices written by the fit are compared with a flow-by-flow sum over the same curve or
 * with a yield formula, and its return value with the sum of squared gaps between yield price and
 * curve price. Bonds share one settlement date and a semi-annual schedule, and tests that edit a
 * bond work on their own local copy.
 */
#include "fixed_income/zero_curve_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using curve_test::flow_price;
using test_dates::serial;
using curve_test::untouched;

const int32_t settle = serial(15, 3, 2010);

struct Bonds {
  // The three vectors are parallel: index i is one bond in all of them, so their lengths must stay
  // equal. Stepping back by half-years, 15 March 2024 has a coupon date on settlement day itself
  // and 22 March 2013 has one seven days after it.
  std::vector<int32_t> maturities = {serial(15, 5, 2010), serial(31, 1, 2011), serial(31, 8, 2012),
                                     serial(22, 3, 2013), serial(15, 11, 2015), serial(1, 9, 2019),
                                     serial(15, 3, 2024)};
  std::vector<double> coupons = {0.05, 0.045, 0.06, 0.0525, 0.07, 0.04, 0.08};
  std::vector<double> yields = {0.03, 0.035, 0.04, 0.045, 0.05, 0.055, 0.06};
  // The count comes from the maturities alone; the cast matches the 16-bit count the fit takes.
  int16_t n() const { return static_cast<int16_t>(maturities.size()); }
};

// Curve price of bond i by the semi-annual convention's decomposition, flow by flow.
template <class Rate>
double curve_price(const Bonds &b, int i, Rate rate) {
  const double frac = BondFraction(2, settle, b.maturities[i]);
  const double T = BondWholeTerm(2, settle, b.maturities[i]);
  const bool ex = BondExInt(2, settle, b.maturities[i]) != 0;
  // Counts the periods after the next coupon date, so n + 1 flows remain. For 15 November 2015 the
  // next coupon is 61 of 181 days away, T is 5.5 and n is 11, giving twelve flows.
  const int n = static_cast<int>(2 * T);
  // The ex-interest flag is dropped when n is 0, because a single remaining flow keeps its coupon
  // on the curve path.
  return flow_price(n, frac, ex && n >= 1, 2, b.coupons[i], rate);
}

double yield_price(const Bonds &b, int i) {
  return BondPrice(BondWholeTerm(2, settle, b.maturities[i]), BondFraction(2, settle, b.maturities[i]),
                   BondExInt(2, settle, b.maturities[i]), 2, b.coupons[i], b.yields[i]);
}

double fit(const Bonds &b, const double *coef, int16_t type, int16_t n_coef, std::vector<double> &out) {
  // Refilling with the sentinel on every call stops prices from an earlier fit passing for new
  // ones.
  out.assign(b.maturities.size(), untouched);
  return FitZeroCurve(b.n(), settle, b.maturities.data(), b.coupons.data(), b.yields.data(), coef, out.data(), type,
                      n_coef);
}

TEST(ZeroCurveModel, PolynomialsInTimeAndInverseTime) {
  const double c[] = {1, 2, 3};
  // Type 1 gives 1 + 4 + 12 = 17 and type 2 gives 1 + 1 + 0.75 = 2.75; these values are exact in
  // binary, so equality is a fair test.
  EXPECT_EQ(quendar::ZeroCurveModel(2, c, 1, 3), 1 + 2 * 2 + 3 * 4);
  EXPECT_EQ(quendar::ZeroCurveModel(2, c, 2, 3), 1 + 2 / 2.0 + 3 / 4.0);
  EXPECT_EQ(quendar::ZeroCurveModel(2, c, 1, 1), 1.0);
  EXPECT_EQ(quendar::ZeroCurveModel(2, c, 2, 1), 1.0);
  for (int16_t type : {0, 3, -1}) EXPECT_EQ(quendar::ZeroCurveModel(2, nullptr, type, 3), 0.0);
  // No coefficient: the zero curve, nothing read.
  EXPECT_EQ(quendar::ZeroCurveModel(2, nullptr, 1, 0), 0.0);
  EXPECT_EQ(quendar::ZeroCurveModel(2, nullptr, 2, -4), 0.0);
}

TEST(FitZeroCurve, FiveBondsOrFewerAreRejected) {
  Bonds b;
  const double coef[] = {0.05};
  std::vector<double> out(7, untouched);
  EXPECT_EQ(FitZeroCurve(5, settle, b.maturities.data(), b.coupons.data(), b.yields.data(), coef, out.data(), 1, 1),
            0.0);
  // Six bonds are enough, so here the null output array alone causes the refusal.
  EXPECT_EQ(FitZeroCurve(6, settle, b.maturities.data(), b.coupons.data(), b.yields.data(), coef, nullptr, 1, 1),
            0.0);
  for (double v : out) EXPECT_EQ(v, untouched);
  EXPECT_GT(FitZeroCurve(6, settle, b.maturities.data(), b.coupons.data(), b.yields.data(), coef, out.data(), 1, 1),
            0.0);
  for (int i = 0; i < 6; ++i) EXPECT_NE(out[i], untouched) << i;
  // The array holds seven elements but six bonds were passed, so a write past the count would show
  // here.
  EXPECT_EQ(out[6], untouched);
}

// A constant curve at y prices each bond at its yield price at y (types 1 and 2 alike);
// with every yield y the sum is 0.
TEST(FitZeroCurve, FlatCurveGivesYieldPrices) {
  Bonds b;
  const double coef[] = {0.05};
  for (int16_t type : {1, 2}) {
    std::vector<double> out;
    double sum = fit(b, coef, type, 1, out);
    double want = 0;
    for (int i = 0; i < b.n(); ++i) {
      const double y_price = BondPrice(BondWholeTerm(2, settle, b.maturities[i]), BondFraction(2, settle, b.maturities[i]),
                                       BondExInt(2, settle, b.maturities[i]), 2, b.coupons[i], 0.05);
      EXPECT_NEAR(out[i], y_price, 1e-11) << type << " " << i;
      want += std::pow(yield_price(b, i) - out[i], 2.0);
    }
    EXPECT_NEAR(sum, want, 1e-9 * want);
    // Yields equal to the curve rate leave only rounding: a price error near 1e-11 squares to
    // about 1e-22, well under the bound.
    b.yields.assign(b.yields.size(), 0.05);
    EXPECT_NEAR(fit(b, coef, type, 1, out), 0.0, 1e-20);
  }
}

TEST(FitZeroCurve, PolynomialCurvesDiscountEachFlow) {
  Bonds b;
  const double in_t[] = {0.03, 0.004, -0.0001}, in_inverse[] = {0.06, -0.002, 0.0001};
  std::vector<double> out;
  const double sum1 = fit(b, in_t, 1, 3, out);
  double want = 0;
  for (int i = 0; i < b.n(); ++i) {
    const double p = curve_price(b, i, [](double t) { return 0.03 + 0.004 * t - 0.0001 * t * t; });
    EXPECT_NEAR(out[i], p, 1e-11 * p) << i;
    // Built from the independent price p, not from out, so the returned sum is checked separately
    // from the written prices.
    want += std::pow(yield_price(b, i) - p, 2.0);
  }
  EXPECT_NEAR(sum1, want, 1e-9 * want);
  fit(b, in_inverse, 2, 3, out);
  for (int i = 0; i < b.n(); ++i) {
    const double p = curve_price(b, i, [](double t) { return 0.06 - 0.002 / t + 0.0001 / (t * t); });
    EXPECT_NEAR(out[i], p, 1e-11 * p) << i;
  }
}

// Any other type, or no coefficient for types 1 and 2: the zero curve, so each price is
// the plain sum of the bond's remaining flows, and the coefficients are never read.
TEST(FitZeroCurve, ZeroCurvePricesThePlainSumOfFlows) {
  Bonds b;
  const double coef[] = {0.05, 0.01};
  const struct {
    int16_t type, n_coef;
    const double *coef;
  } cases[] = {{0, 2, coef}, {3, 2, coef}, {1, 0, nullptr}, {2, 0, nullptr}, {-5, 1, nullptr}};
  for (const auto &c : cases) {
    std::vector<double> out;
    fit(b, c.coef, c.type, c.n_coef, out);
    for (int i = 0; i < b.n(); ++i)
      EXPECT_NEAR(out[i], curve_price(b, i, [](double) { return 0.0; }), 1e-12) << c.type << " " << i;
  }
  // A polynomial curve with coefficients but no array is refused.
  std::vector<double> out(7, untouched);
  EXPECT_EQ(FitZeroCurve(b.n(), settle, b.maturities.data(), b.coupons.data(), b.yields.data(), nullptr, out.data(),
                         2, 1),
            0.0);
  EXPECT_EQ(out[0], untouched);
}

// Settlement on the maturity date: one flow at t = 0 (frac 0). On a type-2 curve 1/t has no
// value there; the flow is worth its amount.
TEST(FitZeroCurve, FlowAtTimeZeroOnAnInverseCurve) {
  Bonds b;
  b.maturities[2] = settle;
  const double coef[] = {0.05, 0.01};
  std::vector<double> out;
  fit(b, coef, 2, 2, out);
  // The replaced bond has a 6 % coupon, so the undiscounted flow is 100 + 3 = 103.
  EXPECT_EQ(out[2], 100 + 100 * b.coupons[2] / 2);
}

// Each output element depends on its own bond only.
TEST(FitZeroCurve, EachBondAffectsOnlyItsOwnPriceAndTerm) {
  Bonds b;
  const double coef[] = {0.03, 0.004};
  std::vector<double> before, after;
  const double sum_before = fit(b, coef, 1, 2, before);
  b.coupons[3] = 0.09;
  b.yields[3] = 0.02;
  const double sum_after = fit(b, coef, 1, 2, after);
  for (int i = 0; i < b.n(); ++i) {
    if (i == 3) continue;
    // Exact equality holds because an unaffected bond goes through identical arithmetic in both
    // fits.
    EXPECT_EQ(after[i], before[i]) << i;
  }
  EXPECT_NE(after[3], before[3]);
  const double own_term = std::pow(yield_price(b, 3) - after[3], 2.0);
  // b now carries the edited coupon and yield, so the old term needs a fresh set.
  Bonds original;
  const double old_term = std::pow(yield_price(original, 3) - before[3], 2.0);
  // The other six terms cancel in the difference, leaving the change in bond 3's squared gap.
  EXPECT_NEAR(sum_after - sum_before, own_term - old_term, 1e-9 * sum_after);
}

}  // namespace
