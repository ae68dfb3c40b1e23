// Every array argument of the curve exports, passed as a null pointer, one at a time:
// the export gives its rejected value and writes nothing, where the same call with all
// of its arrays is answered. The routine behind each export makes these checks itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using curve_test::untouched;
using test_dates::serial;

const double curve_t[] = {0.25, 1, 3, 7}, curve_z[] = {0.03, 0.035, 0.04, 0.045};
const double par_t[] = {0.5, 1, 2, 5}, par_r[] = {0.03, 0.035, 0.04, 0.045};
const double requested[] = {0.7, 2.2, 4.9};

// The pointer at position `missing` (0, 1, ...) as null, every other as given; -1 nulls none.
template <class T>
T *unless(int missing, int position, T *p) {
  return missing == position ? nullptr : p;
}

// Runs call(missing) for missing = -1 (all given) and 0 .. pointers - 1; out is reset to
// `untouched` before each call. The full call must be accepted, each null one rejected
// with out left alone.
template <class Accepted, class Call>
void each_null_pointer(int pointers, std::vector<double> &out, Accepted accepted, Call call) {
  for (int missing = -1; missing < pointers; ++missing) {
    std::fill(out.begin(), out.end(), untouched);
    const double result = call(missing);
    if (missing < 0) {
      EXPECT_TRUE(accepted(result)) << result;
      continue;
    }
    EXPECT_EQ(result, 0.0) << "null pointer " << missing;
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](double v) { return v == untouched; }))
        << "null pointer " << missing;
  }
}

bool one(double status) { return status == 1; }
bool positive(double value) { return value > 0; }
bool par(double price) { return price == 100.0; }

TEST(NullArguments, ParCurveConversions) {
  std::vector<double> out(4);
  each_null_pointer(4, out, one, [&](int x) {
    return Par2Discount(2, 4, 3, unless(x, 0, par_t), unless(x, 1, par_r), unless(x, 2, requested),
                        unless(x, 3, out.data()));
  });
  each_null_pointer(4, out, one, [&](int x) {
    return BondPar2Z2(2, 4, 3, unless(x, 0, par_t), unless(x, 1, par_r), unless(x, 2, requested),
                      unless(x, 3, out.data()));
  });
  each_null_pointer(3, out, one, [&](int x) {
    return par2zero(4, 2, unless(x, 0, par_t), unless(x, 1, par_r), unless(x, 2, out.data()));
  });
}

TEST(NullArguments, PricesOffZeroCurves) {
  std::vector<double> none;  // these exports write nothing
  const int32_t s = serial(15, 3, 2010), m = serial(15, 11, 2015);
  for (int32_t flag : {0, 1}) {
    each_null_pointer(2, none, positive, [&](int x) {
      return BondZero2Price(5, 0.5, 0.1, 0, 2, 0.06, 4, unless(x, 0, curve_t), unless(x, 1, curve_z), flag);
    });
    each_null_pointer(2, none, positive, [&](int x) {
      return BondZero2PriceLinearInt(5, 0.5, 0, 2, 0.06, 4, unless(x, 0, curve_t), unless(x, 1, curve_z), flag);
    });
  }
  each_null_pointer(2, none, positive,
                    [&](int x) { return BondZero2Par(5, 0.5, 0, 2, 4, unless(x, 0, curve_t), unless(x, 1, curve_z)); });
  each_null_pointer(2, none, positive, [&](int x) {
    return BondTreasuryZero2Price(s, m, 0.06, 0, 0, 7, 2, 0, 0.5, 2, 4, unless(x, 0, curve_t), unless(x, 1, curve_z));
  });
  // Also when the dates give no coupon date, where the curve is still read.
  each_null_pointer(2, none, par, [&](int x) {
    return BondTreasuryZero2Price(serial(1, 1, 1400), m, 0.06, 0, 0, 7, 2, 0, 0, 2, 4, unless(x, 0, curve_t),
                                  unless(x, 1, curve_z));
  });
}

TEST(NullArguments, BootstrapAndFit) {
  const int32_t settle = serial(15, 3, 2010);
  const int32_t mats[] = {serial(15, 11, 2010), serial(15, 5, 2012),  serial(15, 11, 2014),
                          serial(15, 5, 2016),  serial(15, 11, 2018), serial(15, 5, 2021)};
  const double coupons[] = {0.04, 0.05, 0.06, 0.05, 0.055, 0.06}, yields[] = {0.02, 0.03, 0.04, 0.045, 0.05, 0.052};
  std::vector<double> out(6);
  // The bootstrap always returns 0: what tells it apart is whether the zeros were written.
  for (int missing = -1; missing < 4; ++missing) {
    std::fill(out.begin(), out.end(), untouched);
    EXPECT_EQ(BondCoupon2Zero(6, settle, unless(missing, 0, mats), unless(missing, 1, coupons),
                              unless(missing, 2, yields), missing == 3 ? nullptr : out.data(), 0, 7, 2, 0, 0),
              0);
    EXPECT_EQ(std::count(out.begin(), out.end(), untouched), missing < 0 ? 0 : 6) << missing;
  }
  const double coef[] = {0.04, 0.001};
  for (int16_t type : {1, 2}) {
    each_null_pointer(5, out, positive, [&](int x) {
      return FitZeroCurve(6, settle, unless(x, 0, mats), unless(x, 1, coupons), unless(x, 2, yields),
                          unless(x, 3, coef), unless(x, 4, out.data()), type, 2);
    });
  }
}

TEST(NullArguments, CashFlowTable) {
  const int16_t kinds[] = {1}, freqs[] = {2};
  const double notionals[] = {1000}, mats[] = {static_cast<double>(serial(15, 11, 2015))};
  const double coupons[] = {0.06}, mults[] = {0.5}, fixed[] = {1};
  std::vector<double> table(64);
  for (int16_t flag : {0, 1}) {
    each_null_pointer(10, table, positive, [&](int x) {
      return cash(1, 4, unless(x, 0, kinds), serial(10, 3, 2013), unless(x, 1, notionals), unless(x, 2, mats),
                  unless(x, 3, freqs), unless(x, 4, coupons), unless(x, 5, mults), unless(x, 6, fixed),
                  unless(x, 7, curve_t), unless(x, 8, curve_z), unless(x, 9, table.data()), flag);
    });
  }
}

}  // namespace
