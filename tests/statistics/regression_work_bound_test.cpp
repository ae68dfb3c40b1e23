// Regressions whose normal equations would take more work storage than the bound of
// 2^31 bytes: refused at once, every array untouched.
// A fit of n observations and p unknowns (p = k, or deg + 1 for the polynomials)
// holds X (a table of n + 1 pointers and n rows of p + 1 doubles), Y (n + 1 doubles),
// X'X (p + 1 pointers and p rows of p + 1 doubles), the right-hand side and the
// factorisation's scale vector (p + 1 doubles each) and the permutation (p + 1
// int32): 16(n + 1) + 8n(p + 1) + 8(p + 1)^2 + 20(p + 1) bytes, against 2^31 =
// 2 147 483 648.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numeric/work_probe.h"
#include "quendar.h"
#include "statistics/linear_regression.h"
#include "statistics/polynomial_regression.h"

namespace {

using quendar_test::reaches_allocation;
using quendar_test::refusal_seconds;
using quendar_test::seconds_of;

constexpr double mark = -3.5;
constexpr int16_t most = 32767;

using Fit = int16_t (*)(int16_t, int16_t, int16_t, double *, const double *, double *, double *);

struct Polynomial {
  const char *name;
  Fit internal;
};

const Polynomial polynomials[] = {
    {"PolyReg", quendar::PolyReg}, {"InvPolyReg", quendar::InvPolyReg}, {"AnnPolyReg", quendar::AnnPolyReg}};

// n abscissae 0, 1/n, ..., ordinates, two query points; every array marked to see writes.
struct Arrays {
  std::vector<double> x, y, xe, fit;
  explicit Arrays(int32_t n) : x(n), y(n), xe{0.25, 0.75}, fit(2, mark) {
    for (int32_t i = 0; i < n; ++i) {
      x[i] = static_cast<double>(i) / n;
      y[i] = 1 + x[i];
    }
  }
  bool untouched(int32_t n) const {
    const Arrays fresh(n);
    return x == fresh.x && y == fresh.y && xe == fresh.xe && fit == fresh.fit;
  }
};

// Where n + 1 observations pass the bound by 4 604 bytes (p = 6784) and where n leave
// 4 808 bytes to spare (p = 6785), so that no block of the fit goes uncounted or is
// counted twice. Rows: the largest accepted n, then the same p with one point more.
const struct Boundary {
  int16_t n, p;
  bool accepted;
} boundaries[] = {
    {32767, 6783, true}, {32767, 6784, false},  // the most points: 2 147 171 840 and 2 147 542 548 bytes
    {32765, 6784, true}, {32766, 6784, false},  // 2 147 433 956 and 2 147 488 252
    {32759, 6785, true}, {32760, 6785, false},  // 2 147 478 840 and 2 147 533 144
};

TEST(RegressionWorkBound, PolynomialsAcceptedUpToTheBound) {
  for (const Polynomial &poly : polynomials)
    for (const Boundary &b : boundaries) {
      Arrays a(b.n);
      const auto deg = static_cast<int16_t>(b.p - 1);
      EXPECT_EQ(reaches_allocation(
                    [&] { return poly.internal(b.n, deg, 2, a.x.data(), a.y.data(), a.xe.data(), a.fit.data()); }),
                b.accepted)
          << poly.name << " " << b.n << " " << deg;
      EXPECT_TRUE(a.untouched(b.n)) << poly.name;
    }
}

// Just over the bound, and the largest degree the interface takes (32 767 points of
// degree 32 767: 8.6 GB for X alone).
TEST(RegressionWorkBound, PolynomialsOverTheBoundAreRefusedAtOnce) {
  using Export = int16_t(QUENDAR_STDCALL *)(int16_t, int16_t, int16_t, double *, const double *, double *, double *);
  const struct {
    const char *name;
    Export fit;
  } exports[] = {{"PolyReg", PolyReg}, {"InvPolyReg", InvPolyReg}, {"AnnPolyReg", AnnPolyReg}};
  for (const auto &e : exports)
    for (int16_t deg : {int16_t{6783}, int16_t{20000}, most}) {
      Arrays a(most);
      int16_t status = -1;
      EXPECT_LT(seconds_of([&] { status = e.fit(most, deg, 2, a.x.data(), a.y.data(), a.xe.data(), a.fit.data()); }),
                refusal_seconds)
          << e.name << " " << deg;
      EXPECT_EQ(status, 0) << e.name << " " << deg;
      EXPECT_TRUE(a.untouched(most)) << e.name << " " << deg;
    }
}

// The most points the interface takes, on an exact quadratic: the fit reproduces it
// at the query points (the rescaling of the abscissae does not change the model).
TEST(RegressionWorkBound, MostPointsStillFit) {
  std::vector<double> x(most), y(most), xe{-3, 0.5, 7}, fit(3, mark);
  for (int32_t i = 0; i < most; ++i) {
    x[i] = -5 + 10.0 * i / (most - 1);
    y[i] = 1 + 2 * x[i] + 3 * x[i] * x[i];
  }
  ASSERT_EQ(PolyReg(most, 2, 3, x.data(), y.data(), xe.data(), fit.data()), 2);
  const double at[] = {-3, 0.5, 7};
  for (int32_t j = 0; j < 3; ++j) EXPECT_NEAR(fit[j], 1 + 2 * at[j] + 3 * at[j] * at[j], 1e-8) << j;
}

// LinearRegression: p = k. Its data hold n (k + 1) values; refused before they are
// read, so a short array shows that nothing was written without 1.8 GB of data.
TEST(RegressionWorkBound, LinearRegressionAcceptedUpToTheBound) {
  std::vector<double> data(16, 1.0), coef(4, mark);
  for (const Boundary &b : boundaries)
    EXPECT_EQ(reaches_allocation([&] { return quendar::LinearRegression(b.n, b.p, data.data(), coef.data()); }),
              b.accepted)
        << b.n << " " << b.p;
  for (int16_t k : {int16_t{6784}, int16_t{32766}}) {
    int16_t status = -1;
    EXPECT_LT(seconds_of([&] { status = LinearRegression(most, k, data.data(), coef.data()); }), refusal_seconds)
        << k;
    EXPECT_EQ(status, 0) << k;
  }
  for (double c : coef) EXPECT_EQ(c, mark);
}

// The most observations, three regressors, y = 1 + 2 x1 + 3 x2 exactly: coef (1, 2, 3).
TEST(RegressionWorkBound, LinearRegressionOfMostObservations) {
  std::vector<double> data(4 * static_cast<size_t>(most)), coef(3, mark);
  for (int32_t i = 0; i < most; ++i) {
    const double x1 = (i % 97) / 97.0, x2 = (i % 89) / 89.0 - 0.5;
    data[most + i] = 1;
    data[2 * most + i] = x1;
    data[3 * most + i] = x2;
    data[i] = 1 + 2 * x1 + 3 * x2;
  }
  ASSERT_EQ(LinearRegression(most, 3, data.data(), coef.data()), 3);
  EXPECT_NEAR(coef[0], 1, 1e-10);
  EXPECT_NEAR(coef[1], 2, 1e-10);
  EXPECT_NEAR(coef[2], 3, 1e-10);
}

}  // namespace
