// The binomial tree against an independent Cox-Ross-Rubinstein induction
// written in the test (full layers, node prices by powers of u), and against
// the closed form where early exercise is never worth anything.
#include "derivatives/binomial_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reference_models.h"

namespace {

using quendar::BinomialOptionValue;
using quendar::DeterministicExerciseValue;
using quendar::DividendTreeFactor;
using quendar::OptionResult;

struct Dividend {
  double day, amount;
};

// Price factors as the engine builds them: 1s, the dividends, then a running product.
std::vector<double> factors_for(int n, double spot, double days, const std::vector<Dividend> &dividends) {
  std::vector<double> f(n + 1, 1.0);
  for (const Dividend &d : dividends) DividendTreeFactor(d.day, d.amount / spot, 0, days, n, f.data());
  for (int i = 1; i <= n - 1; ++i) f[i] *= f[i - 1];
  return f;
}

double tree(char type, double spot, double strike, double days, double sigma, double r, double q, int n,
            const std::vector<double> &factors, OptionResult *out) {
  std::vector<double> lattice(2 * n + 1), nodes(n + 1);
  return BinomialOptionValue('A', days, strike, type, spot, factors.data(), 0, sigma, r, q, n, lattice.data(),
                             nodes.data(), out);
}

struct TreeCase {
  char type;
  double spot, strike, days, sigma, r, q;
  int n;
  std::vector<Dividend> dividends;
};

class TreeAgainstReference : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeAgainstReference, ValueDeltaGammaTheta) {
  const TreeCase c = GetParam();
  const std::vector<double> f = factors_for(c.n, c.spot, c.days, c.dividends);
  OptionResult r{};
  r.vega = 5;  // the tree leaves vega alone
  const double v = tree(c.type, c.spot, c.strike, c.days, c.sigma, c.r, c.q, c.n, f, &r);
  const reference::TreeResult want = reference::crr(c.type == 'P', c.spot, c.strike, c.days, c.sigma, c.r, c.q, c.n, f);
  const double tol = 1e-11 * (c.spot + c.strike);
  EXPECT_NEAR(v, want.value, tol);
  EXPECT_EQ(r.value, v);
  EXPECT_NEAR(r.delta, want.delta, 1e-11);
  EXPECT_NEAR(r.gamma, want.gamma, 1e-9 * std::fabs(want.gamma) + 1e-11);
  EXPECT_NEAR(r.theta, want.theta, 1e-9 * std::fabs(want.theta) + 1e-9);
  EXPECT_EQ(r.note, want.note);
  EXPECT_EQ(r.vega, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeAgainstReference,
    testing::Values(TreeCase{'P', 100, 100, 365, 0.2, 0.05, 0, 200, {}},
                    TreeCase{'C', 100, 100, 365, 0.2, 0.05, 0, 200, {}},
                    TreeCase{'P', 80, 100, 180, 0.3, 0.06, 0.02, 60, {}},
                    TreeCase{'C', 120, 100, 400, 0.25, 0.03, 0.08, 101, {}},
                    TreeCase{'P', 100, 90, 250, 0.35, 0.05, -0.001, 40, {}},   // futures-style
                    TreeCase{'C', 100, 110, 250, 0.35, 0.05, -0.001, 40, {}},
                    TreeCase{'C', 100, 95, 300, 0.2, 0.05, 0, 50, {{100, 4}, {250, 3}}},
                    TreeCase{'P', 100, 105, 300, 0.2, 0.05, 0, 50, {{150, 6}}},
                    // a dividend so large that the layer before it is worth exercising beyond the zero region
                    TreeCase{'C', 100, 100, 200, 0.1, 0.02, 0, 30, {{100, 45}}},
                    TreeCase{'P', 30, 100, 365, 0.2, 0.08, 0, 12, {}},         // deep in the money
                    TreeCase{'C', 100, 100, 30, 0.2, 0.05, 0, 4, {}},
                    // three layers: theta from index 2 of the last layer, three steps after the root
                    TreeCase{'C', 100, 100, 30, 0.2, 0.05, 0, 3, {}},
                    TreeCase{'P', 100, 100, 30, 0.2, 0.05, 0, 3, {}}));

TEST(BinomialTree, ConvergesOnTheClosedFormWhenEarlyExerciseIsWorthNothing) {
  // An American call without yield or dividends is worth the European call;
  // CRR's error at 198 steps is some 0.01 on a value near 10.45.
  const std::vector<double> f = factors_for(200, 100, 365, {});
  OptionResult r{};
  const double v = tree('C', 100, 100, 365, 0.2, 0.05, 0, 200, f, &r);
  const reference::Greeks e = reference::bsm(true, 100, 100, 1, 0.2, 0.05, 0);
  EXPECT_NEAR(v, e.value, 0.015);
  EXPECT_NEAR(r.delta, e.delta, 2e-3);
  EXPECT_NEAR(r.gamma, e.gamma, 1e-3);
  EXPECT_NEAR(r.theta, e.theta, 0.1);
  // An out-of-the-money call with a different grid converges as well.
  const std::vector<double> f2 = factors_for(150, 90, 180, {});
  EXPECT_NEAR(tree('C', 90, 100, 180, 0.3, 0.04, 0, 150, f2, &r),
              reference::bsm(true, 90, 100, 180.0 / 365, 0.3, 0.04, 0).value, 0.02);
}

TEST(BinomialTree, StrikeOrSpotAtZeroGivesZero) {
  const std::vector<double> f = factors_for(20, 100, 365, {});
  for (auto [spot, strike] : {std::pair{100.0, 0.0}, std::pair{0.0, 100.0}, std::pair{-5.0, 100.0}}) {
    OptionResult r{1, 1, 1, 1, 1, 7, 0, 0};
    EXPECT_EQ(tree('C', spot, strike, 365, 0.2, 0.05, 0, 20, f, &r), 0.0);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.delta, 0);
    EXPECT_EQ(r.gamma, 0);
    EXPECT_EQ(r.theta, 0);
    EXPECT_EQ(r.vega, 0);
  }
}

