// Cross-product sums of the columns of a row-major table, for covariance.
//
// Entry (i, j), 0 <= i <= j < n, of the n x n row-major sum matrix P gets
// P = rows(t, i) * rows(t, j) + P for t = 0..count-1, one product at a time in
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

// Sums rows 0..count-1 (row t starts at rows + t * stride) into P. With fresh,
// every sum starts at 0.0 and P's earlier contents are not read; otherwise the
// sums go on from the values in P. count may be 0; the unit must be available.
void accumulate_cross_products(VectorUnit unit, const double *rows, ptrdiff_t stride, int32_t count,
                               int32_t n, double *P, bool fresh);

// The same for one unit each; each lives in a file compiled for that unit.
void accumulate_cross_products_sse2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh);
void accumulate_cross_products_avx2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh);
void accumulate_cross_products_avx512(const double *rows, ptrdiff_t stride, int32_t count, int32_t n,
                                      double *P, bool fresh);

}  // namespace quendar
