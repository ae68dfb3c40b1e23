// Curve calls whose work storage grows with the caller's values: refused above the
// work bound of 2^31 bytes with nothing written, at once; accepted up to it.
// The grid of the par-curve conversions holds, for n par points and G grid points,
// four vectors over 1..n - 1 or 1..n and four over 1..G - 1 or 1..G, each allocated
// for indices 0..nh in doubles: 8(3(n + 1) + n + 3(G + 1) + G) = 32n + 32G + 48 bytes.
// For n = 10 the largest grid is then G = 67 108 852 (2^31 - 16 bytes), for n = 10^6
// it is G = 66 108 862.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/cash_flow_table.h"
#include "fixed_income/curve_conversion.h"
#include "fixed_income/serial_dates.h"
#include "numeric/work_probe.h"
#include "quendar.h"

namespace {

using curve_test::untouched;
using quendar_test::reaches_allocation;
using quendar_test::refusal_seconds;
using quendar_test::seconds_of;
using test_dates::serial;

bool all_untouched(const std::vector<double> &v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x == untouched; });
}

// Ten par points ending at `last` years, at 6 %.
struct ParCurve {
  std::vector<double> times, rates;
  explicit ParCurve(double last, int32_t n = 10) : times(n), rates(n, 0.06) {
    for (int32_t i = 0; i < n; ++i) times[i] = last * (i + 1) / n;
    times[n - 1] = last;
  }
};

// par2zero with 10 points, m = 32767 and a last time of 10 000 asks for a grid of
// 327 670 001 points (10 GB); m = 32767 and 65 535 years ask for 2 147 385 346 (64 GB);
// the last time 67 108 852.5 / 32767 for one grid point more than the bound allows.
TEST(CurveWorkBound, Par2ZeroOverTheBoundIsRefusedAtOnce) {
  for (double last : {10000.0, 65535.0, 67108852.5 / 32767}) {
    ParCurve par(last);
    std::vector<double> out(10, untouched);
    int16_t status = -1;
    EXPECT_LT(seconds_of([&] { status = par2zero(10, 32767, par.times.data(), par.rates.data(), out.data()); }),
              refusal_seconds)
        << last;
    EXPECT_EQ(status, 0) << last;
    EXPECT_TRUE(all_untouched(out)) << last;
  }
}

// G = trunc(m * last) + 1: m = 4 with last = 16 777 212.75 gives the largest grid, a
// quarter more one grid point too many.
TEST(CurveWorkBound, Par2ZeroIsAcceptedUpToTheBound) {
  std::vector<double> out(10, untouched);
  ParCurve at(16777212.75), over(16777213.0);
  EXPECT_TRUE(reaches_allocation([&] { return quendar::par2zero(10, 4, at.times.data(), at.rates.data(), out.data()); }));
  EXPECT_FALSE(
      reaches_allocation([&] { return quendar::par2zero(10, 4, over.times.data(), over.rates.data(), out.data()); }));
  EXPECT_TRUE(all_untouched(out));
}

// A grid of 983 011 points at the largest m still gives the flat curve's zero rate.
TEST(CurveWorkBound, Par2ZeroOnALargeAcceptedGrid) {
  ParCurve par(30);
  std::vector<double> out(10, untouched);
  ASSERT_EQ(par2zero(10, 32767, par.times.data(), par.rates.data(), out.data()), 1);
  for (int32_t i = 0; i < 10; ++i) EXPECT_NEAR(out[i], 0.06, 1e-9) << i;
}

// BondPar2Z2: G = trunc(m * tmax) + 2.
TEST(CurveWorkBound, BondPar2Z2IsRefusedOverTheBound) {
  ParCurve par(30);
  std::vector<double> out(2, untouched);
  const double far[] = {0.5, 10000}, at[] = {16777212.5, 1}, over[] = {1, 16777212.75};
  int16_t status = -1;
  EXPECT_LT(seconds_of([&] {
              status = BondPar2Z2(32767, 10, 2, par.times.data(), par.rates.data(), far, out.data());
            }),
            refusal_seconds);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reaches_allocation(
      [&] { return quendar::BondPar2Z2(4, 10, 2, par.times.data(), par.rates.data(), at, out.data()); }));
  EXPECT_FALSE(reaches_allocation(
      [&] { return quendar::BondPar2Z2(4, 10, 2, par.times.data(), par.rates.data(), over, out.data()); }));
  EXPECT_TRUE(all_untouched(out));
}

