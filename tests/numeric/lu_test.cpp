#include "numeric/lu.h"

#include <gtest/gtest.h>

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

// Largest |A Y - I| entry, the product summed in the test.
double identity_residual(const Matrix &a, const Matrix &y) {
  double worst = 0;
  for (int32_t i = 1; i <= a.rows; ++i)
    for (int32_t j = 1; j <= a.rows; ++j) {
      double s = 0;
      for (int32_t k = 1; k <= a.rows; ++k) s += a[i][k] * y[k][j];
      worst = std::fmax(worst, std::fabs(s - (i == j ? 1.0 : 0.0)));
    }
  return worst;
}

TEST(LuDecompose, NoExchangeForADominantFirstRow) {
  // Scaled candidates of column 1: 2/2 = 1 for row 1 against 2/4 for row 2.
  Matrix a{{2, 1}, {2, 4}};
  std::vector<int32_t> indx(3, 0);
  double d = 0;
  ASSERT_EQ(quendar::lu_decompose(a.m, 2, indx.data(), &d), 1);
  EXPECT_EQ(indx[1], 1);
  EXPECT_EQ(indx[2], 2);
  EXPECT_EQ(d, 1.0);
  EXPECT_TRUE((a == Matrix{{2, 1}, {1, 3}}));
}

TEST(LuDecompose, EliminationSumsAreRunningSubtractions) {
  // No exchange happens here; U[3][3] is (a33 - L31 U13) - L32 U23, which for these
  // values differs in the last bit from a33 - (L31 U13 + L32 U23).
  const Matrix orig{{4.675, 0.113, 0.285}, {-0.628, 4.985, 0.72}, {-0.758, -0.335, 4.443}};
  Matrix a = orig;
  std::vector<int32_t> indx(4);
  double d;
  ASSERT_EQ(quendar::lu_decompose(a.m, 3, indx.data(), &d), 1);
  ASSERT_EQ(indx, (std::vector<int32_t>{0, 1, 2, 3}));
  const double running = (orig[3][3] - a[3][1] * a[1][3]) - a[3][2] * a[2][3];
  const double summed = orig[3][3] - (a[3][1] * a[1][3] + a[3][2] * a[2][3]);
  ASSERT_NE(running, summed);
  EXPECT_EQ(a[3][3], running);
}

TEST(LuDecompose, ARowOfZerosLeavesEverythingAlone) {
  Matrix a{{1, 2, 3}, {0, 0, 0}, {4, 5, 6}};
  const Matrix before = a;
  std::vector<int32_t> indx(4, -3);
  double d = 7;
  EXPECT_EQ(quendar::lu_decompose(a.m, 3, indx.data(), &d), 0);
  EXPECT_TRUE(a == before);
  EXPECT_EQ(indx, std::vector<int32_t>(4, -3));
  EXPECT_EQ(d, 1.0);
}

TEST(LuDecompose, NaNCandidatesStillSetThePivotRow) {
  // Column 1 is NaN throughout: no candidate compares, the pivot stays on row 1.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Matrix a{{nan, 1}, {nan, 1}};
  std::vector<int32_t> indx(3, 0);
  double d = 0;
  EXPECT_EQ(quendar::lu_decompose(a.m, 2, indx.data(), &d), 1);
  EXPECT_EQ(indx[1], 1);
  EXPECT_EQ(indx[2], 2);
  Matrix inf{{INFINITY, 1, 0}, {1, -INFINITY, 2}, {0, 2, 1}}, y(3, 3);
  EXPECT_EQ(quendar::invert(inf.m, y.m, 3), 1);  // no crash; values of no meaning
}

TEST(LuBackSubstitute, LeadingZerosSkipNothingThatCounts) {
  Matrix a{{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, 3, -2, 7}};
  std::vector<int32_t> indx(5);
  double d;
  ASSERT_EQ(quendar::lu_decompose(a.m, 4, indx.data(), &d), 1);
  std::vector<double> b = one_based({0, 0, 1.5, -2});
  // Full forward pass with the same exchanges, then the backward pass: subtracting the
  // zero products the skip leaves out changes nothing, bit for bit.
  std::vector<double> full = b;
  for (int32_t i = 1; i <= 4; ++i) {
    double s = full[indx[i]];
    full[indx[i]] = full[i];
    for (int32_t j = 1; j < i; ++j) s -= a[i][j] * full[j];
    full[i] = s;
  }
  for (int32_t i = 4; i >= 1; --i) {
    double s = full[i];
    for (int32_t j = i + 1; j <= 4; ++j) s -= a[i][j] * full[j];
    full[i] = s / a[i][i];
  }
  quendar::lu_back_substitute(a.m, 4, indx.data(), b.data());
  EXPECT_EQ(b, full);
}

