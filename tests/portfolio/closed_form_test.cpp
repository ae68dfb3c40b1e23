#include "portfolio/closed_form_weights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "numeric/bounded_array.h"
#include "numeric/bounded_fixture.h"
#include "numeric/matrix_products.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/qp_reference.h"
#include "portfolio/weight_arrays.h"
#include "quendar.h"

namespace {

using namespace portfolio_test;
using quendar_test::Matrix;
using quendar_test::Vector;

const Vec two_means = {0.05, 0.10};
const Rows two_sigma = {{0.04, 0.01}, {0.01, 0.09}};

Rows inverse_of(const Rows &S) {
  const size_t n = S.size();
  Rows inv(n, Vec(n));
  for (size_t c = 0; c < n; ++c) {
    Vec e(n, 0.0), x;
    e[c] = 1.0;
    EXPECT_TRUE(solve_dense(S, e, x));
    for (size_t r = 0; r < n; ++r) inv[r][c] = x[r];
  }
  return inv;
}

Vec times(const Rows &A, const Vec &x) {
  Vec y(A.size(), 0.0);
  for (size_t i = 0; i < A.size(); ++i) y[i] = dot(A[i], x);
  return y;
}

// Least sum of squares under G x = d: x = G' (G G')^-1 d.
Vec least_squares_weights(const Rows &G, const Vec &d) {
  const size_t m = G.size(), n = G[0].size();
  Rows GG(m, Vec(m));
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < m; ++j) GG[i][j] = dot(G[i], G[j]);
  Vec y, x(n, 0.0);
  EXPECT_TRUE(solve_dense(GG, d, y));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < m; ++j) x[i] += G[j][i] * y[j];
  return x;
}

// min 1/2 x'Qx under E x = e through the bordered system, by Gaussian elimination.
Vec bordered_reference(const Rows &Q, const Rows &E, const Vec &e, const Vec &linear = {}) {
  const size_t n = Q.size(), N = n + E.size();
  Rows K(N, Vec(N, 0.0));
  Vec rhs(N, 0.0), s;
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) K[i][j] = Q[i][j];
    if (!linear.empty()) rhs[i] = linear[i];
  }
  for (size_t r = 0; r < E.size(); ++r) {
    for (size_t i = 0; i < n; ++i) K[n + r][i] = K[i][n + r] = E[r][i];
    rhs[n + r] = e[r];
  }
  EXPECT_TRUE(solve_dense(K, rhs, s));
  s.resize(n);
  return s;
}

void expect_close(const double *w, const Vec &want, double tol, const char *what) {
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(w[i], want[i], tol) << what << " weight " << i + 1;
}

TEST(ClosedFormWeights, HandExamples) {
  double w[2] = {7, 7};
  // Two assets: x1 + x2 = 1 and 0.05 x1 + 0.10 x2 = t fix the weights.
  Vec a = with_target(two_means, two_sigma, 3.0 / 40);
  EXPECT_EQ(vbWSSA(a.data(), w, 2), 1);
  expect_close(w, {0.5, 0.5}, 1e-12, "vbWSSA");
  EXPECT_NEAR(vbVSSA(a.data(), 2), 3.0 / 80, 1e-12);
  a = with_target(two_means, two_sigma, 1.0 / 8);
  EXPECT_EQ(vbWSSA(a.data(), w, 2), 1);
  expect_close(w, {-0.5, 1.5}, 1e-12, "vbWSSA short");
  EXPECT_EQ(vbWSSN(a.data(), w, 2), 1);  // the no-short-sales twin rejects the target
  expect_close(w, {0, 0}, 0, "vbWSSN");
  // Sigma^-1 1 / 1'Sigma^-1 1 for a diagonal Sigma: (1/0.04, 1/0.09) / (25 + 100/9).
  const Vec diagonal = mean_covariance({0.1, 0.2}, {{0.04, 0}, {0, 0.09}});
  EXPECT_EQ(WMVPSSA(diagonal.data(), w, 2), 1);
  expect_close(w, {9.0 / 13, 4.0 / 13}, 1e-15, "WMVPSSA");
  // x1 + x2 = 3 with x1 = 1.
  const Vec three = {1, 1, 3};
  EXPECT_EQ(vbWRML1(three.data(), w, 2, 1), 1);
  expect_close(w, {1, 2}, 1e-12, "vbWRML1");
  // Growth on the diagonal Sigma: 0.1 - 0.04 x1 = 0.2 - 0.09 x2 with x2 = 1 - x1 gives
  // 0.13 x1 = -0.01, x1 = -1/13.
  EXPECT_EQ(WGrowthSSA(diagonal.data(), w, 2), 1);
  expect_close(w, {-1.0 / 13, 14.0 / 13}, 1e-12, "WGrowthSSA");
}