// Par2Discount with m = 10^7 and requested times to 30 years asks for a grid of
// 310 million points (about 10 GB), whatever the number of par points.
TEST(CurveWorkBound, Par2DiscountOverTheBoundIsRefusedAtOnce) {
  const double requested[] = {0.25, 7.5, 30.0};
  for (int32_t n : {2, 10, 1000}) {
    ParCurve par(30, n);
    std::vector<double> out(3, untouched);
    int16_t status = -1;
    EXPECT_LT(seconds_of([&] {
                status = Par2Discount(10000000, n, 3, par.times.data(), par.rates.data(), requested, out.data());
              }),
              refusal_seconds)
        << n;
    EXPECT_EQ(status, 0) << n;
    EXPECT_TRUE(all_untouched(out)) << n;
  }
}

// G = m (trunc(tmax) + 1); the par points count too: with 10^6 of them the largest
// grid is a million points smaller.
TEST(CurveWorkBound, Par2DiscountIsAcceptedUpToTheBound) {
  struct Case {
    int32_t n, m;
    double tmax;
    bool accepted;
  } cases[] = {
      {10, 4, 16777212.5, true},        // G = 67 108 852
      {10, 1, 67108851.0, true},        // the same grid
      {10, 1, 67108852.0, false},       // one point more
      {1000000, 2, 33054430.5, true},   // G = 66 108 862
      {1000000, 1, 66108862.0, false},  // one point more
  };
  for (const Case &c : cases) {
    ParCurve par(1e6, c.n);
    const double requested[] = {c.tmax};
    std::vector<double> out(1, untouched);
    EXPECT_EQ(reaches_allocation([&] {
                return quendar::Par2Discount(c.m, c.n, 1, par.times.data(), par.rates.data(), requested,
                                             out.data());
              }),
              c.accepted)
        << c.n << " " << c.m << " " << c.tmax;
    EXPECT_TRUE(all_untouched(out));
  }
}

// Instruments that pay on the 15th of every month: a maturity of 15 December 4999
// valued on 1 January 1900 pays on the 15th of every month from January 1900, 37 200
// rows. The table's work storage for R rows is two vectors of R + 1 doubles and an
// index of R + 1 int32, plus on the spline path the curve's spline (three vectors of
// nCurve + 1 doubles and one of nCurve), on the linear path two vectors of 2R
// readings and LinInt's nCurve + 1 doubles and int32: 20(R + 1) + 88 and 52R + 56
// bytes for two curve points, which reach 2^31 at R = 107 374 177 and 41 297 761.
struct MonthlyBook {
  std::vector<int16_t> kinds, frequencies;
  std::vector<double> notionals, maturities, coupons, multipliers, fixed;
  // `whole` instruments of 37 200 rows and one ending on the 15th of the given month.
  MonthlyBook(int32_t whole, int32_t last_month, int32_t last_year) {
    for (int32_t q = 0; q <= whole; ++q) {
      kinds.push_back(1);
      frequencies.push_back(12);
      notionals.push_back(100);
      maturities.push_back(q < whole ? serial(15, 12, 4999) : serial(15, last_month, last_year));
      coupons.push_back(0.05);
      multipliers.push_back(0);
      fixed.push_back(0);
    }
  }
  int16_t count() const { return static_cast<int16_t>(kinds.size()); }
};

const double two_times[] = {0, 100}, two_rates[] = {0.05, 0.05};

double cash_of(const MonthlyBook &b, double *table, int16_t flag, bool internal) {
  const double value_date = serial(1, 1, 1900);
  if (internal)
    return quendar::cash(b.count(), 2, b.kinds.data(), value_date, b.notionals.data(), b.maturities.data(),
                         b.frequencies.data(), b.coupons.data(), b.multipliers.data(), b.fixed.data(), two_times,
                         two_rates, table, flag);
  return cash(b.count(), 2, b.kinds.data(), value_date, b.notionals.data(), b.maturities.data(),
              b.frequencies.data(), b.coupons.data(), b.multipliers.data(), b.fixed.data(), two_times, two_rates,
              table, flag);
}

