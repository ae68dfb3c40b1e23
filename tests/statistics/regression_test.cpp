#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "numeric/lu.h"
#include "numeric/uniform_values.h"
#include "quendar.h"

namespace {

typedef int16_t(QUENDAR_STDCALL *poly_fn)(int16_t, int16_t, int16_t, double *, const double *, double *, double *);

constexpr double unwritten = -12345.0;

// Least squares by Householder reflections: the coefficients b minimising
// |A b - y| for A of rows x cols (row by row), independent of the normal equations.
std::vector<double> householder_fit(std::vector<double> A, std::vector<double> y, int rows, int cols) {
  for (int c = 0; c < cols; ++c) {
    double norm = 0;
    for (int r = c; r < rows; ++r) norm += A[r * cols + c] * A[r * cols + c];
    norm = std::sqrt(norm);
    const double alpha = A[c * cols + c] > 0 ? -norm : norm;
    std::vector<double> v(rows, 0.0);
    for (int r = c; r < rows; ++r) v[r] = A[r * cols + c];
    v[c] -= alpha;
    double vv = 0;
    for (int r = c; r < rows; ++r) vv += v[r] * v[r];
    if (vv == 0) continue;
    for (int k = c; k < cols; ++k) {
      double dot = 0;
      for (int r = c; r < rows; ++r) dot += v[r] * A[r * cols + k];
      for (int r = c; r < rows; ++r) A[r * cols + k] -= 2 * dot / vv * v[r];
    }
    double dot = 0;
    for (int r = c; r < rows; ++r) dot += v[r] * y[r];
    for (int r = c; r < rows; ++r) y[r] -= 2 * dot / vv * v[r];
  }
  std::vector<double> b(cols);
  for (int c = cols - 1; c >= 0; --c) {
    double s = y[c];
    for (int k = c + 1; k < cols; ++k) s -= A[c * cols + k] * b[k];
    b[c] = s / A[c * cols + c];
  }
  return b;
}

// Values at the queries of the least-squares polynomial of degree deg through
// (t, y), fitted in t centred on its mean (fitted values do not depend on an
// affine change of abscissa).
std::vector<double> householder_polynomial(const std::vector<double> &t, const std::vector<double> &y,
                                           int deg, const std::vector<double> &queries) {
  const int n = static_cast<int>(t.size()), p = deg + 1;
  double centre = 0;
  for (double v : t) centre += v / n;
  std::vector<double> A(static_cast<size_t>(n) * p);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < p; ++c) A[i * p + c] = std::pow(t[i] - centre, c);
  const std::vector<double> b = householder_fit(A, y, n, p);
  std::vector<double> values;
  for (double q : queries) {
    double v = 0;
    for (int c = 0; c < p; ++c) v += b[c] * std::pow(q - centre, c);
    values.push_back(v);
  }
  return values;
}

TEST(LinearRegression, WorkedExampleAndRejections) {
  // y = 1 + 2 x through (0, 1), (1, 3), (2, 5), with a regressor of ones.
  const std::vector<double> data = {1, 3, 5, 1, 1, 1, 0, 1, 2};
  std::vector<double> coef(2, unwritten);
  EXPECT_EQ(LinearRegression(3, 2, data.data(), coef.data()), 2);
  EXPECT_NEAR(coef[0], 1.0, 1e-13);
  EXPECT_NEAR(coef[1], 2.0, 1e-13);

  const struct {
    int16_t n, k;
    bool null_data, null_coef;
  } rejected[] = {{2, 2, false, false}, {1, 2, false, false},  {3, 0, false, false}, {3, -1, false, false},
                  {0, 1, false, false}, {-3, 1, false, false}, {3, 2, true, false},  {3, 2, false, true}};
  for (const auto &r : rejected) {
    coef.assign(2, unwritten);
    EXPECT_EQ(
        LinearRegression(r.n, r.k, r.null_data ? nullptr : data.data(), r.null_coef ? nullptr : coef.data()),
        0)
        << r.n << " " << r.k;
    EXPECT_EQ(coef, std::vector<double>(2, unwritten));
  }
}

