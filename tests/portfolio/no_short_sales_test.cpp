#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/problem_sizes.h"
#include "portfolio/no_short_sales_weights.h"
#include "portfolio/qp_reference.h"
#include "portfolio/test_folder.h"
#include "portfolio/weight_arrays.h"
#include "quendar.h"

namespace {

using namespace portfolio_test;
using quendar_test::Matrix;
using quendar_test::Vector;

const Vec two_means = {0.05, 0.10};
const Rows two_sigma = {{0.04, 0.01}, {0.01, 0.09}};

Vec with_target(double t) {
  Vec a = mean_covariance(two_means, two_sigma);
  a.push_back(t);
  return a;
}

void expect_weights(const double *w, const Vec &want, double tol, const char *what) {
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(w[i], want[i], tol) << what << " weight " << i + 1;
}

// Two assets: full investment and a target mean leave one point, x1 + x2 = 1,
// 0.05 x1 + 0.10 x2 = t, when it has x >= 0.
TEST(NoShortSalesWeights, TwoAssetTargets) {
  const struct {
    double t;
    Vec w;
    double variance;  // x' Sigma x by hand
  } cases[] = {
      {0.10, {0, 1}, 0.09},          // the largest mean is accepted
      {0.05, {1, 0}, 0.04},          // and the smallest
      {3.0 / 40, {0.5, 0.5}, 0.0375},  // 0.25 (0.04 + 2 0.01 + 0.09)
      {0.11, {0, 0}, 0.0},           // above the means: weights 0, nothing solved
      {0.04, {0, 0}, 0.0},
  };
  for (const auto &c : cases) {
    const Vec a = with_target(c.t);
    double w[2] = {7, 7};
    EXPECT_EQ(vbWSSN(a.data(), w, 2), 1);
    expect_weights(w, c.w, 1e-12, "vbWSSN");
    EXPECT_NEAR(vbVSSN(a.data(), 2), c.variance, 1e-12) << c.t;
  }
}

TEST(NoShortSalesWeights, TargetOutsideTheMeansLogsNothing) {
  TestFolder folder;
  double w[2];
  quendar::vbWSSN(with_target(0.11).data(), w, 2);
  quendar::vbVSSN(with_target(0.04).data(), 2);
  EXPECT_FALSE(folder.exists("LogC.txt"));
  quendar::vbWSSN(with_target(0.07).data(), w, 2);
  EXPECT_TRUE(folder.exists("LogC.txt"));
}

TEST(NoShortSalesWeights, RestrictedLayoutAndInequalities) {
  // k = 0, m = 2: target at element 6, inequalities at 7..9 and 10..12.
  const struct {
    Vec first, second;
    Vec w;
  } cases[] = {
      {{0, 1, 2.0}, {1, 1, 5.0}, {0.5, 0.5}},  // both loose
      {{1, 0, 0.4}, {0, 1, 2.0}, {0, 0}},      // x1 <= 0.4 against x1 = 0.5: no solution
      {{0, 1, 2.0}, {0, 1, 0.4}, {0, 0}},      // x2 <= 0.4
      {{0, 1, 0.6}, {1, 0, 0.6}, {0.5, 0.5}},
      {{1, 1, 0.5}, {0, 0, 1.0}, {0, 0}},      // sum at most 0.5
  };
  for (const auto &c : cases) {
    Vec a = with_target(3.0 / 40);
    append_blocks(a, {Vec(c.first.begin(), c.first.begin() + 2), Vec(c.second.begin(), c.second.begin() + 2)},
                  {c.first[2], c.second[2]});
    ASSERT_EQ(a[6], 3.0 / 40);
    double w[2] = {7, 7};
    EXPECT_EQ(vbWRSSN(a.data(), w, 2, 0, 2), 1);
    expect_weights(w, c.w, 1e-12, "vbWRSSN");
    EXPECT_NEAR(vbVRSSN(a.data(), 2, 0, 2), quadratic(two_sigma, c.w), 1e-12);
  }
  // Without blocks vbWRSSN solves vbWSSN's problem.
  Random r{11};
  const size_t n = 5;
  Vec mu(n);
  for (double &m : mu) m = r.uniform(0.02, 0.2);
  Vec a = mean_covariance(mu, random_covariance(r, n));
  a.push_back(0.5 * (mu[0] + mu[1]));
  double w1[n], w2[n];
  vbWSSN(a.data(), w1, n);
  vbWRSSN(a.data(), w2, n, 0, 0);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(w1[i], w2[i]);
}

TEST(NoShortSalesWeights, SumOfSquaresByHand) {
  double w[2] = {7, 7};
  // x1 - x2 = 0.2 with x1 + x2 = 1.
  const Vec difference = {1, -1, 0.2};
  EXPECT_EQ(vbWRMLN(difference.data(), w, 2, 1), 1);
  expect_weights(w, {0.6, 0.4}, 1e-12, "vbWRMLN");
  // x1 + x2 = 3 alone: the least sum of squares splits it evenly.
  const Vec three = {1, 1, 3};
  EXPECT_EQ(vbQRMLN(three.data(), w, 2, 1), 1);
  expect_weights(w, {1.5, 1.5}, 1e-12, "vbQRMLN");
  // x1 - x2 = 2 with x1 + x2 = 1 needs x2 = -0.5: no solution.
  const Vec apart = {1, -1, 2};
  EXPECT_EQ(vbWRMLN(apart.data(), w, 2, 1), 1);
  expect_weights(w, {0, 0}, 0, "vbWRMLN without solution");
}

// Random well-scaled problems against the active-set reference.
TEST(NoShortSalesWeights, AgainstActiveSetEnumeration) {
  Random r{2024};
  for (int trial = 0; trial < 60; ++trial) {
    const size_t n = 2 + trial % 7;
    const int16_t n16 = static_cast<int16_t>(n);
    SCOPED_TRACE(trial);
    Vec mu(n);
    for (double &m : mu) m = r.uniform(0.02, 0.2);
    const Rows S = random_covariance(r, n);
    const Vec x0 = random_weights(r, n);  // a feasible point for the constraints below
    const double t = dot(mu, x0);
    const Vec ones(n, 1.0);
    Vec g(n), h(n);
    for (size_t i = 0; i < n; ++i) {
      g[i] = r.uniform(-1, 1);
      h[i] = r.uniform(0, 1);
    }
    const double g_rhs = dot(g, x0), h_rhs = dot(h, x0) + r.uniform(-0.02, 0.05);
    const Vec zero(n, 0.0);
    Vec want, w(n, 7.0);

    // Target mean.
    Vec a = mean_covariance(mu, S);
    a.push_back(t);
    ASSERT_TRUE(qp_reference({S, zero, {ones, mu}, {1, t}, {}, {}}, want));
    EXPECT_EQ(vbWSSN(a.data(), w.data(), n16), 1);
    expect_weights(w.data(), want, 1e-9, "vbWSSN");
    EXPECT_NEAR(vbVSSN(a.data(), n16), quadratic(S, want), 1e-10);

    // Target mean, one equality and one inequality (from four assets: three
    // equalities in fewer unknowns are dependent, which the reference does not treat).
    Vec ra = a;
    append_blocks(ra, {g, h}, {g_rhs, h_rhs});
    if (n >= 4) {
      const bool solvable = qp_reference({S, zero, {ones, mu, g}, {1, t, g_rhs}, {h}, {h_rhs}}, want);
      if (!solvable) want = zero;
      EXPECT_EQ(vbWRSSN(ra.data(), w.data(), n16, 1, 1), 1);
      expect_weights(w.data(), want, 1e-9, "vbWRSSN");
      EXPECT_NEAR(vbVRSSN(ra.data(), n16, 1, 1), solvable ? quadratic(S, want) : 0.0, 1e-10);
    }

    // Caller-given constraints only: full investment and the inequality.
    Vec ga = covariance(S);
    append_blocks(ga, {ones, h}, {1, h_rhs});
    if (!qp_reference({S, zero, {ones}, {1}, {h}, {h_rhs}}, want)) want = zero;
    EXPECT_EQ(vbWGSSN(ga.data(), w.data(), n16, 1, 1), 1);
    expect_weights(w.data(), want, 1e-9, "vbWGSSN");
    EXPECT_NEAR(quendar::vbVGSSN(ga.data(), n16, 1, 1), quadratic(S, want), 1e-10);

    // Full investment alone.
    const Vec ma = mean_covariance(mu, S);
    ASSERT_TRUE(qp_reference({S, zero, {ones}, {1}, {}, {}}, want));
    EXPECT_EQ(WMVPSSN(ma.data(), w.data(), n16), 1);
    expect_weights(w.data(), want, 1e-9, "WMVPSSN");

    // Mean less lambda times half the variance: min 1/2 lambda x'Sx - mu'x.
    const double lambda = r.uniform(0.5, 8.0);
    Rows LS = S;
    for (auto &row : LS)
      for (double &v : row) v *= lambda;
    Vec minus_mu = mu;
    for (double &v : minus_mu) v = -v;
    ASSERT_TRUE(qp_reference({LS, minus_mu, {ones}, {1}, {}, {}}, want));
    EXPECT_EQ(WGeneralSSN(ma.data(), w.data(), n16, lambda), 1);
    expect_weights(w.data(), want, 1e-9, "WGeneralSSN");
    ASSERT_TRUE(qp_reference({S, minus_mu, {ones}, {1}, {}, {}}, want));
    EXPECT_EQ(WGrowthSSN(ma.data(), w.data(), n16), 1);
    expect_weights(w.data(), want, 1e-9, "WGrowthSSN");

    // Least sum of squares: with full investment and one equality, and two equalities alone.
    const Vec ml1 = asset_major({g}, {g_rhs});
    ASSERT_TRUE(qp_reference({identity(n), zero, {ones, g}, {1, g_rhs}, {}, {}}, want));
    EXPECT_EQ(vbWRMLN(ml1.data(), w.data(), n16, 1), 1);
    expect_weights(w.data(), want, 1e-9, "vbWRMLN");
    const Vec ml2 = asset_major({g, h}, {g_rhs, dot(h, x0)});
    ASSERT_TRUE(qp_reference({identity(n), zero, {g, h}, {g_rhs, dot(h, x0)}, {}, {}}, want));
    EXPECT_EQ(vbQRMLN(ml2.data(), w.data(), n16, 2), 1);
    expect_weights(w.data(), want, 1e-9, "vbQRMLN");
  }
}

TEST(NoShortSalesWeights, MeansAndRiskAversionOne) {
  Random r{5};
  const size_t n = 6;
  Vec mu(n), other(n);
  for (size_t i = 0; i < n; ++i) {
    mu[i] = r.uniform(0.02, 0.2);
    other[i] = r.uniform(-5, 5);
  }
  const Rows S = random_covariance(r, n);
  const Vec a = mean_covariance(mu, S), b = mean_covariance(other, S);
  double w1[n], w2[n];
  // WMVPSSN does not read the means.
  WMVPSSN(a.data(), w1, n);
  WMVPSSN(b.data(), w2, n);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(w1[i], w2[i]);
  // WGrowthSSN is WGeneralSSN with lambda 1.
  WGrowthSSN(a.data(), w1, n);
  WGeneralSSN(a.data(), w2, n, 1.0);
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(w1[i], w2[i]);
}

// Each builder reads the elements its layout names; Sigma column by column (M[i][j] = Sigma(j, i)).
TEST(NoShortSalesProblems, LayoutsReadFromTheNamedElements) {
  // n = 2, k = 1, m = 1; every element distinct: element e holds 100 + e.
  const int32_t n = 2, k = 1, m = 1;
  Vec array(40);
  for (size_t e = 0; e < array.size(); ++e) array[e] = 100.0 + e;
  auto el = [&](int e) { return array[e]; };
  auto check_rows = [&](double **M, double *q, int32_t r, Vec coefficients, double q_value) {
    for (int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(M[r][i], coefficients[i - 1]) << "row " << r;
      EXPECT_EQ(M[i][r], -coefficients[i - 1]) << "column " << r;
    }
    EXPECT_EQ(q[r], q_value) << "row " << r;
  };
  auto check_zero_block = [&](double **M, int32_t N) {
    for (int32_t r = n + 1; r <= N; ++r)
      for (int32_t c = n + 1; c <= N; ++c) EXPECT_EQ(M[r][c], 0.0);
  };
  {
    // SetupRSSN: mu at 0, 1; Sigma at 2..5; t at 6; equality at 7..9; inequality at 10..12.
    const int32_t N = n + 2 * k + m + 4;
    Matrix M(N);
    Vector q(N);
    ASSERT_EQ(quendar::SetupRSSN(n, k, m, array.data(), M.m, q.v), 1);
    EXPECT_EQ(M.m[1][2], el(4));  // Sigma(2, 1)
    EXPECT_EQ(M.m[2][1], el(3));  // Sigma(1, 2)
    EXPECT_EQ(M.m[1][1], el(2));
    EXPECT_EQ(M.m[2][2], el(5));
    EXPECT_EQ(q.v[1], 0.0);
    EXPECT_EQ(q.v[2], 0.0);
    check_rows(M.m, q.v, 3, {-1, -1}, 1);
    check_rows(M.m, q.v, 4, {1, 1}, -1);
    check_rows(M.m, q.v, 5, {-el(0), -el(1)}, el(6));
    check_rows(M.m, q.v, 6, {el(0), el(1)}, -el(6));
    check_rows(M.m, q.v, 7, {-el(7), -el(8)}, el(9));
    check_rows(M.m, q.v, 8, {el(7), el(8)}, -el(9));
    check_rows(M.m, q.v, 9, {-el(10), -el(11)}, el(12));
    check_zero_block(M.m, N);
  }
  {
    // SetupGSSN: Sigma at 0..3; equality at 4..6; inequality at 7..9.
    const int32_t N = n + 2 * k + m;
    Matrix M(N);
    Vector q(N);
    ASSERT_EQ(quendar::SetupGSSN(n, k, m, array.data(), M.m, q.v), 1);
    EXPECT_EQ(M.m[1][2], el(2));
    EXPECT_EQ(M.m[2][1], el(1));
    check_rows(M.m, q.v, 3, {-el(4), -el(5)}, el(6));
    check_rows(M.m, q.v, 4, {el(4), el(5)}, -el(6));
    check_rows(M.m, q.v, 5, {-el(7), -el(8)}, el(9));
    check_zero_block(M.m, N);
  }
  {
    // SetupWRMLN and SetupQRMLN, a = 2, m = 2: asset i's coefficients at (i-1) m + j - 1, d at a m + j - 1.
    const int32_t a = 2, mm = 2;
    Matrix M(a + 2 * mm + 2), Q(a + 2 * mm);
    Vector q(a + 2 * mm + 2), qq(a + 2 * mm);
    ASSERT_EQ(quendar::SetupWRMLN(a, mm, array.data(), M.m, q.v), 1);
    ASSERT_EQ(quendar::SetupQRMLN(a, mm, array.data(), Q.m, qq.v), 1);
    EXPECT_EQ(M.m[1][1], 1.0);
    EXPECT_EQ(M.m[1][2], 0.0);
    check_rows(M.m, q.v, 3, {-1, -1}, 1);
    check_rows(M.m, q.v, 4, {1, 1}, -1);
    check_rows(M.m, q.v, 5, {-el(0), -el(2)}, el(4));
    check_rows(M.m, q.v, 6, {el(0), el(2)}, -el(4));
    check_rows(M.m, q.v, 7, {-el(1), -el(3)}, el(5));
    check_rows(M.m, q.v, 8, {el(1), el(3)}, -el(5));
    check_zero_block(M.m, a + 2 * mm + 2);
    check_rows(Q.m, qq.v, 3, {-el(0), -el(2)}, el(4));
    check_rows(Q.m, qq.v, 6, {el(1), el(3)}, -el(5));
    check_zero_block(Q.m, a + 2 * mm);
  }
  {
    // SetupMVPSSN skips the means; SetupSSN rejects a target outside the means.
    Matrix M(n + 2), S(n + 4);
    Vector q(n + 2), qs(n + 4);
    ASSERT_EQ(quendar::SetupMVPSSN(n, array.data(), M.m, q.v), 1);
    EXPECT_EQ(M.m[1][2], el(4));
    EXPECT_EQ(q.v[1], 0.0);
    check_rows(M.m, q.v, 4, {1, 1}, -1);
    EXPECT_EQ(quendar::SetupSSN(n, array.data(), S.m, qs.v), 0);  // t = 106 above the means 100, 101
    Vec inside = array;
    inside[6] = 100.5;
    EXPECT_EQ(quendar::SetupSSN(n, inside.data(), S.m, qs.v), 1);
    check_rows(S.m, qs.v, 5, {-el(0), -el(1)}, 100.5);
    check_zero_block(S.m, n + 4);
  }
}

TEST(NoShortSalesWeights, RejectedCountsAndPointers) {
  const Vec a(64, 0.01);
  const struct {
    int16_t n, k, m;
  } bad[] = {{0, 0, 0}, {-1, 0, 0}, {2, -1, 0}, {2, 0, -1}, {-32768, 0, 0}};
  for (const auto &c : bad) {
    double w[4] = {7, 7, 7, 7};
    if (c.k == 0 && c.m == 0) {
      EXPECT_EQ(vbWSSN(a.data(), w, c.n), 1);
      EXPECT_EQ(vbVSSN(a.data(), c.n), 0.0);
      EXPECT_EQ(WMVPSSN(a.data(), w, c.n), 1);
      EXPECT_EQ(WGrowthSSN(a.data(), w, c.n), 1);
      EXPECT_EQ(WGeneralSSN(a.data(), w, c.n, 2.0), 1);
    }
    EXPECT_EQ(vbWRSSN(a.data(), w, c.n, c.k, c.m), 1);
    EXPECT_EQ(vbVRSSN(a.data(), c.n, c.k, c.m), 0.0);
    EXPECT_EQ(vbWGSSN(a.data(), w, c.n, c.k, c.m), 1);
    EXPECT_EQ(quendar::vbVGSSN(a.data(), c.n, c.k, c.m), 0.0);
    if (c.k == 0) {
      EXPECT_EQ(vbWRMLN(a.data(), w, c.n, c.m), 1);
      EXPECT_EQ(vbQRMLN(a.data(), w, c.n, c.m), 1);
    }
    for (double v : w) EXPECT_EQ(v, 7.0) << c.n << " " << c.k << " " << c.m;
  }
  double w[2] = {7, 7};
  EXPECT_EQ(vbWSSN(nullptr, w, 2), 1);
  EXPECT_EQ(vbWSSN(a.data(), nullptr, 2), 1);
  EXPECT_EQ(vbVSSN(nullptr, 2), 0.0);
  EXPECT_EQ(vbWRMLN(nullptr, w, 2, 1), 1);
  EXPECT_EQ(WGeneralSSN(a.data(), nullptr, 2, 1.0), 1);
  EXPECT_EQ(w[0], 7.0);
  EXPECT_EQ(w[1], 7.0);
}

TEST(NoShortSalesWeights, SizesBeyondTheAddressSpaceAreRejected) {
  EXPECT_TRUE(quendar::array_length_fits(0));
  EXPECT_FALSE(quendar::array_length_fits(-1));
  if (sizeof(void *) == 4) {
    // 32-bit: n + n^2 + 1 doubles for n = 16384 exceed the address space, and work
    // matrices of order 16387 pass the work bound; nothing is read or written.
    const Vec a(8, 0.01);
    double w[1] = {7};
    EXPECT_FALSE(quendar::array_length_fits(int64_t{16384} + 16384 * 16384 + 1));
    EXPECT_EQ(vbWSSN(a.data(), w, 16384), 1);
    EXPECT_EQ(vbWSSN(a.data(), w, 16383), 1);
    EXPECT_EQ(vbVRSSN(a.data(), 2, 32767, 32767), 0.0);
    EXPECT_EQ(w[0], 7.0);
  }
}

}  // namespace

namespace {

TEST(NoShortSalesWeights, NonConvexAndNonFiniteInputsEnd) {
  // A negative or non-finite risk aversion, or a NaN in the data, is no convex
  // programme: the solver may cycle or meet a ray, but every call ends with result 1.
  const Vec a = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09};
  double w[2];
  for (double lambda : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(WGeneralSSN(a.data(), w, 2, lambda), 1) << lambda;
  const Vec with_nan = {0.05, std::nan(""), 0.04, 0.01, 0.01, 0.09, 0.07};
  EXPECT_EQ(vbWSSN(with_nan.data(), w, 2), 1);
  Vec nan_sigma = with_nan;
  nan_sigma[1] = 0.10;
  nan_sigma[3] = std::nan("");
  EXPECT_EQ(vbWSSN(nan_sigma.data(), w, 2), 1);
}

}  // namespace
