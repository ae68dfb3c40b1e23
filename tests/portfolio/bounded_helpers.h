// Bounded work arrays for the tests, filled from plain tables and released at scope end.
#pragma once

#include <cstdint>
#include <vector>

#include "numeric/bounded_array.h"

namespace portfolio_test {

// Owns an n by n array indexed from 1 to n both ways. rows is either empty, for all zeros, or
// holds at least n * n values row by row: with n = 2, m[2][1] comes from rows[2].
struct Matrix {
  Matrix(int32_t n, const std::vector<double> &rows = {}) : n(n), m(quendar::dmatrix(1, n, 1, n)) {
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) m[i][j] = rows.empty() ? 0.0 : rows[(i - 1) * n + (j - 1)];
  }
  ~Matrix() { quendar::release_dmatrix(m, 1, n, 1, n); }
  // A copy would share m and release it twice.
  Matrix(const Matrix &) = delete;
  Matrix &operator=(const Matrix &) = delete;
  // The destructor passes n as the bounds, so it must keep its constructed value.
  int32_t n;
  double **m;
};

struct Vector {
  Vector(int32_t n, const std::vector<double> &values = {}) : n(n), v(quendar::dvector(1, n)) {
    for (int32_t i = 1; i <= n; ++i) v[i] = values.empty() ? 0.0 : values[i - 1];
  }
  ~Vector() { quendar::release_dvector(v, 1, n); }
  Vector(const Vector &) = delete;
  Vector &operator=(const Vector &) = delete;
  // Copies v[1] to v[n] into an ordinary vector counted from 0.
  std::vector<double> values() const { return std::vector<double>(v + 1, v + 1 + n); }
  int32_t n;
  double *v;
};

// Starts at all zeros; tests set single entries through v afterwards.
struct IntVector {
  explicit IntVector(int32_t n) : n(n), v(quendar::ivector(1, n)) {
    for (int32_t i = 1; i <= n; ++i) v[i] = 0;
  }
  ~IntVector() { quendar::release_ivector(v, 1, n); }
  IntVector(const IntVector &) = delete;
  IntVector &operator=(const IntVector &) = delete;
  std::vector<int32_t> values() const { return std::vector<int32_t>(v + 1, v + 1 + n); }
  int32_t n;
  int32_t *v;
};

}  // namespace portfolio_test
