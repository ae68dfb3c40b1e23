#include "portfolio/no_short_sales_problems.h"

#include "portfolio/weight_common.h"

namespace quendar {

namespace {

// M[i][j] = scale * Sigma(j, i) for i, j = 1..n, Sigma stored row by row.
void put_covariance(int32_t n, const double *sigma, double scale, double **M) {
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j)
      M[i][j] = scale * sigma[static_cast<int64_t>(j - 1) * n + (i - 1)];
}

void zero_q(int32_t n, double *q) {
  for (int32_t i = 1; i <= n; ++i) q[i] = 0.0;
}

// Zeroes the block of rows and columns n+1..N.
void zero_constraint_block(int32_t n, int32_t N, double **M) {
  for (int32_t r = n + 1; r <= N; ++r)
    for (int32_t c = n + 1; c <= N; ++c) M[r][c] = 0.0;
}

// Constraint row r: coefficients sign * coef[(i-1) * stride], mirrored into column r.
void put_row(int32_t n, int32_t r, const double *coef, int64_t stride, double sign, double q_value, double **M,
             double *q) {
  for (int32_t i = 1; i <= n; ++i) {
    M[r][i] = sign * coef[(i - 1) * stride];
    M[i][r] = -M[r][i];
  }
  q[r] = q_value;
}

// Constraint row r with every coefficient equal to value.
void put_constant_row(int32_t n, int32_t r, double value, double q_value, double **M, double *q) {
  put_row(n, r, &value, 0, 1.0, q_value, M, q);
}

// Rows r, r+1: sum of weights at most and at least 1.
void put_full_investment(int32_t n, int32_t r, double **M, double *q) {
  put_constant_row(n, r, -1.0, 1.0, M, q);
  put_constant_row(n, r + 1, 1.0, -1.0, M, q);
}

// Rows r, r+1: the equality g.x = rhs as two opposite rows.
void put_equality(int32_t n, int32_t r, const double *g, int64_t stride, double rhs, double **M, double *q) {
  put_row(n, r, g, stride, -1.0, rhs, M, q);
  put_row(n, r + 1, g, stride, 1.0, -rhs, M, q);
}

// From row r: k equality pairs then m inequality rows (g.x <= rhs), blocks of
// n + 1 elements from blocks. Returns the row after the last.
int32_t put_blocks(int32_t n, int32_t k, int32_t m, int32_t r, const double *blocks, double **M, double *q) {
  for (int32_t j = 0; j < k; ++j, r += 2) {
    const double *g = blocks + static_cast<int64_t>(j) * (n + 1);
    put_equality(n, r, g, 1, g[n], M, q);
  }
  for (int32_t j = 0; j < m; ++j, ++r) {
    const double *g = blocks + static_cast<int64_t>(k + j) * (n + 1);
    put_row(n, r, g, 1, -1.0, g[n], M, q);
  }
  return r;
}

// The asset-major table's m constraints as equality pairs from row r.
void put_asset_major(int32_t a, int32_t m, int32_t r, const double *array, double **M, double *q) {
  const double *d = array + static_cast<int64_t>(a) * m;
  for (int32_t j = 0; j < m; ++j, r += 2) put_equality(a, r, array + j, m, d[j], M, q);
}

}  // namespace

void NoopSystemHook(int32_t, double **, double *) {}

int32_t SetupSSN(int32_t n, const double *array, double **M, double *q) {
  const double *mu = array;
  const double *sigma = array + n;
  const double t = array[static_cast<int64_t>(n) + static_cast<int64_t>(n) * n];
  for (int32_t i = 1; i <= n; ++i) q[i] = mu[i - 1];
  put_covariance(n, sigma, 1.0, M);
  double smallest = mu[0], largest = mu[0];
  for (int32_t i = 1; i < n; ++i) {
    if (mu[i] < smallest) smallest = mu[i];
    if (mu[i] > largest) largest = mu[i];
  }
  if (t < smallest || t > largest) return 0;
  put_full_investment(n, n + 1, M, q);
  put_row(n, n + 3, mu, 1, -1.0, t, M, q);
  put_row(n, n + 4, mu, 1, 1.0, -t, M, q);
  zero_q(n, q);
  zero_constraint_block(n, n + 4, M);
  return 1;
}

int32_t SetupRSSN(int32_t n, int32_t k, int32_t m, const double *array, double **M, double *q) {
  const int64_t t_at = static_cast<int64_t>(n) + static_cast<int64_t>(n) * n;
  const double *mu = array;
  const double t = array[t_at];
  put_covariance(n, array + n, 1.0, M);
  zero_q(n, q);
  put_full_investment(n, n + 1, M, q);
  put_row(n, n + 3, mu, 1, -1.0, t, M, q);
  put_row(n, n + 4, mu, 1, 1.0, -t, M, q);
  const int32_t end = put_blocks(n, k, m, n + 5, array + t_at + 1, M, q);
  zero_constraint_block(n, end - 1, M);
  return 1;
}

int32_t SetupGSSN(int32_t n, int32_t k, int32_t m, const double *array, double **M, double *q) {
  put_covariance(n, array, 1.0, M);
  zero_q(n, q);
  const int32_t end = put_blocks(n, k, m, n + 1, array + static_cast<int64_t>(n) * n, M, q);
  zero_constraint_block(n, end - 1, M);
  return 1;
}

int32_t SetupWRMLN(int32_t a, int32_t m, const double *array, double **M, double *q) {
  put_identity(a, M);
  zero_q(a, q);
  put_full_investment(a, a + 1, M, q);
  put_asset_major(a, m, a + 3, array, M, q);
  zero_constraint_block(a, a + 2 * m + 2, M);
  return 1;
}

int32_t SetupQRMLN(int32_t a, int32_t m, const double *array, double **M, double *q) {
  put_identity(a, M);
  zero_q(a, q);
  put_asset_major(a, m, a + 1, array, M, q);
  zero_constraint_block(a, a + 2 * m, M);
  return 1;
}

void build_budget_problem(int32_t n, const double *mu, const double *sigma, double lambda, double **M, double *q) {
  put_covariance(n, sigma, lambda, M);
  for (int32_t i = 1; i <= n; ++i) q[i] = mu ? -mu[i - 1] : 0.0;
  put_full_investment(n, n + 1, M, q);
  zero_constraint_block(n, n + 2, M);
}

int32_t SetupMVPSSN(int32_t n, const double *array, double **M, double *q) {
  build_budget_problem(n, nullptr, array + n, 1.0, M, q);
  return 1;
}

}  // namespace quendar
