#include "portfolio/nearest_asset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "portfolio/qp_reference.h"
#include "quendar.h"

namespace {

using portfolio_test::Random;
using portfolio_test::Vec;

void expect_close(const double *w, const Vec &want, double tol, const char *what) {
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(w[i], want[i], tol) << what << " weight " << i + 1;
}

TEST(NearestAsset, OneAttributeByHand) {
  const struct {
    Vec array;  // attributes of the three assets, then the target
    Vec a_weights, n_weights;
  } cases[] = {
      // Deviations (-2, -1, 1)/sd: nearest 2, 3, 1; asset 3 lies across the target.
      {{1, 2, 4, 3}, {0, 0.5, 0.5}, {0, 0.5, 0.5}},
      // Every asset below 5: order 3, 2, 1. A: s3 + s2 = 1, 4 s3 + 2 s2 = 5. N: assets 3 and
      // the farthest, 1, with w3 = -4/(-4 + 1) = 4/3.
      {{1, 2, 4, 5}, {0, -0.5, 1.5}, {-1.0 / 3, 0, 4.0 / 3}},
      // The nearest asset sits on the target: all its weight, none on the farthest.
      {{1, 2, 4, 2}, {0.0, 1.0, 0.0}, {0, 1, 0}},
  };
  for (const auto &c : cases) {
    double w[3] = {7, 7, 7};
    EXPECT_EQ(WNearestA(c.array.data(), w, 3, 1), 1);
    expect_close(w, c.a_weights, 1e-12, "WNearestA");
    std::fill(w, w + 3, 7.0);
    EXPECT_EQ(WNearestN(c.array.data(), w, 3, 1), 1);
    expect_close(w, c.n_weights, 1e-12, "WNearestN");
  }
}

TEST(NearestAsset, SeveralAttributesReproduceTheTargets) {
  Random r{31};
  for (int trial = 0; trial < 20; ++trial) {
    const int16_t a = static_cast<int16_t>(5 + trial % 6), k = static_cast<int16_t>(1 + trial % 3);
    Vec array(static_cast<size_t>((a + 1) * k));
    for (double &v : array) v = r.uniform(-1, 2);
    // Nearness by hand: L1 distance of deviations scaled by the population spread.
    Vec distance(a, 0.0);
    for (int i = 0; i < k; ++i) {
      double mean = 0, var = 0;
      for (int j = 0; j < a; ++j) mean += array[j * k + i] / a;
      for (int j = 0; j < a; ++j) var += (array[j * k + i] - mean) * (array[j * k + i] - mean) / a;
      for (int j = 0; j < a; ++j) distance[j] += std::fabs(array[j * k + i] - array[a * k + i]) / std::sqrt(var);
    }
    std::vector<int> order(a);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) { return distance[x] < distance[y]; });
    Vec w(a, 7.0);
    ASSERT_EQ(WNearestA(array.data(), w.data(), a, k), 1);
    double sum = 0;
    for (double v : w) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-9);
    for (int i = 0; i < k; ++i) {
      double mix = 0;
      for (int j = 0; j < a; ++j) mix += w[j] * array[j * k + i];
      EXPECT_NEAR(mix, array[a * k + i], 1e-9);
    }
    for (int p = k + 1; p < a; ++p) EXPECT_EQ(w[order[p]], 0.0) << "asset " << order[p] + 1 << " is not near";
    // WNearestN: one attribute mixes two assets to the target; more attributes give zeros.
    std::fill(w.begin(), w.end(), 7.0);
    ASSERT_EQ(WNearestN(array.data(), w.data(), a, k), 1);
    if (k == 1) {
      double mix = 0, total = 0;
      int used = 0;
      for (int j = 0; j < a; ++j) {
        mix += w[j] * array[j];
        total += w[j];
        used += w[j] != 0.0;
      }
      EXPECT_NEAR(mix, array[a], 1e-9);
      EXPECT_NEAR(total, 1.0, 1e-12);
      EXPECT_LE(used, 2);
      EXPECT_NE(w[order[0]], 0.0);
    } else {
      for (double v : w) EXPECT_EQ(v, 0.0);
    }
  }
}