TEST(BinomialTree, ZeroVolatilityAndImpossibleProbabilityGiveTheDeterministicValue) {
  const int n = 20;
  const std::vector<double> f = factors_for(n, 100, 365, {});
  const double h = 365.0 / (n * 365.0);
  // The best exercise point of a call without dividends is the last, i = n - 1.
  OptionResult r{};
  EXPECT_NEAR(tree('C', 100, 100, 365, 0, 0.05, 0, n, f, &r), 100 - 100 * std::exp(-0.05 * h * (n - 1)), 1e-12);
  EXPECT_EQ(r.delta, 1);
  EXPECT_EQ(tree('C', 90, 100, 365, 0, 0.05, 0, n, f, &r), 0.0);
  EXPECT_EQ(r.delta, 1);  // +1 even when worth nothing
  EXPECT_EQ(tree('P', 90, 100, 365, 0, 0.05, 0, n, f, &r), 10.0);
  EXPECT_EQ(r.delta, -1);
  // Rate 50 % against volatility 0.1 %: p exceeds 1.
  EXPECT_NEAR(tree('C', 100, 100, 365, 0.001, 0.5, 0, n, f, &r), 100 - 100 * std::exp(-0.5 * h * (n - 1)), 1e-12);
  EXPECT_EQ(r.gamma, 0);
  EXPECT_EQ(r.theta, 0);
}

TEST(BinomialTree, DeterministicExerciseReadsTheFactorsAndIgnoresTheYield) {
  // Dividend drops lower the later grid points of a call: the best is before them.
  const double f[4] = {1.0, 1.0, 0.9, 0.9};
  OptionResult r{0, 0, 1, 1, 1, 42, 0, 3};
  const double h = 100.0 / (4 * 365.0);
  EXPECT_NEAR(DeterministicExerciseValue('C', 95, 100, f, 4, 0.05, 100, &r), 100 - 95 * std::exp(-0.05 * h), 1e-12);
  EXPECT_EQ(r.note, 42);
  EXPECT_EQ(r.implied_volatility, 3);
  EXPECT_EQ(r.gamma, 0);
  EXPECT_NEAR(DeterministicExerciseValue('P', 100, 100, f, 4, 0.05, 100, &r), 100 * std::exp(-0.1 * h) - 90, 1e-12);
}

TEST(BinomialTree, WarrantIsValuedAsACall) {
  const std::vector<double> f = factors_for(50, 100, 200, {});
  OptionResult c{}, w{};
  EXPECT_EQ(tree('C', 100, 95, 200, 0.3, 0.05, 0.02, 50, f, &c), tree('W', 100, 95, 200, 0.3, 0.05, 0.02, 50, f, &w));
  EXPECT_EQ(c.delta, w.delta);
  EXPECT_EQ(c.theta, w.theta);
}