// The frontier's terms: Sigma^-1 1, Sigma^-1 mu, A = 1'S^-1 mu, B = mu'S^-1 mu,
// C = 1'S^-1 1 and D = BC - A^2.
struct Frontier {
  Vec i1, imu;
  double A, B, C, D;
};

Frontier frontier_of(const Rows &S, const Vec &mu) {
  const Rows inv = inverse_of(S);
  const Vec ones(mu.size(), 1.0);
  Frontier f{times(inv, ones), times(inv, mu), 0, 0, 0, 0};
  f.A = dot(ones, f.imu), f.B = dot(mu, f.imu), f.C = dot(ones, f.i1), f.D = f.B * f.C - f.A * f.A;
  return f;
}

// The two-constraint frontier (full investment, mean t) in closed form:
// w = ((B - A t) Sigma^-1 1 + (C t - A) Sigma^-1 mu) / D.
Vec frontier_weights(const Rows &S, const Vec &mu, double t) {
  const Frontier f = frontier_of(S, mu);
  Vec w(mu.size());
  for (size_t i = 0; i < w.size(); ++i) w[i] = ((f.B - f.A * t) * f.i1[i] + (f.C * t - f.A) * f.imu[i]) / f.D;
  return w;
}

TEST(ClosedFormWeights, AgainstTextbookFormulas) {
  Random r{77};
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const size_t n = 2 + trial % 9;
    const int16_t n16 = static_cast<int16_t>(n);
    Vec mu(n);
    for (double &m : mu) m = r.uniform(0.02, 0.2);
    const Rows S = random_covariance(r, n);
    const Vec ones(n, 1.0);
    const Frontier f = frontier_of(S, mu);
    const Vec &i1 = f.i1, &imu = f.imu;
    const double A = f.A, B = f.B, C = f.C, D = f.D;
    const double t = r.uniform(0.0, 0.3);
    Vec w(n, 7.0), want(n);

    want = frontier_weights(S, mu, t);
    if (n >= 2) {
      const Vec a = with_target(mu, S, t);
      EXPECT_EQ(vbWSSA(a.data(), w.data(), n16), 1);
      expect_close(w.data(), want, 1e-8, "vbWSSA");
      EXPECT_NEAR(vbVSSA(a.data(), n16), quadratic(S, want), 1e-9);
      // The frontier's variance (A^2... ) in closed form: (C t^2 - 2 A t + B) / D.
      EXPECT_NEAR(vbVSSA(a.data(), n16), (C * t * t - 2 * A * t + B) / D, 1e-8);
    }
    // Minimum variance: Sigma^-1 1 / 1'Sigma^-1 1.
    const Vec ma = mean_covariance(mu, S);
    for (size_t i = 0; i < n; ++i) want[i] = i1[i] / C;
    EXPECT_EQ(WMVPSSA(ma.data(), w.data(), n16), 1);
    expect_close(w.data(), want, 1e-9, "WMVPSSA");
    // Growth: Sigma^-1 (mu - g 1) with g = (1'Sigma^-1 mu - 1) / 1'Sigma^-1 1.
    const double g = (A - 1) / C;
    for (size_t i = 0; i < n; ++i) want[i] = imu[i] - g * i1[i];
    EXPECT_EQ(WGrowthSSA(ma.data(), w.data(), n16), 1);
    expect_close(w.data(), want, 1e-8, "WGrowthSSA");

    // Further equalities, solved as a bordered system by elimination.
    if (n >= 4) {
      Vec e1(n), e2(n);
      for (size_t i = 0; i < n; ++i) {
        e1[i] = r.uniform(-1, 1);
        e2[i] = r.uniform(-1, 1);
      }
      const double d1 = r.uniform(-0.5, 0.5), d2 = r.uniform(-0.5, 0.5);
      Vec ra = with_target(mu, S, t);
      append_blocks(ra, {e1}, {d1});
      want = bordered_reference(S, {ones, mu, e1}, {1, t, d1});
      EXPECT_EQ(vbWRSSA(ra.data(), w.data(), n16, 1, 0), 1);
      expect_close(w.data(), want, 1e-8, "vbWRSSA");
      EXPECT_NEAR(vbVRSSA(ra.data(), n16, 1), quadratic(S, want), 1e-9);
      Vec ga = covariance(S);
      append_blocks(ga, {e1, e2}, {d1, d2});
      want = bordered_reference(S, {e1, e2}, {d1, d2});
      EXPECT_EQ(vbWGSSA(ga.data(), w.data(), n16, 2), 1);
      expect_close(w.data(), want, 1e-8, "vbWGSSA");
      EXPECT_NEAR(quendar::vbVGSSA(ga.data(), n16, 2), quadratic(S, want), 1e-9);

      // Least sum of squares: x = G'(GG')^-1 d.
      const Vec am = asset_major({e1, e2}, {d1, d2});
      want = least_squares_weights({e1, e2, ones}, {d1, d2, 1});
      EXPECT_EQ(vbWRMLA(am.data(), w.data(), n16, 2), 1);
      expect_close(w.data(), want, 1e-9, "vbWRMLA");
      EXPECT_NEAR(vbVRMLA(am.data(), n16, 2), dot(want, want), 1e-9);
      want = least_squares_weights({e1, e2}, {d1, d2});
      EXPECT_EQ(vbQRMLA(am.data(), w.data(), n16, 2), 1);
      expect_close(w.data(), want, 1e-9, "vbQRMLA");
      Vec blocks;
      append_blocks(blocks, {e1, e2}, {d1, d2});
      EXPECT_EQ(vbWMLA(blocks.data(), w.data(), n16, 2), 1);
      expect_close(w.data(), want, 1e-9, "vbWMLA");
      EXPECT_NEAR(vbVMLA(blocks.data(), n16, 2), dot(want, want), 1e-9);
      Vec first(n, 0.0);
      first[0] = 1;
      want = least_squares_weights({e1, e2, first}, {d1, d2, 1});
      EXPECT_EQ(vbWRML1(am.data(), w.data(), n16, 2), 1);
      expect_close(w.data(), want, 1e-9, "vbWRML1");
    }
  }
}

