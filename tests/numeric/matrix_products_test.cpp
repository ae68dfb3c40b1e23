#include "numeric/matrix_products.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "numeric/allocation_failures.h"
#include "numeric/bounded_fixture.h"

namespace {

using namespace quendar;
using quendar_test::Matrix;
using quendar_test::one_based;

// Values worked out by hand from A = [[1, 2, 3], [4, 5, 6]].
const Matrix &A() {
  static const Matrix a{{1, 2, 3}, {4, 5, 6}};
  return a;
}

TEST(MatrixProducts, ProductsByHand) {
  const Matrix b{{7, 8}, {9, 10}, {11, 12}};
  for (auto multiply : {matrix_multiply, matrix_multiply_alt}) {
    Matrix p(2, 2);
    multiply(A().m, b.m, p.m, 2, 3, 2);
    EXPECT_TRUE((p == Matrix{{58, 64}, {139, 154}}));
  }
  // A'C for C = [[1, 0], [2, 1]]: the rows of A' are the columns of A.
  const Matrix c{{1, 0}, {2, 1}};
  for (auto multiply : {matrix_transpose_multiply, matrix_transpose_multiply_alt}) {
    Matrix p(3, 2);
    multiply(A().m, c.m, p.m, 3, 2, 2);
    EXPECT_TRUE((p == Matrix{{9, 4}, {12, 5}, {15, 6}}));
  }
  for (auto times : {matrix_times_vector, matrix_times_vector_alt}) {
    const std::vector<double> x = one_based({1, 0, -1});
    std::vector<double> y(3, 5.0);
    times(A().m, x.data(), y.data(), 2, 3);
    EXPECT_EQ(y, (std::vector<double>{5.0, -2, -2}));  // element 0 untouched
  }
  const std::vector<double> x = one_based({1, -1});
  std::vector<double> y(4, 0.0);
  transpose_times_vector(A().m, x.data(), y.data(), 2, 3);
  EXPECT_EQ(y, (std::vector<double>{0, -3, -3, -3}));
}

TEST(MatrixProducts, GramMatricesFillBothTriangles) {
  Matrix g(3, 3, -1.0), h(2, 2, -1.0);
  gram_of_columns(A().m, g.m, 2, 3);
  EXPECT_TRUE((g == Matrix{{17, 22, 27}, {22, 29, 36}, {27, 36, 45}}));
  gram_of_rows(A().m, h.m, 2, 3);
  EXPECT_TRUE((h == Matrix{{14, 32}, {32, 77}}));
}

TEST(MatrixProducts, CongruenceTransformGeneralAndSquare) {
  // p q = [[2, 1, 3], [1, 3, -1]]; q'(p q) by hand, symmetric as it must be.
  const Matrix p{{2, 1}, {1, 3}}, q{{1, 0, 2}, {0, 1, -1}};
  Matrix r(3, 3);
  EXPECT_EQ(congruence_transform(p.m, q.m, r.m, 2, 3), 1);
  EXPECT_TRUE((r == Matrix{{2, 1, 3}, {1, 3, -1}, {3, -1, 7}}));
  // Square q: a rotation by a quarter turn swaps the diagonal of p and negates the coupling.
  const Matrix turn{{0, -1}, {1, 0}};
  Matrix s(2, 2);
  EXPECT_EQ(congruence_transform(p.m, turn.m, s.m, 2, 2), 1);
  EXPECT_TRUE((s == Matrix{{3, -1}, {-1, 2}}));
  // Bad counts and a failed work matrix leave r alone.
  Matrix untouched(3, 3, 4.0);
  EXPECT_EQ(congruence_transform(p.m, q.m, untouched.m, 0, 3), 0);
  EXPECT_EQ(congruence_transform(p.m, q.m, untouched.m, 2, -1), 0);
  EXPECT_EQ(quendar_test::each_allocation_failure(
                [&] { return congruence_transform(p.m, q.m, untouched.m, 2, 3); },
                [&](int32_t status, bool failed) {
                  if (failed) {
                    EXPECT_EQ(status, 0);
                    EXPECT_TRUE(untouched == Matrix(3, 3, 4.0));
                  }
                }),
            3);
}

TEST(MatrixProducts, QuadraticFormAndDotProduct) {
  // x'Ax = 2 + 3*4 + 4*1 + 2*(1*2*1) + 2*(2*(-1)*1) = 18; the lower triangle is never read.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Matrix a{{2, 1, 0}, {nan, 3, 1}, {nan, nan, 4}};
  const std::vector<double> x = one_based({1, 2, -1});
  EXPECT_EQ(quadratic_form(x.data(), a.m, 3), 18.0);
  EXPECT_EQ(quadratic_form(x.data(), a.m, 0), 0.0);
  const std::vector<double> u = one_based({1, 2, 3}), v = one_based({4, -5, 6});
  EXPECT_EQ(dot_product(u.data(), v.data(), 3), 12.0);
  EXPECT_EQ(dot_product(u.data(), v.data(), 0), 0.0);
}

}  // namespace
