// Least squares by the normal equations X'X b = X'Y, on 1-based work storage.
#pragma once

#include <cstdint>

#include "numeric/bounded_owner.h"
#include "numeric/work_bound.h"

namespace quendar {

// Bytes of the work storage of a fit of n observations and p unknowns: the five
// items below and the factorisation's scale vector.
uint64_t normal_equations_bytes(int32_t n, int32_t p);

// From a filled X [1..n][1..p] and Y [1..n]: G = X'X, b = X'Y, G factorised in
// place with the permutation indx, b solved. False, with b not solved, when G
// has an all-zero row (the factorisation then leaves indx unfilled) or the
// factorisation's own work vector fails.
bool solve_normal_equations(double *const *X, const double *Y, double **G, double *b, int32_t *indx, int32_t n,
                            int32_t p);

// One fit of n observations and p unknowns: makes the work storage (design X
// [1..n][1..p], observations Y [1..n], normal matrix G [1..p][1..p], right-hand
// side b [1..p], then the solution, and the permutation indx [1..p]) in that
// order, each only after the one before it; fill(X, Y) sets the design and the
// observations, or declines with false; use(b) reads the solution. True when
// use was called; false when the storage would pass the work bound or cannot
// be had, fill declines or nothing is solved. The storage is released on
// every path.
template <class Fill, class Use>
bool fit_normal_equations(int32_t n, int32_t p, Fill fill, Use use) {
  if (normal_equations_bytes(n, p) > work_bound) return false;
  OwnedMatrix<double> X(1, n, 1, p);
  if (!X) return false;
  OwnedVector<double> Y(1, n);
  if (!Y) return false;
  OwnedMatrix<double> G(1, p, 1, p);
  if (!G) return false;
  OwnedVector<double> b(1, p);
  if (!b) return false;
  OwnedVector<int32_t> indx(1, p);
  if (!indx) return false;
  if (!fill(X.get(), Y.get()) || !solve_normal_equations(X, Y, G, b, indx, n, p)) return false;
  use(static_cast<const double *>(b));
  return true;
}

}  // namespace quendar