// The singularity checks read a zero pivot and each equality against its own
// row's data, so well-posed systems are solved whatever the units: the same
// minimum-variance weights with the covariance of daily returns (1e-4 to 1e-6)
// or times 1e-8 or 1e4, and with daily means (0.02 % to 0.08 %), the variances
// scaling with it; twin assets (a zero pivot) stay refused at every scale. (A
// system singular only in exact arithmetic, one asset a mix of others, may be
// accepted where its rounded answer meets every equality: one optimum of many.)
TEST(ClosedFormWeights, WeightsDoNotDependOnTheUnitsOfTheData) {
  Random r{2024};
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    const size_t n = 3 + trial % 6;
    const int16_t n16 = static_cast<int16_t>(n);
    const bool daily = trial % 2 == 1;
    Vec mu(n), extra(n);
    for (double &m : mu) m = daily ? r.uniform(0.0002, 0.0008) : r.uniform(0.02, 0.15);
    for (double &e : extra) e = r.uniform(-1, 1);
    const Rows base = daily ? factor_covariance(r, n, 0.01, 0.02) : factor_covariance(r, n, 0.10, 0.40);
    const double target = 0.5 * (*std::min_element(mu.begin(), mu.end()) + *std::max_element(mu.begin(), mu.end()));
    struct Answer {
      Vec wssa, wrssa, wgssa, wmvp;
      double vssa;
    };
    auto solve_at = [&](double scale) {
      const Rows S = scaled(base, scale);
      Answer x{Vec(n, 7), Vec(n, 7), Vec(n, 7), Vec(n, 7), 0};
      const Vec a = with_target(mu, S, target);
      EXPECT_EQ(vbWSSA(a.data(), x.wssa.data(), n16), 1) << scale;
      x.vssa = vbVSSA(a.data(), n16);
      Vec ra = a;
      append_blocks(ra, {extra}, {0.1});
      EXPECT_EQ(vbWRSSA(ra.data(), x.wrssa.data(), n16, 1, 0), 1) << scale;
      Vec ga = covariance(S);
      append_blocks(ga, {Vec(n, 1.0), extra}, {1.0, 0.1});
      EXPECT_EQ(vbWGSSA(ga.data(), x.wgssa.data(), n16, 2), 1) << scale;
      const Vec ma = mean_covariance(mu, S);
      EXPECT_EQ(WMVPSSA(ma.data(), x.wmvp.data(), n16), 1) << scale;
      return x;
    };
    const Answer one = solve_at(1.0);
    expect_close(one.wssa.data(), frontier_weights(base, mu, target), 1e-8, "vbWSSA at scale 1");
    for (double scale : {1e-8, 1e-4, 1e4}) {
      const Answer x = solve_at(scale);
      for (size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(x.wssa[i], one.wssa[i], 1e-9 * (1 + std::fabs(one.wssa[i]))) << scale;
        EXPECT_NEAR(x.wrssa[i], one.wrssa[i], 1e-9 * (1 + std::fabs(one.wrssa[i]))) << scale;
        EXPECT_NEAR(x.wgssa[i], one.wgssa[i], 1e-9 * (1 + std::fabs(one.wgssa[i]))) << scale;
        EXPECT_NEAR(x.wmvp[i], one.wmvp[i], 1e-9 * (1 + std::fabs(one.wmvp[i]))) << scale;
      }
      EXPECT_NEAR(x.vssa, scale * one.vssa, 1e-9 * scale * one.vssa) << scale;
    }
  }
  // Two identical daily assets with the same mean: singular at every scale, w untouched.
  for (double scale : {1e-8, 1e-4, 1.0, 1e4}) {
    const double v = 2e-4 * scale;
    const Vec twins = with_target({0.0005, 0.0005}, {{v, v}, {v, v}}, 0.0005);
    double w[2] = {7, 7};
    EXPECT_EQ(vbWSSA(twins.data(), w, 2), 0) << scale;
    EXPECT_EQ(vbVSSA(twins.data(), 2), 0.0) << scale;
    EXPECT_EQ(WMVPSSA(mean_covariance({0.0005, 0.0005}, {{v, v}, {v, v}}).data(), w, 2), 0) << scale;
    EXPECT_EQ(w[0], 7.0);
    EXPECT_EQ(w[1], 7.0);
  }
}

