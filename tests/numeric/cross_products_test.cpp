// The cross-product sums against the plain loop over t, entry by entry, on
// every vector unit the processor runs: the same bits, also for the row tables
// of the normal equations and for gram_of_columns built on them.
#include "numeric/cross_products.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "numeric/matrix_products.h"
#include "numeric/uniform_values.h"
#include "numeric/vector_units.h"

namespace {

using quendar::VectorUnit;
using quendar_test::Matrix;

constexpr double unwritten = -12345.0;

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Values of mixed magnitudes, so that the rounding of each step matters.
std::vector<double> mixed_values(size_t count, uint64_t seed) {
  std::vector<double> x = quendar_test::uniform_values(count, seed, -3, 3);
  for (size_t e = 0; e < x.size(); e += 5) x[e] *= 1e6;
  for (size_t e = 2; e < x.size(); e += 7) x[e] *= 1e-9;
  return x;
}

// The m x n values row by row as a 1-based row table.
Matrix row_table(const std::vector<double> &x, int m, int n) {
  Matrix a(m, n);
  for (int t = 0; t < m; ++t)
    for (int i = 0; i < n; ++i) a[t + 1][i + 1] = x[static_cast<size_t>(t) * n + i];
  return a;
}

// sum = sum + x(t, i) x(t, j) over ascending t, from 0.0: the plain loop of one entry.
double plain_entry(const std::vector<double> &x, int m, int n, int i, int j) {
  double sum = 0.0;
  for (int t = 0; t < m; ++t) sum += x[static_cast<size_t>(t) * n + i] * x[static_cast<size_t>(t) * n + j];
  return sum;
}

// Sizes around the tile widths, the vector tails and the row blocks.
const struct {
  int T, n;
} blocked_shapes[] = {{1, 1},    {2, 3},     {17, 5},   {9, 7},    {40, 8},  {33, 9},
                      {25, 13},  {64, 17},   {19, 31},  {70, 33},  {41, 47}, {130, 64},
                      {700, 65}, {700, 100}, {4000, 9}, {90, 150}, {3, 257}, {0, 12}};

TEST(CrossProducts, BitIdenticalToThePlainLoopOnEveryVectorUnit) {
  for (const auto &k : blocked_shapes) {
    const int n = k.n, T = k.T;
    const std::vector<double> x = mixed_values(static_cast<size_t>(T) * n, 7 * T + n);
    // Plain: P = x(t,i) x(t,j) + P over ascending t, from 0.0; then 7 more rows on top.
    std::vector<double> more = quendar_test::uniform_values(7 * static_cast<size_t>(n), n, -1, 1);
    std::vector<double> want(static_cast<size_t>(n) * n), want_more(want.size());
    for (int i = 0; i < n; ++i)
      for (int j = i; j < n; ++j) {
        double p = 0.0;
        for (int t = 0; t < T; ++t) p = x[t * n + i] * x[t * n + j] + p;
        want[i * n + j] = p;
        for (int t = 0; t < 7; ++t) p = more[t * n + i] * more[t * n + j] + p;
        want_more[i * n + j] = p;
      }
    for (VectorUnit unit : quendar_test::available_vector_units()) {
      std::vector<double> P(want.size(), unwritten);
      quendar::accumulate_cross_products(unit, x.data(), n, T, n, P.data(), true);
      for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j)
          ASSERT_EQ(std::memcmp(&P[i * n + j], &want[i * n + j], sizeof(double)), 0)
              << "unit " << static_cast<int>(unit) << " T " << T << " n " << n << " (" << i << ", " << j
              << ")";
      quendar::accumulate_cross_products(unit, more.data(), n, 7, n, P.data(), false);
      for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j)
          ASSERT_EQ(std::memcmp(&P[i * n + j], &want_more[i * n + j], sizeof(double)), 0)
              << "unit " << static_cast<int>(unit) << " T " << T << " n " << n << " (" << i << ", " << j
              << ")";
    }
  }
}

