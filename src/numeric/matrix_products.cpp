/*
 * Multiplies 1-based matrices held as tables of row pointers, with plain loops for most products
 * and the cross-product routines for A'A and A'x. The exported products are thin wrappers over
 * three file-local loops, so a function and its _alt twin run the same code. congruence_transform
 * chains two of these wrappers through a work matrix that it owns. Nothing is kept between calls.
 */
#include "numeric/matrix_products.h"

#include "numeric/bounded_owner.h"
#include "numeric/cross_products.h"

namespace quendar {

namespace {

// Each entry is stored while later ones still read A and B, so P must not overlap either. With k
// below 1 every entry becomes 0.0.
void multiply(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k, int32_t n) {
  for (int32_t i = 1; i <= m; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (int32_t l = 1; l <= k; ++l) sum += A[i][l] * B[l][j];
      P[i][j] = sum;
    }
}

// Here m counts the columns of A and k its rows, the reverse of multiply, because A is read down
// its column i.
void transpose_multiply(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k, int32_t n) {
  for (int32_t i = 1; i <= m; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (int32_t l = 1; l <= k; ++l) sum += A[l][i] * B[l][j];
      P[i][j] = sum;
    }
}

void times_vector(double *const *A, const double *x, double *y, int32_t m, int32_t n) {
  for (int32_t i = 1; i <= m; ++i) {
    double sum = 0.0;
    for (int32_t j = 1; j <= n; ++j) sum += A[i][j] * x[j];
    y[i] = sum;
  }
}

}  // namespace

void matrix_multiply(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k, int32_t n) {
  multiply(A, B, P, m, k, n);
}
void matrix_multiply_alt(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k, int32_t n) {
  multiply(A, B, P, m, k, n);
}
void matrix_transpose_multiply(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k,
                               int32_t n) {
  transpose_multiply(A, B, P, m, k, n);
}
void matrix_transpose_multiply_alt(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k,
                                   int32_t n) {
  transpose_multiply(A, B, P, m, k, n);
}
void matrix_times_vector(double *const *A, const double *x, double *y, int32_t m, int32_t n) {
  times_vector(A, x, y, m, n);
}
void matrix_times_vector_alt(double *const *A, const double *x, double *y, int32_t m, int32_t n) {
  times_vector(A, x, y, m, n);
}

void gram_of_columns(double *const *A, double *const *G, int32_t m, int32_t n) {
  // One product per row of A for each entry on or above the diagonal: m = 10, n = 3 gives 10 * 3 *
  // 4 / 2 = 60. The cast on m makes the multiplications 64-bit.
  const int64_t products = static_cast<int64_t>(m) * n * (n + 1) / 2;
  gram_of_columns_on_unit(cross_product_unit(products), A, G, m, n);
}

void gram_of_columns_on_unit(VectorUnit unit, double *const *A, double *const *G, int32_t m, int32_t n) {
  if (n < 1) return;
  row_table_cross_products(unit, A, m, n, G);
  // The lower triangle is a copy of the upper, so G is exactly symmetric and only entries with j
  // >= i matter from the call above.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i + 1; j <= n; ++j) G[j][i] = G[i][j];
}

void gram_of_rows(double *const *A, double *const *G, int32_t m, int32_t n) {
  for (int32_t i = 1; i <= m; ++i)
    for (int32_t j = i; j <= m; ++j) {
      double sum = 0.0;
      for (int32_t l = 1; l <= n; ++l) sum += A[i][l] * A[j][l];
      G[i][j] = G[j][i] = sum;
    }
}

void transpose_times_vector(double *const *A, const double *x, double *y, int32_t m, int32_t n) {
  row_table_column_products(cross_product_unit(static_cast<int64_t>(m) * n), A, x, m, n, y);
}

// The general form: p n x n, q n x m, work s = p q of n x m, r = q' s of m x m.
int32_t congruence_transform(double *const *p, double *const *q, double *const *r, int32_t n, int32_t m) {
  if (n < 1 || m < 1) return 0;
  OwnedMatrix<double> s(1, n, 1, m);
  if (!s) return 0;
  matrix_multiply_alt(p, q, s, n, n, m);
  // The sums run over the n rows of q and s. Only now is r written, while q is still being read,
  // so r must not overlap q.
  matrix_transpose_multiply_alt(q, s, r, m, n, m);
  return 1;
}

double quadratic_form(const double *x, double *const *A, int32_t n) {
  double sum = 0.0;
  for (int32_t i = 1; i <= n; ++i) {
    sum += x[i] * x[i] * A[i][i];
    // Each pair off the diagonal stands for two equal terms, hence the 2.0. For x = (1, 2) and A =
    // (2 1; 1 3) the sum goes 2, 6, 18.
    for (int32_t j = i + 1; j <= n; ++j) sum += 2.0 * x[i] * x[j] * A[i][j];
  }
  return sum;
}

double dot_product(const double *a, const double *b, int32_t n) {
  double sum = 0.0;
  for (int32_t i = 1; i <= n; ++i) sum += a[i] * b[i];
  return sum;
}

// For a symmetric A this agrees with quadratic_form only up to rounding, since the terms are
// grouped and added differently.
double QuadraticFormFull(double *const *A, const double *x, int32_t n) {
  double sum = 0.0;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) sum += (A[i][j] * x[i]) * x[j];
  return sum;
}

}  // namespace quendar
