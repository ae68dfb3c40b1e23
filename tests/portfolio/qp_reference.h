// Independent references for the weight tests: a dense solver by Gaussian
// elimination with partial pivoting, and the exact optimum of a convex
// quadratic programme with x >= 0, found by enumerating active sets (small
// programmes) or by solving the optimality conditions on a proposed support.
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

// The same programme with the objective divided by its largest coefficient and
// each constraint row (with its right-hand side) by its largest coefficient: the
// same optimum, multipliers and gradients of order 1, whatever the data's units.
inline Qp normalized(Qp p) {
  double objective = 0;
  for (const auto &row : p.Q)
    for (double v : row) objective = std::fmax(objective, std::fabs(v));
  for (double v : p.c) objective = std::fmax(objective, std::fabs(v));
  if (objective > 0) {
    for (auto &row : p.Q)
      for (double &v : row) v /= objective;
    for (double &v : p.c) v /= objective;
  }
  auto equilibrate = [](Rows &rows, Vec &rhs) {
    for (size_t r = 0; r < rows.size(); ++r) {
      double big = 0;
      for (double v : rows[r]) big = std::fmax(big, std::fabs(v));
      if (!(big > 0)) continue;
      for (double &v : rows[r]) v /= big;
      rhs[r] /= big;
    }
  };
  equilibrate(p.E, p.e);
  equilibrate(p.G, p.g);
  return p;
}

// KKT conditions on one candidate (of a normalized programme): S the positive
// weights, T the binding inequalities. Solves [Q_SS E_S' G_TS'; E_S 0 0; G_TS 0 0]
// (x_S, l, v) = (-c_S, e, g_T) and accepts the point when x_S >= 0, v >= 0,
// G x <= g and the reduced gradient Qx + c + E'l + G'v is >= 0 off S.
inline bool kkt_point(const Qp &p, const std::vector<size_t> &S, const std::vector<size_t> &T, Vec &x) {
  const size_t n = p.c.size(), ne = p.E.size(), ng = p.G.size();
  const double tol = 1e-10;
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
  if (!solve_dense(K, rhs, sol)) return false;
  x.assign(n, 0.0);
  Vec in_support(n, 0.0);
  for (size_t a = 0; a < S.size(); ++a) {
    x[S[a]] = sol[a];
    in_support[S[a]] = 1;
    if (sol[a] < -tol) return false;
  }
  for (size_t r = ne; r < ne + T.size(); ++r)
    if (sol[S.size() + r] < -tol) return false;
  for (size_t j = 0; j < ng; ++j) {
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += p.G[j][i] * x[i];
    if (s > p.g[j] + tol) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (in_support[i] != 0) continue;
    double grad = p.c[i];
    for (size_t k = 0; k < n; ++k) grad += p.Q[i][k] * x[k];
    for (size_t r = 0; r < ne + T.size(); ++r) grad += constraint(r)[i] * sol[S.size() + r];
    if (grad < -tol) return false;
  }
  return true;
}

// The optimum by enumerating every set S of positive weights and set T of
// binding inequalities (n and the inequality count up to about 8). False when
// no set gives a KKT point (no solution).
inline bool qp_reference(const Qp &problem, Vec &best) {
  const Qp p = normalized(problem);
  const size_t n = p.c.size(), ng = p.G.size();
  for (uint32_t smask = 1; smask < (1u << n); ++smask) {
    for (uint32_t tmask = 0; tmask < (1u << ng); ++tmask) {
      std::vector<size_t> S, T;
      for (size_t i = 0; i < n; ++i)
        if (smask >> i & 1) S.push_back(i);
      for (size_t j = 0; j < ng; ++j)
        if (tmask >> j & 1) T.push_back(j);
      if (kkt_point(p, S, T, best)) return true;
    }
  }
  return false;
}

// For programmes too large to enumerate: takes the support (weights above
// 1e-9) and the binding inequalities (slack at most 1e-9 of the normalized
// row) of a proposed answer and solves the optimality conditions on them. True,
// with the exact optimum in best, only when they hold there: then that point is
// the optimum (strictly convex objective), whatever produced the proposal.
inline bool optimum_on_support(const Qp &problem, const Vec &answer, Vec &best) {
  const Qp p = normalized(problem);
  std::vector<size_t> S, T;
  for (size_t i = 0; i < answer.size(); ++i)
    if (answer[i] > 1e-9) S.push_back(i);
  for (size_t j = 0; j < p.G.size(); ++j) {
    double s = 0;
    for (size_t i = 0; i < answer.size(); ++i) s += p.G[j][i] * answer[i];
    if (p.g[j] - s <= 1e-9) T.push_back(j);
  }
  return kkt_point(p, S, T, best);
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
