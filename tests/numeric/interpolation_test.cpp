#include "numeric/interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "numeric/allocation_failures.h"
#include "numeric/reference_spline.h"
#include "numeric/sorting.h"
#include "quendar.h"

namespace {

constexpr double untouched = -12345.0;

TEST(LinInt, UnorderedAbscissaeAndExtrapolation) {
  const double xs[] = {3, 1, 2}, ys[] = {30, 10, 20}, xq[] = {0, 1.5, 2, 4};
  double out[4] = {};
  EXPECT_EQ(LinInt(xs, ys, xq, out, 3, 4), 1);
  const double want[] = {0, 15, 20, 40};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(out[k], want[k]);
  EXPECT_EQ(xs[0], 3.0);  // inputs unchanged
  EXPECT_EQ(xq[3], 4.0);
}

TEST(LinInt, EqualAbscissaeGiveTheUpperPointsOrdinate) {
  // The heap sort puts the second point first, so the first point is the upper one.
  const double xs[] = {1, 1}, ys[] = {5, 7}, xq[] = {-3, 1, 2.5};
  double out[3] = {};
  EXPECT_EQ(LinInt(xs, ys, xq, out, 2, 3), 1);
  for (double v : out) EXPECT_EQ(v, 5.0);
}

TEST(LinInt, AgainstSortedPairs) {
  // Second method: sort (x, y) pairs, then interpolate on the segment that holds q.
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-10, 10);
  std::vector<double> xs(25), ys(25), xq(60), out(60);
  for (size_t i = 0; i < xs.size(); ++i) xs[i] = u(gen), ys[i] = u(gen);
  for (double &q : xq) q = 1.3 * u(gen);
  std::vector<std::pair<double, double>> pts;
  for (size_t i = 0; i < xs.size(); ++i) pts.emplace_back(xs[i], ys[i]);
  std::sort(pts.begin(), pts.end());
  ASSERT_EQ(LinInt(xs.data(), ys.data(), xq.data(), out.data(), 25, 60), 1);
  for (size_t k = 0; k < xq.size(); ++k) {
    size_t s = 0;
    while (s + 2 < pts.size() && xq[k] >= pts[s + 1].first) ++s;
    const auto [x0, y0] = pts[s];
    const auto [x1, y1] = pts[s + 1];
    EXPECT_NEAR(out[k], y0 + (y1 - y0) * (xq[k] - x0) / (x1 - x0), 1e-9) << xq[k];
  }
}

// The first-above rule written out: the segment ends at the first sorted position
// whose abscissa lies above q (or n), the sorted order being the heap-sort index.
struct FirstAboveReference {
  FirstAboveReference(const std::vector<double> &xs, const std::vector<double> &ys)
      : xs(xs), ys(ys), x1(1, 0.0), indx(xs.size() + 1) {
    x1.insert(x1.end(), xs.begin(), xs.end());
    quendar::sort_index(static_cast<int32_t>(xs.size()), x1.data(), indx.data());
  }
  double operator()(double q) const {
    const int32_t n = static_cast<int32_t>(xs.size());
    int32_t j = 1;
    while (j < n && !(x1[indx[j]] > q)) ++j;
    const int32_t up = j == 1 ? 2 : j;
    const int32_t lo = indx[up - 1] - 1, hi = indx[up] - 1;
    const double d = xs[hi] - xs[lo];
    return d == 0.0 ? ys[hi] : ((ys[hi] - ys[lo]) * (q - xs[lo])) / d + ys[lo];
  }
  const std::vector<double> &xs, &ys;
  std::vector<double> x1;
  std::vector<int32_t> indx;
};

TEST(LinInt, NaNAbscissaeFollowTheSortedOrderLiterally) {
  // With a NaN among the abscissae the sorted order is not ascending; the segment is
  // still the first sorted position whose abscissa is above the query point (or n),
  // worked out here from the heap-sort index and that rule.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Sorted order here: 3, NaN, 3, 6, 7, 9, 7, 7, 8; a bisection would place 8.5 elsewhere.
  const std::vector<double> xs = {6, 3, nan, 7, 8, 7, 9, 7, 3};
  const std::vector<double> ys = {60, 30, -1, 70, 80, 71, 90, 72, 31};
  const FirstAboveReference reference(xs, ys);
  for (double q : {0.0, 3.0, 4.5, 6.5, 7.5, 8.5, 10.0, nan}) {
    const double want = reference(q);
    double out = 0;
    ASSERT_EQ(LinInt(xs.data(), ys.data(), &q, &out, static_cast<int16_t>(xs.size()), 1), 1);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(out)) << q;
    } else {
      EXPECT_EQ(out, want) << q;
    }
  }
}

TEST(LinInt, NaNAbscissaeAtTheLargestCountsFollowTheSameRule) {
  // 32767 points with a NaN among them and 32767 queries once took a scan of the
  // sorted order per query (about 10^9 steps, over 10 s under the sanitizers). The
  // answers are still the first-above rule's, worked out once per distinct point.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr int32_t n = 32767;
  std::vector<double> xs(n), ys(n), xq(n), out(n, untouched);
  for (int32_t i = 0; i < n; ++i) xs[i] = (i * 37) % 101 - 50, ys[i] = i;
  xs[0] = xs[n / 2] = nan;
  const double points[] = {-60.0, 0.0, 0.25, 49.0, 50.0, 60.0, nan};
  for (int32_t k = 0; k < n; ++k) xq[k] = points[k % 7];
  ASSERT_EQ(LinInt(xs.data(), ys.data(), xq.data(), out.data(), n, n), 1);
  const FirstAboveReference reference(xs, ys);
  for (int32_t p = 0; p < 7; ++p) {
    const double q = points[p], want = reference(q);
    for (int32_t k = p; k < n; k += 7) {
      if (std::isnan(want)) {
        ASSERT_TRUE(std::isnan(out[k])) << q;
      } else {
        ASSERT_EQ(out[k], want) << q;
      }
    }
  }
}

