#include "numeric/spline_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "numeric/allocation_failures.h"
#include "numeric/reference_spline.h"

namespace {

using quendar::SplineTable;

const std::vector<double> times = {0.25, 0.5, 1.0, 2.0, 3.5, 5.0, 7.0, 10.0};
const std::vector<double> rates = {0.031, 0.034, 0.033, 0.041, 0.045, 0.044, 0.05, 0.052};
const double queries[] = {-1.0, 0.25, 0.3, 1.7, 2.0, 4.2, 9.9, 10.0, 14.0};

TEST(SplineTable, FromArraysIsTheSplineWithChordEndSlopes) {
  SplineTable s(8);
  ASSERT_TRUE(spline_table_from_arrays(s, times.data(), rates.data()));
  for (int32_t i = 1; i <= 8; ++i) {
    EXPECT_EQ(s.x[i], times[i - 1]);
    EXPECT_EQ(s.y[i], rates[i - 1]);
  }
  // The end slopes of the two end chords, and the spline worked out from its moment equations.
  const double lo = (rates[1] - rates[0]) / (times[1] - times[0]);
  const double hi = (rates[7] - rates[6]) / (times[7] - times[6]);
  const quendar_test::ReferenceSpline ref(times, rates, lo, hi);
  for (double t : queries) {
    double z = 0;
    ASSERT_TRUE(spline_table_value(s, t, &z)) << t;
    EXPECT_NEAR(z, ref(t), 1e-14) << t;
  }
}

TEST(SplineTable, FitTakesTheGivenEndSlopes) {
  // Flat clamped ends (slope 0.0) on one side, a natural end (slope above 9.9e29) on the other.
  SplineTable s(8);
  ASSERT_FALSE(!s);
  for (int32_t i = 1; i <= 8; ++i) s.x[i] = times[i - 1], s.y[i] = rates[i - 1];
  ASSERT_TRUE(spline_table_fit(s, 0.0, 1e30));
  const quendar_test::ReferenceSpline ref(times, rates, 0.0, 1e30);
  EXPECT_EQ(s.y2[8], 0.0);
  for (double t : queries) {
    double z = 0;
    ASSERT_TRUE(spline_table_value(s, t, &z)) << t;
    EXPECT_NEAR(z, ref(t), 1e-14) << t;
  }
}

TEST(SplineTable, RefusesTimesThatDoNotAscendAndLeavesTheFitUndone) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<double>> bad = {{0, 1, 1, 2}, {0, 2, 1, 3}, {0, nan, 1, 2}};
  for (const auto &xs : bad) {
    SplineTable s(4);
    for (int32_t i = 1; i <= 4; ++i) s.y2[i] = 42.0;
    EXPECT_FALSE(spline_table_from_arrays(s, xs.data(), rates.data())) << xs[1] << " " << xs[2];
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(s.y2[i], 42.0);
  }
  SplineTable one(1);  // no chord to take a slope from
  EXPECT_FALSE(spline_table_from_arrays(one, times.data(), rates.data()));
}

TEST(SplineTable, EachAllocationFailureRefusesTheSetUp) {
  // The three vectors of the table, then the fit's own work vector.
  EXPECT_EQ(quendar_test::each_allocation_failure(
                [&] {
                  SplineTable s(8);
                  return spline_table_from_arrays(s, times.data(), rates.data());
                },
                [](bool done, bool failed) { EXPECT_EQ(done, !failed); }),
            4);
}

}  // namespace
