#include "numeric/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/allocation_failures.h"
#include "numeric/reference_spline.h"

namespace {

using quendar::spline_evaluate;
using quendar::spline_second_derivatives;

struct Table {
  std::vector<double> x, y, y2;  // 1-based, element 0 unused
};

Table make_table(const std::vector<double> &xs, const std::vector<double> &ys) {
  Table t{{0.0}, {0.0}, std::vector<double>(xs.size() + 1, 0.0)};
  t.x.insert(t.x.end(), xs.begin(), xs.end());
  t.y.insert(t.y.end(), ys.begin(), ys.end());
  return t;
}

TEST(Spline, ReproducesACubicWithItsExactEndSlopes) {
  // p(x) = 2x^3 - x^2 + 3x - 4, p'(x) = 6x^2 - 2x + 3, p''(x) = 12x - 2: the clamped
  // spline through a cubic with the cubic's end slopes is the cubic itself.
  auto p = [](double x) { return ((2 * x - 1) * x + 3) * x - 4; };
  auto dp = [](double x) { return (6 * x - 2) * x + 3; };
  const std::vector<double> xs = {-1.0, -0.3, 0.5, 0.75, 2.0, 3.5};
  std::vector<double> ys;
  for (double x : xs) ys.push_back(p(x));
  Table t = make_table(xs, ys);
  const int32_t n = static_cast<int32_t>(xs.size());
  ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), n, dp(xs.front()), dp(xs.back()), t.y2.data()), 1);
  for (int32_t i = 1; i <= n; ++i) EXPECT_NEAR(t.y2[i], 12 * xs[i - 1] - 2, 1e-10);
  // Inside, at the knots and outside the range (the end cubics extrapolate).
  for (double q : {-3.0, -1.0, -0.5, 0.0, 0.5, 0.6, 1.9, 3.5, 5.0}) {
    double v = 0;
    ASSERT_EQ(spline_evaluate(t.x.data(), t.y.data(), t.y2.data(), n, q, &v), 1);
    EXPECT_NEAR(v, p(q), 1e-9 * (1 + std::fabs(p(q)))) << q;
  }
}

TEST(Spline, AgainstTheMomentEquationsSolvedDensely) {
  const std::vector<double> xs = {0.0, 0.4, 1.0, 1.1, 2.5, 4.0, 4.2};
  const std::vector<double> ys = {1.0, -0.5, 2.0, 2.2, 0.3, 1.7, 1.0};
  const struct {
    double lo, hi;
  } ends[] = {{0.0, 0.0}, {1.5, -2.0}, {1e30, 1e30}, {1e30, 0.7}, {-3.0, 1e30}};
  const int32_t n = static_cast<int32_t>(xs.size());
  for (const auto &e : ends) {
    const quendar_test::ReferenceSpline ref(xs, ys, e.lo, e.hi);
    Table t = make_table(xs, ys);
    ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), n, e.lo, e.hi, t.y2.data()), 1);
    for (int32_t i = 1; i <= n; ++i) EXPECT_NEAR(t.y2[i], ref.m[i - 1], 1e-12) << e.lo << " " << e.hi << " " << i;
    for (double q : {-1.0, 0.0, 0.2, 0.4, 1.05, 2.0, 4.1, 4.2, 5.5}) {
      double v = 0;
      ASSERT_EQ(spline_evaluate(t.x.data(), t.y.data(), t.y2.data(), n, q, &v), 1);
      EXPECT_NEAR(v, ref(q), 1e-12 * (1 + std::fabs(ref(q)))) << q;
    }
  }
}

TEST(Spline, NaturalEndsAndTheSlopeLimit) {
  Table t = make_table({0, 1, 3}, {0, 2, 1});
  ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 3, 1e30, 1e30, t.y2.data()), 1);
  EXPECT_EQ(t.y2[1], 0.0);
  EXPECT_EQ(t.y2[3], 0.0);
  // Natural spline, closed form for three knots: 2(h1 + h2) M2 = 6 (s2 - s1), s1 = 2, s2 = -0.5.
  EXPECT_NEAR(t.y2[2], 6 * (-0.5 - 2) / (2 * 3.0), 1e-15);
  // A slope of exactly the limit clamps that end: 2 h1 M1 + h1 M2 = 6 (s1 - 9.9e29) and
  // M1 + 6 M2 = -15 give M1 = (36 (2 - 9.9e29) + 15) / 11, about -3.24e30.
  ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 3, 9.9e29, 1e30, t.y2.data()), 1);
  EXPECT_NEAR(t.y2[1] / -3.24e30, 1.0, 1e-12);
  EXPECT_EQ(t.y2[3], 0.0);
  ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 3, 1e30, 9.9e29, t.y2.data()), 1);
  EXPECT_EQ(t.y2[1], 0.0);
  EXPECT_NE(t.y2[3], 0.0);
}

