#include "statistics/linear_regression.h"

#include <cstddef>

#include "statistics/normal_equations.h"

namespace quendar {

int16_t LinearRegression(int16_t n, int16_t k, const double *data, double *coef) {
  if (k <= 0 || n <= k || !data || !coef) return 0;  // n > k > 0
  // Two observations at a time: their values of each regressor sit side by side.
  const auto fill = [&](double *const *X, double *Y) {
    int32_t i = 1;
    for (; i < n; i += 2) {
      double *first = X[i], *second = X[i + 1];
      const double *v = data + (i - 1);
      Y[i] = v[0];
      Y[i + 1] = v[1];
      for (int32_t j = 1; j <= k; ++j) {
        v += n;
        first[j] = v[0];
        second[j] = v[1];
      }
    }
    if (i == n) {
      Y[n] = data[n - 1];
      for (int32_t j = 1; j <= k; ++j) X[n][j] = data[static_cast<ptrdiff_t>(j) * n + n - 1];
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
