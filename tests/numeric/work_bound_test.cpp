// The work bound: the byte counts of the bounded allocators around 2^31 and past
// 2^64, and the matrix exports refused above the bound with nothing written.
// Expected byte counts follow from the allocators' layout (a vector over nl..nh is
// one block of indices 0..nh; a matrix is a table of nrh + 1 pointers of 8 bytes
// plus one such block per row), worked out here by hand.
#include "numeric/work_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "numeric/eigen.h"
#include "numeric/lu.h"
#include "numeric/work_probe.h"
#include "quendar.h"

namespace {

using quendar::work_bound;
using quendar_test::reaches_allocation;
using quendar_test::refusal_seconds;
using quendar_test::seconds_of;

constexpr double mark = -7.25;
constexpr uint64_t two31 = uint64_t{1} << 31;

TEST(WorkBound, BlockBytesFollowTheAllocatorsLayout) {
  struct Case {
    uint64_t got, want;
    const char *what;
  } cases[] = {
      {quendar::dvector_bytes(1, 10), 88, "dvector 1..10 holds 0..10"},
      {quendar::dvector_bytes(0, 9), 80, "dvector 0..9"},
      {quendar::dvector_bytes(5, 10), 88, "the lower bound does not shrink the block"},
      {quendar::dvector_bytes(1, 0), 8, "empty 1..0 still holds index 0"},
      {quendar::dvector_bytes(0, -1), 8, "empty 0..-1 takes one element"},
      {quendar::ivector_bytes(1, 10), 44, "int32 entries"},
      {quendar::vector_bytes(1, 10), 44, "float entries"},
      {quendar::dmatrix_bytes(1, 3, 1, 2), 4 * 8 + 3 * 24, "table of 4 pointers, 3 rows of 3"},
      {quendar::dmatrix_bytes(0, 2, 0, 1), 3 * 8 + 3 * 16, "rows 0..2"},
      {quendar::dmatrix_bytes(1, 0, 1, 5), 8, "no rows: the table alone"},
      {quendar::dmatrix_bytes(1, 1, 1, 0), 16 + 8, "pointers count 8 bytes on both builds"},
      {quendar::block_bytes(268435455, 8), two31, "2^28 doubles"},
  };
  for (const Case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(WorkBound, DecisionAroundTwoToThe31) {
  struct Case {
    uint64_t a, b, c;
    bool fits;
  } cases[] = {
      {two31, 0, 0, true},
      {two31 + 1, 0, 0, false},
      {two31 - 8, 8, 0, true},
      {two31 - 8, 9, 0, false},
      {two31 - 16, 8, 8, true},
      {two31 - 16, 8, 9, false},
      {quendar::dvector_bytes(1, 268435455), 0, 0, true},
      {quendar::dvector_bytes(1, 268435456), 0, 0, false},
      {quendar::dvector_bytes(1, 268435454), 8, 0, true},
      {quendar::dvector_bytes(1, 268435454), 9, 0, false},
      {quendar::ivector_bytes(0, 536870911), 0, 0, true},
      {quendar::ivector_bytes(0, 536870912), 0, 0, false},
      // A table of 16384 pointers and 16383 rows of 16384 doubles: 2^17 + 2^31 - 2^17.
      {quendar::dmatrix_bytes(1, 16383, 1, 16383), 0, 0, true},
      {quendar::dmatrix_bytes(1, 16383, 1, 16383), 1, 0, false},
      {quendar::dmatrix_bytes(1, 16384, 1, 16383), 0, 0, false},
      {0, 0, 0, true},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(quendar::work_sum({c.a, c.b, c.c}), c.a + c.b + c.c);
    EXPECT_EQ(quendar::work_fits({c.a, c.b, c.c}), c.fits) << c.a << " + " << c.b << " + " << c.c;
  }
  EXPECT_EQ(quendar::dmatrix_bytes(1, 16383, 1, 16383), two31);
}

TEST(WorkBound, OverflowingCountsSaturateAboveTheBound) {
  const uint64_t max = UINT64_MAX;
  EXPECT_EQ(quendar::work_add(max, 1), max);
  EXPECT_EQ(quendar::work_add(max - 5, 5), max);
  EXPECT_EQ(quendar::work_add(uint64_t{1} << 63, uint64_t{1} << 63), max);
  EXPECT_EQ(quendar::work_times(uint64_t{1} << 62, 4), max);
  EXPECT_EQ(quendar::work_times(uint64_t{1} << 61, 8), max);
  EXPECT_EQ(quendar::work_times(uint64_t{1} << 61, 4), uint64_t{1} << 63);
  EXPECT_EQ(quendar::work_times(max, 0), 0u);
  EXPECT_EQ(quendar::dvector_bytes(0, INT64_MAX), max);
  EXPECT_EQ(quendar::dvector_bytes(0, INT32_MAX), uint64_t{1} << 34);
  // INT32_MAX rows of 2^31 doubles: 2^65 bytes, past 2^64.
  EXPECT_EQ(quendar::dmatrix_bytes(1, INT32_MAX, 1, INT32_MAX), max);
  EXPECT_EQ(quendar::dmatrix_bytes(0, INT64_MAX, 0, 0), max);
  // Halves of 2^64 would wrap to a small total; saturated, they stay above the bound.
  EXPECT_FALSE(quendar::work_fits({uint64_t{1} << 63, uint64_t{1} << 63, 16}));
  EXPECT_FALSE(quendar::work_fits({max, 1}));
  EXPECT_FALSE(quendar::work_fits({quendar::dmatrix_bytes(1, 32767, 1, 32767)}));
}

// Row tables indexed 1..n over shared rows of n + 1 doubles: the export reads only
// rows that exist, and every row of y is one marked row, checked for writes.
struct SharedRows {
  std::vector<double> a_row, y_row;
  std::vector<double *> a, y;
  explicit SharedRows(int32_t n) : a_row(n + 1, 1.0), y_row(n + 1, mark), a(n + 1), y(n + 1) {
    for (int32_t i = 1; i <= n; ++i) {
      a[i] = a_row.data();
      y[i] = y_row.data();
    }
  }
  bool y_untouched() const {
    for (double v : y_row)
      if (v != mark) return false;
    return true;
  }
};

// invert holds a copy of the matrix (a table of n + 1 pointers and n rows of n + 1
// doubles), the column and scale vectors (n + 1 doubles each) and the permutation
// (n + 1 int32): (n + 1)(8n + 28) bytes, 2 147 287 032 at n = 16381 and 2 147 549 172
// (over 2^31 = 2 147 483 648) at n = 16382.
TEST(WorkBound, InvertAboveTheBoundIsRefusedWithYUntouched) {
  SharedRows rows(16382);
  EXPECT_TRUE(reaches_allocation([&] { return quendar::invert(rows.a.data(), rows.y.data(), 16381); }));
  EXPECT_FALSE(reaches_allocation([&] { return quendar::invert(rows.a.data(), rows.y.data(), 16382); }));
  int32_t status = -1;
  EXPECT_LT(seconds_of([&] { status = invert(rows.a.data(), rows.y.data(), 16382); }), refusal_seconds);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(rows.y_untouched());
}

// A moderate order still inverts: (aI + bJ)^-1 = (I - b/(a + nb) J)/a, J all ones.
TEST(WorkBound, InvertOfModerateOrderIsUnchanged) {
  const int32_t n = 300;
  const double a = 2, b = 0.5;
  quendar_test::Matrix m(n, n, b), y(n, n, mark);
  for (int32_t i = 1; i <= n; ++i) m[i][i] = a + b;
  ASSERT_EQ(invert(m.m, y.m, n), 1);
  const double off = -b / (a + n * b) / a;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) ASSERT_NEAR(y[i][j], (i == j ? 1 / a : 0.0) + off, 1e-13) << i << " " << j;
}

// jacobi holds two vectors over 1..n: 16(n + 1) bytes, 2^31 at n = 2^27 - 1. A
// caller's tables at that order cannot exist, so the routine is probed directly:
// refused before it reads a table, so small ones do.
TEST(WorkBound, JacobiAboveTheBoundIsRefused) {
  std::vector<double> row(3, 0.0), d(3, mark);
  double *table[3] = {nullptr, row.data(), row.data()};
  const int32_t largest = (1 << 27) - 1;
  EXPECT_TRUE(reaches_allocation([&] { return quendar::jacobi(table, largest, d.data(), table); }));
  EXPECT_FALSE(reaches_allocation([&] { return quendar::jacobi(table, largest + 1, d.data(), table); }));
  EXPECT_EQ(quendar::jacobi(table, largest + 1, d.data(), table), 0);
  EXPECT_FALSE(reaches_allocation([&] { return quendar::jacobi(table, INT32_MAX, d.data(), table); }));
  for (double v : d) EXPECT_EQ(v, mark);
}

// CharRoots holds two matrices (n + 1 pointers and n rows of n + 1 doubles each) and
// three vectors of n + 1 doubles: (n + 1)(16n + 40) bytes, 2 147 302 912 at n = 11583
// and 2 147 673 640 at n = 11584.
TEST(WorkBound, CharRootsAboveTheBoundIsRefusedWithNothingWritten) {
  // Refused before the input is read: the arrays need not hold n^2 values for that.
  std::vector<double> in(4, 1.0), out(4, mark);
  EXPECT_TRUE(reaches_allocation([&] { return quendar::CharRoots(in.data(), 11583, out.data()); }));
  EXPECT_FALSE(reaches_allocation([&] { return quendar::CharRoots(in.data(), 11584, out.data()); }));
  for (int32_t n : {11584, 32767, INT32_MAX}) {
    int16_t status = -1;
    EXPECT_LT(seconds_of([&] { status = CharRoots(in.data(), n, out.data()); }), refusal_seconds) << n;
    EXPECT_EQ(status, 25) << n;
  }
  for (double v : out) EXPECT_EQ(v, mark);
}

// A moderate order still works: aI + bJ has the eigenvalue a + nb once and a n - 1 times.
TEST(WorkBound, CharRootsOfModerateOrderIsUnchanged) {
  const int32_t n = 40;
  const double a = 3, b = 0.25;
  std::vector<double> in(n * n, b), out(n + n * n, mark);
  for (int32_t i = 0; i < n; ++i) in[i * n + i] = a + b;
  ASSERT_EQ(CharRoots(in.data(), n, out.data()), 25);
  int32_t large = 0;
  for (int32_t j = 0; j < n; ++j) {
    if (std::fabs(out[j] - (a + n * b)) < 1e-12) {
      ++large;
    } else {
      EXPECT_NEAR(out[j], a, 1e-12) << j;
    }
  }
  EXPECT_EQ(large, 1);
}

}  // namespace