TEST(Spline, TwoPointsAndRejections) {
  // Two points clamped with the chord slope: the line, all moments 0.
  Table t = make_table({1, 3}, {2, 6});
  ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 2, 2.0, 2.0, t.y2.data()), 1);
  EXPECT_EQ(t.y2[1], 0.0);
  EXPECT_EQ(t.y2[2], 0.0);
  double v = -1;
  ASSERT_EQ(spline_evaluate(t.x.data(), t.y.data(), t.y2.data(), 2, 0.0, &v), 1);
  EXPECT_EQ(v, 0.0);

  // Fewer than two points: 0, nothing written.
  std::vector<double> y2(3, 42.0);
  EXPECT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 1, 0.0, 0.0, y2.data()), 0);
  EXPECT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 0, 0.0, 0.0, y2.data()), 0);
  EXPECT_EQ(y2, std::vector<double>(3, 42.0));
  v = 42.0;
  EXPECT_EQ(spline_evaluate(t.x.data(), t.y.data(), t.y2.data(), 1, 2.0, &v), 0);
  EXPECT_EQ(spline_evaluate(t.x.data(), t.y.data(), t.y2.data(), 0, 2.0, &v), 0);
  EXPECT_EQ(v, 42.0);
  // An interval of zero width leaves the output alone.
  Table flat = make_table({1, 1, 2}, {0, 1, 1});
  EXPECT_EQ(spline_evaluate(flat.x.data(), flat.y.data(), flat.y2.data(), 3, 0.0, &v), 0);
  EXPECT_EQ(v, 42.0);
}

// The system divides by every width between neighbouring abscissae: a width of 0, below
// 0 or not a number is refused like a short table, with 0 and y2 untouched, at either end
// and inside, and also for natural ends (whose end formulas skip the end widths).
TEST(Spline, AbscissaeThatDoNotStrictlyAscendAreRefused) {
  const double nan = std::nan("");
  const std::vector<std::vector<double>> abscissae = {
      {1, 1, 2, 3}, {1, 2, 2, 3}, {1, 2, 3, 3}, {3, 2, 1, 0}, {1, 3, 2, 4}, {1, nan, 2, 3}, {nan, 1, 2, 3},
      {1, 2, 3, nan}, {1, 1}, {2, 1},
  };
  for (const auto &xs : abscissae) {
    Table t = make_table(xs, std::vector<double>(xs.size(), 1.0));
    const auto n = static_cast<int32_t>(xs.size());
    for (double slope : {0.0, 1e30}) {
      std::vector<double> y2(xs.size() + 1, 42.0);
      EXPECT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), n, slope, slope, y2.data()), 0)
          << xs[0] << " " << xs[1] << " n " << n;
      EXPECT_EQ(y2, std::vector<double>(xs.size() + 1, 42.0));
    }
  }
  // Strictly ascending neighbours, however close, are fitted: a line stays a line.
  Table t = make_table({1, std::nextafter(1.0, 2.0), 2, 3}, {1, 1, 1, 1});
  ASSERT_EQ(spline_second_derivatives(t.x.data(), t.y.data(), 4, 0.0, 0.0, t.y2.data()), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(t.y2[i], 0.0);
}

TEST(Spline, WorkVectorFailureLeavesTheTableAlone) {
  Table t = make_table({0, 1, 2, 4}, {1, 0, 2, 3});
  std::vector<double> y2(5, 42.0);
  const int32_t allocations = quendar_test::each_allocation_failure(
      [&] { return spline_second_derivatives(t.x.data(), t.y.data(), 4, 0.0, 1.0, y2.data()); },
      [&](int32_t status, bool failed) {
        if (failed) {
          EXPECT_EQ(status, 0);
          EXPECT_EQ(y2, std::vector<double>(5, 42.0));
        } else {
          EXPECT_EQ(status, 1);
        }
      });
  EXPECT_EQ(allocations, 1);
}

}  // namespace
