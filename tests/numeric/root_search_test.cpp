#include "numeric/root_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using quendar::root_bracket_scan;
using quendar::root_brent_search;

// f(x) = (x - root) * slope, with the root and slope in the context.
struct Line {
  double root, slope;
};
double line(double x, const void *c) {
  const auto *l = static_cast<const Line *>(c);
  return (x - l->root) * l->slope;
}

// Decreasing in x and NaN past a cliff: a trial point beyond it has no error value.
double cliff(double x, const void *c) {
  return x > *static_cast<const double *>(c) ? std::numeric_limits<double>::quiet_NaN() : 0.5 - x;
}

TEST(RootSearch, BrentFindsTheRootWithinItsTolerance) {
  const Line l{0.3, -2.0};
  const double x = root_brent_search(0, 1, 1e-8, line(0, &l), line(1, &l), line, &l);
  EXPECT_NEAR(x, 0.3, 6e-8 * 0.3 + 1e-8);
  // A bracket end that is already a root is returned at once.
  EXPECT_EQ(root_brent_search(0, 0.3, 1e-8, line(0, &l), 0.0, line, &l), 0.3);
}

TEST(RootSearch, NonFiniteErrorValuesAnswerZero) {
  const Line l{0.3, -2.0};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(root_brent_search(0, 1, 1e-8, nan, line(1, &l), line, &l), 0.0);
  EXPECT_EQ(root_brent_search(0, 1, 1e-8, line(0, &l), INFINITY, line, &l), 0.0);
  // The first trial point, the midpoint 0.5 region, lies past the cliff at 0.45.
  const double at = 0.45;
  EXPECT_EQ(root_brent_search(0, 1, 1e-8, cliff(0, &at), -0.5, cliff, &at), 0.0);
}

TEST(RootSearch, ScanStopsAtTheFirstNonPositiveErrorOrAtOneHundred) {
  const Line l{1.1, -1.0};
  double x = -1, fx = -1;
  root_bracket_scan(line, &l, line(0, &l), &x, &fx);
  // 0.2 added six times in double arithmetic passes 1.1.
  double want = 0;
  for (int i = 0; i < 6; ++i) want += 0.2;
  EXPECT_EQ(x, want);
  EXPECT_EQ(fx, line(want, &l));
  const Line never{1e9, -1.0};
  root_bracket_scan(line, &never, line(0, &never), &x, &fx);
  EXPECT_EQ(x, 100.00000000000088);
  // A non-positive start stays at 0.
  root_bracket_scan(line, &l, -0.5, &x, &fx);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(fx, -0.5);
}

}  // namespace
