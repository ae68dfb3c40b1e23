#include "statistics/normal_equations.h"

#include "numeric/bounded_array.h"
#include "numeric/lu.h"
#include "numeric/matrix_products.h"
#include "numeric/work_bound.h"

namespace quendar {

namespace {

// Work storage of one fit: the five items and the factorisation's scale vector.
uint64_t normal_equations_bytes(int32_t n, int32_t p) {
  return work_sum({dmatrix_bytes(1, n, 1, p), dvector_bytes(1, n), dmatrix_bytes(1, p, 1, p), dvector_bytes(1, p),
                   ivector_bytes(1, p), dvector_bytes(1, p)});
}

}  // namespace

bool make_normal_equations(NormalEquations *w, int32_t n, int32_t p) {
  w->n = n;
  w->p = p;
  w->X = w->G = nullptr;
  w->Y = w->b = nullptr;
  w->indx = nullptr;
  if (normal_equations_bytes(n, p) > work_bound) return false;
  // Each item only after the one before it: a failure stops at once.
  w->X = dmatrix(1, n, 1, p);
  w->Y = w->X ? dvector(1, n) : nullptr;
  w->G = w->Y ? dmatrix(1, p, 1, p) : nullptr;
  w->b = w->G ? dvector(1, p) : nullptr;
  w->indx = w->b ? ivector(1, p) : nullptr;
  if (w->X && w->Y && w->G && w->b && w->indx) return true;
  release_normal_equations(w);
  return false;
}

void release_normal_equations(NormalEquations *w) {
  if (w->indx) release_ivector(w->indx, 1, w->p);
  if (w->b) release_dvector(w->b, 1, w->p);
  if (w->G) release_dmatrix(w->G, 1, w->p, 1, w->p);
  if (w->Y) release_dvector(w->Y, 1, w->n);
  if (w->X) release_dmatrix(w->X, 1, w->n, 1, w->p);
  w->X = w->G = nullptr;
  w->Y = w->b = nullptr;
  w->indx = nullptr;
}

bool solve_normal_equations(NormalEquations *w) {
  gram_of_columns(w->X, w->G, w->n, w->p);
  transpose_times_vector(w->X, w->Y, w->b, w->n, w->p);
  double d = 1.0;
  if (!lu_decompose(w->G, w->p, w->indx, &d)) return false;
  lu_back_substitute(w->G, w->p, w->indx, w->b);
  return true;
}

}  // namespace quendar