TEST(LinInt, Rejections) {
  const double xs[] = {1, 2}, ys[] = {1, 2}, xq[] = {1.5};
  double out[1] = {untouched};
  EXPECT_EQ(LinInt(xs, ys, xq, out, 1, 1), 0);
  EXPECT_EQ(LinInt(xs, ys, xq, out, 0, 1), 0);
  EXPECT_EQ(LinInt(xs, ys, xq, out, -4, 1), 0);
  EXPECT_EQ(LinInt(nullptr, ys, xq, out, 2, 1), 0);
  EXPECT_EQ(LinInt(xs, nullptr, xq, out, 2, 1), 0);
  EXPECT_EQ(LinInt(xs, ys, nullptr, out, 2, 1), 0);
  EXPECT_EQ(LinInt(xs, ys, xq, nullptr, 2, 1), 0);
  EXPECT_EQ(LinInt(xs, ys, xq, out, 2, 0), 1);  // no query points: done, nothing written
  EXPECT_EQ(LinInt(xs, ys, nullptr, nullptr, 2, -3), 1);
  EXPECT_EQ(out[0], untouched);
}

TEST(CubSpline, StraightLineInsideAndOutside) {
  const double xs[] = {0, 1, 2, 3}, ys[] = {1, 3, 5, 7}, xq[] = {-1, 0.5, 2.5, 4};
  const double want[] = {-1, 2, 6, 9};
  for (double slope : {0.0, 1e30, -7.0}) {  // the slope arguments play no part
    double out[4] = {};
    EXPECT_EQ(CubSpline(xs, ys, xq, out, 4, 4, slope, -slope), 1);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(out[k], want[k], 1e-14);
  }
}

TEST(CubSpline, ChordEndSlopesAgainstTheMomentEquations) {
  const std::vector<double> xs = {-2.0, -1.2, 0.0, 0.3, 1.7, 2.0, 3.9};
  const std::vector<double> ys = {0.5, 1.5, -1.0, -0.8, 2.4, 2.0, 0.1};
  const double lo = (ys[1] - ys[0]) / (xs[1] - xs[0]);
  const double hi = (ys[6] - ys[5]) / (xs[6] - xs[5]);
  const quendar_test::ReferenceSpline ref(xs, ys, lo, hi);
  const std::vector<double> xq = {-3.0, -2.0, -1.5, 0.1, 0.3, 1.0, 1.9, 3.9, 4.5};
  std::vector<double> out(xq.size());
  ASSERT_EQ(CubSpline(xs.data(), ys.data(), xq.data(), out.data(), 7, static_cast<int16_t>(xq.size()), 0, 0), 1);
  for (size_t k = 0; k < xq.size(); ++k) EXPECT_NEAR(out[k], ref(xq[k]), 1e-12) << xq[k];
}

TEST(CubSpline, Rejections) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double up[] = {0, 1, 2}, ys[] = {1, 2, 0}, xq[] = {0.5, 1.5};
  const struct {
    double x0, x1, x2;
    int16_t n;
  } cases[] = {
      {0, 1, 2, -1}, {0, 1, 2, 0}, {0, 1, 2, 1},   // fewer than two points
      {0, 1, 1, 3},  {0, 2, 1, 3}, {2, 1, 0, 3},   // not strictly ascending
      {0, nan, 2, 3}, {1, 1, 2, 2},
  };
  for (const auto &c : cases) {
    const double xs[] = {c.x0, c.x1, c.x2};
    double out[2] = {untouched, untouched};
    EXPECT_EQ(CubSpline(xs, ys, xq, out, c.n, 2, 0, 0), 0) << c.x0 << " " << c.x1 << " " << c.x2 << " " << c.n;
    EXPECT_EQ(out[0], untouched);
    EXPECT_EQ(out[1], untouched);
  }
  double out[2] = {untouched, untouched};
  EXPECT_EQ(CubSpline(nullptr, ys, xq, out, 3, 2, 0, 0), 0);
  EXPECT_EQ(CubSpline(up, nullptr, xq, out, 3, 2, 0, 0), 0);
  EXPECT_EQ(CubSpline(up, ys, nullptr, out, 3, 2, 0, 0), 0);
  EXPECT_EQ(CubSpline(up, ys, xq, nullptr, 3, 2, 0, 0), 0);
  EXPECT_EQ(CubSpline(up, ys, xq, out, 3, 0, 0, 0), 1);
  EXPECT_EQ(out[0], untouched);
}

TEST(Interpolation, AllocationFailuresRejectWithNothingWritten) {
  const double xs[] = {0, 1, 2, 4}, ys[] = {1, 0, 2, 3}, xq[] = {0.5, 3};
  double out[2];
  auto check = [&](int16_t status, bool failed) {
    if (failed) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(out[0], untouched);
      EXPECT_EQ(out[1], untouched);
    } else {
      EXPECT_EQ(status, 1);
    }
    out[0] = out[1] = untouched;
  };
  out[0] = out[1] = untouched;
  EXPECT_EQ(quendar_test::each_allocation_failure([&] { return quendar::LinInt(xs, ys, xq, out, 4, 2); }, check), 2);
  // Three work vectors and the spline's own.
  EXPECT_EQ(quendar_test::each_allocation_failure(
                [&] { return quendar::CubSpline(xs, ys, xq, out, 4, 2, 0, 0); }, check),
            4);
}

}  // namespace