TEST(ClosedFormWeights, CovarianceReadingOrder) {
  // An asymmetric matrix tells the readings apart: row by row in the bordered
  // systems, column by column in WMVPSSA.
  const Rows S = {{0.04, 0.02, 0.0}, {0.0, 0.09, 0.01}, {0.03, 0.0, 0.16}};
  Rows St(3, Vec(3));
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) St[i][j] = S[j][i];
  const Vec mu = {0.05, 0.08, 0.12}, ones(3, 1.0);
  double w[3];
  const Vec a = with_target(mu, S, 0.09);
  EXPECT_EQ(vbWSSA(a.data(), w, 3), 1);
  expect_close(w, bordered_reference(S, {ones, mu}, {1, 0.09}), 1e-12, "vbWSSA rows");
  const Vec ma = mean_covariance(mu, S);
  const Vec i1 = times(inverse_of(St), ones);
  const double total = dot(ones, i1);
  EXPECT_EQ(WMVPSSA(ma.data(), w, 3), 1);
  expect_close(w, {i1[0] / total, i1[1] / total, i1[2] / total}, 1e-12, "WMVPSSA columns");
}

TEST(ClosedFormWeights, TwinsAndUnreadArguments) {
  Random r{9};
  const size_t n = 5;
  Vec mu(n);
  for (double &m : mu) m = r.uniform(0.02, 0.2);
  const Vec a = with_target(mu, random_covariance(r, n), 0.1);
  double w1[n], w2[n], w3[n];
  vbWSSA(a.data(), w1, n);
  vbWRSSA(a.data(), w2, n, 0, 0);
  vbWRSSA(a.data(), w3, n, 0, -12345);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(w1[i], w2[i]);
    EXPECT_EQ(w2[i], w3[i]);
  }
  EXPECT_EQ(vbVRSSA(a.data(), n, 0), vbVSSA(a.data(), n));
  // vbVRMLA is the sum of squares of vbWRMLA's weights.
  const Vec am = asset_major({{1, 2, 0, -1, 1}}, {0.3});
  vbWRMLA(am.data(), w1, n, 1);
  double squares = 0;
  for (double v : w1) squares += v * v;
  EXPECT_NEAR(vbVRMLA(am.data(), n, 1), squares, 1e-15);
}

