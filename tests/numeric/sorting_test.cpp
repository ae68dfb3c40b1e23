#include "numeric/sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using quendar::insertion_sort;
using quendar::sort_index;

// 1-based copy of a list, element 0 unused.
std::vector<double> one_based(std::vector<double> v) {
  v.insert(v.begin(), 0.0);
  return v;
}

TEST(SortIndex, HeapOrderOfEqualValues) {
  // Worked through the heap steps by hand; equal values come out of the heap, not in input order.
  const struct {
    std::vector<double> a;
    std::vector<int32_t> want;
  } cases[] = {
      {{3, 1, 2, 1, 3}, {2, 4, 3, 5, 1}},
      {{1, 1}, {2, 1}},
      {{2, 1}, {2, 1}},
      {{1, 2}, {1, 2}},
      {{5}, {1}},
  };
  for (const auto &c : cases) {
    const std::vector<double> a = one_based(c.a);
    const int32_t n = static_cast<int32_t>(c.a.size());
    std::vector<int32_t> indx(n + 1, -7);
    sort_index(n, a.data(), indx.data());
    EXPECT_EQ(std::vector<int32_t>(indx.begin() + 1, indx.end()), c.want);
    EXPECT_EQ(indx[0], -7);
  }
  int32_t untouched = -7;
  sort_index(0, nullptr, &untouched);  // n of 0 reads and writes nothing
  EXPECT_EQ(untouched, -7);
}

TEST(SortIndex, RandomArraysGiveAnAscendingPermutation) {
  std::mt19937 gen(7);
  for (int32_t n : {2, 3, 10, 101, 1000}) {
    std::vector<double> a(n + 1);
    std::uniform_int_distribution<int> small(0, 20);  // many ties
    for (int32_t i = 1; i <= n; ++i) a[i] = small(gen) * 0.5;
    const std::vector<double> before = a;
    std::vector<int32_t> indx(n + 1);
    sort_index(n, a.data(), indx.data());
    EXPECT_EQ(a, before);
    std::vector<int32_t> seen(indx.begin() + 1, indx.end());
    std::sort(seen.begin(), seen.end());
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(seen[i], i + 1);
    for (int32_t i = 1; i < n; ++i) ASSERT_LE(a[indx[i]], a[indx[i + 1]]);
  }
}

TEST(InsertionSort, SortsAndKeepsEqualValuesInOrder) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int32_t n : {0, 1, 2, 17, 200}) {
    std::vector<double> a(n + 1, 99.0);
    for (int32_t i = 1; i <= n; ++i) a[i] = u(gen);
    std::vector<double> want(a.begin() + 1, a.end());
    std::sort(want.begin(), want.end());
    insertion_sort(n, a.data());
    EXPECT_EQ(std::vector<double>(a.begin() + 1, a.end()), want);
    EXPECT_EQ(a[0], 99.0);
  }
  // 0.0 and -0.0 compare equal: their order shows that equal values do not move past each other.
  std::vector<double> z = one_based({0.0, 1.0, -0.0, -1.0});
  insertion_sort(4, z.data());
  EXPECT_EQ(z[1], -1.0);
  EXPECT_FALSE(std::signbit(z[2]));
  EXPECT_TRUE(std::signbit(z[3]));
  EXPECT_EQ(z[4], 1.0);
}

}  // namespace
