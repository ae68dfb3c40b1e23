// Swaps, caps and floors whose period count (frequency times maturity) or curve size
// asks for more work storage than the bound of 2^31 bytes: 0.0 at once.
// A call holds its samples (a vector over 1..count, or 1..count + 1 on a discount
// curve), the sampler's spline of n points (three vectors over 1..n and one over
// 1..n - 1) and, for caps and floors, the optionlet's record of eight doubles, each
// vector allocated for indices 0..nh in doubles: 8(last + 1) + 32n + 24 (+ 64) bytes.
// With n = 2 the largest counts are 268 435 444 (SwapValue), 268 435 443
// (DiscSwapValue), 268 435 436 (CapValue, FloorValue) and 268 435 435 (DiscFloorValue).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "derivatives/rate_derivatives.h"
#include "numeric/work_probe.h"
#include "quendar.h"

namespace {

using quendar_test::reaches_allocation;
using quendar_test::refusal_seconds;
using quendar_test::seconds_of;

const double times[] = {0, 1}, rates[] = {0.05, 0.05};

// The five valuations with a common signature (the swaps' fixed rate in the strike's place).
struct Rate {
  const char *name;
  double (*internal)(int32_t n, const double *t, const double *v, double f, double strike, double maturity);
  double (*exported)(int32_t n, const double *t, const double *v, double f, double strike, double maturity);
  int32_t largest;  // with n = 2
};

double cap(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return quendar::CapValue(n, t, v, f, k, 0.2, T);
}
double floor_(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return quendar::FloorValue(n, t, v, f, k, 0.2, T);
}
double disc_floor(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return quendar::DiscFloorValue(n, t, v, f, k, 0.2, T);
}
double swap(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return quendar::SwapValue(n, t, v, f, k, T);
}
double disc_swap(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return quendar::DiscSwapValue(n, t, v, f, k, T);
}
double cap_export(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return CapValue(n, t, v, f, k, 0.2, T);
}
double floor_export(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return FloorValue(n, t, v, f, k, 0.2, T);
}
double disc_floor_export(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return DiscFloorValue(n, t, v, f, k, 0.2, T);
}
double swap_export(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return SwapValue(n, t, v, f, k, T);
}
double disc_swap_export(int32_t n, const double *t, const double *v, double f, double k, double T) {
  return DiscSwapValue(n, t, v, f, k, T);
}

const Rate valuations[] = {
    {"SwapValue", swap, swap_export, 268435444},
    {"DiscSwapValue", disc_swap, disc_swap_export, 268435443},
    {"CapValue", cap, cap_export, 268435436},
    {"FloorValue", floor_, floor_export, 268435436},
    {"DiscFloorValue", disc_floor, disc_floor_export, 268435435},
};

// Frequency 1 and a maturity half a year past the count.
double maturity_for(int64_t count) { return static_cast<double>(count) + 0.5; }

TEST(RateWorkBound, AcceptedUpToTheBound) {
  for (const Rate &r : valuations) {
    EXPECT_TRUE(reaches_allocation([&] { return r.internal(2, times, rates, 1, 0.06, maturity_for(r.largest)); }))
        << r.name;
    EXPECT_FALSE(
        reaches_allocation([&] { return r.internal(2, times, rates, 1, 0.06, maturity_for(r.largest + 1)); }))
        << r.name;
  }
}

// The curve's points count too: with a million of them the swap's largest count is
// 4 000 000 periods smaller, 264 435 452.
TEST(RateWorkBound, CurvePointsCount) {
  const int32_t n = 1000000;
  std::vector<double> t(n), v(n, 0.05);
  for (int32_t i = 0; i < n; ++i) t[i] = i;
  EXPECT_TRUE(reaches_allocation([&] { return quendar::SwapValue(n, t.data(), v.data(), 1, 0.06, 264435452.5); }));
  EXPECT_FALSE(reaches_allocation([&] { return quendar::SwapValue(n, t.data(), v.data(), 1, 0.06, 264435453.5); }));
}

// Just over the bound, and at the largest count the interface takes (2^31 - 2 periods,
// 16 GB of samples): 0.0 at once.
TEST(RateWorkBound, OverTheBoundIsRefusedAtOnce) {
  for (const Rate &r : valuations) {
    const struct {
      double frequency, maturity;
    } calls[] = {{1, maturity_for(r.largest + 1)}, {1, 2147483646.5}, {2, 1073741823.25}};
    for (const auto &call : calls) {
      double value = -1;
      EXPECT_LT(seconds_of([&] { value = r.exported(2, times, rates, call.frequency, 0.06, call.maturity); }),
                refusal_seconds)
          << r.name << " " << call.maturity;
      EXPECT_EQ(value, 0.0) << r.name << " " << call.maturity;
    }
  }
}

// A million periods are still valued as before. On a flat forward curve F every
// period pays (F - c)/f discounted by v^i, v = 1/(1 + F/f): the sum is
// (F - c)/f * v (1 - v^N)/(1 - v). On a flat discount curve every forward is 0 and
// the swap pays -c/f a period, undiscounted: -100 N c/f.
TEST(RateWorkBound, AMillionPeriodsAreValuedAsBefore) {
  const double f = 12, F = 0.05, c = 0.03;
  const double N = 1000000, maturity = 83333.4;  // trunc(12 * 83333.4) = 1 000 000
  const double v = 1 / (1 + F / f);
  const double want = 100 * (F - c) / f * v * (1 - std::pow(v, N)) / (1 - v);
  EXPECT_NEAR(SwapValue(2, times, rates, f, c, maturity), want, 1e-9 * want);
  const double ones[] = {1, 1};
  EXPECT_NEAR(DiscSwapValue(2, times, ones, f, c, maturity), -100 * N * c / f, 1e-9 * (100 * N * c / f));
}

}  // namespace
