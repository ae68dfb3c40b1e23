// 1-based double matrices and vectors for the tests, made by the library's own
// allocators from nested lists and released when they go out of scope.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "numeric/bounded_array.h"

namespace quendar_test {

struct Matrix {
  int32_t rows, cols;
  double **m;
  Matrix(int32_t r, int32_t c, double fill = 0.0) : rows(r), cols(c), m(quendar::dmatrix(1, r, 1, c)) {
    for (int32_t i = 1; i <= r; ++i)
      for (int32_t j = 1; j <= c; ++j) m[i][j] = fill;
  }
  Matrix(std::initializer_list<std::vector<double>> list)
      : Matrix(static_cast<int32_t>(list.size()), static_cast<int32_t>(list.begin()->size())) {
    int32_t i = 1;
    for (const auto &row : list) {
      for (int32_t j = 1; j <= cols; ++j) m[i][j] = row[j - 1];
      ++i;
    }
  }
  Matrix(const Matrix &o) : Matrix(o.rows, o.cols) {
    for (int32_t i = 1; i <= rows; ++i)
      for (int32_t j = 1; j <= cols; ++j) m[i][j] = o.m[i][j];
  }
  Matrix &operator=(const Matrix &) = delete;
  ~Matrix() { quendar::release_dmatrix(m, 1, rows, 1, cols); }
  double *operator[](int32_t i) const { return m[i]; }
  bool operator==(const Matrix &o) const {
    if (rows != o.rows || cols != o.cols) return false;
    for (int32_t i = 1; i <= rows; ++i)
      for (int32_t j = 1; j <= cols; ++j)
        if (!(m[i][j] == o.m[i][j])) return false;
    return true;
  }
};

// A 1-based vector: element 0 unused.
inline std::vector<double> one_based(std::initializer_list<double> list) {
  std::vector<double> v{0.0};
  v.insert(v.end(), list);
  return v;
}

}  // namespace quendar_test
