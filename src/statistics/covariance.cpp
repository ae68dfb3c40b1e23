#include "statistics/covariance.h"

#include <cmath>
#include <cstddef>

#include "numeric/bounded_owner.h"
#include "numeric/cross_products.h"

namespace quendar {

namespace {

// T is the divisor; n is the size of the column sums.
bool covariance_arguments_pass(const void *observations, const double *matrix, int32_t T, int32_t n) {
  return T >= 1 && n >= 0 && observations && matrix;
}

VectorUnit unit_for(int32_t T, int32_t n) { return cross_product_unit(static_cast<int64_t>(T) * n * (n + 1) / 2); }

// S_i = S_i + x(t, i) for t ascending, in the precision of Sum; row by row so
// that the table is read in order.
template <class Sum>
void column_sums(const Sum *observations, int32_t T, int32_t n, Sum *sums) {
  for (int32_t i = 0; i < n; ++i) sums[i] = 0;
  for (int32_t t = 0; t < T; ++t) {
    const Sum *row = observations + static_cast<ptrdiff_t>(t) * n;
    for (int32_t i = 0; i < n; ++i) sums[i] = sums[i] + row[i];
  }
}

// Turns the cross-product sums P (upper triangle) into (P - S_i * S_j / T) / T
// and mirrors each stored value into the lower triangle.
template <class Sum>
void finish_covariance(const Sum *sums, int32_t T, int32_t n, double *matrix) {
  const double count = T;
  for (int32_t i = 0; i < n; ++i) {
    const double si = sums[i];
    for (int32_t j = i; j < n; ++j) {
      const ptrdiff_t upper = static_cast<ptrdiff_t>(i) * n + j, lower = static_cast<ptrdiff_t>(j) * n + i;
      const double sj = sums[j];
      matrix[upper] = (matrix[upper] - si * sj / count) / count;
      matrix[lower] = matrix[upper];
    }
  }
}

}  // namespace

int16_t covariance_on_unit(VectorUnit unit, const double *observations, double *covariance, int32_t T,
                           int32_t n) {
  if (!covariance_arguments_pass(observations, covariance, T, n)) return 0;
  OwnedVector<double> sums(1, n);
  if (!sums) return 0;
  column_sums(observations, T, n, sums + 1);
  accumulate_cross_products(unit, observations, n, T, n, covariance, true);
  finish_covariance(sums + 1, T, n, covariance);
  return 1;
}

// covariance_on_unit checks the arguments; the unit of refused ones is never used.
int16_t vbCovar(const double *observations, double *covariance, int16_t T, int16_t n) {
  return covariance_on_unit(unit_for(T, n), observations, covariance, T, n);
}

int16_t vbCorrel(const double *observations, double *correlation, int16_t T, int16_t n) {
  if (!covariance_on_unit(unit_for(T, n), observations, correlation, T, n)) return 0;
  for (int32_t i = 0; i < n; ++i) {
    const double vi = correlation[static_cast<ptrdiff_t>(i) * n + i];
    for (int32_t j = i + 1; j < n; ++j) {
      const double vj = correlation[static_cast<ptrdiff_t>(j) * n + j];
      const ptrdiff_t upper = static_cast<ptrdiff_t>(i) * n + j, lower = static_cast<ptrdiff_t>(j) * n + i;
      // A series without positive variance correlates 0 with every other.
      correlation[upper] = vi > 0 && vj > 0 ? correlation[upper] / std::sqrt(vi * vj) : 0.0;
      correlation[lower] = correlation[upper];
    }
  }
  for (int32_t i = 0; i < n; ++i) correlation[static_cast<ptrdiff_t>(i) * n + i] = 1.0;
  return 1;
}

int16_t vbCovarFloat(const float *observations, double *covariance, int16_t T, int16_t n) {
  if (!covariance_arguments_pass(observations, covariance, T, n)) return 0;
  // The float rows are widened a block at a time (exactly) into a double
  // buffer; each product of two widened floats is exact in double.
  const int32_t block = n > 0 && 32768 / n > 16 ? 32768 / n : 16;
  const int32_t rows = T < block ? T : block;
  const int32_t buffered = rows * (n > 0 ? n : 1);
  OwnedVector<float> sums(1, n);
  OwnedVector<double> buffer(0, buffered - 1);
  if (!sums || !buffer) return 0;
  column_sums(observations, T, n, sums + 1);
  const VectorUnit unit = unit_for(T, n);
  for (int32_t t0 = 0; t0 < T; t0 += rows) {
    const int32_t count = T - t0 < rows ? T - t0 : rows;
    const float *source = observations + static_cast<ptrdiff_t>(t0) * n;
    for (ptrdiff_t k = 0; k < static_cast<ptrdiff_t>(count) * n; ++k) buffer[k] = source[k];
    accumulate_cross_products(unit, buffer, n, count, n, covariance, t0 == 0);
  }
  finish_covariance(sums + 1, T, n, covariance);
  return 1;
}

}  // namespace quendar
