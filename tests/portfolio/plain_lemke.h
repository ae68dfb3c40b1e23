// Lemke's complementary pivoting as plain scalar loops over a basis inverse held
// by rows: the yardstick for the library's solver, whose steps run in vector
// lanes over the inverse held by columns and form the next entering column
// during the pivot. The artificial variable enters in the row of the least q
// (the first of equal minima), then the complement of each leaving variable
// enters, by the ratio test with tolerance 1e-5 (lowest row on ties), until the
// artificial variable leaves. Every element sees the operations of the plain
// loops in their order, so a correct solver gives these bits exactly.
#pragma once

#include <cstring>
#include <vector>

namespace portfolio_test {

// A problem w = M z + q of order N as plain tables indexed from 1.
struct PlainProblem {
  int N;
  std::vector<std::vector<double>> M;
  std::vector<double> q;
};

// The first n components of z; all zero on a ray or at the pass limit
// max(1000, 50 N). *solved, when given, tells whether the run ended with a solution.
inline std::vector<double> plain_pivots(PlainProblem p, int n, bool *solved = nullptr) {
  const int N = p.N;
  std::vector<std::vector<double>> b(N + 1, std::vector<double>(N + 1, 0.0));
  std::vector<double> a(N + 1, 0.0), &q = p.q;
  std::vector<int> kind(N + 1, 1), index(N + 1);
  for (int i = 1; i <= N; ++i) b[i][i] = 1.0, index[i] = i;
  int ir = 1;
  for (int i = 2; i <= N; ++i)
    if (q[i] < q[ir]) ir = i;
  const double t = -q[ir];
  std::vector<double> x(n, 0.0);
  auto solution = [&] {
    if (solved) *solved = true;
    for (int j = 1; j <= N; ++j)
      if (kind[j] == 2 && index[j] <= n) x[index[j] - 1] = q[j] >= 0.0 ? q[j] : 0.0;
    return x;
  };
  if (solved) *solved = false;
  if (t <= 0.0) return solution();
  for (int i = 1; i <= N; ++i) q[i] += t, b[i][ir] = -1.0;
  q[ir] = t;
  const int izr = ir;
  int left_kind = 1, left = ir;
  kind[ir] = 3, index[ir] = 0;
  const long limit = 50L * N > 1000 ? 50L * N : 1000;
  for (long pass = 0; pass < limit; ++pass) {
    if (left_kind == 3) return solution();
    const int entering_kind = left_kind == 1 ? 2 : 1, entering = left;
    for (int i = 1; i <= N; ++i) {
      double s = 0.0;
      if (entering_kind == 2)
        for (int j = 1; j <= N; ++j) s -= b[i][j] * p.M[j][entering];
      a[i] = entering_kind == 2 ? s : b[i][entering];
    }
    int r = 0;
    double best = 0.0;
    for (int i = 1; i <= N; ++i)
      if (a[i] > 1e-5 && (r == 0 || q[i] / a[i] < best)) r = i, best = q[i] / a[i];
    if (r == 0) return q[izr] > 1e-5 ? x : solution();
    const double piv = a[r];
    for (int j = 1; j <= N; ++j) b[r][j] /= piv;
    q[r] /= piv;
    for (int i = 1; i <= N; ++i) {
      if (i == r) continue;
      q[i] -= q[r] * a[i];
      for (int j = 1; j <= N; ++j) b[i][j] -= b[r][j] * a[i];
    }
    left_kind = kind[r], left = index[r];
    kind[r] = entering_kind, index[r] = entering;
  }
  return std::vector<double>(n, 0.0);
}

// Whether two answers are the same bits, element by element.
inline bool same_bits(const std::vector<double> &x, const std::vector<double> &y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

}  // namespace portfolio_test