TEST(NearestAsset, ZeroSpreadAndDegenerateCases) {
  const struct {
    Vec array;
    int16_t a, k;
    int16_t a_result, n_result;  // w untouched whenever a result is 0 or the count check answers
    const char *what;
  } cases[] = {
      {{1, 2, 4, 3}, 3, 3, 1, 1, "k = a"},
      {{1, 2, 4, 3, 5, 6, 7}, 2, 3, 1, 1, "k > a"},
      {{2, 2, 2, 1}, 3, 1, 0, 0, "equal values"},
      {{1, 5, 2, 5, 3, 5, 9, 9}, 3, 2, 0, 0, "the second attribute equal"},
      // Equal values whose variance term rounds to a tiny positive number (0.1 five times)
      // or to a negative one (three times): zero spread all the same.
      {{0.1, 0.1, 0.1, 0.1, 0.1, 0.5}, 5, 1, 0, 0, "0.1 five times"},
      {{0.1, 0.1, 0.1, 0.5}, 3, 1, 0, 0, "0.1 three times"},
      // Unequal values whose variance term rounds to 0 or below.
      {{1e8, 1e8, 1e8 + 1.4901161193847656e-08, 1}, 3, 1, 0, 0, "variance term 0"},
      {{0.1, 0.1, 0.10000000000000002, 1}, 3, 1, 0, 0, "variance term below 0"},
  };
  for (const auto &c : cases) {
    double w[4] = {7, 7, 7, 7};
    EXPECT_EQ(WNearestA(c.array.data(), w, c.a, c.k), c.a_result) << c.what;
    EXPECT_EQ(WNearestN(c.array.data(), w, c.a, c.k), c.n_result) << c.what;
    for (double v : w) EXPECT_EQ(v, 7.0) << c.what;
  }
  double w[3] = {7, 7, 7};
  // Deviations from a target of 1e17 all round to the same value: no mix, w untouched.
  const Vec far = {1, 2, 4, 1e17};
  EXPECT_EQ(WNearestN(far.data(), w, 3, 1), 0);
  // An attribute 0 for both nearest assets leaves a row of zeros in WNearestA's system.
  const Vec zero_row = {0, 0, 5, 0};
  EXPECT_EQ(WNearestA(zero_row.data(), w, 3, 1), 0);
  for (double v : w) EXPECT_EQ(v, 7.0);
  EXPECT_EQ(WNearestN(zero_row.data(), w, 3, 1), 1);  // the nearest asset is on the target
  expect_close(w, {1, 0, 0}, 0, "WNearestN on the target");
}

TEST(NearestAsset, RejectedCountsAndPointers) {
  const Vec array = {1, 2, 4, 3};
  const struct {
    int16_t a, k;
  } bad[] = {{0, 0}, {-1, -2}, {3, -1}, {-32768, 1}};
  double w[3] = {7, 7, 7};
  for (const auto &c : bad) {
    EXPECT_EQ(WNearestA(array.data(), w, c.a, c.k), 1);
    EXPECT_EQ(WNearestN(array.data(), w, c.a, c.k), 1);
  }
  EXPECT_EQ(WNearestA(nullptr, w, 3, 1), 1);
  EXPECT_EQ(WNearestN(array.data(), nullptr, 3, 1), 1);
  for (double v : w) EXPECT_EQ(v, 7.0);
  // No attributes: every asset is at distance 0 and the first takes the whole weight.
  EXPECT_EQ(WNearestA(array.data(), w, 3, 0), 1);
  expect_close(w, {1, 0, 0}, 0, "WNearestA without attributes");
}

// Found by fuzzing: with many assets and no single attribute, WNearestN used to
// order all a assets by exchanges (a^2 steps, seconds for a near 32767) although
// its weights are then all 0 whatever the order. The answer is 1 with zero
// weights, at once.
TEST(NearestAsset, ManyAssetsWithoutTheOneAttributeMix) {
  const struct {
    int16_t a, k;
  } cases[] = {{32593, 0}, {32767, 0}, {32767, 2}, {20000, 5}};
  for (const auto &c : cases) {
    // Attribute i of asset j is (j * (i + 2)) mod 97: every attribute has a spread.
    Vec array(static_cast<size_t>((c.a + 1) * c.k) + 1, 0.0);
    for (int j = 0; j < c.a; ++j)
      for (int i = 0; i < c.k; ++i) array[static_cast<size_t>(j) * c.k + i] = (j * (i + 2)) % 97;
    for (int i = 0; i < c.k; ++i) array[static_cast<size_t>(c.a) * c.k + i] = 40.5;
    Vec w(static_cast<size_t>(c.a), 7.0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WNearestN(array.data(), w.data(), c.a, c.k), 1) << c.a << " assets, " << c.k << " attributes";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linear work takes milliseconds; the ordering took far longer than this bound.
    EXPECT_LT(seconds, 0.25) << c.a << " assets, " << c.k << " attributes";
    EXPECT_EQ(std::count(w.begin(), w.end(), 0.0), c.a) << c.a << " assets, " << c.k << " attributes";
  }
}

}  // namespace