TEST(LinearRegression, RegressorOfZerosIsRefusedWithCoefficientsUntouched) {
  // The normal matrix then has an all-zero row; the solve never runs.
  const std::vector<double> zeros_middle = {1, 3, 5, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 2, 3};
  std::vector<double> coef(3, unwritten);
  EXPECT_EQ(LinearRegression(4, 3, zeros_middle.data(), coef.data()), 0);
  EXPECT_EQ(coef, std::vector<double>(3, unwritten));
  const std::vector<double> only_zeros = {1, 2, 0, 0};
  EXPECT_EQ(LinearRegression(2, 1, only_zeros.data(), coef.data()), 0);
  EXPECT_EQ(coef, std::vector<double>(3, unwritten));
}

// The normal equations summed strictly in sequence, entry by entry (each sum
// over the observations in turn, from 0.0), then the library's factorisation:
// the coefficients must be those bits, also at sizes that run on the widest unit.
TEST(LinearRegression, BitIdenticalToThePlainNormalEquations) {
  const struct { int n, k; } shapes[] = {{1000, 10}, {37, 5}, {3000, 60}, {500, 33}};
  for (const auto &s : shapes) {
    const std::vector<double> data =
        quendar_test::uniform_values(static_cast<size_t>(s.n) * (s.k + 1), 17 * s.n + s.k, -2, 3);
    quendar_test::Matrix g(s.k, s.k);
    std::vector<double> b(s.k + 1);
    for (int i = 1; i <= s.k; ++i) {
      const double *xi = data.data() + static_cast<size_t>(i) * s.n;
      for (int j = i; j <= s.k; ++j) {
        const double *xj = data.data() + static_cast<size_t>(j) * s.n;
        double sum = 0.0;
        for (int t = 0; t < s.n; ++t) sum += xi[t] * xj[t];
        g[i][j] = g[j][i] = sum;
      }
      double sum = 0.0;
      for (int t = 0; t < s.n; ++t) sum += xi[t] * data[t];
      b[i] = sum;
    }
    std::vector<int32_t> indx(s.k + 1);
    double d;
    ASSERT_EQ(quendar::lu_decompose(g.m, s.k, indx.data(), &d), 1);
    quendar::lu_back_substitute(g.m, s.k, indx.data(), b.data());
    std::vector<double> coef(s.k, unwritten);
    ASSERT_EQ(LinearRegression(static_cast<int16_t>(s.n), static_cast<int16_t>(s.k), data.data(), coef.data()),
              s.k);
    EXPECT_EQ(std::memcmp(coef.data(), b.data() + 1, coef.size() * sizeof(double)), 0) << s.n << " " << s.k;
  }
}

TEST(LinearRegression, AgreesWithHouseholderLeastSquares) {
  const struct { int n, k; } shapes[] = {{2, 1}, {5, 2}, {50, 4}, {200, 7}};
  for (const auto &s : shapes) {
    quendar_test::Uniform u(s.n * 31 + s.k);
    std::vector<double> data(static_cast<size_t>(s.n) * (s.k + 1)), A(static_cast<size_t>(s.n) * s.k), y(s.n);
    for (int i = 0; i < s.n; ++i) {
      y[i] = data[i] = u(-1, 1);
      for (int j = 1; j <= s.k; ++j) A[i * s.k + j - 1] = data[j * s.n + i] = u(-2, 3);
    }
    const std::vector<double> want = householder_fit(A, y, s.n, s.k);
    std::vector<double> coef(s.k, unwritten);
    ASSERT_EQ(
        LinearRegression(static_cast<int16_t>(s.n), static_cast<int16_t>(s.k), data.data(), coef.data()),
        s.k);
    for (int j = 0; j < s.k; ++j) EXPECT_NEAR(coef[j], want[j], 1e-10) << s.n << " " << s.k << " " << j;
  }
}

