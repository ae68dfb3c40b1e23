// Every curve routine that allocates, driven through each of its allocation failures:
// a failed call gives the routine's rejected value and leaves every output as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/cash_flow_table.h"
#include "fixed_income/curve_conversion.h"
#include "fixed_income/serial_dates.h"
#include "fixed_income/zero_curve_bootstrap.h"
#include "fixed_income/zero_curve_price.h"
#include "numeric/allocation_failures.h"

namespace {

using curve_test::untouched;
using test_dates::serial;

// Times must strictly ascend: the conversions return 0 for a curve that doesn't, and a run without
// a failed allocation would then look like a failed one.
const double par_t[] = {0.5, 1, 2, 5}, par_r[] = {0.03, 0.035, 0.04, 0.045};
const double curve_t[] = {0.25, 1, 3, 7}, curve_z[] = {0.0325, 0.04, 0.06, 0.1};

// Exact comparison is sound because the marker is assigned, not computed. One changed element
// makes this false; an empty vector gives true.
bool all_untouched(const std::vector<double> &v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x == untouched; });
}

TEST(CurveAllocationFailure, ParCurveConversions) {
  const double at[] = {0.7, 2.2, 4.9};
  std::vector<double> out;
  // Shared by the three conversions through the captured out. On success it shows that at least
  // one element changed, not that each did.
  auto check = [&](int16_t status, bool failed) {
    EXPECT_EQ(status, failed ? 0 : 1);
    EXPECT_EQ(all_untouched(out), failed);
  };
  EXPECT_GT(quendar_test::each_allocation_failure(
                [&] {
                  // Refilled inside the callable so that values written by one run can't be taken
                  // for writes of the next.
                  out.assign(3, untouched);
                  // The largest requested time, 4.9, sets the grid: trunc(4.9) + 1 = 5 years, or
                  // 10 points at 2 a year.
                  return quendar::Par2Discount(2, 4, 3, par_t, par_r, at, out.data());
                },
                check),
            0);
  EXPECT_GT(quendar_test::each_allocation_failure(
                [&] {
                  out.assign(3, untouched);
                  // At 4 a year the grid is trunc(4 * 4.9) + 2 = 21 points.
                  return quendar::BondPar2Z2(4, 4, 3, par_t, par_r, at, out.data());
                },
                check),
            0);
  EXPECT_GT(quendar_test::each_allocation_failure(
                [&] {
                  out.assign(4, untouched);
                  // The point count comes first here and the frequency second. One rate is written
                  // per par time, so out holds four.
                  return quendar::par2zero(4, 2, par_t, par_r, out.data());
                },
                check),
            0);
}

TEST(CurveAllocationFailure, PricesOffZeroCurves) {
  for (int32_t flag : {0, 1}) {
    EXPECT_GT(quendar_test::each_allocation_failure(
                  [&] { return quendar::BondZero2Price(5, 0.5, 0.1, 0, 2, 0.06, 4, curve_t, curve_z, flag); },
                  [](double price, bool failed) { EXPECT_EQ(price == 0.0, failed); }),
              0);
  }
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  // Zero stands for failure, so each bond below needs inputs whose true result is not 0.0.
  auto nonzero_unless_failed = [](double v, bool failed) { EXPECT_EQ(v == 0.0, failed); };
  EXPECT_GT(quendar_test::each_allocation_failure(
                [&] {
                  return quendar::BondTreasuryZero2Price(s, m, 0.06, 0, 0, 7, 2, 0, 0.5, 2, 4, curve_t, curve_z);
                },
                nonzero_unless_failed),
            0);
  EXPECT_GT(quendar_test::each_allocation_failure(
                [&] { return quendar::BondZero2Par(5, 0.5, 0, 2, 4, curve_t, curve_z); }, nonzero_unless_failed),
            0);
  // The result is a difference, which could be zero for a fairly priced set of inputs; these keep
  // it away from zero.
  EXPECT_GT(quendar_test::each_allocation_failure(
                [&] { return quendar::FixedLessForwardValue(4, 2, 0.06, 0.5, 0, 1, 1, 4, curve_t, curve_z); },
                nonzero_unless_failed),
            0);
}

TEST(CurveAllocationFailure, BootstrapLeavesTheZerosAsTheyWere) {
  const int32_t settle = serial(15, 3, 2010);
  // The first bond matured before settlement, so its entry in z is never written, even on success.
  // The other three are live.
  const int32_t mats[] = {serial(15, 11, 2009), serial(15, 11, 2010), serial(15, 5, 2012), serial(15, 11, 2014)};
  const double coupons[] = {0.05, 0.04, 0.05, 0.06}, yields[] = {0.05, 0.02, 0.03, 0.04};
  for (int32_t flag : {0, 1}) {
    std::vector<double> z;
    const int32_t allocations = quendar_test::each_allocation_failure(
        [&] {
          z.assign(4, untouched);
          return quendar::BondCoupon2Zero(4, settle, mats, coupons, yields, z.data(), 0, 7, 2, flag);
        },
        [&](int16_t result, bool failed) {
          // The return value is 0 whether or not the run failed, so only z tells the two apart.
          EXPECT_EQ(result, 0);
          EXPECT_EQ(z[0], untouched);
          EXPECT_EQ(z[1] == untouched && z[2] == untouched && z[3] == untouched, failed);
        });
    // With more than ten allocations, failures also come well after the first one, and z must
    // still be whole then.
    EXPECT_GT(allocations, 10) << flag;
  }
  // Fewer than two bonds maturing after settlement: refused before any allocation.
  double z[2] = {untouched, untouched};
  // Of the first two bonds only one is live, so the count is 0 and the check has nothing to test.
  EXPECT_EQ(quendar_test::each_allocation_failure(
                [&] { return quendar::BondCoupon2Zero(2, settle, mats, coupons, yields, z, 0, 7, 2, 0); },
                [](int16_t, bool) {}),
            0);
  EXPECT_EQ(z[0], untouched);
  EXPECT_EQ(z[1], untouched);
}

TEST(CurveAllocationFailure, CashFlowTableWritesNothing) {
  const int16_t kinds[] = {1, 0}, freqs[] = {2, 4};
  const double notionals[] = {1000, 500}, mats[] = {static_cast<double>(serial(15, 11, 2015)),
                                                    static_cast<double>(serial(30, 6, 2014))};
  const double coupons[] = {0.06, 0.05}, mults[] = {0.5, 1}, fixed[] = {1, 2};
  for (int16_t flag : {0, 1}) {
    std::vector<double> table;
    quendar_test::each_allocation_failure(
        [&] {
          // All 64 cells are compared, so a partly written table is caught wherever the write
          // landed.
          table.assign(64, untouched);
          return quendar::cash(2, 4, kinds, serial(10, 3, 2013), notionals, mats, freqs, coupons, mults, fixed,
                               curve_t, curve_z, table.data(), flag);
        },
        [&](double sum, bool failed) {
          EXPECT_EQ(sum == 0.0, failed);
          EXPECT_EQ(all_untouched(table), failed);
        });
  }
}

}  // namespace
