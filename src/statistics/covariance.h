// Population covariance and correlation matrices of T observations of n series.
//
// observations: T rows of n values, row by row; the n x n result row by row,
// every entry written, entry (j, i) a copy of entry (i, j). 1 when done; 0 with
// nothing written when T < 1 (the divisor), n < 0, a pointer is null or a work
// vector cannot be had.
#pragma once

#include <cstdint>

#include "numeric/vector_unit.h"

namespace quendar {

int16_t vbCovar(const double *observations, double *covariance, int16_t T, int16_t n);
int16_t vbCorrel(const double *observations, double *correlation, int16_t T, int16_t n);
// Single-precision observations and column sums; cross products in double.
int16_t vbCovarFloat(const float *observations, double *covariance, int16_t T, int16_t n);

// vbCovar's matrix with the cross products summed on the given (available) unit.
int16_t covariance_on_unit(VectorUnit unit, const double *observations, double *covariance, int32_t T,
                           int32_t n);

}  // namespace quendar
