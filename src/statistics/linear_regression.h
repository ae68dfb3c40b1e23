// Multiple linear regression without a constant term, by the normal equations.
#pragma once

#include <cstdint>

namespace quendar {

// data: y (n values), then k regressors of n values each, column by column;
// coef[j - 1] receives the coefficient of regressor j. k; or 0 with coef
// untouched when k < 1, n <= k, a pointer is null, the normal matrix has an
// all-zero row (a regressor of zeros) or work storage cannot be had or would
// pass the work bound.
int16_t LinearRegression(int16_t n, int16_t k, const double *data, double *coef);

}  // namespace quendar
