// Implied volatility: from any start, closed form and tree alike, the result
// reprices the market price to within 1e-8; the sentinels 0 and 999.9 outside
// the bracket [0, 9.99]. Market prices come from the independent models.
#include "derivatives/implied_vol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "derivatives/gen_option.h"
#include "reference_models.h"

namespace {

using quendar::OptionResult;

struct Market {
  const char *type;
  const char *method;
  double spot, strike, term, rate, yield, true_vol;
  int16_t steps;
};

// The market price of the case at its true volatility, by an independent model:
// the CRR reference for the tree, exact Black-Scholes-Merton for the closed form.
double market_price(const Market &m) {
  const bool put = m.type[0] == 'P';
  if (m.method[0] == 'A') return reference::bsm(!put, m.spot, m.strike, m.term, m.true_vol, m.rate, m.yield).value;
  const int n = m.steps + 2;
  return reference::crr(put, m.spot, m.strike, m.term * 365, m.true_vol, m.rate, m.yield, n, std::vector<double>(n + 1, 1.0))
      .value;
}

double gen(const Market &m, double vol, double price, double *out) {
  return quendar::GenOption(1, m.type, "A", m.method, m.spot, m.strike, m.term, vol, m.rate, m.yield, price, m.steps, out);
}

class ImpliedVolConverges : public testing::TestWithParam<Market> {};

TEST_P(ImpliedVolConverges, FromStartsFarAboveAndBelowTheRoot) {
  const Market m = GetParam();
  const double price = market_price(m);
  for (double start : {0.0, -0.5, 0.001, 0.2, 1.5, 3.0, 9.0, 50.0}) {
    double out[6];
    gen(m, start, price, out);
    const double implied = out[5];
    // The volatility reprices the market price...
    double check[6];
    EXPECT_NEAR(gen(m, implied, 0, check), price, 1e-8) << "start " << start;
    // ...and is the true one: exactly so on the tree (same model), to the
    // normal approximation's accuracy on the closed form.
    EXPECT_NEAR(implied, m.true_vol, m.method[0] == 'A' ? 2e-4 : 1e-7) << "start " << start;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImpliedVolConverges,
    testing::Values(Market{"P", "B", 100, 100, 1, 0.05, 0, 0.2, 198},   // American put on the tree
                    Market{"P", "B", 100, 60, 0.5, 0.05, 0, 0.6, 100},   // deep out of the money, 60 %
                    Market{"C", "B", 100, 120, 2, 0.04, 0.01, 0.35, 80},
                    Market{"C", "A", 100, 100, 1, 0.05, 0, 0.2, 0},      // closed form
                    Market{"P", "A", 100, 60, 0.5, 0.05, 0, 0.6, 0},
                    Market{"C", "A", 100, 100, 0.25, 0.03, 0, 0.005, 0},  // a true volatility of 0.5 %
                    Market{"C", "A", 80, 100, 1, 0.05, 0.02, 2.5, 0}));

TEST(ImpliedVol, LowVolatilityFromAHighStartIsReported) {
  // 0.5 % searched from 150 %: a converging search returns it, not 0.
  const Market m{"C", "B", 100, 100, 0.25, 0.03, 0, 0.005, 60};
  double out[6];
  gen(m, 1.5, market_price(m), out);
  EXPECT_NEAR(out[5], 0.005, 1e-7);
}

TEST(ImpliedVol, SentinelsOutsideTheBracket) {
  double out[6];
  // At or below the zero-volatility value (a call worth at least S - K e^-rT): 0.
  const double floor_value = 100 - 90 * std::exp(-0.05);
  for (const char *method : {"A", "B"}) {
    quendar::GenOption(1, "C", "A", method, 100, 90, 1, 0.2, 0.05, 0, floor_value - 0.5, 50, out);
    EXPECT_EQ(out[5], 0.0) << method;
    // At or above the value at 999 %: 999.9 %, reported as 9.999.
    quendar::GenOption(1, "C", "A", method, 100, 90, 1, 0.2, 0.05, 0, 100.5, 50, out);
    EXPECT_EQ(out[5], 999.9 / 100) << method;
    // No market price: not asked.
    quendar::GenOption(1, "C", "A", method, 100, 90, 1, 0.2, 0.05, 0, 0, 50, out);
    EXPECT_EQ(out[5], 0.0) << method;
  }
}

TEST(ImpliedVol, BisectionNeedsASignChange) {
  OptionResult scratch{};
  EXPECT_EQ(quendar::OptionImpliedVolBisect('A', 'A', 365, 100, 'C', 100, 0, nullptr, 5, 0, 0.05, 0, 0, 0, 0.0, 9.99,
                                            1.0, 2.0, nullptr, nullptr, &scratch),
            0.0);
  EXPECT_EQ(quendar::OptionImpliedVolBisect('A', 'A', 365, 100, 'C', 100, 0, nullptr, 5, 0, 0.05, 0, 0, 0, 0.0, 9.99,
                                            -1.0, -2.0, nullptr, nullptr, &scratch),
            0.0);
}

TEST(ImpliedVol, BisectionAloneConvergesOnTheBracket) {
  // A call at its exact 30 % value: f(0) = price - discounted intrinsic > 0, f(9.99) < 0.
  const double price = reference::bsm(true, 100, 100, 1, 0.3, 0.05, 0).value;
  OptionResult scratch{};
  const double z = 100 - 100 * std::exp(-0.05);
  const double x = quendar::OptionImpliedVolBisect('E', 'A', 365, 100, 'C', 100, 0, nullptr, price, 0, 0.05, 0, 0, 0,
                                                   0.0, 9.99, price - z, price - 100, nullptr, nullptr, &scratch);
  EXPECT_NEAR(x, 0.3, 2e-4);
  // Either x reprices to 1e-8 or the root lies within 1e-8 of it.
  double out[6];
  auto gap = [&](double v) { return price - quendar::GenOption(1, "C", "E", "A", 100, 100, 1, v, 0.05, 0, 0, 0, out); };
  if (std::fabs(gap(x)) > 1e-8) {
    EXPECT_LE(gap(x - 1e-8) * gap(x + 1e-8), 0.0);
  }
}

TEST(ImpliedVol, ReturnsInPercentAndUsesTheCallersScratch) {
  const double price = reference::bsm(false, 100, 110, 1, 0.25, 0.05, 0).value;
  OptionResult scratch{};
  const double z = 110 * std::exp(-0.05) - 100;
  const double v0 = reference::bsm(false, 100, 110, 1, 0.2, 0.05, 0).value;
  const double pct = quendar::OptionImpliedVol('E', 0.2, price - v0, 'A', 365, 110, 'P', 100, 0, nullptr, price, 0,
                                               0.05, 0, 0, 0, 0.0, 9.99, price - z, price - 110, nullptr, nullptr,
                                               &scratch);
  EXPECT_NEAR(pct, 25, 2e-2);
  EXPECT_NEAR(scratch.value, price, 1e-8);  // the last trial, the one that repriced
}

}  // namespace