// Rows 1..m of a row table into the upper triangle of a row table: nothing
// written outside columns 1..n (the sentinel columns 0 and n + 1 stay).
TEST(CrossProducts, RowTablesBitIdenticalToThePlainLoopOnEveryVectorUnit) {
  for (const auto &k : blocked_shapes) {
    const int n = k.n, m = k.T;
    const std::vector<double> x = mixed_values(static_cast<size_t>(m) * n, 3 * m + n);
    const Matrix a = row_table(x, m, n);
    for (VectorUnit unit : quendar_test::available_vector_units()) {
      Matrix g(n, n + 1, unwritten);
      for (int i = 1; i <= n; ++i) g[i][0] = unwritten;
      quendar::row_table_cross_products(unit, a.m, m, n, g.m);
      for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(same_bits(g[i][0], unwritten) && same_bits(g[i][n + 1], unwritten)) << i;
        for (int j = i; j <= n; ++j)
          ASSERT_TRUE(same_bits(g[i][j], plain_entry(x, m, n, i - 1, j - 1)))
              << "unit " << static_cast<int>(unit) << " m " << m << " n " << n << " (" << i << ", " << j << ")";
      }
    }
  }
}

// gram_of_columns on each unit, and on the unit it picks itself (the widest for
// the larger shapes): both triangles the plain loop's bits.
TEST(CrossProducts, GramOfColumnsBitIdenticalToThePlainLoop) {
  const struct {
    int m, n;
  } shapes[] = {{3, 1}, {1000, 10}, {37, 23}, {0, 4}, {700, 65}, {2000, 40}};
  for (const auto &k : shapes) {
    const std::vector<double> x = mixed_values(static_cast<size_t>(k.m) * k.n, 5 * k.m + k.n);
    const Matrix a = row_table(x, k.m, k.n);
    std::vector<VectorUnit> units = quendar_test::available_vector_units();
    units.push_back(VectorUnit::sse2);  // the last run: gram_of_columns itself
    for (size_t u = 0; u < units.size(); ++u) {
      Matrix g(k.n, k.n, unwritten);
      if (u + 1 < units.size())
        quendar::gram_of_columns_on_unit(units[u], a.m, g.m, k.m, k.n);
      else
        quendar::gram_of_columns(a.m, g.m, k.m, k.n);
      for (int i = 1; i <= k.n; ++i)
        for (int j = 1; j <= k.n; ++j)
          ASSERT_TRUE(same_bits(g[i][j], plain_entry(x, k.m, k.n, (i < j ? i : j) - 1, (i < j ? j : i) - 1)))
              << "run " << u << " m " << k.m << " n " << k.n << " (" << i << ", " << j << ")";
    }
  }
}

// A'x of a row table on each unit and through transpose_times_vector: each
// entry the plain sum over ascending t, from 0.0; y[0] and y[n + 1] untouched.
TEST(CrossProducts, ColumnProductsBitIdenticalToThePlainLoop) {
  for (const auto &k : blocked_shapes) {
    const int n = k.n, m = k.T;
    const std::vector<double> x = mixed_values(static_cast<size_t>(m) * n, 11 * m + n);
    const std::vector<double> v = mixed_values(static_cast<size_t>(m) + 1, m + 2);  // v[1..m]
    const Matrix a = row_table(x, m, n);
    std::vector<double> want(n + 2, unwritten);
    for (int j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (int t = 1; t <= m; ++t) sum += x[static_cast<size_t>(t - 1) * n + j - 1] * v[t];
      want[j] = sum;
    }
    std::vector<VectorUnit> units = quendar_test::available_vector_units();
    units.push_back(VectorUnit::sse2);  // the last run: transpose_times_vector itself
    for (size_t u = 0; u < units.size(); ++u) {
      std::vector<double> y(n + 2, unwritten);
      if (u + 1 < units.size())
        quendar::row_table_column_products(units[u], a.m, v.data(), m, n, y.data());
      else
        quendar::transpose_times_vector(a.m, v.data(), y.data(), m, n);
      for (int j = 0; j <= n + 1; ++j)
        ASSERT_TRUE(same_bits(y[j], want[j])) << "run " << u << " m " << m << " n " << n << " entry " << j;
    }
  }
}

}  // namespace