TEST(CurveWorkBound, CashIsAcceptedUpToTheBound) {
  std::vector<double> table(8, untouched);
  // Spline: 2886 whole books and 14 977 rows (15 January 1900 to 15 January 3148).
  const MonthlyBook spline_at(2886, 1, 3148), spline_over(2886, 2, 3148);
  EXPECT_TRUE(reaches_allocation([&] { return cash_of(spline_at, table.data(), 0, true); }));
  EXPECT_FALSE(reaches_allocation([&] { return cash_of(spline_over, table.data(), 0, true); }));
  // Linear: 1110 whole books and 5761 rows (to 15 January 2380).
  const MonthlyBook linear_at(1110, 1, 2380), linear_over(1110, 2, 2380);
  EXPECT_TRUE(reaches_allocation([&] { return cash_of(linear_at, table.data(), 1, true); }));
  EXPECT_FALSE(reaches_allocation([&] { return cash_of(linear_over, table.data(), 1, true); }));
  EXPECT_TRUE(all_untouched(table));
}

// Refused before a row is written, so a small table shows that nothing was; the
// largest book, 32 767 instruments of 37 200 rows, is refused as quickly.
TEST(CurveWorkBound, CashOverTheBoundIsRefusedAtOnce) {
  std::vector<double> table(8, untouched);
  const MonthlyBook just_over(2886, 2, 3148), largest(32766, 12, 4999);
  for (const MonthlyBook *b : {&just_over, &largest})
    for (int16_t flag : {0, 1}) {
      double sum = -1;
      EXPECT_LT(seconds_of([&] { sum = cash_of(*b, table.data(), flag, false); }), refusal_seconds);
      EXPECT_EQ(sum, 0.0);
      EXPECT_TRUE(all_untouched(table));
    }
}

// The rows counted before the work storage is sized are the rows the table gets:
// schedules stepped back from maturities on month ends, 29 February and the 15th by
// 1 to 12 months (a frequency above 12 steps one month), each payment date clamped
// to its month's end, counted here month by month.
TEST(CurveWorkBound, CashCountsTheRowsItWrites) {
  struct Maturity {
    int32_t day, month, year;
    int16_t frequency;
  } maturities[] = {{31, 3, 2040, 2},  {31, 8, 2031, 4},   {29, 2, 2028, 12}, {15, 6, 2099, 1},
                    {30, 11, 2050, 3}, {31, 12, 2075, 5},  {31, 1, 2033, 7},  {28, 2, 2061, 300},
                    {15, 9, 2013, 6},  {31, 10, 2200, 12}, {1, 1, 1990, 4},   {31, 5, 2024, 13}};
  const int32_t value_day = serial(17, 4, 2013);
  auto month_end = [](int32_t month, int32_t year) {
    const int32_t first = serial(1, month, year);
    return month == 12 ? serial(1, 1, year + 1) - first : serial(1, month + 1, year) - first;
  };
  std::vector<int16_t> kinds, frequencies;
  std::vector<double> notionals, dates, coupons, multipliers, fixed;
  std::vector<double> want;
  for (const Maturity &m : maturities) {
    kinds.push_back(0);
    frequencies.push_back(m.frequency);
    notionals.push_back(1000);
    dates.push_back(serial(m.day, m.month, m.year));
    coupons.push_back(0.04);
    multipliers.push_back(0.5);
    fixed.push_back(3);
    const int32_t step = m.frequency > 12 ? 1 : 12 / m.frequency;
    for (int32_t index = m.year * 12 + m.month - 1;; index -= step) {
      const int32_t month = index % 12 + 1, year = index / 12;
      const int32_t date = serial(std::min(m.day, month_end(month, year)), month, year);
      if (date < value_day) break;
      want.push_back(date);
    }
  }
  std::sort(want.begin(), want.end());
  ASSERT_GT(want.size(), 1000u);
  for (int16_t flag : {0, 1}) {
    std::vector<double> table(4 * want.size() + 40, untouched);
    const double curve_t[] = {0.25, 1, 3, 7, 30, 200}, curve_z[] = {0.03, 0.035, 0.04, 0.05, 0.06, 0.06};
    cash(static_cast<int16_t>(kinds.size()), 6, kinds.data(), value_day, notionals.data(), dates.data(),
         frequencies.data(), coupons.data(), multipliers.data(), fixed.data(), curve_t, curve_z, table.data(),
         flag);
    for (size_t r = 0; r < want.size(); ++r) ASSERT_EQ(table[4 * r], want[r]) << flag << " row " << r;
    for (size_t i = 4 * want.size(); i < table.size(); ++i) ASSERT_EQ(table[i], untouched) << flag << " " << i;
  }
}

}  // namespace
