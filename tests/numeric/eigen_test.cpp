#include "numeric/eigen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "numeric/allocation_failures.h"
#include "numeric/bounded_fixture.h"
#include "quendar.h"

namespace {

using quendar_test::Matrix;
using quendar_test::one_based;

const double r2 = 1 / std::sqrt(2.0);

TEST(Jacobi, DiagonalMatrixConvergesAtOnce) {
  Matrix a{{3, 0, 0}, {0, -1, 0}, {0, 0, 2}}, v(3, 3, 9.0);
  std::vector<double> d(4, 0.0);
  EXPECT_EQ(quendar::jacobi(a.m, 3, d.data(), v.m), 1);
  EXPECT_EQ(d, one_based({3, -1, 2}));
  EXPECT_TRUE((v == Matrix{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
}

TEST(Jacobi, OneRotationOfATwoByTwo) {
  // theta = 0 gives t = 1, c = s = 1/sqrt(2): eigenvalues 2 - 1 and 2 + 1.
  Matrix a{{2, 1}, {1, 2}}, v(2, 2);
  std::vector<double> d(3, 0.0);
  EXPECT_EQ(jacobi(a.m, 2, d.data(), v.m), 1);
  EXPECT_NEAR(d[1], 1.0, 1e-15);
  EXPECT_NEAR(d[2], 3.0, 1e-15);
  EXPECT_NEAR(v[1][1], r2, 1e-15);
  EXPECT_NEAR(v[1][2], r2, 1e-15);
  EXPECT_NEAR(v[2][1], -r2, 1e-15);
  EXPECT_NEAR(v[2][2], r2, 1e-15);
  EXPECT_EQ(a[1][2], 0.0);
  EXPECT_EQ(a[2][1], 1.0);  // the lower triangle is never written
}

TEST(Jacobi, ReadsOnlyRowsAndColumnsOneToN) {
  // The caller's own tables: no row 0, each row exactly n + 1 doubles (checked by the
  // address sanitizer). Rows (2, 1), (1, 2) again.
  std::vector<double> a1 = {0, 2, 1}, a2 = {0, 1, 2}, v1(3), v2(3), d(3);
  std::vector<double *> a = {nullptr, a1.data(), a2.data()}, v = {nullptr, v1.data(), v2.data()};
  EXPECT_EQ(jacobi(a.data(), 2, d.data(), v.data()), 1);
  EXPECT_NEAR(d[1], 1.0, 1e-15);
  EXPECT_NEAR(d[2], 3.0, 1e-15);
  EXPECT_NEAR(v2[1], -r2, 1e-15);
}

TEST(Jacobi, EigenpairsOfRandomSymmetricMatrices) {
  std::mt19937 gen(21);
  std::uniform_real_distribution<double> u(-2, 2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int32_t n : {2, 3, 5, 8, 13, 25}) {
    Matrix sym(n, n), a(n, n), v(n, n);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = i; j <= n; ++j) sym[i][j] = sym[j][i] = u(gen);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) a[i][j] = j >= i ? sym[i][j] : nan;  // lower triangle unread
    std::vector<double> d(n + 1);
    ASSERT_EQ(jacobi(a.m, n, d.data(), v.m), 1) << n;
    double trace = 0, sum = 0;
    for (int32_t i = 1; i <= n; ++i) trace += sym[i][i], sum += d[i];
    EXPECT_NEAR(sum, trace, 1e-12 * n);
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= n; ++i) {
        double av = 0;
        for (int32_t k = 1; k <= n; ++k) av += sym[i][k] * v[k][j];
        EXPECT_NEAR(av, d[j] * v[i][j], 1e-12 * n) << n << " " << i << " " << j;
      }
      for (int32_t k = j; k <= n; ++k) {
        double dot = 0;
        for (int32_t i = 1; i <= n; ++i) dot += v[i][j] * v[i][k];
        EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, 1e-13 * n);
      }
    }
    for (int32_t i = 2; i <= n; ++i) EXPECT_TRUE(std::isnan(a[i][1]));
  }
}

TEST(Jacobi, WithoutConvergenceTheRotationCountComesBack) {
  // A NaN coupling keeps the off-diagonal sum from ever reaching 0, and the threshold
  // NaN of the first three sweeps skips every pair; the clean block of rows 3..5 is then
  // diagonalised from sweep 4 on, three rotations at least, and its eigenvalues are right.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Matrix a{{1, nan, 0, 0, 0}, {0, 2, 0, 0, 0}, {0, 0, 4, 1, 0.5}, {0, 0, 0, 3, 0.25}, {0, 0, 0, 0, 1}};
  Matrix v(5, 5);
  std::vector<double> d(6);
  const int32_t result = jacobi(a.m, 5, d.data(), v.m);
  EXPECT_GE(result, 3);
  // The clean block's characteristic polynomial: its trace and determinant by hand.
  EXPECT_NEAR(d[3] + d[4] + d[5], 8.0, 1e-12);
  const double det = 4 * (3 * 1 - 0.25 * 0.25) - 1 * (1 * 1 - 0.25 * 0.5) + 0.5 * (1 * 0.25 - 3 * 0.5);
  EXPECT_NEAR(d[3] * d[4] * d[5], det, 1e-12);
}