TEST(ClosedFormWeights, SingularSystems) {
  double w[2] = {7, 7};
  // All means 0: the mean row of the system is entirely zero; invert reports it.
  const Vec zero_means = with_target({0, 0}, two_sigma, 0.0);
  EXPECT_EQ(vbWSSA(zero_means.data(), w, 2), 0);
  EXPECT_EQ(vbVSSA(zero_means.data(), 2), 0.0);
  EXPECT_EQ(vbVRSSA(zero_means.data(), 2, 0), 0.0);
  // A constraint with coefficients all 0.
  const Vec zero_row = {0, 0, 1};
  EXPECT_EQ(vbWMLA(zero_row.data(), w, 2, 1), 0);
  EXPECT_EQ(vbVMLA(zero_row.data(), 2, 1), 0.0);
  EXPECT_EQ(vbQRMLA(zero_row.data(), w, 2, 1), 0);
  // A covariance matrix with a zero row.
  const Vec zero_sigma = mean_covariance({0.1, 0.2}, {{0.04, 0.0}, {0.0, 0.0}});
  EXPECT_EQ(WMVPSSA(zero_sigma.data(), w, 2), 0);
  // diag(1, -1) inverts to itself, whose elements sum to 0: no weights summing to 1.
  const Vec sums_to_zero = mean_covariance({0.1, 0.2}, {{1, 0}, {0, -1}});
  EXPECT_EQ(WMVPSSA(sums_to_zero.data(), w, 2), 0);
  EXPECT_EQ(w[0], 7.0);
  EXPECT_EQ(w[1], 7.0);
  // Equal means make the two border rows dependent but not zero: the system is
  // singular (a zero pivot in the elimination) and rejected like the others.
  const Vec equal_means = with_target({0.1, 0.1}, two_sigma, 0.1);
  EXPECT_EQ(vbWSSA(equal_means.data(), w, 2), 0);
  EXPECT_EQ(vbVSSA(equal_means.data(), 2), 0.0);
  EXPECT_EQ(w[0], 7.0);
  EXPECT_EQ(w[1], 7.0);
}