// A factor model of daily returns, as callers fit it: a column of ones, the
// market (sd 1e-2, variance 1e-4) and two factors of variance 1e-5 and 1e-6,
// over an odd and an even count up to the most observations the count takes.
TEST(LinearRegression, DailyReturnFactorModelAgreesWithHouseholder) {
  const int k = 4;
  const double sd[k] = {0.0, 1e-2, std::sqrt(1e-5), 1e-3}, beta[k] = {2e-4, 1.1, 0.4, -0.8};
  for (int n : {250, 2521, 32767}) {
    quendar_test::Uniform u(n);
    const double half_width = std::sqrt(3.0);  // a uniform over +-sqrt(3) sd has that sd
    std::vector<double> data(static_cast<size_t>(n) * (k + 1)), A(static_cast<size_t>(n) * k), y(n);
    for (int i = 0; i < n; ++i) {
      double r = 5e-3 * u(-half_width, half_width);  // the residual return
      for (int j = 1; j <= k; ++j) {
        const double x = j == 1 ? 1.0 : sd[j - 1] * u(-half_width, half_width);
        A[static_cast<size_t>(i) * k + j - 1] = data[static_cast<size_t>(j) * n + i] = x;
        r += beta[j - 1] * x;
      }
      y[i] = data[i] = r;
    }
    const std::vector<double> want = householder_fit(A, y, n, k);
    std::vector<double> coef(k, unwritten);
    ASSERT_EQ(LinearRegression(static_cast<int16_t>(n), k, data.data(), coef.data()), k) << n;
    // The normal equations square the columns' condition: some 1e-10 of each
    // coefficient's own scale (the intercept's is the mean return's, 1e-4).
    for (int j = 0; j < k; ++j)
      EXPECT_NEAR(coef[j], want[j], 1e-9 * std::max(std::fabs(want[j]), 1e-3)) << n << " " << j;
    // And the fit finds the model the returns were made from, within four
    // standard errors (residual sd / (regressor sd * sqrt(n)); the ones' sd is 1).
    for (int j = 0; j < k; ++j) {
      const double standard_error = 5e-3 / ((j == 0 ? 1.0 : sd[j]) * std::sqrt(n));
      EXPECT_NEAR(coef[j], beta[j], 4 * standard_error) << n << " " << j;
    }
  }
}

