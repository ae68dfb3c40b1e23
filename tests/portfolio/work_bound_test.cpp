// The portfolio calls' work storage, totalled from the counts before anything is
// allocated: the largest systems the bound lets through and the first it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numeric/work_probe.h"
#include "portfolio/closed_form_weights.h"
#include "portfolio/nearest_asset.h"
#include "portfolio/no_short_sales_weights.h"
#include "quendar.h"

namespace {

using quendar_test::reaches_allocation;
using quendar_test::refusal_seconds;
using quendar_test::seconds_of;

constexpr uint64_t bound = uint64_t{1} << 31;

// Bytes as the bounded allocators take them: a vector over 1..n holds 0..n; a
// matrix is a row table over 0..n of 8-byte pointers and n rows of 0..m.
uint64_t vec(uint64_t n) { return 8 * (n + 1); }
uint64_t ivec(uint64_t n) { return 4 * (n + 1); }
uint64_t mat(uint64_t n, uint64_t m) { return 8 * (n + 1) + n * 8 * (m + 1); }

// A no-short-sales call of order N over n assets: the problem M and q, the
// weights, and the solver's asset block, inverse, a, next column, z, units and mbasis.
uint64_t solver_call(uint64_t N, uint64_t n) {
  return mat(N, N) + vec(N) + vec(n) + mat(n, n) + mat(N, N) + 5 * vec(N) + ivec(2 * N);
}
// A closed-form call of order N: the system, its inverse, b and s, and invert's
// copy, column, permutation and scale vector.
uint64_t bordered_call(uint64_t N) { return 3 * mat(N, N) + 4 * vec(N) + ivec(N); }

// The largest count whose bytes(count) stay within the bound.
template <class Bytes>
int32_t largest_within(Bytes bytes) {
  int32_t lo = 1, hi = 32767;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo + 1) / 2;
    if (bytes(mid) <= bound) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

TEST(PortfolioWorkBound, NoShortSalesOrders) {
  // vbWSSN over n assets solves order n + 4; vbWRMLN over a assets and m
  // constraints order a + 2m + 2.
  const int32_t n = largest_within([](uint64_t n) { return solver_call(n + 4, n); });
  ASSERT_GT(n, 9000);
  ASSERT_LT(n, 10000);
  const std::vector<double> a(8, 0.01);  // never read: refusal and allocation come first
  std::vector<double> w(2, 7.0);
  auto wssn = [&](int32_t count) { return quendar::vbWSSN(a.data(), w.data(), static_cast<int16_t>(count)); };
  EXPECT_TRUE(reaches_allocation([&] { wssn(n); }));
  EXPECT_FALSE(reaches_allocation([&] { wssn(n + 1); }));
  const int32_t am = largest_within([](uint64_t m) { return solver_call(100 + 2 * m + 2, 100); });
  EXPECT_TRUE(reaches_allocation([&] { quendar::vbWRMLN(a.data(), w.data(), 100, static_cast<int16_t>(am)); }));
  EXPECT_FALSE(reaches_allocation([&] { quendar::vbWRMLN(a.data(), w.data(), 100, static_cast<int16_t>(am + 1)); }));
  // Through the library itself, on both builds: refused at once, nothing written.
  EXPECT_LT(seconds_of([&] { EXPECT_EQ(vbWSSN(a.data(), w.data(), static_cast<int16_t>(n + 1)), 1); }),
            refusal_seconds);
  EXPECT_EQ(vbVSSN(a.data(), static_cast<int16_t>(n + 1)), 0.0);
  EXPECT_EQ(vbVRSSN(a.data(), 2, 32767, 32767), 0.0);
  EXPECT_EQ(WGrowthSSN(a.data(), w.data(), 32767), 1);
  EXPECT_EQ(w, (std::vector<double>{7.0, 7.0}));
}

TEST(PortfolioWorkBound, ClosedFormOrders) {
  // vbWSSA over n assets inverts order n + 2; vbWRMLA over a assets and m
  // constraints order a + m + 1 (the a = 32767 is far beyond the bound).
  const int32_t n = largest_within([](uint64_t n) { return bordered_call(n + 2); });
  ASSERT_GT(n, 9000);
  ASSERT_LT(n, 10000);
  const std::vector<double> a(8, 0.01);
  std::vector<double> w(2, 7.0);
  EXPECT_TRUE(reaches_allocation([&] { quendar::vbWSSA(a.data(), w.data(), static_cast<int16_t>(n)); }));
  EXPECT_FALSE(reaches_allocation([&] { quendar::vbWSSA(a.data(), w.data(), static_cast<int16_t>(n + 1)); }));
  EXPECT_LT(seconds_of([&] { EXPECT_EQ(vbWRMLA(a.data(), w.data(), 32767, 1), 0); }), refusal_seconds);
  EXPECT_EQ(vbVRMLA(a.data(), 32767, 1), 0.0);
  EXPECT_EQ(WMVPSSA(a.data(), w.data(), 32767), 0);
  EXPECT_EQ(vbWSSA(a.data(), w.data(), static_cast<int16_t>(n + 1)), 0);
  EXPECT_EQ(w, (std::vector<double>{7.0, 7.0}));
}

TEST(PortfolioWorkBound, NearestAssetTables) {
  // 32767 assets of k attributes: the standardised table alone is 32767 rows of k + 1 doubles.
  const uint64_t assets = 32767;
  auto ranking = [&](uint64_t k) { return mat(assets, k) + vec(assets) + ivec(assets); };
  const int32_t k_n = largest_within(ranking);
  const int32_t k_a = largest_within([&](uint64_t k) { return ranking(k) + bordered_call(k + 1); });
  ASSERT_GT(k_a, 1000);
  ASSERT_LT(k_a, k_n);
  const std::vector<double> a(8, 0.01);
  std::vector<double> w(2, 7.0);
  auto nearest = [&](bool closed, int32_t k) {
    return closed ? quendar::WNearestA(a.data(), w.data(), 32767, static_cast<int16_t>(k))
                  : quendar::WNearestN(a.data(), w.data(), 32767, static_cast<int16_t>(k));
  };
  EXPECT_TRUE(reaches_allocation([&] { nearest(false, k_n); }));
  EXPECT_FALSE(reaches_allocation([&] { nearest(false, k_n + 1); }));
  EXPECT_TRUE(reaches_allocation([&] { nearest(true, k_a); }));
  EXPECT_FALSE(reaches_allocation([&] { nearest(true, k_a + 1); }));
  EXPECT_EQ(WNearestN(a.data(), w.data(), 32767, static_cast<int16_t>(k_n + 1)), 1);
  EXPECT_EQ(WNearestA(a.data(), w.data(), 32767, static_cast<int16_t>(k_a + 1)), 1);
  EXPECT_EQ(w, (std::vector<double>{7.0, 7.0}));
}

}  // namespace
