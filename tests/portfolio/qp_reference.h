// Independent references for the weight tests: a dense solver by Gaussian
// elimination with partial pivoting, and the exact optimum of a small convex
// quadratic programme with x >= 0 found by enumerating active sets.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace portfolio_test {

using Vec = std::vector<double>;
using Rows = std::vector<Vec>;

// Solves A x = b (A given as rows); false when a pivot is (relatively) zero.
inline bool solve_dense(Rows A, Vec b, Vec &x) {
  const size_t n = b.size();
  double scale = 0;
  for (const auto &r : A)
    for (double v : r) scale = std::fmax(scale, std::fabs(v));
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
    if (!(std::fabs(A[p][c]) > 1e-12 * scale)) return false;
    std::swap(A[p], A[c]);
    std::swap(b[p], b[c]);
    for (size_t r = c + 1; r < n; ++r) {
      const double f = A[r][c] / A[c][c];
      for (size_t k = c; k < n; ++k) A[r][k] -= f * A[c][k];
      b[r] -= f * b[c];
    }
  }
  x.assign(n, 0.0);
  for (size_t i = n; i-- > 0;) {
    double s = b[i];
    for (size_t k = i + 1; k < n; ++k) s -= A[i][k] * x[k];
    x[i] = s / A[i][i];
  }
  return true;
}

// min 1/2 x'Qx + c'x subject to E x = e, G x <= g, x >= 0.
struct Qp {
  Rows Q;
  Vec c;
  Rows E;
  Vec e;
  Rows G;
  Vec g;
};

// The optimum by KKT conditions: for each set S of positive weights and set T of
// binding inequalities, solve [Q_SS E_S' G_TS'; E_S 0 0; G_TS 0 0] (x_S, l, v) =
// (-c_S, e, g_T) and keep the point with x_S >= 0, v >= 0, G x <= g and reduced
// gradient Qx + c + E'l + G'v >= 0 off S. False when no set gives one (no solution).
inline bool qp_reference(const Qp &p, Vec &best) {
  const size_t n = p.c.size(), ne = p.E.size(), ng = p.G.size();
  const double tol = 1e-10;
  for (uint32_t smask = 1; smask < (1u << n); ++smask) {
    for (uint32_t tmask = 0; tmask < (1u << ng); ++tmask) {
      std::vector<size_t> S, T;
      for (size_t i = 0; i < n; ++i)
        if (smask >> i & 1) S.push_back(i);
      for (size_t j = 0; j < ng; ++j)
        if (tmask >> j & 1) T.push_back(j);
      const size_t size = S.size() + ne + T.size();
      Rows K(size, Vec(size, 0.0));
      Vec rhs(size, 0.0), sol;
      auto constraint = [&](size_t r) -> const Vec & { return r < ne ? p.E[r] : p.G[T[r - ne]]; };
      for (size_t a = 0; a < S.size(); ++a) {
        for (size_t b = 0; b < S.size(); ++b) K[a][b] = p.Q[S[a]][S[b]];
        rhs[a] = -p.c[S[a]];
      }
      for (size_t r = 0; r < ne + T.size(); ++r) {
        const Vec &row = constraint(r);
        for (size_t a = 0; a < S.size(); ++a) K[S.size() + r][a] = K[a][S.size() + r] = row[S[a]];
        rhs[S.size() + r] = r < ne ? p.e[r] : p.g[T[r - ne]];
      }
      if (!solve_dense(K, rhs, sol)) continue;
      Vec x(n, 0.0);
      bool ok = true;
      for (size_t a = 0; a < S.size(); ++a) {
        x[S[a]] = sol[a];
        ok = ok && sol[a] >= -tol;
      }
      for (size_t r = ne; r < ne + T.size(); ++r) ok = ok && sol[S.size() + r] >= -tol;
      for (size_t j = 0; j < ng && ok; ++j) {
        double s = 0;
        for (size_t i = 0; i < n; ++i) s += p.G[j][i] * x[i];
        ok = s <= p.g[j] + tol;
      }
      for (size_t i = 0; i < n && ok; ++i) {
        if (smask >> i & 1) continue;
        double grad = p.c[i];
        for (size_t k = 0; k < n; ++k) grad += p.Q[i][k] * x[k];
        for (size_t r = 0; r < ne + T.size(); ++r) grad += constraint(r)[i] * sol[S.size() + r];
        ok = grad >= -tol;
      }
      if (ok) {
        best = x;
        return true;
      }
    }
  }
  return false;
}

// Deterministic uniform numbers in [lo, hi) (splitmix64).
struct Random {
  uint64_t state;
  double uniform(double lo, double hi) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + (hi - lo) * static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  }
};

// A well-scaled random covariance matrix: B B' / n plus a diagonal, B uniform in [-0.3, 0.3).
inline Rows random_covariance(Random &r, size_t n) {
  Rows B(n, Vec(n)), S(n, Vec(n, 0.0));
  for (auto &row : B)
    for (double &v : row) v = r.uniform(-0.3, 0.3);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j)
      for (size_t k = 0; k < n; ++k) S[i][j] += B[i][k] * B[j][k] / static_cast<double>(n);
    S[i][i] += r.uniform(0.01, 0.05);
  }
  return S;
}

}  // namespace portfolio_test
