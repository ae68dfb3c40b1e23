// Closed-form and nearest-asset weights whose linear system is singular: two
// identical assets, a constraint repeated or a multiple of another. The W
// exports return 0 with the caller's weights untouched, the V exports 0.0.
// Nearly singular systems that have one solution are still solved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "portfolio/closed_form_weights.h"
#include "portfolio/qp_reference.h"
#include "portfolio/weight_arrays.h"
#include "quendar.h"

namespace {

using namespace portfolio_test;

constexpr double mark = 7.0;

// Two identical assets: equal means and equal rows (and columns) of Sigma.
const Vec twin_means = {0.05, 0.05};
const Rows twin_sigma = {{0.04, 0.04}, {0.04, 0.04}};
// Three assets, the last two identical.
const Vec three_means = {0.10, 0.05, 0.05};
const Rows three_twin_sigma = {{0.09, 0.01, 0.01}, {0.01, 0.04, 0.04}, {0.01, 0.04, 0.04}};
// Three distinct assets, for systems made singular by their constraints.
const Vec distinct_means = {0.05, 0.08, 0.12};
const Rows distinct_sigma = {{0.04, 0.006, 0.004}, {0.006, 0.09, 0.012}, {0.004, 0.012, 0.16}};
const Vec full_investment = {1, 1, 1};

struct WeightCase {
  std::string what;
  size_t n;
  std::function<int16_t(double *w)> call;
};

struct FormCase {
  std::string what;
  std::function<double()> call;
};

TEST(SingularSystems, WeightExportsRejectAndLeaveTheWeights) {
  const Vec twins = with_target(twin_means, twin_sigma, 0.05);
  const Vec twins_budget = mean_covariance(twin_means, twin_sigma);
  const Vec three_twins = mean_covariance(three_means, three_twin_sigma);
  // Full investment given again as an equality block, and as 0.1 times itself.
  Vec repeated = with_target(distinct_means, distinct_sigma, 0.09);
  append_blocks(repeated, {full_investment}, {1});
  Vec tenth = with_target(distinct_means, distinct_sigma, 0.09);
  append_blocks(tenth, {{0.1, 0.1, 0.1}}, {0.1});
  Vec general = covariance(distinct_sigma);
  append_blocks(general, {full_investment, {3, 3, 3}}, {1, 3});
  // Asset-major tables of one constraint: the full-investment row itself, a
  // tenth of it, and asset 1's weight = 1 (the row vbWRML1 adds).
  const Vec ml_budget = asset_major({full_investment}, {1});
  const Vec ml_tenth = asset_major({{0.1, 0.1, 0.1}}, {0.1});
  const Vec ml_first = asset_major({{1, 0, 0}}, {1});
  // Two constraints, the second twice the first.
  const Vec ml_double = asset_major({{1, 2, 3}, {2, 4, 6}}, {1, 2});
  Vec blocks_repeated;
  append_blocks(blocks_repeated, {{1, 2, 3}, {1, 2, 3}}, {1, 1});
  // Three times the first row in decimals, not exactly in binary: elimination
  // leaves a pivot of rounding size instead of 0, and the inverse's answer
  // breaks the constraints.
  const Rows decimal_rows = {{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}};
  Vec blocks_decimal, general_decimal = covariance(distinct_sigma);
  append_blocks(blocks_decimal, decimal_rows, {0.1, 0.3});
  append_blocks(general_decimal, decimal_rows, {0.1, 0.3});
  // Nearest assets: one attribute (2, 2, 5), target 3: assets 1 and 2 are the
  // nearest, with the same attribute. Two attributes: assets (1, 1), (2, 2),
  // (3, 3) are nearest the target (2, 2.5), and their attribute rows are equal.
  const Vec nearest_one = {2, 2, 5, 3};
  const Vec nearest_two = {1, 1, 2, 2, 3, 3, 10, 0, 2, 2.5};

  const WeightCase cases[] = {
      {"vbWSSA twins", 2, [&](double *w) { return vbWSSA(twins.data(), w, 2); }},
      {"vbWRSSA twins", 2, [&](double *w) { return vbWRSSA(twins.data(), w, 2, 0, 0); }},
      {"vbWRSSA full investment repeated", 3, [&](double *w) { return vbWRSSA(repeated.data(), w, 3, 1, 0); }},
      {"vbWRSSA a tenth of full investment", 3, [&](double *w) { return vbWRSSA(tenth.data(), w, 3, 1, 0); }},
      {"vbWGSSA full investment and three times it", 3,
       [&](double *w) { return vbWGSSA(general.data(), w, 3, 2); }},
      {"WGrowthSSA twins", 2, [&](double *w) { return WGrowthSSA(twins_budget.data(), w, 2); }},
      {"WMVPSSA twins", 2, [&](double *w) { return WMVPSSA(twins_budget.data(), w, 2); }},
      {"WMVPSSA two of three identical", 3, [&](double *w) { return WMVPSSA(three_twins.data(), w, 3); }},
      {"vbWRMLA full investment repeated", 3, [&](double *w) { return vbWRMLA(ml_budget.data(), w, 3, 1); }},
      {"vbWRMLA a tenth of full investment", 3, [&](double *w) { return vbWRMLA(ml_tenth.data(), w, 3, 1); }},
      {"vbQRMLA a constraint and twice it", 3, [&](double *w) { return vbQRMLA(ml_double.data(), w, 3, 2); }},
      {"vbWRML1 the first weight fixed twice", 3, [&](double *w) { return vbWRML1(ml_first.data(), w, 3, 1); }},
      {"vbWMLA a block repeated", 3, [&](double *w) { return vbWMLA(blocks_repeated.data(), w, 3, 2); }},
      {"vbWMLA a block and three times it in decimals", 3,
       [&](double *w) { return vbWMLA(blocks_decimal.data(), w, 3, 2); }},
      {"vbWGSSA a block and three times it in decimals", 3,
       [&](double *w) { return vbWGSSA(general_decimal.data(), w, 3, 2); }},
      {"WNearestA two equal nearest assets", 3, [&](double *w) { return WNearestA(nearest_one.data(), w, 3, 1); }},
      {"WNearestA three nearest on a line", 4, [&](double *w) { return WNearestA(nearest_two.data(), w, 4, 2); }},
  };
  for (const auto &c : cases) {
    Vec w(c.n, mark);
    const int16_t result = c.call(w.data());
    bool untouched = true;
    std::string weights;
    for (double v : w) {
      untouched = untouched && v == mark;
      weights += ' ';
      weights += std::to_string(v);
    }
    EXPECT_TRUE(result == 0 && untouched) << c.what << ": result " << result << ", weights" << weights;
  }

  const FormCase forms[] = {
      {"vbVSSA twins", [&] { return vbVSSA(twins.data(), 2); }},
      {"vbVRSSA twins", [&] { return vbVRSSA(twins.data(), 2, 0); }},
      {"vbVRSSA full investment repeated", [&] { return vbVRSSA(repeated.data(), 3, 1); }},
      {"vbVRSSA a tenth of full investment", [&] { return vbVRSSA(tenth.data(), 3, 1); }},
      {"vbVGSSA full investment and three times it", [&] { return quendar::vbVGSSA(general.data(), 3, 2); }},
      {"vbVRMLA full investment repeated", [&] { return vbVRMLA(ml_budget.data(), 3, 1); }},
      {"vbVRMLA a tenth of full investment", [&] { return vbVRMLA(ml_tenth.data(), 3, 1); }},
      {"vbVMLA a block repeated", [&] { return vbVMLA(blocks_repeated.data(), 3, 2); }},
      {"vbVMLA a block and three times it in decimals", [&] { return vbVMLA(blocks_decimal.data(), 3, 2); }},
      {"vbVGSSA a block and three times it in decimals",
       [&] { return quendar::vbVGSSA(general_decimal.data(), 3, 2); }},
  };
  for (const auto &c : forms) EXPECT_EQ(c.call(), 0.0) << c.what;
}

// Two assets of volatilities 0.2 and 0.3 with correlation 0.999999: Sigma is
// nearly singular (condition about 2e6), the problems have one solution each.
TEST(SingularSystems, NearlySingularSystemsAreSolved) {
  const double s1 = 0.2, s2 = 0.3, c = 0.999999 * s1 * s2;
  const Rows S = {{s1 * s1, c}, {c, s2 * s2}};
  double w[3] = {mark, mark, mark};
  // Different means: x1 + x2 = 1 and 0.05 x1 + 0.10 x2 = 0.07 fix (0.6, 0.4).
  const Vec a = with_target({0.05, 0.10}, S, 0.07);
  EXPECT_EQ(vbWSSA(a.data(), w, 2), 1);
  EXPECT_NEAR(w[0], 0.6, 1e-9);
  EXPECT_NEAR(w[1], 0.4, 1e-9);
  const double variance = 0.36 * S[0][0] + 2 * 0.24 * c + 0.16 * S[1][1];
  EXPECT_NEAR(vbVSSA(a.data(), 2), variance, 1e-9 * variance);
  // Minimum variance: w1 = (s2^2 - c) / (s1^2 + s2^2 - 2c), about 3.0 (asset 2 sold short).
  const double w1 = (S[1][1] - c) / (S[0][0] + S[1][1] - 2 * c);
  EXPECT_EQ(WMVPSSA(mean_covariance({0.05, 0.10}, S).data(), w, 2), 1);
  EXPECT_NEAR(w[0], w1, 1e-7 * std::fabs(w1));
  EXPECT_NEAR(w[1], 1 - w1, 1e-7 * std::fabs(w1));
  // Least squares under full investment and x1 + x2 + 1.001 x3 = 1.0005, nearly
  // the same row: 0.001 x3 = 0.0005, so x3 = 0.5 and x1 = x2 = 0.25.
  const Vec ml = asset_major({{1, 1, 1.001}}, {1.0005});
  EXPECT_EQ(vbWRMLA(ml.data(), w, 3, 1), 1);
  EXPECT_NEAR(w[0], 0.25, 1e-9);
  EXPECT_NEAR(w[1], 0.25, 1e-9);
  EXPECT_NEAR(w[2], 0.5, 1e-9);
  EXPECT_NEAR(vbVRMLA(ml.data(), 3, 1), 0.375, 1e-9);
  // Nearest assets 2 and 2.001 around the target 2.0005: half each.
  const Vec nearest = {2, 2.001, 5, 2.0005};
  EXPECT_EQ(WNearestA(nearest.data(), w, 3, 1), 1);
  EXPECT_NEAR(w[0], 0.5, 1e-9);
  EXPECT_NEAR(w[1], 0.5, 1e-9);
  EXPECT_EQ(w[2], 0.0);
}

}  // namespace
