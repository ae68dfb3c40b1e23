// 1-based double matrices and double and int32 vectors for the tests of every
// area, made by the library's own allocators and released when they go out of
// scope. Row 0 of a matrix and element 0 of a row or a vector are not used.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "numeric/bounded_array.h"
#include "numeric/bounded_owner.h"

namespace quendar_test {

// A matrix indexed 1..rows, 1..cols.
struct Matrix {
  int32_t rows, cols;
  double **m;

  // r x c, every element fill. The column count is a number, never a braced
  // list: Matrix(n, {...}) is the square matrix made from its elements below.
  template <std::integral Count>
  Matrix(int32_t r, Count c, double fill = 0.0)
      : rows(r), cols(static_cast<int32_t>(c)), m(quendar::dmatrix(1, rows, 1, cols)) {
    for (int32_t i = 1; i <= rows; ++i)
      for (int32_t j = 1; j <= cols; ++j) m[i][j] = fill;
  }
  // n x n from its elements row by row (all 0 when none are given).
  explicit Matrix(int32_t n, const std::vector<double> &elements = {})
      : rows(n), cols(n), m(quendar::dmatrix(1, n, 1, n)) {
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) m[i][j] = elements.empty() ? 0.0 : elements[(i - 1) * n + (j - 1)];
  }
  // From a list of rows of equal length.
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

// A double or int32 vector indexed 1..n, from its elements (all 0 when none are given).
template <class T>
struct OneBasedVector {
  explicit OneBasedVector(int32_t n, const std::vector<T> &values = {}) : n(n), owner(1, n), v(owner.get()) {
    for (int32_t i = 1; i <= n; ++i) v[i] = values.empty() ? T{0} : values[i - 1];
  }
  // Elements 1..n.
  std::vector<T> values() const {
    std::vector<T> out(static_cast<size_t>(n));
    for (int32_t i = 1; i <= n; ++i) out[static_cast<size_t>(i - 1)] = v[i];
    return out;
  }
  int32_t n;
  quendar::OwnedVector<T> owner;  // holds v and releases it
  T *v;
};

using Vector = OneBasedVector<double>;
using IntVector = OneBasedVector<int32_t>;

// A 1-based std::vector: element 0 unused.
inline std::vector<double> one_based(std::initializer_list<double> list) {
  std::vector<double> v{0.0};
  v.insert(v.end(), list);
  return v;
}

}  // namespace quendar_test