TEST(ClosedFormWeights, RejectedCountsAndPointers) {
  const Vec a(64, 0.01);
  const struct {
    int16_t n, k;
  } bad[] = {{0, 0}, {-1, 0}, {2, -1}, {-32768, 0}};
  for (const auto &c : bad) {
    double w[4] = {7, 7, 7, 7};
    if (c.k == 0) {
      EXPECT_EQ(vbWSSA(a.data(), w, c.n), 0);
      EXPECT_EQ(vbVSSA(a.data(), c.n), 0.0);
      EXPECT_EQ(WMVPSSA(a.data(), w, c.n), 0);
      EXPECT_EQ(WGrowthSSA(a.data(), w, c.n), 0);
    }
    EXPECT_EQ(vbWRSSA(a.data(), w, c.n, c.k, 0), 0);
    EXPECT_EQ(vbVRSSA(a.data(), c.n, c.k), 0.0);
    EXPECT_EQ(vbWGSSA(a.data(), w, c.n, c.k), 0);
    EXPECT_EQ(quendar::vbVGSSA(a.data(), c.n, c.k), 0.0);
    // The ML exports: a count below 1 or m below 0.
    const int16_t ml_a = c.k < 0 ? 2 : c.n, ml_m = c.k < 0 ? c.k : 1;
    EXPECT_EQ(vbWRMLA(a.data(), w, ml_a, ml_m), 0);
    EXPECT_EQ(vbVRMLA(a.data(), ml_a, ml_m), 0.0);
    EXPECT_EQ(vbQRMLA(a.data(), w, ml_a, ml_m), 0);
    EXPECT_EQ(vbWRML1(a.data(), w, ml_a, ml_m), 0);
    EXPECT_EQ(vbWMLA(a.data(), w, ml_a, ml_m), 0);
    EXPECT_EQ(vbVMLA(a.data(), ml_a, ml_m), 0.0);
    for (double v : w) EXPECT_EQ(v, 7.0) << c.n << " " << c.k;
  }
  double w[2] = {7, 7};
  EXPECT_EQ(vbWSSA(nullptr, w, 2), 0);
  EXPECT_EQ(vbWSSA(a.data(), nullptr, 2), 0);
  EXPECT_EQ(vbVMLA(nullptr, 2, 1), 0.0);
  EXPECT_EQ(WMVPSSA(a.data(), nullptr, 2), 0);
  EXPECT_EQ(w[0], 7.0);
}

TEST(ClosedFormFamily, RoutinesNothingCalls) {
  // v = (1, 2), K = (1, 2; 3, 4): 1*1*1 + 1*2*2 + 2*2*4 = 21; K(2, 1) is not read.
  const Vec vk = {1, 2, 1, 2, 3, 4};
  EXPECT_EQ(quendar::vbUpperTriangleForm(vk.data(), 2), 21.0);
  EXPECT_EQ(quendar::vbArrayLength(vk.data(), 6), 6);
  EXPECT_EQ(quendar::vbArrayLength(vk.data(), 0), 1);
  EXPECT_EQ(quendar::vbArrayLength(vk.data(), -3), 1);
  Vector x(3, {1, 2, 3}), y(3, {4, -5, 6});
  EXPECT_EQ(quendar::DotProductAlt(x.v, y.v, 3), 4.0 - 10 + 18);
}

TEST(ClosedFormFamily, VarianceFormReadsTheWholeMatrix) {
  // A = (1, 2; 3, 4), x = (1, 2): 1*1*1 + 2*1*2 + 3*2*1 + 4*2*2 = 27, both
  // triangles read (the upper triangle doubled would give 1 + 8 + 16 = 25).
  Matrix A(2, {1, 2, 3, 4});
  Vector x(2, {1, 2});
  EXPECT_EQ(quendar::QuadraticFormFull(A.m, x.v, 2), 27.0);
  EXPECT_EQ(quendar::QuadraticFormFull(A.m, x.v, 0), 0.0);
}

TEST(ClosedFormFamily, EmptyRoutinesAllocateAndChangeNothing) {
  // The three hooks and the system hook: the next allocation is set to fail, so
  // any work storage they asked for would show, as would a change to the system.
  const std::vector<double> rows = {2, -1, 0.5, -1, 3, 1e-300, 0.5, 1e-300, -0.0};
  const std::vector<double> rhs = {1, -2, 4};
  Matrix M(3, rows);
  Vector q(3, rhs);
  quendar::fail_allocation_after(0);
  quendar::NoopHookA();
  quendar::NoopHookB();
  quendar::NoopHookC();
  quendar::NoopSystemHook(3, M.m, q.v);
  EXPECT_TRUE(quendar::disarm_allocation_failure());
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(q.v[i], rhs[i - 1]);
    for (int32_t j = 1; j <= 3; ++j) {
      const double want = rows[(i - 1) * 3 + (j - 1)];
      EXPECT_EQ(std::memcmp(&M.m[i][j], &want, sizeof want), 0) << i << " " << j;
    }
  }
}

}  // namespace
