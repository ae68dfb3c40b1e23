// No-short-sales weights whatever the units of the data: every problem is
// solved with its covariance matrix multiplied by 1e-8, 1e-4, 1 and 1e4 (for
// the sum-of-squares exports, whose objective has no units, the constraint rows
// and right-hand sides instead), and each answer is checked against the exact
// optimum of the programme the export states. The minimum-variance weights are
// the same at every scale, and the variances scale with the covariance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "portfolio/lcp_units.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/no_short_sales_weights.h"
#include "portfolio/qp_reference.h"
#include "portfolio/weight_arrays.h"
#include "quendar.h"

namespace {

using namespace portfolio_test;

// Scale 1 first: the other scales' weights are compared with its weights.
const double scales[] = {1.0, 1e-8, 1e-4, 1e4};

// The exact optimum of p: by enumerating active sets up to 8 assets, otherwise
// by the optimality conditions on the support of the answer itself. Expects the
// answer within 1e-7 of it (weights are of order 1), feasible (equalities to
// relative 1e-8) and of no negative weight. Returns the optimum, empty when
// none was found.
Vec expect_optimal(const Qp &p, const Vec &answer) {
  const size_t n = answer.size();
  Vec want;
  const bool small = n <= 8;
  if (!(small ? qp_reference(p, want) : optimum_on_support(p, answer, want))) {
    double sum = 0;
    for (double v : answer) sum += v;
    ADD_FAILURE() << (small ? "the reference finds no optimum"
                            : "the answer does not meet the optimality conditions on its own support")
                  << " (sum of the weights " << sum << ")";
    return {};
  }
  for (size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(answer[i], want[i], 1e-7) << "weight " << i + 1;
    EXPECT_GE(answer[i], 0.0) << "weight " << i + 1;
  }
  // |row . answer - rhs| against 1e-8 of |rhs| + sum |row_i answer_i|.
  auto excess = [&](const Vec &row, double rhs) {
    double value = 0, size = std::fabs(rhs);
    for (size_t i = 0; i < n; ++i) {
      value += row[i] * answer[i];
      size += std::fabs(row[i] * answer[i]);
    }
    return size > 0 ? (value - rhs) / size : 0.0;
  };
  for (size_t r = 0; r < p.E.size(); ++r) EXPECT_LE(std::fabs(excess(p.E[r], p.e[r])), 1e-8) << "equality " << r + 1;
  for (size_t r = 0; r < p.G.size(); ++r) EXPECT_LE(excess(p.G[r], p.g[r]), 1e-8) << "inequality " << r + 1;
  return want;
}

// One export on one problem, at every scale s.
struct Case {
  std::string what;
  // Calls the export on the problem at scale s, writing the weights into w.
  std::function<int16_t(double s, double *w)> weights;
  // The programme it states at scale s.
  std::function<Qp(double s)> problem;
  // The variance export's value at scale s, compared with x'Qx of the optimum; may be empty.
  std::function<double(double s)> variance;
  bool scale_free_weights;
};

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void check_at_every_scale(const Case &c, size_t n) {
  Vec at_one;
  for (double s : scales) {
    SCOPED_TRACE(c.what + " at scale " + number(s));
    const Qp p = c.problem(s);
    Vec w(n, 7.0);
    EXPECT_EQ(c.weights(s, w.data()), 1);
    const Vec want = expect_optimal(p, w);
    if (c.variance && !want.empty()) {
      const double expected = quadratic(p.Q, want);
      EXPECT_NEAR(c.variance(s), expected, 1e-7 * expected);
    }
    if (!c.scale_free_weights) continue;
    if (s == 1.0) at_one = w;
    else
      for (size_t i = 0; i < n; ++i) EXPECT_NEAR(w[i], at_one[i], 1e-9) << "weight " << i + 1 << " against scale 1";
  }
}

// A random well-posed problem: means and a factor covariance of annual data
// (returns 2 % to 15 %, volatilities 10 % to 40 %) or of daily data (0.02 % to
// 0.08 %, 1 % to 2 %); a feasible point x0 with every weight positive; an
// equality through x0 and two inequalities that x0 meets with a margin; a
// point x1 of positive weights whose mean is the high target.
struct Problem {
  size_t n;
  Vec mu;
  Rows sigma;
  Vec x0, x1, g, h1, h2;
  double inside_target, high_target, r1, r2;
};

Problem random_problem(uint64_t seed, size_t n, bool daily) {
  Random r{seed};
  Problem P;
  P.n = n;
  P.mu.resize(n);
  for (double &m : P.mu) m = daily ? r.uniform(0.0002, 0.0008) : r.uniform(0.02, 0.15);
  P.sigma = daily ? factor_covariance(r, n, 0.01, 0.02) : factor_covariance(r, n, 0.10, 0.40);
  P.x0 = random_weights(r, n);
  P.g.resize(n);
  P.h1.resize(n);
  P.h2.resize(n);
  for (size_t i = 0; i < n; ++i) {
    P.g[i] = r.uniform(-1, 1);
    P.h1[i] = r.uniform(0, 1);
    P.h2[i] = r.uniform(-0.5, 1);
  }
  double lo = P.mu[0], hi = P.mu[0];
  for (double m : P.mu) {
    lo = std::fmin(lo, m);
    hi = std::fmax(hi, m);
  }
  P.inside_target = dot(P.mu, P.x0);
  P.high_target = lo + 0.85 * (hi - lo);
  // x0 moved toward the asset of the largest (or smallest) mean until its mean is the high target.
  size_t k = 0;
  for (size_t i = 0; i < n; ++i)
    if (P.high_target > P.inside_target ? P.mu[i] > P.mu[k] : P.mu[i] < P.mu[k]) k = i;
  const double theta = (P.high_target - P.inside_target) / (P.mu[k] - P.inside_target);
  P.x1 = scaled(P.x0, 1 - theta);
  P.x1[k] += theta;
  P.r1 = dot(P.h1, P.x0) + r.uniform(0.0, 0.05);
  P.r2 = dot(P.h2, P.x0) + r.uniform(0.0, 0.05);
  return P;
}

std::vector<Case> cases_of(const Problem &P) {
  const size_t n = P.n;
  const int16_t n16 = static_cast<int16_t>(n);
  const Vec ones(n, 1.0), zero(n, 0.0), minus_mu = scaled(P.mu, -1.0);
  const double gx = dot(P.g, P.x0), h1x = dot(P.h1, P.x0), gx1 = dot(P.g, P.x1), t1 = P.high_target;
  std::vector<Case> cases;

  for (double t : {P.inside_target, P.high_target}) {
    auto array = [=](double s) { return with_target(P.mu, scaled(P.sigma, s), t); };
    cases.push_back({"vbWSSN target " + number(t),
                     [=](double s, double *w) { return vbWSSN(array(s).data(), w, n16); },
                     [=](double s) { return Qp{scaled(P.sigma, s), zero, {ones, P.mu}, {1, t}, {}, {}}; },
                     [=](double s) { return vbVSSN(array(s).data(), n16); }, true});
  }
  auto budget = [=](double s) { return mean_covariance(P.mu, scaled(P.sigma, s)); };
  cases.push_back({"WMVPSSN", [=](double s, double *w) { return WMVPSSN(budget(s).data(), w, n16); },
                   [=](double s) { return Qp{scaled(P.sigma, s), zero, {ones}, {1}, {}, {}}; }, nullptr, true});
  cases.push_back({"WGrowthSSN", [=](double s, double *w) { return WGrowthSSN(budget(s).data(), w, n16); },
                   [=](double s) { return Qp{scaled(P.sigma, s), minus_mu, {ones}, {1}, {}, {}}; }, nullptr,
                   false});
  for (double lambda : {0.5, 4.0, 25.0})
    cases.push_back({"WGeneralSSN lambda " + number(lambda),
                     [=](double s, double *w) { return WGeneralSSN(budget(s).data(), w, n16, lambda); },
                     [=](double s) { return Qp{scaled(P.sigma, lambda * s), minus_mu, {ones}, {1}, {}, {}}; },
                     nullptr, false});

  // Target mean, one equality and two inequalities behind it.
  auto restricted = [=](double s) {
    Vec a = with_target(P.mu, scaled(P.sigma, s), P.inside_target);
    append_blocks(a, {P.g, P.h1, P.h2}, {gx, P.r1, P.r2});
    return a;
  };
  cases.push_back({"vbWRSSN", [=](double s, double *w) { return vbWRSSN(restricted(s).data(), w, n16, 1, 2); },
                   [=](double s) {
                     return Qp{scaled(P.sigma, s), zero,         {ones, P.mu, P.g}, {1, P.inside_target, gx},
                               {P.h1, P.h2},       {P.r1, P.r2}};
                   },
                   [=](double s) { return vbVRSSN(restricted(s).data(), n16, 1, 2); }, true});
  // Full investment and the equality given as blocks, the two inequalities.
  auto general = [=](double s) {
    Vec a = covariance(scaled(P.sigma, s));
    append_blocks(a, {ones, P.g, P.h1, P.h2}, {1, gx, P.r1, P.r2});
    return a;
  };
  cases.push_back({"vbWGSSN", [=](double s, double *w) { return vbWGSSN(general(s).data(), w, n16, 2, 2); },
                   [=](double s) {
                     return Qp{scaled(P.sigma, s), zero, {ones, P.g}, {1, gx}, {P.h1, P.h2}, {P.r1, P.r2}};
                   },
                   [=](double s) { return quendar::vbVGSSN(general(s).data(), n16, 2, 2); }, true});

  // Least sum of squares under two equalities, their rows and right-hand sides
  // in units of s: with full investment, the high target and an equality
  // through x1 (vbWRMLN); without it, two equalities through x0 (vbQRMLN).
  auto high = [=](double s) { return asset_major({scaled(P.mu, s), scaled(P.g, s)}, {t1 * s, gx1 * s}); };
  auto table = [=](double s) { return asset_major({scaled(P.g, s), scaled(P.h1, s)}, {gx * s, h1x * s}); };
  const Rows I = identity(n);
  cases.push_back({"vbWRMLN", [=](double s, double *w) { return vbWRMLN(high(s).data(), w, n16, 2); },
                   [=](double s) {
                     return Qp{I, zero, {scaled(P.mu, s), scaled(P.g, s), ones}, {t1 * s, gx1 * s, 1}, {}, {}};
                   },
                   nullptr, true});
  cases.push_back({"vbQRMLN", [=](double s, double *w) { return vbQRMLN(table(s).data(), w, n16, 2); },
                   [=](double s) { return Qp{I, zero, {scaled(P.g, s), scaled(P.h1, s)}, {gx * s, h1x * s}, {}, {}}; },
                   nullptr, true});
  return cases;
}

// Up to 8 assets against active-set enumeration, 20 to 60 against the
// optimality conditions; annual and daily data alternate.
TEST(NoShortSalesScale, WeightsAndVariancesAtEveryScale) {
  const size_t sizes[] = {4, 5, 6, 7, 8, 4, 6, 8, 20, 40, 60, 30};
  uint64_t seed = 4100;
  for (size_t n : sizes) {
    const bool daily = seed % 2 == 1;
    const Problem P = random_problem(seed, n, daily);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(n) + (daily ? " daily" : " annual") +
                 " assets");
    for (const Case &c : cases_of(P)) check_at_every_scale(c, n);
    ++seed;
  }
}

