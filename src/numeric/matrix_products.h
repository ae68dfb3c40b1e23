// Matrix and matrix-vector products, Gram matrices, a congruence transform, a
// quadratic form and a dot product on 1-based double matrices and vectors.
// Every sum starts at 0.0 and adds its products in ascending index order.
#pragma once

#include <cstdint>

#include "numeric/vector_unit.h"

namespace quendar {

// G[1..n][1..n] = A'A for A[1..m][1..n]; both triangles filled. The sums of
// many entries run at once in vector lanes (each still in ascending order), on
// the widest available unit (the baseline for small products where asking the
// processor would cost more than the unit saves).
void gram_of_columns(double *const *A, double *const *G, int32_t m, int32_t n);
// gram_of_columns on the given (available) vector unit; every unit gives the same bits.
void gram_of_columns_on_unit(VectorUnit unit, double *const *A, double *const *G, int32_t m, int32_t n);
// y[1..n] = A'x for A[1..m][1..n], x[1..m]; the sums run side by side as in gram_of_columns.
void transpose_times_vector(double *const *A, const double *x, double *y, int32_t m, int32_t n);
// y[1..m] = Ax for A[1..m][1..n], x[1..n].
void matrix_times_vector(double *const *A, const double *x, double *y, int32_t m, int32_t n);

// Routines of the family that nothing calls, up to quadratic_form.
// P[i][j] = sum over l = 1..k of A[i][l] B[l][j], i = 1..m, j = 1..n.
void matrix_multiply(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k, int32_t n);
// P[i][j] = sum over l = 1..k of A[l][i] B[l][j], i = 1..m, j = 1..n (P = A'B).
void matrix_transpose_multiply(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k,
                               int32_t n);
// G[1..m][1..m] = AA' for A[1..m][1..n]; both triangles filled.
void gram_of_rows(double *const *A, double *const *G, int32_t m, int32_t n);

// Second copies of matrix_multiply, matrix_transpose_multiply and
// matrix_times_vector, with the same results; the first two serve
// congruence_transform.
void matrix_multiply_alt(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k, int32_t n);
void matrix_transpose_multiply_alt(double *const *A, double *const *B, double *const *P, int32_t m, int32_t k,
                                   int32_t n);
void matrix_times_vector_alt(double *const *A, const double *x, double *y, int32_t m, int32_t n);

// r[1..m][1..m] = q' p q for p[1..n][1..n] and q[1..n][1..m] (m = n for a
// square q). Returns 1; 0 with r untouched when n or m is below 1 or the work
// matrix cannot be allocated.
int32_t congruence_transform(double *const *p, double *const *q, double *const *r, int32_t n, int32_t m);

// x'Ax of a symmetric A[1..n][1..n] from its diagonal and upper triangle.
double quadratic_form(const double *x, double *const *A, int32_t n);

// Sum over i = 1..n of a[i] b[i].
double dot_product(const double *a, const double *b, int32_t n);

// Sum over i, j = 1..n of (A[i][j] x_i) x_j, i outer, from 0.0: x'Ax over the
// whole of A[1..n][1..n], symmetric or not.
double QuadraticFormFull(double *const *A, const double *x, int32_t n);

}  // namespace quendar