TEST(Jacobi, Rejections) {
  Matrix a{{2, 1}, {1, 2}}, v(2, 2, 7.0);
  std::vector<double> d(3, 7.0);
  EXPECT_EQ(jacobi(a.m, 0, d.data(), v.m), 0);
  EXPECT_EQ(jacobi(a.m, -2, d.data(), v.m), 0);
  EXPECT_EQ(jacobi(nullptr, 2, d.data(), v.m), 0);
  EXPECT_EQ(jacobi(a.m, 2, nullptr, v.m), 0);
  EXPECT_EQ(jacobi(a.m, 2, d.data(), nullptr), 0);
  double *row = v.m[2];
  v.m[2] = nullptr;
  EXPECT_EQ(jacobi(a.m, 2, d.data(), v.m), 0);
  v.m[2] = row;
  EXPECT_TRUE(v == Matrix(2, 2, 7.0));
  EXPECT_EQ(d, std::vector<double>(3, 7.0));
  EXPECT_EQ(a[1][2], 1.0);
  EXPECT_EQ(quendar_test::each_allocation_failure([&] { return quendar::jacobi(a.m, 2, d.data(), v.m); },
                                                  [&](int32_t result, bool failed) {
                                                    if (!failed) return;
                                                    EXPECT_EQ(result, 0);
                                                    EXPECT_EQ(d, std::vector<double>(3, 7.0));
                                                    EXPECT_EQ(a[1][2], 1.0);
                                                  }),
            2);
}

TEST(CharRoots, WritesEigenvaluesThenEigenvectors) {
  const double in[] = {2, 1, 1, 2};
  double out[6] = {};
  EXPECT_EQ(CharRoots(in, 2, out), 25);
  const double want[] = {1, 3, r2, -r2, r2, r2};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(out[k], want[k], 1e-15) << k;
  // Index 1 holds element (2, 1), below the diagonal: it is never used.
  const double changed[] = {2, -50, 1, 2};
  double again[6] = {};
  EXPECT_EQ(CharRoots(changed, 2, again), 25);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(again[k], out[k]);
}

TEST(CharRoots, ColumnByColumnLayout) {
  // Element (k, j) at (j-1) n + (k-1): the upper triangle of [[4, 1, 0], [., 3, 0], [., ., 5]]
  // sits at indices 0, 3, 4, 8 (and 6, 7 for (1, 3), (2, 3)). Eigenvalues 5 and 3.5 +- sqrt(1.25).
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double in[] = {4, nan, nan, 1, 3, nan, 0, 0, 5};
  double out[12];
  EXPECT_EQ(CharRoots(in, 3, out), 25);
  std::vector<double> ev(out, out + 3);
  std::sort(ev.begin(), ev.end());
  EXPECT_NEAR(ev[0], 3.5 - std::sqrt(1.25), 1e-14);
  EXPECT_NEAR(ev[1], 3.5 + std::sqrt(1.25), 1e-14);
  EXPECT_NEAR(ev[2], 5.0, 1e-14);
  // Eigenvector j is out[3j .. 3j + 2]; check A v = lambda v with A's upper triangle.
  const double a[3][3] = {{4, 1, 0}, {1, 3, 0}, {0, 0, 5}};
  for (int j = 1; j <= 3; ++j)
    for (int i = 0; i < 3; ++i) {
      double av = 0;
      for (int k = 0; k < 3; ++k) av += a[i][k] * out[3 * j + k];
      EXPECT_NEAR(av, out[j - 1] * out[3 * j + i], 1e-14);
    }
}

TEST(CharRoots, RejectionsWriteNothing) {
  const double in[] = {2, 1, 1, 2};
  double out[6] = {-1, -1, -1, -1, -1, -1};
  EXPECT_EQ(CharRoots(in, 0, out), 25);
  EXPECT_EQ(CharRoots(in, -1, out), 25);
  EXPECT_EQ(CharRoots(nullptr, 2, out), 25);
  EXPECT_EQ(CharRoots(in, 2, nullptr), 25);
  // Two 2 x 2 matrices (three blocks each), the eigenvalue vector and two work vectors.
  EXPECT_EQ(quendar_test::each_allocation_failure([&] { return quendar::CharRoots(in, 2, out); },
                                                  [&](int16_t result, bool failed) {
                                                    EXPECT_EQ(result, 25);
                                                    if (failed) {
                                                      for (double o : out) EXPECT_EQ(o, -1.0);
                                                    }
                                                  }),
            9);
}

