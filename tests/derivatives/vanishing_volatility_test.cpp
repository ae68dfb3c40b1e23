// Volatilities so small that the formulas degenerate: the spread sigma * sqrt(T)
// underflows, u and d of the tree coincide, the vega bump rounds to 0, or the
// gamma's denominator underflows where the density is 0. Each such option is
// valued as with no volatility (the discounted intrinsic value on the closed
// form, the deterministic exercise value on the tree) with finite, zero
// sensitivities. The cases are those the fuzz harness found, reduced; expected
// values by hand from those two rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "quendar.h"

namespace {

const double tiny = std::numeric_limits<double>::denorm_min();

TEST(GenOption, VanishingVolatilityIsNoVolatility) {
  // The tree's deterministic value for steps 50 (n = 52 layers, h = 1/52 year):
  // the best of S - K e^(-r h i) over i = 0..51, at i = 51 for a call.
  const double call_tree = 110 - 100 * std::exp(-0.05 * 51.0 / 52.0);
  const struct {
    const char *type, *method;
    double spot, strike, term, volatility, rate, yield;
    double value, delta;
  } cases[] = {
      // Closed form, sigma * sqrt(T) underflows to 0 (term of one subnormal
      // year): the put's discounted intrinsic value, K < S, is 0.
      {"P", "A", 42, 30, tiny, 1e-200, 0.05, 0.07, 0, 0},
      // Closed form at the money, futures-style (no drift in d1), a subnormal
      // spread: no value from the two sides of NormalCdf(0), no infinite gamma.
      {"C", "A", 200, 200, 5, 1e-318, 0.05, -0.01, 0, 0},
      // Closed form, density 0 at d1 while S'^2 sigma sqrt(T) underflows: gamma 0.
      {"C", "A", 1e-160, 100, 1, 1e-10, 0.05, 0, 0, 0},
      // Tree with u = d = 1 and no growth (rate 0, or futures-style): p is 0/0.
      {"P", "B", 100, 110, 1, 1e-300, 0, 0, 10, -1},
      {"C", "B", 110, 100, 1, 1e-300, 0.05, -0.01, call_tree, 1},
      // Tree with a subnormal volatility whose vega bump rounds to 0.
      {"C", "B", 110, 100, 1, 5 * tiny, 0.05, 0, call_tree, 1},
  };
  for (const auto &c : cases) {
    double out[6];
    const double v = ::GenOption(1, c.type, "A", c.method, c.spot, c.strike, c.term, c.volatility, c.rate, c.yield,
                                 0, 50, out);
    SCOPED_TRACE(testing::Message() << c.type << c.method << " spot " << c.spot << " volatility " << c.volatility);
    EXPECT_NEAR(v, c.value, 1e-12);
    EXPECT_EQ(out[0], v);
    EXPECT_EQ(out[1], c.delta);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(out[i], 0.0) << i;
  }
}

}  // namespace
