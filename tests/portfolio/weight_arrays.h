// Caller arrays in the weight exports' layouts, built from plain tables.
#pragma once

#include <vector>

#include "portfolio/qp_reference.h"

namespace portfolio_test {

// Means, then the covariance matrix row by row.
inline Vec mean_covariance(const Vec &mu, const Rows &sigma) {
  Vec out = mu;
  for (const auto &row : sigma) out.insert(out.end(), row.begin(), row.end());
  return out;
}

// Means, the covariance matrix row by row, then the target mean t.
inline Vec with_target(const Vec &mu, const Rows &sigma, double t) {
  Vec out = mean_covariance(mu, sigma);
  out.push_back(t);
  return out;
}

// The covariance matrix row by row.
inline Vec covariance(const Rows &sigma) { return mean_covariance({}, sigma); }

// Appends constraint-row blocks: n coefficients and the right-hand side.
inline void append_blocks(Vec &array, const Rows &coefficients, const Vec &rhs) {
  for (size_t j = 0; j < coefficients.size(); ++j) {
    array.insert(array.end(), coefficients[j].begin(), coefficients[j].end());
    array.push_back(rhs[j]);
  }
}

// The asset-major table of constraints G (rows = constraints) and right-hand sides d.
inline Vec asset_major(const Rows &G, const Vec &d) {
  Vec out;
  const size_t a = G.empty() ? 0 : G[0].size();
  for (size_t i = 0; i < a; ++i)
    for (const auto &row : G) out.push_back(row[i]);
  out.insert(out.end(), d.begin(), d.end());
  return out;
}

inline Rows identity(size_t n) {
  Rows I(n, Vec(n, 0.0));
  for (size_t i = 0; i < n; ++i) I[i][i] = 1.0;
  return I;
}

inline double dot(const Vec &a, const Vec &b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

inline double quadratic(const Rows &S, const Vec &x) {
  double s = 0;
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = 0; j < x.size(); ++j) s += S[i][j] * x[i] * x[j];
  return s;
}

// Every element times factor.
inline Rows scaled(Rows rows, double factor) {
  for (auto &row : rows)
    for (double &v : row) v *= factor;
  return rows;
}

inline Vec scaled(Vec values, double factor) {
  for (double &v : values) v *= factor;
  return values;
}

// sigma_i sigma_j rho_ij: the covariance of the volatilities and correlations.
inline Rows covariance_of(const Vec &volatility, const Rows &correlation) {
  Rows S = correlation;
  for (size_t i = 0; i < S.size(); ++i)
    for (size_t j = 0; j < S.size(); ++j) S[i][j] *= volatility[i] * volatility[j];
  return S;
}

// A covariance matrix shaped like market data: a market factor (loadings 0.3 to
// 0.7) and two sector factors (-0.3 to 0.3) give correlations L L' off the
// diagonal and a specific part that makes the diagonal 1 (at least 0.33, so the
// matrix is positive definite); volatilities uniform in [low, high).
inline Rows factor_covariance(Random &r, size_t n, double low, double high) {
  Rows L(n, Vec(3)), C(n, Vec(n));
  Vec volatility(n);
  for (size_t i = 0; i < n; ++i) {
    L[i] = {r.uniform(0.3, 0.7), r.uniform(-0.3, 0.3), r.uniform(-0.3, 0.3)};
    volatility[i] = r.uniform(low, high);
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) C[i][j] = i == j ? 1.0 : dot(L[i], L[j]);
  return covariance_of(volatility, C);
}

// The same correlation rho between every pair.
inline Rows constant_correlation(size_t n, double rho) {
  Rows C(n, Vec(n, rho));
  for (size_t i = 0; i < n; ++i) C[i][i] = 1.0;
  return C;
}

// Positive weights summing to 1.
inline Vec random_weights(Random &r, size_t n) {
  Vec x(n);
  double s = 0;
  for (double &v : x) s += v = r.uniform(0.05, 1.0);
  for (double &v : x) v /= s;
  return x;
}

}  // namespace portfolio_test