TEST(SortEigenDescending, LastOfEqualLargestWins) {
  std::vector<double> d = one_based({1, 3, 3});
  Matrix v{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  quendar::sort_eigen_descending(d.data(), v.m, 3);
  EXPECT_EQ(d, one_based({3, 3, 1}));
  // The third column moved to the first place, the first to the third.
  EXPECT_TRUE((v == Matrix{{3, 2, 1}, {6, 5, 4}, {9, 8, 7}}));
  std::vector<double> one = one_based({5});
  quendar::sort_eigen_descending(one.data(), v.m, 1);
  EXPECT_EQ(one[1], 5.0);
}

// A float 1-based matrix from rows, for reduce_to_hessenberg.
struct FloatMatrix {
  int32_t n;
  float **m;
  explicit FloatMatrix(std::initializer_list<std::vector<float>> rows)
      : n(static_cast<int32_t>(rows.size())), m(quendar::matrix(1, n, 1, n)) {
    int32_t i = 1;
    for (const auto &r : rows) {
      for (int32_t j = 1; j <= n; ++j) m[i][j] = r[j - 1];
      ++i;
    }
  }
  ~FloatMatrix() { quendar::release_matrix(m, 1, n, 1, n); }
};

TEST(ReduceToHessenberg, ThreeByThreeByHand) {
  // Pivot 7 (row 3) swapped into row 2 with its column; multiplier 4/7 eliminates (3, 1).
  FloatMatrix a{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  quendar::reduce_to_hessenberg(a.m, 3);
  const double want[3][3] = {{1, 29.0 / 7, 2}, {7, 102.0 / 7, 8}, {4.0 / 7, 26.0 / 49, 3.0 / 7}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(a.m[i][j], want[i - 1][j - 1], 1e-5) << i << j;
}

TEST(ReduceToHessenberg, KeepsTheInvariantsOfTheMatrix) {
  // Trace, trace of the square and determinant of the Hessenberg part (entries on and
  // above the subdiagonal) equal those of the original matrix.
  FloatMatrix a{{2, -1, 0.5f, 3}, {1, 4, -2, 0}, {0.5f, 1, 3, 1}, {-1, 2, 1, 5}};
  const double orig[4][4] = {{2, -1, 0.5, 3}, {1, 4, -2, 0}, {0.5, 1, 3, 1}, {-1, 2, 1, 5}};
  quendar::reduce_to_hessenberg(a.m, 4);
  double h[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) h[i][j] = i <= j + 1 ? a.m[i + 1][j + 1] : 0.0;
  auto trace = [](const double (&x)[4][4]) { return x[0][0] + x[1][1] + x[2][2] + x[3][3]; };
  auto trace_sq = [](const double (&x)[4][4]) {
    double s = 0;
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) s += x[i][k] * x[k][i];
    return s;
  };
  auto det = [](double x[4][4]) {  // Gaussian elimination with partial pivoting
    double d = 1;
    for (int c = 0; c < 4; ++c) {
      int p = c;
      for (int r = c + 1; r < 4; ++r)
        if (std::fabs(x[r][c]) > std::fabs(x[p][c])) p = r;
      if (p != c) {
        for (int k = 0; k < 4; ++k) std::swap(x[p][k], x[c][k]);
        d = -d;
      }
      d *= x[c][c];
      for (int r = c + 1; r < 4; ++r) {
        const double f = x[r][c] / x[c][c];
        for (int k = c; k < 4; ++k) x[r][k] -= f * x[c][k];
      }
    }
    return d;
  };
  EXPECT_NEAR(trace(h), trace(orig), 1e-4);
  EXPECT_NEAR(trace_sq(h), trace_sq(orig), 1e-3);
  double hc[4][4], oc[4][4];
  std::copy(&h[0][0], &h[0][0] + 16, &hc[0][0]);
  std::copy(&orig[0][0], &orig[0][0] + 16, &oc[0][0]);
  EXPECT_NEAR(det(hc), det(oc), 1e-3);
}

TEST(BalanceMatrix, ScalesByPowersOfTwo) {
  // Column sum 0.01 against row sum 100: c grows by 4 per doubling of f until
  // c >= r/2, at f = 128; (163.84 + 100)/128 < 0.95 * 100.01, so row 1 is divided by
  // 128 and column 1 multiplied by 128. The second pass finds nothing to scale.
  Matrix a{{1, 100}, {0.01, 1}};
  quendar::balance_matrix(a.m, 2);
  EXPECT_EQ(a[1][1], 1.0);
  EXPECT_EQ(a[1][2], 100.0 / 128);
  EXPECT_EQ(a[2][1], 0.01 * 128);
  EXPECT_EQ(a[2][2], 1.0);
  // Equal row and column sums: nothing to do.
  Matrix b{{1, 2, 3}, {2, 5, 4}, {3, 4, 6}};
  const Matrix before = b;
  quendar::balance_matrix(b.m, 3);
  EXPECT_TRUE(b == before);
  // Infinite or NaN sums are left alone, and the passes end.
  const double inf = std::numeric_limits<double>::infinity();
  Matrix c{{1, inf, 1}, {1e-300, 1, 1}, {1, std::numeric_limits<double>::quiet_NaN(), 1}};
  quendar::balance_matrix(c.m, 3);
  Matrix wide{{1, 1e300, 0}, {1e-300, 1, 0}, {0, 0, 1}};
  quendar::balance_matrix(wide.m, 3);
}

}  // namespace
