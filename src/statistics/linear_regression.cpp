#include "statistics/linear_regression.h"

#include <cstddef>

#include "statistics/normal_equations.h"

namespace quendar {

int16_t LinearRegression(int16_t n, int16_t k, const double *data, double *coef) {
  NormalEquations w;
  if (!make_normal_equations(&w, n, k)) return 0;
  for (int32_t i = 1; i <= n; ++i) {
    w.Y[i] = data[i - 1];
    for (int32_t j = 1; j <= k; ++j) w.X[i][j] = data[static_cast<ptrdiff_t>(j) * n + i - 1];
  }
  // A regressor of zeros leaves an all-zero row: refused, coef untouched.
  const bool solved = solve_normal_equations(&w);
  if (solved)
    for (int32_t j = 1; j <= k; ++j) coef[j - 1] = w.b[j];
  release_normal_equations(&w);
  return solved ? k : 0;
}

}  // namespace quendar