TEST(BinomialTree, DeepInTheMoneyPutIsWorthItsExercise) {
  // The value day's centre node is priced at the spot itself (factor 1 before
  // layer 2) and already exercised, so the tree's value is strike - spot and the
  // immediate-exercise test finds nothing more (note 32).
  const std::vector<double> f = factors_for(30, 20, 365, {});
  OptionResult r{};
  EXPECT_EQ(tree('P', 20, 100, 365, 0.2, 0.1, 0, 30, f, &r), 80.0);
  EXPECT_EQ(r.note, 32);
  EXPECT_NEAR(r.delta, -1, 1e-12);
  EXPECT_NEAR(r.gamma, 0, 1e-12);
}

TEST(BinomialTree, ShortExpiryUsesTheLeastTimeStep) {
  // A tenth of a day over 198 steps would be 1.4e-6 years a step; 2.74e-6 is used.
  const std::vector<double> f = factors_for(200, 100, 0.1, {});
  OptionResult r{};
  const double v = tree('C', 100, 100, 0.1, 0.2, 0.05, 0, 200, f, &r);
  EXPECT_NEAR(v, reference::crr(false, 100, 100, 0.1, 0.2, 0.05, 0, 200, f).value, 1e-12);
  // Without the floor the steps would be narrower and the value lower.
  const std::vector<double> f1 = factors_for(200, 100, 0.2, {});
  EXPECT_LT(reference::crr(false, 100, 100, 0.2, 0.2, 0.05, 0, 200, f1).value * std::sqrt(0.5), v);
  EXPECT_NEAR(r.delta, 0.5, 0.05);
}

TEST(DividendTreeFactor, PlacesADividendOnTheLastLayerAtOrBeforeItsDay) {
  const int n = 12;  // 10 steps over 100 days: layer k lies (k - 2) * 10 days after the value day
  std::vector<double> f(n + 1, 1.0);
  DividendTreeFactor(35, 0.1, 0, 100, n, f.data());  // 3.5 steps: k = 5
  EXPECT_DOUBLE_EQ(f[5], 0.9);
  DividendTreeFactor(35, 0.5, 0, 100, n, f.data());  // several at one index multiply
  EXPECT_DOUBLE_EQ(f[5], 0.45);
  DividendTreeFactor(100, 0.2, 0, 100, n, f.data());  // on the expiry day: index n - 1
  EXPECT_DOUBLE_EQ(f[n - 1], 0.8);
  for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 12}) EXPECT_EQ(f[i], 1.0) << i;
  // No effect: amount <= 0, on or before the value day, after expiry.
  std::vector<double> g(n + 1, 1.0);
  DividendTreeFactor(50, 0, 0, 100, n, g.data());
  DividendTreeFactor(50, -0.1, 0, 100, n, g.data());
  DividendTreeFactor(0, 0.1, 0, 100, n, g.data());
  DividendTreeFactor(-3, 0.1, 0, 100, n, g.data());
  DividendTreeFactor(100.5, 0.1, 0, 100, n, g.data());
  DividendTreeFactor(std::nan(""), 0.1, 0, 100, n, g.data());
  for (double x : g) EXPECT_EQ(x, 1.0);
}

TEST(BinomialTree, DividendOnExpiryLowersOnlyTheLastLayer) {
  // A put: the dividend on the expiry day only lowers the expiry prices.
  const int n = 20;
  const std::vector<double> f = factors_for(n, 100, 200, {{200, 5}});
  for (int i = 0; i < n - 1; ++i) EXPECT_EQ(f[i], 1.0);
  EXPECT_DOUBLE_EQ(f[n - 1], 0.95);
  OptionResult with{}, without{};
  const double v = tree('P', 100, 100, 200, 0.2, 0.05, 0, n, f, &with);
  EXPECT_NEAR(v, reference::crr(true, 100, 100, 200, 0.2, 0.05, 0, n, f).value, 1e-11);
  EXPECT_GT(v, tree('P', 100, 100, 200, 0.2, 0.05, 0, n, factors_for(n, 100, 200, {}), &without));
}

}  // namespace
