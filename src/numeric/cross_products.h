// Cross-product sums of the columns of a table: for covariance and the normal
// equations of least squares.
//
// Entry (i, j), 0 <= i <= j < n, of the n x n sum matrix gets
// P = x(t, i) * x(t, j) + P for t = 0..count-1, one product at a time in
// ascending t, with the multiply and the add each rounded: exactly what a plain
// loop over t gives for that one entry. Many entries are summed at once in
// vector lanes and register tiles; the order within each entry never changes,
// so every vector unit gives the same bits. Entries of the strict lower
// triangle near the diagonal receive unspecified values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numeric/vector_unit.h"

namespace quendar {

// Sums rows 0..count-1 (row t starts at rows + t * stride) into the row-major
// n x n matrix P. With fresh, every sum starts at 0.0 and P's earlier contents
// are not read; otherwise the sums go on from the values in P. count may be 0;
// the unit must be available.
void accumulate_cross_products(VectorUnit unit, const double *rows, ptrdiff_t stride, int32_t count,
                               int32_t n, double *P, bool fresh);

// The same over rows 1..m and columns 1..n of the 1-based row table A, into
// G[i][j], 1 <= i <= j <= n, every sum from 0.0 (m may be 0).
void row_table_cross_products(VectorUnit unit, double *const *A, int32_t m, int32_t n, double *const *G);

// y[j] = x[t] * A[t][j] + y[j] for t = 1..m, from 0.0, for j = 1..n (y = A'x),
// in the same way: each entry's products one at a time in ascending t.
void row_table_column_products(VectorUnit unit, double *const *A, const double *x, int32_t m, int32_t n,
                               double *y);

// The unit for sums of `products` products in all: the widest, or the baseline
// for small sums whose time would not cover asking the processor for a wider
// unit (where the C library cannot answer the question).
VectorUnit cross_product_unit(int64_t products);

// The same for one unit each; each lives in a file compiled for that unit.
void accumulate_cross_products_sse2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh);
void accumulate_cross_products_avx2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh);
void accumulate_cross_products_avx512(const double *rows, ptrdiff_t stride, int32_t count, int32_t n,
                                      double *P, bool fresh);
void row_table_cross_products_sse2(double *const *A, int32_t m, int32_t n, double *const *G);
void row_table_cross_products_avx2(double *const *A, int32_t m, int32_t n, double *const *G);
void row_table_cross_products_avx512(double *const *A, int32_t m, int32_t n, double *const *G);
void row_table_column_products_sse2(double *const *A, const double *x, int32_t m, int32_t n, double *y);
void row_table_column_products_avx2(double *const *A, const double *x, int32_t m, int32_t n, double *y);
void row_table_column_products_avx512(double *const *A, const double *x, int32_t m, int32_t n, double *y);

}  // namespace quendar
