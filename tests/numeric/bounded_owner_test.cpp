#include "numeric/bounded_owner.h"

#include <gtest/gtest.h>

#include "numeric/allocation_failures.h"

namespace {

using quendar::OwnedMatrix;
using quendar::OwnedVector;

// Sum over a 1-based vector, through the plain handle.
double sum_of(const double *v, int32_t n) {
  double s = 0;
  for (int32_t i = 1; i <= n; ++i) s += v[i];
  return s;
}

TEST(BoundedOwner, HoldsTheHandleForItsScope) {
  OwnedVector<double> v(1, 4);
  OwnedVector<int32_t> index(0, 3);
  OwnedVector<float> f(1, 2);
  OwnedMatrix<double> m(1, 3, 1, 2);
  OwnedMatrix<int32_t> im(1, 2, 0, 1);
  OwnedMatrix<float> fm(1, 2, 1, 2);
  ASSERT_FALSE(!v || !index || !f || !m || !im || !fm);
  for (int32_t i = 1; i <= 4; ++i) v[i] = i;
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 2; ++j) m[i][j] = 10 * i + j;
  index[0] = 7;
  f[2] = 0.5f;
  im[2][0] = 3;
  fm[1][2] = 1.5f;
  EXPECT_EQ(sum_of(v, 4), 10.0);  // converts to the handle
  EXPECT_EQ(v.get()[3], 3.0);
  EXPECT_EQ(m.get()[3][2], 32.0);
  EXPECT_EQ(index[0] + im[2][0], 10);
  EXPECT_EQ(f[2] + fm[1][2], 2.0f);
}

TEST(BoundedOwner, AFailedAllocationLeavesAnEmptyOwnerAndReleasesTheOthers) {
  // Every allocation in turn fails; the owners made before it are released at scope
  // end (the leak checker of the sanitizer build sees any that is not).
  for (int32_t skip = 0; skip < 4; ++skip) {
    quendar::fail_allocation_after(skip);
    {
      OwnedVector<double> a(1, 8);
      OwnedMatrix<double> b(1, 3, 1, 3);  // a table and three rows: allocations 2 to 5
      EXPECT_EQ(!a, skip == 0);
      EXPECT_EQ(!b, skip >= 1);
    }
    quendar::disarm_allocation_failure();
  }
  OwnedVector<double> bad(-1, 3);  // a negative lower bound is refused
  EXPECT_TRUE(!bad);
}

}  // namespace
