// Symmetric eigenproblem by cyclic Jacobi rotations, ordering of eigenpairs,
// and two reductions that keep eigenvalues: Hessenberg form and balancing.
// Matrices and vectors are 1-based, indexed 1..n.
#pragma once

#include <cstdint>

namespace quendar {

// Eigenvalues d[1..n] (in no particular order) and eigenvectors, the columns
// of v[1..n][1..n], of the symmetric matrix given by the diagonal and strict
// upper triangle of a; the strict upper triangle of a is overwritten, the
// strict lower triangle never read or written. Returns 1 when the off-diagonal
// sum reached 0.0, otherwise the number of rotations of 50 sweeps; 0 with
// nothing written when n < 1, a pointer or one of the rows 1..n of a or v is
// null, or work storage cannot be had or would pass the work bound.
int32_t jacobi(double *const *a, int32_t n, double *d, double *const *v);

// Eigenvalues and eigenvectors of the n x n matrix held column by column in
// in[0..n*n-1] (element (k, j) at (j-1)n + (k-1); only k <= j is read):
// out[j-1] = eigenvalue j, out[jn + k - 1] = component k of eigenvector j.
// Returns 25 always; nothing is written when n < 1, a pointer is null or work
// storage cannot be had or would pass the work bound.
int16_t CharRoots(const double *in, int32_t n, double *out);

// Routines of the family that nothing calls.
// Orders d[1..n] descending, moving the columns of v with their eigenvalues.
void sort_eigen_descending(double *d, double *const *v, int32_t n);

// Replaces the float matrix a[1..n][1..n] by a similar upper Hessenberg matrix
// by elimination with pivoting; the multipliers are left below the subdiagonal.
void reduce_to_hessenberg(float *const *a, int32_t n);

// Balances a[1..n][1..n] by powers of 2, keeping its eigenvalues. Rows and
// columns whose sums are not finite are left alone, so that every pass ends.
void balance_matrix(double *const *a, int32_t n);

}  // namespace quendar