TEST(NoShortSalesScale, DailyCovarianceReproducers) {
  // Minimum variance of two assets: w1 = (s22 - s12) / (s11 + s22 - 2 s12)
  // = (0.09 - 0.01) / (0.04 + 0.09 - 0.02) = 8/11, both weights positive, at any
  // multiple of Sigma; the means (0, 0) are not read.
  for (double s : {3e-4, 1e-3, 1.0}) {
    const Vec a = mean_covariance({0, 0}, scaled(Rows{{0.04, 0.01}, {0.01, 0.09}}, s));
    double w[2] = {7, 7};
    EXPECT_EQ(WMVPSSN(a.data(), w, 2), 1);
    EXPECT_NEAR(w[0], 8.0 / 11, 1e-12) << "scale " << s;
    EXPECT_NEAR(w[1], 3.0 / 11, 1e-12) << "scale " << s;
  }
  // Five assets of 1 % to 2 % daily volatility, every correlation 0.3.
  Random r{303};
  const Vec ones(5, 1.0), zero(5, 0.0);
  for (int trial = 0; trial < 200; ++trial) {
    Vec volatility(5), mu(5);
    for (size_t i = 0; i < 5; ++i) {
      volatility[i] = r.uniform(0.01, 0.02);
      mu[i] = r.uniform(0.0002, 0.0008);
    }
    const Rows S = covariance_of(volatility, constant_correlation(5, 0.3));
    const Vec a = mean_covariance(mu, S);
    Vec w(5, 7.0);
    SCOPED_TRACE("trial " + std::to_string(trial));
    EXPECT_EQ(WMVPSSN(a.data(), w.data(), 5), 1);
    expect_optimal({S, zero, {ones}, {1}, {}, {}}, w);
  }
}

