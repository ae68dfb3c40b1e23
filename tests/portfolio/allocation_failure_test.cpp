// Every work allocation of the weight routines, made to fail in turn: the
// routine answers its rejected value and leaves w untouched (the sanitizer leg
// checks that nothing leaks).
#include <gtest/gtest.h>

#include <vector>

#include "numeric/allocation_failures.h"
#include "portfolio/closed_form_weights.h"
#include "portfolio/lcp_solver.h"
#include "portfolio/nearest_asset.h"
#include "portfolio/no_short_sales_weights.h"

namespace {

using quendar_test::each_allocation_failure;

// Means 0.05, 0.10, covariance (0.04, 0.01; 0.01, 0.09), target 3/40, one loose inequality.
const std::vector<double> two_assets = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09, 3.0 / 40, 1, 1, 2.0};

// Runs call once per simulated allocation failure and once undisturbed, as the failed flag tells
// the checker. rejected is the status expected from a failed run, want1 the first weight expected
// from a successful one.
template <class Call>
void check_weights(Call call, int16_t rejected, double want1, const char *what) {
  const int32_t allocations = each_allocation_failure(
      [&] {
        // A fresh vector of sevens for each run keeps one run's weights from passing as another's,
        // and 7 is none of the expected weights, so any write shows.
        std::vector<double> w = {7, 7};
        const int16_t result = call(w.data());
        return std::make_pair(result, w);
      },
      [&](const std::pair<int16_t, std::vector<double>> &got, bool failed) {
        if (failed) {
          EXPECT_EQ(got.first, rejected) << what;
          EXPECT_EQ(got.second, (std::vector<double>{7, 7})) << what;
        } else {
          // One weight is enough for two assets, since the sum constraint fixes the other.
          EXPECT_NEAR(got.second[0], want1, 1e-12) << what;
        }
      });
  // Without this count the test could pass having exercised no failure at all.
  EXPECT_GT(allocations, 3) << what;
}

template <class Call>
void check_value(Call call, double want, const char *what) {
  each_allocation_failure(call, [&](double got, bool failed) {
    // A failed run must give exactly 0, hence the zero tolerance; only a computed value gets 1e-12
    // of rounding room.
    EXPECT_NEAR(got, failed ? 0.0 : want, failed ? 0.0 : 1e-12) << what;
  });
}

TEST(AllocationFailures, NoShortSalesRoutines) {
  const double *a = two_assets.data();
  // The expected answer to failure is 1 here but 0 for the closed-form routines below. Target
  // 0.075 = 0.05 * 0.5 + 0.10 * 0.5 gives the weight 0.5.
  check_weights([&](double *w) { return quendar::vbWSSN(a, w, 2); }, 1, 0.5, "vbWSSN");
  check_weights([&](double *w) { return quendar::vbWRSSN(a, w, 2, 0, 1); }, 1, 0.5, "vbWRSSN");
  // Solving the covariance against (1, 1) gives weights proportional to (0.09 - 0.01, 0.04 - 0.01)
  // = (0.08, 0.03), so the first is 8/11. Both are positive, so the ban on short sales changes
  // nothing.
  check_weights([&](double *w) { return quendar::WMVPSSN(a, w, 2); }, 1, 8.0 / 11, "WMVPSSN");
  // Variance at equal weights: (0.04 + 0.01 + 0.01 + 0.09) / 4 = 0.0375.
  check_value([&] { return quendar::vbVSSN(a, 2); }, 0.0375, "vbVSSN");
  check_value([&] { return quendar::vbVRSSN(a, 2, 0, 1); }, 0.0375, "vbVRSSN");
  // The solver alone: 0 with x and the objective untouched.
  each_allocation_failure(
      [&] {
        double **am = quendar::dmatrix(1, 1, 1, 1);
        double *q = quendar::dvector(1, 1), *x = quendar::dvector(1, 1);
        // Stays -9 when one of the arrays above could not be had and the solver never ran, which
        // is no solver answer and is not checked.
        int32_t result = -9;
        double objective = 5.0;
        if (am && q && x) {
          am[1][1] = 2.0;
          q[1] = -1.0;
          x[1] = 7.0;
          result = quendar::SolveLcp(1, 1, am, q, x, &objective);
          if (result == 0) {
            // The checks sit inside the callable because x and objective do not outlive it; the
            // checker passed below is therefore empty.
            EXPECT_TRUE(x[1] == 7.0 && objective == 5.0);
          } else {
            EXPECT_TRUE(result == 1 && x[1] == 0.5 && objective == 0.5);  // 2 z - 1 = 0
          }
        }
        quendar::release_dvector(x, 1, 1);
        quendar::release_dvector(q, 1, 1);
        quendar::release_dmatrix(am, 1, 1, 1, 1);
        return result;
      },
      [](int32_t, bool) {});
}

TEST(AllocationFailures, ClosedFormAndNearestRoutines) {
  const double *a = two_assets.data();
  check_weights([&](double *w) { return quendar::vbWSSA(a, w, 2); }, 0, 0.5, "vbWSSA");
  check_weights([&](double *w) { return quendar::WMVPSSA(a, w, 2); }, 0, 8.0 / 11, "WMVPSSA");
  check_value([&] { return quendar::vbVSSA(a, 2); }, 0.0375, "vbVSSA");
  const std::vector<double> three = {1, 1, 3};
  check_weights([&](double *w) { return quendar::vbWRML1(three.data(), w, 2, 1); }, 0, 1.0, "vbWRML1");
  // Attributes (1, 2, 4) of three assets, target 3: weights (0, 0.5, 0.5).
  const std::vector<double> attributes = {1, 2, 4, 3};
  auto nearest = [&](auto routine, const char *what) {
    each_allocation_failure(
        [&] {
          std::vector<double> w = {7, 7, 7};
          // make_pair takes w by reference and copies it only after routine has returned, so the
          // pair holds the written weights whichever argument is evaluated first.
          return std::make_pair(routine(attributes.data(), w.data(), 3, 1), w);
        },
        [&](const std::pair<int16_t, std::vector<double>> &got, bool failed) {
          // Failed storage answers 1; inside invert it shows as invert's 0, w untouched either way.
          EXPECT_TRUE(got.first == 1 || (failed && got.first == 0)) << what;
          // Target 3 lies midway between attributes 2 and 4, and 0.5 is exact in binary, so the
          // vectors are compared without a tolerance.
          const std::vector<double> want = failed ? std::vector<double>{7, 7, 7} : std::vector<double>{0, 0.5, 0.5};
          EXPECT_EQ(got.second, want) << what;
        });
  };
  nearest(quendar::WNearestA, "WNearestA");
  nearest(quendar::WNearestN, "WNearestN");
}

}  // namespace
