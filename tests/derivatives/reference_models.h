// Independent models the option tests compare against: Black-Scholes-Merton
// with the exact normal distribution function, and a Cox-Ross-Rubinstein tree
// written from the tree's rules with full layers and no skipping.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace reference {

inline double exact_cdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
inline double exact_pdf(double x) { return std::exp(-x * x / 2) / std::sqrt(2 * std::numbers::pi); }

struct Greeks {
  double value, delta, gamma, theta, vega;
};

// Black-Scholes-Merton on the spot s (dividends already taken off), time t in
// years, continuous r and q; theta is value lost per year, vega per unit of
// volatility. futures: the undiscounted futures-style case (the yield in force
// is the rate, values not discounted).
inline Greeks bsm(bool call, double s, double k, double t, double sigma, double r, double q,
                  bool futures = false) {
  const double carry = futures ? 0.0 : r - q;
  const double sd = futures ? s : s * std::exp(-q * t);
  const double kd = futures ? k : k * std::exp(-r * t);
  const double d1 = (std::log(s / k) + (carry + sigma * sigma / 2) * t) / (sigma * std::sqrt(t));
  const double d2 = d1 - sigma * std::sqrt(t);
  const double decay = sd * exact_pdf(d1) * sigma / (2 * std::sqrt(t));
  Greeks g{};
  const double qf = futures ? r : q;  // the rate terms of the futures-style theta
  if (call) {
    g.value = sd * exact_cdf(d1) - kd * exact_cdf(d2);
    g.delta = (futures ? 1.0 : std::exp(-q * t)) * exact_cdf(d1);
    g.theta = decay + r * kd * exact_cdf(d2) - qf * sd * exact_cdf(d1);
  } else {
    g.value = kd * exact_cdf(-d2) - sd * exact_cdf(-d1);
    g.delta = (futures ? 1.0 : std::exp(-q * t)) * (exact_cdf(d1) - 1);
    g.theta = decay + r * kd * exact_cdf(d2) - r * k * std::exp(-r * t) + qf * sd * exact_cdf(-d1);
  }
  g.gamma = (futures ? 1.0 : std::exp(-q * t)) * exact_pdf(d1) / (s * sigma * std::sqrt(t));
  g.vega = sd * exact_pdf(d1) * std::sqrt(t);
  return g;
}

struct TreeResult {
  double value, delta, gamma, theta, note;
};

// American CRR tree of n layers after layer 0, starting two steps before the
// value day. factors[i] (running products) scale layer i + 1's prices.
// yield < 0 is the futures-style case.
inline TreeResult crr(bool put, double spot, double strike, double days, double sigma, double r, double q, int n,
                      const std::vector<double> &factors) {
  double dt = days / ((n - 2) * 365.0);
  if (dt < 2.74e-6) dt = 2.74e-6;
  const double u = std::exp(sigma * std::sqrt(dt)), d = 1 / u;
  double g, p;
  if (q < 0) {
    g = 1;
    p = (1 - d) / (u - d);
  } else {
    g = std::exp(r * dt);
    p = (std::exp((r - q) * dt) - d) / (u - d);
  }
  auto price = [&](int i, int j) { return (i == 0 ? spot : spot * factors[i - 1]) * std::pow(u, i - 2 * j); };
  auto payoff = [&](double s) { return put ? strike - s : s - strike; };
  std::vector<std::vector<double>> v(n + 1);
  v[n].resize(n + 1);
  for (int j = 0; j <= n; ++j) v[n][j] = std::max(payoff(price(n, j)), 0.0);
  for (int i = n - 1; i >= 0; --i) {
    v[i].resize(i + 1);
    for (int j = 0; j <= i; ++j)
      v[i][j] = std::max((p * v[i + 1][j] + (1 - p) * v[i + 1][j + 1]) / g, payoff(price(i, j)));
  }
  const double uu = u * u, dd = d * d;
  const double vuu = v[2][0], vud = v[2][1], vdd = v[2][2];
  TreeResult t{};
  t.value = vud;
  t.delta = (vuu - vdd) / (spot * (uu - dd));
  t.gamma = ((vuu - vud) / (spot * (uu - 1)) - (vud - vdd) / (spot * (1 - dd))) * 2 / (spot * (uu - dd));
  if (n >= 4) {
    t.theta = (v[0][0] - v[4][2]) / (4 * dt);
  } else {
    // Layer 3 instead of 4: the node at base_3 * d for a call, base_3 * u for a put, 3 steps after the root.
    t.theta = (v[0][0] - v[3][put ? 1 : 2]) / (3 * dt);
  }
  t.note = 32;
  const double x = payoff(spot);
  if (x > t.value) {
    t.value = x;
    t.delta = put ? -1 : 1;
    t.note = 105;
  }
  if (t.value < 1e-9) t.value = 0;
  return t;
}

}  // namespace reference