// The smallest data the solver takes as given, in the caller's numbers: the
// largest variance and the largest mean just above 2^-5 (volatilities 4 % to
// 18 %, means 0.5 % to 3.2 %), the other assets far below them, so that the
// pivot tolerance meets the smallest numbers it is left to serve unscaled.
// Each answer is the exact optimum.
TEST(NoShortSalesScale, LeastDataSolvedAsGivenAreOptimal) {
  Random r{515};
  for (int trial = 0; trial < 60; ++trial) {
    const size_t n = 3 + trial % 6;
    const int16_t n16 = static_cast<int16_t>(n);
    SCOPED_TRACE("trial " + std::to_string(trial));
    Vec volatility(n), mu(n);
    for (size_t i = 0; i < n; ++i) {
      volatility[i] = r.uniform(0.04, 0.12);
      mu[i] = r.uniform(0.005, 0.02);
    }
    volatility[trial % n] = r.uniform(0.1768, 0.18);  // variance just above 2^-5 = 0.03125
    mu[(trial + 1) % n] = r.uniform(0.0313, 0.032);
    const Rows S = covariance_of(volatility, constant_correlation(n, r.uniform(-0.1, 0.6)));
    const double lo = *std::min_element(mu.begin(), mu.end()), hi = *std::max_element(mu.begin(), mu.end());
    const double t = lo + r.uniform(0.1, 0.9) * (hi - lo);
    Vec a = with_target(mu, S, t);
    // Taken as given: no unit differs from 1.
    const int32_t N = static_cast<int32_t>(n) + 4;
    quendar_test::Matrix M(N);
    quendar_test::Vector q(N), row(N), column(N);
    ASSERT_EQ(quendar::SetupSSN(static_cast<int32_t>(n), a.data(), M.m, q.v), 1);
    quendar::LcpUnits units = {true, 0.0, row.v, column.v};
    quendar::choose_lcp_units(N, static_cast<int32_t>(n), M.m, q.v, units);
    EXPECT_FALSE(units.scaled);
    const Vec ones(n, 1.0), zero(n, 0.0);
    Vec w(n, 7.0);
    EXPECT_EQ(vbWSSN(a.data(), w.data(), n16), 1);
    expect_optimal({S, zero, {ones, mu}, {1, t}, {}, {}}, w);
    Vec wm(n, 7.0);
    EXPECT_EQ(WMVPSSN(mean_covariance(mu, S).data(), wm.data(), n16), 1);
    expect_optimal({S, zero, {ones}, {1}, {}, {}}, wm);
  }
}

}  // namespace
