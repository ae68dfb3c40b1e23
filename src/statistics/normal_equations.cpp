/*
 * Forms the normal equations from a filled design, solves them in place, and counts the bytes a
 * fit needs so that it can be refused before anything is allocated.
 */
#include "statistics/normal_equations.h"

#include "numeric/lu.h"
#include "numeric/matrix_products.h"
#include "numeric/work_bound.h"

namespace quendar {

uint64_t normal_equations_bytes(int32_t n, int32_t p) {
  return work_sum({dmatrix_bytes(1, n, 1, p), dvector_bytes(1, n), dmatrix_bytes(1, p, 1, p), dvector_bytes(1, p),
                   ivector_bytes(1, p), dvector_bytes(1, p)});
}

bool solve_normal_equations(double *const *X, const double *Y, double **G, double *b, int32_t *indx, int32_t n,
                            int32_t p) {
  gram_of_columns(X, G, n, p);
  transpose_times_vector(X, Y, b, n, p);
  double d = 1.0;
  if (!lu_decompose(G, p, indx, &d)) return false;
  // b goes in as X'Y and comes out as the solution.
  lu_back_substitute(G, p, indx, b);
  return true;
}

}  // namespace quendar
