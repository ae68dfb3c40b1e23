/*
 * Carries one least-squares fit through a shared NormalEquations: storage is made, the caller
 * fills X and Y, solving overwrites G and b, and release ends it.
 */
#include "statistics/normal_equations.h"

#include "numeric/bounded_array.h"
#include "numeric/lu.h"
#include "numeric/matrix_products.h"

namespace quendar {

bool make_normal_equations(NormalEquations *w, int32_t n, int32_t p) {
  w->n = n;
  w->p = p;
  w->X = dmatrix(1, n, 1, p);
  w->Y = dvector(1, n);
  w->G = dmatrix(1, p, 1, p);
  w->b = dvector(1, p);
  w->indx = ivector(1, p);
  if (w->X && w->Y && w->G && w->b && w->indx) return true;
  // Every pointer is assigned by now, null or not, so release can free a partial set.
  release_normal_equations(w);
  return false;
}

void release_normal_equations(NormalEquations *w) {
  if (w->indx) release_ivector(w->indx, 1, w->p);
  if (w->b) release_dvector(w->b, 1, w->p);
  if (w->G) release_dmatrix(w->G, 1, w->p, 1, w->p);
  if (w->Y) release_dvector(w->Y, 1, w->n);
  if (w->X) release_dmatrix(w->X, 1, w->n, 1, w->p);
  // Cleared pointers make a second release do nothing.
  w->X = w->G = nullptr;
  w->Y = w->b = nullptr;
  w->indx = nullptr;
}

bool solve_normal_equations(NormalEquations *w) {
  gram_of_columns(w->X, w->G, w->n, w->p);
  transpose_times_vector(w->X, w->Y, w->b, w->n, w->p);
  double d = 1.0;
  // G is overwritten by its factors, but a repeated solve rebuilds it from X and Y.
  if (!lu_decompose(w->G, w->p, w->indx, &d)) return false;
  lu_back_substitute(w->G, w->p, w->indx, w->b);
  return true;
}

}  // namespace quendar
