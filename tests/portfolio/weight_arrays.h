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

// Positive weights summing to 1.
inline Vec random_weights(Random &r, size_t n) {
  Vec x(n);
  double s = 0;
  for (double &v : x) s += v = r.uniform(0.05, 1.0);
  for (double &v : x) v /= s;
  return x;
}

}  // namespace portfolio_test