TEST(PolyReg, WorkedExamples) {
  // A line through (0, 1), (1, 3), (2, 5): 7 at 3; abscissae scaled by min 0 and range 2.
  std::vector<double> x = {0, 1, 2}, y = {1, 3, 5}, xe = {3}, fit = {unwritten};
  EXPECT_EQ(PolyReg(3, 1, 1, x.data(), y.data(), xe.data(), fit.data()), 1);
  EXPECT_NEAR(fit[0], 7.0, 1e-12);
  EXPECT_EQ(x, (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(xe, (std::vector<double>{1.5}));

  // Degree 0: the mean 3 everywhere, and the result is the degree, 0.
  x = {0, 1, 2};
  xe = {3, -7};
  fit = {unwritten, unwritten};
  EXPECT_EQ(PolyReg(3, 0, 2, x.data(), y.data(), xe.data(), fit.data()), 0);
  EXPECT_NEAR(fit[0], 3.0, 1e-13);
  EXPECT_NEAR(fit[1], 3.0, 1e-13);
  EXPECT_EQ(x, (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(xe, (std::vector<double>{1.5, -3.5}));

  // m = 0: fitted but not evaluated; x rescaled, xe and fit untouched.
  x = {0, 1, 2};
  xe = {3};
  fit = {unwritten};
  EXPECT_EQ(PolyReg(3, 1, 0, x.data(), y.data(), xe.data(), fit.data()), 1);
  EXPECT_EQ(x, (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(xe, (std::vector<double>{3}));
  EXPECT_EQ(fit, (std::vector<double>{unwritten}));
  EXPECT_EQ(PolyReg(3, 1, -4, x.data(), y.data(), nullptr, nullptr), 1);
}

TEST(PolyReg, SingularNormalEquationsGoThroughTheSubstitutePivot) {
  // Two points, three coefficients: X'X = ((2,1,1),(1,1,1),(1,1,1)) is singular.
  // Crout with scaled partial pivoting by hand: rows exchanged 1<->3 then 2<->3,
  // the last pivot 0 replaced by 1e-20, and X'Y = (4, 3, 3) solves to b = (1, 2, 0).
  std::vector<double> x = {0, 1}, y = {1, 3}, xe = {0, 1, 2}, fit(3, unwritten);
  EXPECT_EQ(PolyReg(2, 2, 3, x.data(), y.data(), xe.data(), fit.data()), 2);
  EXPECT_NEAR(fit[0], 1.0, 1e-12);
  EXPECT_NEAR(fit[1], 3.0, 1e-12);
  EXPECT_NEAR(fit[2], 5.0, 1e-12);
  // Fewer distinct abscissae than coefficients, n = deg + 1: accepted as well.
  x = {0, 0, 1};
  y = {1, 2, 4};
  fit.assign(3, unwritten);
  xe = {0, 1, 2};
  EXPECT_EQ(PolyReg(3, 2, 3, x.data(), y.data(), xe.data(), fit.data()), 2);
  for (double f : fit) EXPECT_TRUE(std::isfinite(f));
}

TEST(PolyReg, Rejections) {
  const std::vector<double> x0 = {2, 2, 2}, y = {1, 3, 5}, xe0 = {3, 4};
  const struct {
    poly_fn f;
    int16_t n, deg;
    std::vector<double> x, x_after;
    bool transformed;  // x and xe transformed before the range check
  } cases[] = {
      // Counts: nothing touched.
      {PolyReg, 0, 0, x0, x0, false},
      {PolyReg, -2, 1, x0, x0, false},
      {PolyReg, 3, -1, x0, x0, false},
      {PolyReg, 2, 3, x0, x0, false},
      {InvPolyReg, 3, 0, {-1, 0, 1}, {-1, 0, 1}, false},
      {AnnPolyReg, 3, 0, {0, 1, 2}, {0, 1, 2}, false},
      {InvPolyReg, 2, 3, {0, 1}, {0, 1}, false},
      {AnnPolyReg, -1, 1, {0, 1}, {0, 1}, false},
      // No range: PolyReg changes nothing; the transforming fits leave x transformed.
      {PolyReg, 3, 1, x0, x0, false},
      {PolyReg, 1, 0, {5}, {5}, false},
      {PolyReg, 1, 1, {5}, {5}, false},
      {InvPolyReg, 2, 1, {1, 1}, {0.5, 0.5}, true},
      {InvPolyReg, 1, 1, {-1}, {1000000.0}, true},
      {AnnPolyReg, 2, 1, {0, 0}, {0, 0}, true},
      {AnnPolyReg, 1, 1, {0}, {0}, true},
  };
  for (const auto &c : cases) {
    std::vector<double> x = c.x, xe = xe0, fit(2, unwritten);
    EXPECT_EQ(c.f(c.n, c.deg, 2, x.data(), y.data(), xe.data(), fit.data()), 0) << c.n << " " << c.deg;
    EXPECT_EQ(x, c.x_after) << c.n << " " << c.deg;
    EXPECT_EQ(fit, std::vector<double>(2, unwritten));
    if (!c.transformed) {
      EXPECT_EQ(xe, xe0);
    }
  }
  // Null pointers: x and y always, xe and fit when there are queries.
  std::vector<double> x = {0, 1, 2}, xe = xe0, fit(2, unwritten);
  for (poly_fn f : {PolyReg, InvPolyReg, AnnPolyReg}) {
    EXPECT_EQ(f(3, 1, 2, nullptr, y.data(), xe.data(), fit.data()), 0);
    EXPECT_EQ(f(3, 1, 2, x.data(), nullptr, xe.data(), fit.data()), 0);
    EXPECT_EQ(f(3, 1, 2, x.data(), y.data(), nullptr, fit.data()), 0);
    EXPECT_EQ(f(3, 1, 2, x.data(), y.data(), xe.data(), nullptr), 0);
  }
  EXPECT_EQ(x, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(xe, xe0);
  EXPECT_EQ(fit, std::vector<double>(2, unwritten));
}

TEST(PolyReg, NaNAbscissaIsRefusedWithFitUntouched) {
  // A NaN abscissa empties rows of X'X; nothing is solved or evaluated.
  std::vector<double> x = {0, std::numeric_limits<double>::quiet_NaN(), 2}, y = {1, 3, 5}, xe = {1},
                      fit = {unwritten};
  EXPECT_EQ(PolyReg(3, 1, 1, x.data(), y.data(), xe.data(), fit.data()), 0);
  EXPECT_EQ(fit[0], unwritten);
  EXPECT_EQ(x[2], 1.0);
}

TEST(PolyReg, AgreesWithHouseholderFitsOnRandomPoints) {
  const struct {
    poly_fn f;
    int n, deg;
    double lo, hi;
  } cases[] = {{PolyReg, 40, 1, -3, 5},     {PolyReg, 25, 2, 10, 11},   {PolyReg, 60, 3, -1, 1},
               {AnnPolyReg, 30, 1, 0, 10},  {AnnPolyReg, 30, 2, 0, 30}, {InvPolyReg, 30, 1, 0, 5},
               {InvPolyReg, 30, 3, 0.5, 9}, {PolyReg, 4, 3, 0, 1}};
  for (const auto &c : cases) {
    quendar_test::Uniform u(c.n * 7 + c.deg);
    std::vector<double> x(c.n), y(c.n), xe = {c.lo, 0.5 * (c.lo + c.hi), c.hi + 0.5}, fit(3, unwritten);
    for (int i = 0; i < c.n; ++i) {
      x[i] = u(c.lo, c.hi);
      y[i] = std::sin(x[i]) + u(-0.1, 0.1);
    }
    // The abscissae as the fit sees them, before scaling.
    auto seen = [&](double v) {
      if (c.f == AnnPolyReg) return (1 - std::pow(1.1, v)) / 0.1;
      if (c.f == InvPolyReg) return 1 / (1 + v);
      return v;
    };
    std::vector<double> t, te;
    for (double v : x) t.push_back(seen(v));
    for (double v : xe) te.push_back(seen(v));
    const double min = *std::min_element(t.begin(), t.end()), max = *std::max_element(t.begin(), t.end());
    const std::vector<double> want = householder_polynomial(t, y, c.deg, te);
    ASSERT_EQ(c.f(static_cast<int16_t>(c.n), static_cast<int16_t>(c.deg), 3, x.data(), y.data(), xe.data(),
                  fit.data()),
              c.deg);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(fit[j], want[j], 1e-8 * (1 + std::fabs(want[j]))) << c.n << " " << c.deg << " " << j;
      EXPECT_NEAR(xe[j], (te[j] - min) / (max - min), 1e-13) << j;
    }
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(x[i], (t[i] - min) / (max - min), 1e-13) << i;
    EXPECT_EQ(*std::min_element(x.begin(), x.end()), 0.0);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 1.0);
  }
}

TEST(PolyReg, TransformedAbscissae) {
  // InvPolyReg: -1, 0, 1 become 1000000, 1, 0.5, so min 0.5 and max 1000000.
  std::vector<double> x = {-1, 0, 1}, y = {2, 4, 6}, xe = {-1, 1}, fit(2, unwritten);
  EXPECT_EQ(InvPolyReg(3, 1, 2, x.data(), y.data(), xe.data(), fit.data()), 1);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[1], (1 - 0.5) / (1000000.0 - 0.5));
  EXPECT_EQ(x[2], 0.0);
  EXPECT_EQ(xe, (std::vector<double>{1.0, 0.0}));
  const std::vector<double> want = householder_polynomial({1000000.0, 1, 0.5}, y, 1, {1000000.0, 0.5});
  EXPECT_NEAR(fit[0], want[0], 1e-9);
  EXPECT_NEAR(fit[1], want[1], 1e-9);

  // AnnPolyReg: 0, 1, 2 become 0, about -1 and about -2.1 (decreasing), so 2 scales to 0 and 0 to 1.
  x = {0, 1, 2};
  xe = {0};
  fit = {unwritten};
  EXPECT_EQ(AnnPolyReg(3, 1, 1, x.data(), y.data(), xe.data(), fit.data()), 1);
  EXPECT_EQ(x[0], 1.0);
  EXPECT_EQ(x[2], 0.0);
  EXPECT_NEAR(x[1], 1.1 / 2.1, 1e-14);
  EXPECT_EQ(xe[0], 1.0);
  const std::vector<double> ann = householder_polynomial({0, -1, -2.1}, y, 1, {0});
  EXPECT_NEAR(fit[0], ann[0], 1e-12);
}

}  // namespace
