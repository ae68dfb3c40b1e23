#include "statistics/linear_regression.h"

#include <cstddef>

#include "statistics/normal_equations.h"

namespace quendar {

int16_t LinearRegression(int16_t n, int16_t k, const double *data, double *coef) {
  if (k <= 0 || n <= 0 || n <= k || !data || !coef) return 0;
  const auto fill = [&](double *const *X, double *Y) {
    for (int32_t i = 1; i <= n; ++i) {
      Y[i] = data[i - 1];
      for (int32_t j = 1; j <= k; ++j) X[i][j] = data[static_cast<ptrdiff_t>(j) * n + i - 1];
    }
    return true;
  };
  const auto use = [&](const double *b) {
    for (int32_t j = 1; j <= k; ++j) coef[j - 1] = b[j];
  };
  // A regressor of zeros leaves an all-zero row: refused, coef untouched.
  return fit_normal_equations(n, k, fill, use) ? k : 0;
}

}  // namespace quendar
