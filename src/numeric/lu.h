// LU factorisation with implicit row scaling and partial pivoting, the matching
// solve, and matrix inversion, on 1-based double matrices and vectors.
#pragma once

#include <cstdint>

#include "numeric/work_bound.h"

namespace quendar {

// Factorises a[1..n][1..n] in place (multipliers of L below the diagonal, U on
// and above it) of the row-permuted matrix; indx[j] is the row exchanged with
// row j at step j, *d the parity (+1.0 or -1.0). A zero pivot becomes 1e-20.
// Returns 1; 0 with a and indx untouched (and *d = 1.0) when a row of a is
// entirely zero or the work vector cannot be allocated.
int32_t lu_decompose(double **a, int32_t n, int32_t *indx, double *d);

// lu_decompose that also counts in *replaced the zero pivots it replaced by 1e-20.
int32_t lu_decompose_counting(double **a, int32_t n, int32_t *indx, double *d, int32_t *replaced);

// Replaces b[1..n] by the solution x of A x = b for a and indx from lu_decompose.
void lu_back_substitute(double *const *a, int32_t n, const int32_t *indx, double *b);

// y[1..n][1..n] receives the inverse of a[1..n][1..n]; a is not changed; only
// rows 1..n and columns 1..n of each are touched. Returns 1 when the
// factorisation completed (a zero pivot stands as 1e-20); 0 with y untouched
// when n < 1, a or y or one of their rows 1..n is null, a row of a is entirely
// zero, or work storage cannot be allocated or would pass the work bound.
int32_t invert(double *const *a, double *const *y, int32_t n);

// invert for callers that must not take a singular matrix for an invertible
// one: 0 with y untouched also when the factorisation meets a zero pivot.
int32_t invert_nonsingular(double *const *a, double *const *y, int32_t n);

// The work storage invert takes for order n: its copy of a, a column, the
// permutation and the factorisation's scale vector (for callers that total theirs).
constexpr uint64_t invert_work_bytes(int64_t n) {
  return work_sum({dmatrix_bytes(1, n, 1, n), dvector_bytes(1, n), ivector_bytes(1, n), dvector_bytes(1, n)});
}

// Routines of the family that nothing calls.
// Inverts the fixed matrix with rows (2, 1), (2, 4) into work storage that it
// releases; returns 2, or 0 when that storage cannot be allocated.
int32_t invert_self_check();

}  // namespace quendar
