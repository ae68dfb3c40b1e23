// Every allocation of the statistics routines made to fail in turn: the result
// is 0, the outputs are untouched, and the sanitizer leg sees no leak.
#include <gtest/gtest.h>

#include <vector>

#include "numeric/allocation_failures.h"
#include "statistics/covariance.h"
#include "statistics/linear_regression.h"
#include "statistics/polynomial_regression.h"

namespace {

// Marks output entries a routine has not written. The tests compare it exactly, which works
// because it is only stored and copied, not computed.
constexpr double unwritten = -12345.0;

TEST(StatisticsAllocationFailure, CovarianceAndCorrelation) {
  const std::vector<double> x = {1, 2, 3, 6, 0.5, 9};
  const std::vector<float> xf(x.begin(), x.end());
  // Both routines take double input, so one loop covers them; vbCovarFloat reads floats and has
  // its own block below.
  typedef int16_t (*routine)(const double *, double *, int16_t, int16_t);
  for (routine f : {routine(quendar::vbCovar), routine(quendar::vbCorrel)}) {
    std::vector<double> c(4, unwritten);
    const int32_t allocations =
        quendar_test::each_allocation_failure([&] { return f(x.data(), c.data(), 3, 2); },
                                              [&](int16_t status, bool failed) {
                                                // A run without a failure fills c, so the untouched
                                                // check applies to failed runs only. c is filled
                                                // once, before the first run, so a write by one
                                                // failing run would also show in later ones.
                                                if (!failed) return;
                                                EXPECT_EQ(status, 0);
                                                EXPECT_EQ(c, std::vector<double>(4, unwritten));
                                              });
    EXPECT_EQ(allocations, 1);
  }
  std::vector<double> c(4, unwritten);
  const int32_t allocations =
      quendar_test::each_allocation_failure([&] { return quendar::vbCovarFloat(xf.data(), c.data(), 3, 2); },
                                            [&](int16_t status, bool failed) {
                                              if (!failed) return;
                                              EXPECT_EQ(status, 0);
                                              EXPECT_EQ(c, std::vector<double>(4, unwritten));
                                            });
  EXPECT_EQ(allocations, 2);
}

TEST(StatisticsAllocationFailure, LinearRegression) {
  // Runs of n = 3 values: y = (1, 3, 5), a regressor of ones, then x = (0, 1, 2), so that y = 1 +
  // 2 x.
  const std::vector<double> data = {1, 3, 5, 1, 1, 1, 0, 1, 2};
  std::vector<double> coef(2, unwritten);
  const int32_t allocations = quendar_test::each_allocation_failure(
      [&] { return quendar::LinearRegression(3, 2, data.data(), coef.data()); },
      [&](int16_t status, bool failed) {
        if (failed) {
          EXPECT_EQ(status, 0);
          EXPECT_EQ(coef, std::vector<double>(2, unwritten));
        } else {
          // Success returns the number of coefficients, k = 2, not 1 as the covariance routines
          // do.
          EXPECT_EQ(status, 2);
        }
      });
  // Five work items (two of them matrices of a table and rows) and the factorisation's vector.
  EXPECT_EQ(allocations, (1 + 3) + 1 + (1 + 2) + 1 + 1 + 1);
}

TEST(StatisticsAllocationFailure, PolynomialFits) {
  typedef int16_t (*routine)(int16_t, int16_t, int16_t, double *, const double *, double *, double *);
  const std::vector<double> y = {1, 3, 5};
  for (routine f : {routine(quendar::PolyReg), routine(quendar::InvPolyReg), routine(quendar::AnnPolyReg)}) {
    // The arrays after a completed fit, to tell a late failure (in the
    // factorisation, after the rescaling) from an early one (nothing touched).
    std::vector<double> x_done = {0, 1, 2}, xe_done = {3}, fit_done = {unwritten};
    // This fit rescales x to (0, 0.5, 1) and xe to 1.5 in place. An assertion is used because the
    // checks below compare against these arrays.
    ASSERT_EQ(f(3, 1, 1, x_done.data(), y.data(), xe_done.data(), fit_done.data()), 1);
    std::vector<double> x, xe, fit;
    const int32_t allocations = quendar_test::each_allocation_failure(
        [&] {
          // Reset inside the call, since a run may leave x and xe rescaled and the next one has to
          // start from the same input.
          x = {0, 1, 2};
          xe = {3};
          fit = {unwritten};
          return f(3, 1, 1, x.data(), y.data(), xe.data(), fit.data());
        },
        [&](int16_t status, bool failed) {
          if (!failed) return;
          EXPECT_EQ(status, 0);
          EXPECT_EQ(fit, std::vector<double>{unwritten});
          // x and xe must be in the same state, both original or both rescaled; one changed
          // without the other fails. Exact equality holds because the completed fit did the same
          // arithmetic on the same input.
          const bool untouched = x == std::vector<double>{0, 1, 2} && xe == std::vector<double>{3};
          EXPECT_TRUE(untouched || (x == x_done && xe == xe_done));
        });
    // Degree 1 has two coefficients, so with three points the count is 11, as for the linear
    // regression above.
    EXPECT_EQ(allocations, (1 + 3) + 1 + (1 + 2) + 1 + 1 + 1);
  }
}

}  // namespace
