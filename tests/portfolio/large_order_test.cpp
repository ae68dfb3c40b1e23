// No-short-sales weights of problems whose complementarity order N reaches
// 1000 and beyond (pivot rows numbered 1000 and up), on data whose optimum is
// known in closed form. Each solve costs of the order of N^3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "portfolio/weight_arrays.h"
#include "quendar.h"

namespace {

using namespace portfolio_test;

// The order near 2000 takes about ten seconds natively; the sanitizer build
// (several times slower) leaves it out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Each weight within relative 1e-7 of its exact value (the weights are of order 1/n).
void expect_weights(const Vec &w, const Vec &want, const std::string &what) {
  size_t wrong = 0;
  for (size_t i = 0; i < want.size(); ++i)
    if (!(std::fabs(w[i] - want[i]) <= 1e-7 * std::fabs(want[i]))) ++wrong;
  double sum = 0;
  for (double v : w) sum += v;
  EXPECT_EQ(wrong, 0u) << what << ": weights off their exact values (sum of the weights " << sum << ", weight 1 "
                       << w[0] << " against " << want[0] << ")";
}

// Means alternating 0.05 (odd assets, asset 1 first) and 0.10, Sigma = 0.04 I,
// target 0.07. The objective and constraints are unchanged by permuting the
// assets of one mean, and the objective is strictly convex, so the optimum puts
// one weight a on each of the p = ceil(n/2) assets of 0.05 and one weight b on
// each of the r = floor(n/2) of 0.10: p a + r b = 1 and 0.05 p a + 0.10 r b =
// 0.07 give p a = 0.6, r b = 0.4. Both are positive, so x >= 0 binds nowhere
// (the gradient 0.04 x is constant on each group, a combination of the two
// constraint rows). Variance 0.04 (p a^2 + r b^2) = 0.04 (0.36/p + 0.16/r).
struct Alternating {
  explicit Alternating(size_t n) : n(n), array(n + n * n + 1, 0.0), want(n) {
    const size_t p = (n + 1) / 2, r = n / 2;
    for (size_t i = 0; i < n; ++i) {
      const bool low = i % 2 == 0;
      array[i] = low ? 0.05 : 0.10;
      array[n + i * n + i] = 0.04;
      want[i] = low ? 0.6 / p : 0.4 / r;
    }
    array[n + n * n] = 0.07;
    variance = 0.04 * (0.36 / p + 0.16 / r);
  }
  size_t n;
  Vec array, want;
  double variance;
};

TEST(NoShortSalesLargeOrders, TargetMeanAroundOrderOneThousand) {
  // N = n + 4: 999, 1000, 1001.
  for (size_t n : {995, 996, 997}) {
    const Alternating problem(n);
    Vec w(n, 7.0);
    EXPECT_EQ(vbWSSN(problem.array.data(), w.data(), static_cast<int16_t>(n)), 1);
    expect_weights(w, problem.want, "vbWSSN, " + std::to_string(n) + " assets");
    const double variance = vbVSSN(problem.array.data(), static_cast<int16_t>(n));
    EXPECT_NEAR(variance, problem.variance, 1e-9 * problem.variance) << "vbVSSN, " << n << " assets";
  }
}

TEST(NoShortSalesLargeOrders, TargetMeanNearOrderTwoThousand) {
  if (sanitized) GTEST_SKIP() << "too slow under the sanitizers";
  const size_t n = 1999;  // N = 2003
  const Alternating problem(n);
  Vec w(n, 7.0);
  EXPECT_EQ(vbWSSN(problem.array.data(), w.data(), static_cast<int16_t>(n)), 1);
  expect_weights(w, problem.want, "vbWSSN, 1999 assets");
}

TEST(NoShortSalesLargeOrders, MinimumVarianceAroundOrderOneThousand) {
  // Sigma diagonal with distinct variances s_i: the optimum of full investment
  // alone has s_i w_i equal for all i (one multiplier), so w_i = (1/s_i) / sum 1/s_j,
  // all positive. N = n + 2: 1000, 1001.
  for (size_t n : {998, 999}) {
    Vec array(n + n * n, 0.0), want(n);
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
      const double s = 0.02 + 0.06 * static_cast<double>(i) / static_cast<double>(n - 1);
      array[i] = 0.08;
      array[n + i * n + i] = s;
      total += want[i] = 1.0 / s;
    }
    for (double &v : want) v /= total;
    Vec w(n, 7.0);
    EXPECT_EQ(WMVPSSN(array.data(), w.data(), static_cast<int16_t>(n)), 1);
    expect_weights(w, want, "WMVPSSN, " + std::to_string(n) + " assets");
  }
}

TEST(NoShortSalesLargeOrders, SumOfSquaresAtOrderOneThousand) {
  // a = 996 assets, m = 1: N = a + 2m + 2 = 1000. The constraint puts 0.6 on the
  // first half of the assets; the least sum of squares under it and full
  // investment spreads each half evenly (same argument as above): 0.6/498 on
  // the first 498 assets, 0.4/498 on the others.
  const size_t a = 996, half = a / 2;
  Rows G(1, Vec(a, 0.0));
  Vec want(a);
  for (size_t i = 0; i < a; ++i) {
    if (i < half) G[0][i] = 1.0;
    want[i] = (i < half ? 0.6 : 0.4) / static_cast<double>(half);
  }
  const Vec array = asset_major(G, {0.6});
  Vec w(a, 7.0);
  EXPECT_EQ(vbWRMLN(array.data(), w.data(), static_cast<int16_t>(a), 1), 1);
  expect_weights(w, want, "vbWRMLN, 996 assets");
}

}  // namespace
