// Lemke's complementary pivoting for the linear complementarity problem
// w = M z + q, w >= 0, z >= 0, w_i z_i = 0, with one artificial variable
// covered by a vector of ones and the basis inverse kept explicitly.
// Matrices and vectors are bounded arrays indexed from 1.
//
// The solver works in the units of lcp_units.h, so that its pivot tolerance
// is read against numbers of magnitude near 1 whatever the units of the data;
// the log and the caller's q show the caller's units.
#pragma once

#include <cstdint>

#include "numeric/vector_unit.h"
#include "numeric/work_bound.h"

namespace quendar {

// The solver's own work storage for order N with n assets: the asset block, the
// basis inverse, a, the next entering column, z, mbasis and the units.
constexpr uint64_t lcp_work_bytes(int64_t N, int64_t n) {
  return work_sum({dmatrix_bytes(1, n, 1, n), dmatrix_bytes(1, N, 1, N), work_times(5, dvector_bytes(1, N)),
                   ivector_bytes(1, 2 * N)});
}

// Passes of the main loop before a run is given up: max(1000, 50 N).
int64_t lcp_pass_limit(int32_t N);

// Solves the problem of order N (am is M, read only; q is overwritten with the
// values of the final basic variables) and returns the first n components of
// z in x[1..n] and x'Ax over the leading n x n block of am in *objective.
// Result 1 when the run ended with a solution; -1 on a ray, or when the pass
// limit was reached, with x all zero and the objective 0.0; 0, with x, q and
// the objective untouched, when the counts are not 1 <= n <= N (N at most
// INT32_MAX / 2), a pointer is null, or its work storage would pass the work
// bound or could not be allocated. am and q hold rows and columns 1..N, x 1..n.
// While a diagnostic folder is present it writes one log record after its
// start and one after each step, the record after newbas only in the first
// 100 passes.
int32_t SolveLcp(int32_t N, int32_t n, double **am, double *q, double *x, double *objective);

// SolveLcp with a caller-chosen pass limit.
int32_t solve_lcp_with_pass_limit(int32_t N, int32_t n, double **am, double *q, double *x, double *objective,
                                  int64_t pass_limit);

// solve_lcp_with_pass_limit on the given vector unit, which must be available;
// every unit gives the same bits.
int32_t solve_lcp_on_unit(VectorUnit unit, int32_t N, int32_t n, double **am, double *q, double *x,
                          double *objective, int64_t pass_limit);

// The solver's four steps. b, the inverse of the basis, is held by columns:
// b[j][i] is its element in row i, column j (the log prints it row by row).
// Each returns the state of the run: 1 while it goes on, 1000 when it has
// ended with a solution, 1001 when it has ended on a ray. ir is the pivot row;
// when a step ends the run it also receives that status, as the log shows it,
// but the run's state is the result, never ir, so a pivot row of 1000 or more
// is only a row.
int32_t initia(int32_t N, int32_t *ir, int32_t *izr, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
               int32_t *ne2, double *a, double *z, double **b, double **am, double *q, int32_t *mbasis);
int32_t sort(int32_t N, int32_t *ir, int32_t *izr, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
             int32_t *ne2, double *a, double *z, double **b, double **am, double *q, int32_t *mbasis);
// Routines of the family that nothing calls: newbas and pivot in their plain
// forms (the solver does their work on its vector unit).
int32_t newbas(int32_t N, int32_t *ir, int32_t *izr, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
               int32_t *ne2, double *a, double *z, double **b, double **am, double *q, int32_t *mbasis);
int32_t pivot(int32_t N, int32_t *ir, int32_t *izr, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
              int32_t *ne2, double *a, double *z, double **b, double **am, double *q, int32_t *mbasis);

}  // namespace quendar
