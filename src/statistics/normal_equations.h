// Least squares by the normal equations X'X b = X'Y, on 1-based work storage.
#pragma once

#include <cstdint>

namespace quendar {

// The work storage of one fit: design X [1..n][1..p], observations Y [1..n],
// normal matrix G [1..p][1..p], right-hand side b [1..p] (then the solution)
// and the permutation indx [1..p] of G's factorisation.
struct NormalEquations {
  double **X;
  double *Y;
  double **G;
  double *b;
  int32_t *indx;
  int32_t n, p;
};

// Makes all five items, or none: false when any cannot be had or when the fit's work
// storage would pass the work bound.
bool make_normal_equations(NormalEquations *w, int32_t n, int32_t p);
void release_normal_equations(NormalEquations *w);

// From a filled X and Y: G = X'X, b = X'Y, G factorised in place, b solved.
// False, with b not solved, when G has an all-zero row (the factorisation
// then leaves indx unfilled) or the factorisation's own work vector fails.
bool solve_normal_equations(NormalEquations *w);

}  // namespace quendar