TEST(Invert, SmallCasesByHand) {
  Matrix a{{2, 1}, {2, 4}}, y(2, 2);
  const Matrix before = a;
  EXPECT_EQ(invert(a.m, y.m, 2), 1);
  EXPECT_TRUE(a == before);
  // Inverse of [[a, b], [c, d]] is [[d, -b], [-c, a]] / (ad - bc), here / 6.
  EXPECT_NEAR(y[1][1], 2.0 / 3, 1e-16);
  EXPECT_NEAR(y[1][2], -1.0 / 6, 1e-16);
  EXPECT_NEAR(y[2][1], -1.0 / 3, 1e-16);
  EXPECT_NEAR(y[2][2], 1.0 / 3, 1e-16);

  // Singular: the scaled candidates tie at 0.5, the second row wins, the second pivot
  // 2 - 0.5 * 4 = 0 becomes 1e-20; solving by hand gives these columns.
  Matrix s{{1, 2}, {2, 4}}, z(2, 2);
  EXPECT_EQ(invert(s.m, z.m, 2), 1);
  const double want[2][2] = {{-2e20, 1e20}, {1e20, -5e19}};
  for (int32_t i = 1; i <= 2; ++i)
    for (int32_t j = 1; j <= 2; ++j) EXPECT_NEAR(z[i][j] / want[i - 1][j - 1], 1.0, 1e-15) << i << j;
}

// The bordered system of two assets with equal means 0.1 (rows 3 and 4
// proportional): invert keeps its own result codes for its callers, 1 with the
// zero pivot standing as 1e-20 and inverse entries of order 1e19 and more.
TEST(Invert, DependentBorderRowsStillInvertWithATinyPivot) {
  Matrix a{{0.04, 0.01, 1, 0.1}, {0.01, 0.09, 1, 0.1}, {1, 1, 0, 0}, {0.1, 0.1, 0, 0}}, y(4, 4);
  EXPECT_EQ(invert(a.m, y.m, 4), 1);
  double largest = 0;
  for (int32_t i = 1; i <= 4; ++i)
    for (int32_t j = 1; j <= 4; ++j) largest = std::fmax(largest, std::fabs(y[i][j]));
  EXPECT_GT(largest, 1e18);
}

TEST(Invert, InverseTimesMatrixIsTheIdentity) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-1, 1);
  auto random_matrix = [&](int32_t n) {
    Matrix m(n, n);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) m[i][j] = u(gen);
    return m;
  };
  auto hilbert = [](int32_t n) {
    Matrix m(n, n);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) m[i][j] = 1.0 / (i + j - 1);
    return m;
  };
  struct Case {
    const char *name;
    Matrix a;
    double tol;
  };
  // Tolerances: a few units of rounding times the condition number of each matrix.
  const Case cases[] = {
      {"1x1", Matrix{{-4}}, 0},
      {"random 3", random_matrix(3), 1e-13},
      {"random 8", random_matrix(8), 1e-12},
      {"random 20", random_matrix(20), 1e-11},
      {"permutation", Matrix{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, 0},
      {"row scales", Matrix{{1e-10, 1, 0}, {1, 1e10, 3}, {0, 2, 1e-5}}, 1e-5},
      {"hilbert 4", hilbert(4), 1e-11},
      {"hilbert 8", hilbert(8), 1e-5},
      {"near singular", Matrix{{1, 1}, {1, 1 + 1e-9}}, 1e-6},
  };
  for (const auto &c : cases) {
    Matrix y(c.a.rows, c.a.rows);
    ASSERT_EQ(invert(c.a.m, y.m, c.a.rows), 1) << c.name;
    EXPECT_LE(identity_residual(c.a, y), c.tol) << c.name;
  }
}

TEST(Invert, ReadsOnlyRowsAndColumnsOneToN) {
  // The caller's own tables: no row 0, each row exactly n + 1 doubles; under the address
  // sanitizer a touch outside rows 1..n or columns 0..n would be reported.
  const int32_t n = 3;
  const double src[3][3] = {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}};
  std::vector<std::vector<double>> arows(n + 1), yrows(n + 1);
  std::vector<double *> a(n + 1, nullptr), y(n + 1, nullptr);
  for (int32_t i = 1; i <= n; ++i) {
    arows[i].assign(n + 1, 0.0);
    for (int32_t j = 1; j <= n; ++j) arows[i][j] = src[i - 1][j - 1];
    yrows[i].assign(n + 1, 0.0);
    a[i] = arows[i].data(), y[i] = yrows[i].data();
  }
  ASSERT_EQ(invert(a.data(), y.data(), n), 1);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      double s = 0;
      for (int32_t k = 1; k <= n; ++k) s += a[i][k] * y[k][j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-15);
    }
}

TEST(Invert, RejectionsLeaveTheOutputAlone) {
  Matrix a{{1, 2}, {0, 0}}, y(2, 2, 9.0);
  const Matrix before = y;
  EXPECT_EQ(invert(a.m, y.m, 2), 0);  // a row of zeros
  EXPECT_EQ(invert(a.m, y.m, 0), 0);
  EXPECT_EQ(invert(a.m, y.m, -3), 0);
  EXPECT_EQ(invert(nullptr, y.m, 2), 0);
  EXPECT_EQ(invert(a.m, nullptr, 2), 0);
  double *row = a.m[2];
  a.m[2] = nullptr;  // a missing row of the caller's table
  EXPECT_EQ(invert(a.m, y.m, 2), 0);
  a.m[2] = row;
  EXPECT_TRUE(y == before);
}

TEST(Invert, AllocationFailuresRejectWithYUntouched) {
  Matrix a{{2, 1}, {2, 4}}, y(2, 2, 9.0);
  const Matrix before = y;
  // A 2 x 2 work matrix (table and two rows), a column, an index and the scale vector.
  EXPECT_EQ(quendar_test::each_allocation_failure([&] { return quendar::invert(a.m, y.m, 2); },
                                                  [&](int32_t status, bool failed) {
                                                    if (failed) {
                                                      EXPECT_EQ(status, 0);
                                                      EXPECT_TRUE(y == before);
                                                    } else {
                                                      EXPECT_EQ(status, 1);
                                                    }
                                                  }),
            6);
  Matrix b{{1, 2}, {3, 4}};
  std::vector<int32_t> indx(3, 0);
  double d = 3;
  quendar::fail_allocation_after(0);
  EXPECT_EQ(quendar::lu_decompose(b.m, 2, indx.data(), &d), 0);
  EXPECT_TRUE((b == Matrix{{1, 2}, {3, 4}}));
  EXPECT_EQ(indx, std::vector<int32_t>(3, 0));
}

TEST(Invert, SelfCheck) {
  EXPECT_EQ(quendar_test::each_allocation_failure([] { return quendar::invert_self_check(); },
                                                  [](int32_t result, bool failed) { EXPECT_EQ(result, failed ? 0 : 2); }),
            12);
}

}  // namespace

namespace {

TEST(InvertNonsingular, RefusesAZeroPivotThatInvertReplaces) {
  // Rows 1 and 2 are equal: no row is zero, but the second pivot is exactly 0.
  const Matrix singular{{2, 4, 1}, {2, 4, 1}, {1, 0, 3}};
  Matrix y{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(quendar::invert(singular.m, y.m, 3), 1);  // invert's own result stays 1 (a 1e-20 pivot)
  Matrix untouched{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(quendar::invert_nonsingular(singular.m, untouched.m, 3), 0);
  EXPECT_TRUE((untouched == Matrix{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}));
  // An invertible matrix: the same inverse as invert gives, bit for bit.
  const Matrix regular{{4, 7, 1}, {2, 6, 0}, {1, 1, 5}};
  Matrix y1{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, y2{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  ASSERT_EQ(quendar::invert(regular.m, y1.m, 3), 1);
  ASSERT_EQ(quendar::invert_nonsingular(regular.m, y2.m, 3), 1);
  EXPECT_TRUE(y1 == y2);
  EXPECT_LT(identity_residual(regular, y2), 1e-14);
  // A row of zeros: 0 from both.
  const Matrix zero_row{{1, 2}, {0, 0}};
  Matrix z{{5, 5}, {5, 5}};
  EXPECT_EQ(quendar::invert_nonsingular(zero_row.m, z.m, 2), 0);
  EXPECT_TRUE((z == Matrix{{5, 5}, {5, 5}}));
}

TEST(LuDecompose, CountsTheZeroPivotsItReplaces) {
  Matrix a{{1, 1, 1}, {1, 1, 1}, {1, 2, 3}};
  std::vector<int32_t> indx(4);
  double d = 0;
  int32_t replaced = -1;
  ASSERT_EQ(quendar::lu_decompose_counting(a.m, 3, indx.data(), &d, &replaced), 1);
  EXPECT_EQ(replaced, 1);
  Matrix b{{2, 1}, {1, 3}};
  ASSERT_EQ(quendar::lu_decompose_counting(b.m, 2, indx.data(), &d, &replaced), 1);
  EXPECT_EQ(replaced, 0);
}

}  // namespace
