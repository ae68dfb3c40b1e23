#include "fixed_income/cash_flow_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "curve_test_support.h"
#include "fixed_income/serial_dates.h"
#include "quendar.h"

namespace {

using curve_test::inf;
using curve_test::nan;
using test_dates::serial;
using curve_test::untouched;

const double curve_t[] = {0.25, 1, 3, 7};
const double flat_z[] = {0.05, 0.05, 0.05, 0.05};
// z(t) = 0.03 + 0.01 t: LinInt and the chord-sloped spline both give the line, also outside.
const double line_z[] = {0.0325, 0.04, 0.06, 0.1};
double line(double t) { return 0.03 + 0.01 * t; }
double flat(double) { return 0.05; }

struct Instrument {
  int16_t kind;
  double notional, maturity;
  int16_t frequency;
  double coupon, multiplier, fixed;
};

struct Table {
  std::vector<double> rows;
  double sum;
};

Table run(const std::vector<Instrument> &in, double value_date, const double *rates, int16_t flag,
          size_t capacity = 64) {
  std::vector<int16_t> kinds, freqs;
  std::vector<double> notionals, maturities, coupons, multipliers, fixed;
  for (const Instrument &i : in) {
    kinds.push_back(i.kind);
    notionals.push_back(i.notional);
    maturities.push_back(i.maturity);
    freqs.push_back(i.frequency);
    coupons.push_back(i.coupon);
    multipliers.push_back(i.multiplier);
    fixed.push_back(i.fixed);
  }
  Table t;
  t.rows.assign(4 * capacity, untouched);
  t.sum = cash(static_cast<int16_t>(in.size()), 4, kinds.data(), value_date, notionals.data(), maturities.data(),
               freqs.data(), coupons.data(), multipliers.data(), fixed.data(), curve_t, rates, t.rows.data(), flag);
  return t;
}

// One expected row, the payment's amount worked out from its period: a period that began
// before the value date pays the fixed amount as given; otherwise (coupon - m F)/f of the
// notional, plus the notional on a kind-1 maturity row, with F the forward rate of the
// period: ((1 + z/f)^tP / (1 + z'/f)^(tP - 1) - 1) f, tP the periods to the payment, z at
// the payment, z' one period earlier.
template <class Rate>
std::vector<double> row(const Instrument &in, int32_t date, bool fixed_period, bool maturity_row, int32_t value_date,
                        Rate rate) {
  const double f = in.frequency, days = date - value_date;
  const double t_years = days / 365.25, t_periods = days / (365.25 / f);
  const double z = rate(t_years), z_start = rate(t_years - 1 / f);
  double amount = in.fixed;
  if (!fixed_period) {
    const double F = (std::pow(1 + z / f, t_periods) / std::pow(1 + z_start / f, t_periods - 1) - 1) * f;
    const double m = static_cast<float>(in.multiplier);
    amount = ((in.coupon - m * F) / f + (maturity_row && in.kind == 1 ? 1 : 0)) * in.notional;
  }
  return {static_cast<double>(date), amount, z, amount / std::pow(1 + z / f, t_periods)};
}

void expect_rows(const Table &t, const std::vector<std::vector<double>> &want, const char *what) {
  double sum = 0;
  for (size_t r = 0; r < want.size(); ++r) {
    EXPECT_EQ(t.rows[4 * r], want[r][0]) << what << " row " << r;
    for (int c = 1; c < 4; ++c)
      EXPECT_NEAR(t.rows[4 * r + c], want[r][c], 1e-10 * std::max(1.0, std::fabs(want[r][c])))
          << what << " row " << r << " column " << c;
    sum += want[r][3];
  }
  EXPECT_NEAR(t.sum, sum, 1e-10 * std::fabs(sum)) << what;
  EXPECT_EQ(t.rows[4 * want.size()], untouched) << what;
}

// A plain bond: 6 % semi-annual on 1000, maturing 15 November 2015, valued 10 March 2013.
// The May 2013 period began before the value date and pays the fixed amount.
TEST(CashFlowTable, PlainBondAgainstItsSchedule) {
  const Instrument bond{1, 1000, static_cast<double>(serial(15, 11, 2015)), 2, 0.06, 0, 12.5};
  const int32_t v = serial(10, 3, 2013);
  for (int16_t flag : {0, 1}) {
    const Table t = run({bond}, v + 0.75, flat_z, flag);  // the value date's fraction of a day is dropped
    std::vector<std::vector<double>> want;
    const int32_t dates[] = {serial(15, 5, 2013), serial(15, 11, 2013), serial(15, 5, 2014),
                             serial(15, 11, 2014), serial(15, 5, 2015), serial(15, 11, 2015)};
    for (int i = 0; i < 6; ++i) want.push_back(row(bond, dates[i], i == 0, i == 5, v, flat));
    EXPECT_EQ(want[1][1], 30.0);
    EXPECT_EQ(want[5][1], 1030.0);
    EXPECT_EQ(want[0][1], 12.5);
    expect_rows(t, want, flag == 0 ? "spline" : "LinInt");
  }
}

// On a flat curve the forward rate is the curve's rate: each period pays (c - m z)/f.
// The multiplier is read at single precision.
TEST(CashFlowTable, FloatingAmountsOnAFlatCurve) {
  const Instrument note{0, 500, static_cast<double>(serial(30, 6, 2014)), 4, 0.07, 0.3, 0};
  const Table t = run({note}, serial(1, 12, 2013), flat_z, 1);
  const double m = static_cast<float>(0.3);
  EXPECT_NE(m, 0.3);
  for (int r = 1; r < 3; ++r) EXPECT_NEAR(t.rows[4 * r + 1], (0.07 - m * 0.05) / 4 * 500, 1e-10) << r;
  // Anchored on the maturity's day 30: 30 December 2013, whose period began on 30 September,
  // before the value date, so it pays the fixed amount; then 30 March and 30 June 2014.
  EXPECT_EQ(t.rows[0], static_cast<double>(serial(30, 12, 2013)));
  EXPECT_EQ(t.rows[1], 0.0);
  EXPECT_EQ(t.rows[4], static_cast<double>(serial(30, 3, 2014)));
  EXPECT_EQ(t.rows[8], static_cast<double>(serial(30, 6, 2014)));
}

// On a sloping curve the second reading is taken one period before the payment, so the
// floating rate is that period's forward rate.
TEST(CashFlowTable, FloatingRateIsThePeriodsForwardRate) {
  const Instrument swap_leg{1, 1e6, static_cast<double>(serial(15, 9, 2016)), 2, 0.045, 1.0, 1234.5};
  const int32_t v = serial(1, 10, 2013);
  const int32_t dates[] = {serial(15, 3, 2014), serial(15, 9, 2014), serial(15, 3, 2015),
                           serial(15, 9, 2015), serial(15, 3, 2016), serial(15, 9, 2016)};
  for (int16_t flag : {0, 1}) {
    const Table t = run({swap_leg}, v, line_z, flag);
    std::vector<std::vector<double>> want;
    for (int i = 0; i < 6; ++i) want.push_back(row(swap_leg, dates[i], i == 0, i == 5, v, line));
    expect_rows(t, want, flag == 0 ? "spline" : "LinInt");
  }
}

// Month-end maturities step back by whole periods from the maturity, clamped to each
// month's end: every payment is kept, and each period's start follows the same rule.
TEST(CashFlowTable, MonthEndMaturitiesKeepEveryPayment) {
  const struct {
    Instrument in;
    int32_t value_date;
    std::vector<int32_t> dates;  // ascending
    bool first_fixed;
  } cases[] = {
      {{1, 100, static_cast<double>(serial(31, 3, 2015)), 2, 0.05, 0, 9.0},
       serial(1, 1, 2013),
       {serial(31, 3, 2013), serial(30, 9, 2013), serial(31, 3, 2014), serial(30, 9, 2014), serial(31, 3, 2015)},
       true},
      {{1, 100, static_cast<double>(serial(31, 8, 2015)), 4, 0.05, 0, 9.0},
       serial(31, 8, 2014),
       {serial(31, 8, 2014), serial(30, 11, 2014), serial(28, 2, 2015), serial(31, 5, 2015), serial(31, 8, 2015)},
       true},
      {{1, 100, static_cast<double>(serial(31, 1, 2015)), 2, 0.05, 0, 9.0},
       serial(1, 1, 2014),
       {serial(31, 1, 2014), serial(31, 7, 2014), serial(31, 1, 2015)},
       true},
      {{0, 100, static_cast<double>(serial(31, 5, 2016)), 12, 0.05, 0, 9.0},
       serial(31, 1, 2016),
       {serial(31, 1, 2016), serial(29, 2, 2016), serial(31, 3, 2016), serial(30, 4, 2016), serial(31, 5, 2016)},
       true},
  };
  for (const auto &c : cases) {
    const Table t = run({c.in}, c.value_date, flat_z, 0);
    std::vector<std::vector<double>> want;
    for (size_t i = 0; i < c.dates.size(); ++i)
      want.push_back(row(c.in, c.dates[i], c.first_fixed && i == 0, i + 1 == c.dates.size(), c.value_date, flat));
    expect_rows(t, want, "month end");
    // The 31 August schedule's first row falls on the value date: worth its amount, and
    // its period (from 31 May 2014) began before the value date.
    if (c.in.frequency == 4) {
      EXPECT_EQ(t.rows[3], t.rows[1]);
      EXPECT_EQ(t.rows[1], 9.0);
    }
  }
}

// Frequency 5 steps two months but discounts five periods a year; frequencies above 12 step one month.
TEST(CashFlowTable, StepLengthAndDiscountFrequency) {
  const int32_t v = serial(1, 6, 2013);
  const Instrument five{0, 100, static_cast<double>(serial(15, 12, 2013)), 5, 0.05, 0, 0};
  const Table t5 = run({five}, v, line_z, 1);
  std::vector<std::vector<double>> want;
  const int32_t d5[] = {serial(15, 6, 2013), serial(15, 8, 2013), serial(15, 10, 2013), serial(15, 12, 2013)};
  for (int i = 0; i < 4; ++i) want.push_back(row(five, d5[i], i == 0, false, v, line));
  expect_rows(t5, want, "frequency 5");
  const Instrument many{0, 100, static_cast<double>(serial(15, 9, 2013)), 24, 0.05, 0, 0};
  const Table t24 = run({many}, v, line_z, 1);
  want.clear();
  const int32_t d24[] = {serial(15, 6, 2013), serial(15, 7, 2013), serial(15, 8, 2013), serial(15, 9, 2013)};
  for (int i = 0; i < 4; ++i) want.push_back(row(many, d24[i], i == 0, false, v, line));
  expect_rows(t24, want, "frequency 24");
}

// Several instruments: matured ones add nothing, rows of all the others are merged in date
// order, and two payments on one date stay two rows.
TEST(CashFlowTable, RowsOfAllInstrumentsInDateOrder) {
  const int32_t v = serial(10, 3, 2013);
  const Instrument a{1, 1000, static_cast<double>(serial(15, 5, 2014)), 2, 0.06, 0, 1.0};
  const Instrument matured{1, 1000, static_cast<double>(serial(15, 5, 2012)), 2, 0.06, 0, 2.0};
  const Instrument b{0, 200, static_cast<double>(serial(15, 11, 2013)), 4, 0.08, 0, 3.0};
  const Table t = run({a, matured, b}, v, flat_z, 0);
  std::vector<std::vector<double>> want = {
      row(b, serial(15, 5, 2013), true, false, v, flat),   row(a, serial(15, 5, 2013), true, false, v, flat),
      row(b, serial(15, 8, 2013), false, false, v, flat),  row(a, serial(15, 11, 2013), false, false, v, flat),
      row(b, serial(15, 11, 2013), false, true, v, flat),  row(a, serial(15, 5, 2014), false, true, v, flat),
  };
  // Rows of equal dates may come in either order: compare each date's rows as a set.
  for (size_t r = 0; r + 1 < want.size(); ++r) {
    if (want[r][0] == want[r + 1][0] && t.rows[4 * r + 1] != want[r][1]) std::swap(want[r], want[r + 1]);
  }
  expect_rows(t, want, "merged");
}

// One row only: nothing to sort. A kind-1 maturity row whose period began before the
// value date takes the fixed amount as given, without the notional.
TEST(CashFlowTable, SingleRowTakesTheFixedAmountAsGiven) {
  const int32_t v = serial(10, 3, 2013);
  const Instrument last{1, 1000, static_cast<double>(serial(15, 5, 2013)), 2, 0.06, 0, 7.0};
  const Table t = run({last}, v, flat_z, 0);
  expect_rows(t, {row(last, serial(15, 5, 2013), true, true, v, flat)}, "single");
  EXPECT_EQ(t.rows[1], 7.0);
}

// Instruments with no valid schedule add no row; the others are unaffected.
TEST(CashFlowTable, InstrumentsWithoutAScheduleAddNoRows) {
  const int32_t v = serial(10, 3, 2013);
  const Instrument good{1, 100, static_cast<double>(serial(15, 11, 2013)), 2, 0.06, 0, 1.0};
  const Instrument bad[] = {
      {1, 100, static_cast<double>(serial(15, 5, 2014)), 0, 0.06, 0, 1.0},
      {1, 100, static_cast<double>(serial(15, 5, 2014)), -2, 0.06, 0, 1.0},
      {1, 100, nan, 2, 0.06, 0, 1.0},
      {1, 100, inf, 2, 0.06, 0, 1.0},
      {1, 100, 1e12, 2, 0.06, 0, 1.0},
      {1, 100, static_cast<double>(serial(15, 1, 5001)), 2, 0.06, 0, 1.0},
  };
  const Table alone = run({good}, v, flat_z, 1);
  for (const Instrument &b : bad) {
    const Table t = run({b, good}, v, flat_z, 1);
    EXPECT_EQ(t.rows, alone.rows);
    EXPECT_EQ(t.sum, alone.sum);
  }
}

TEST(CashFlowTable, RejectionsWriteNothing) {
  const Instrument good{1, 100, static_cast<double>(serial(15, 11, 2013)), 2, 0.06, 0, 1.0};
  for (double v : {nan, inf, -inf, -1.0, -0.5}) {
    const Table t = run({good}, v, flat_z, 0);
    EXPECT_EQ(t.sum, 0.0) << v;
    EXPECT_EQ(t.rows[0], untouched) << v;
  }
  // No instrument; a curve of one point; curve times not ascending on the spline path.
  // Valued 2 April 2012, the instrument has four rows: room for them in the last call.
  double table[16];
  std::fill(table, table + 16, untouched);
  const int16_t kind = 1, freq = 2;
  const double one = 100, mat = serial(15, 11, 2013), c = 0.06, m = 0, fx = 1;
  EXPECT_EQ(cash(0, 4, &kind, 41000, &one, &mat, &freq, &c, &m, &fx, curve_t, flat_z, table, 0), 0.0);
  EXPECT_EQ(cash(1, 1, &kind, 41000, &one, &mat, &freq, &c, &m, &fx, curve_t, flat_z, table, 0), 0.0);
  const double back_t[] = {7, 3, 1, 0.25}, tie_t[] = {0.25, 1, 1, 7};
  EXPECT_EQ(cash(1, 4, &kind, 41000, &one, &mat, &freq, &c, &m, &fx, back_t, flat_z, table, 0), 0.0);
  EXPECT_EQ(cash(1, 4, &kind, 41000, &one, &mat, &freq, &c, &m, &fx, tie_t, flat_z, table, 0), 0.0);
  EXPECT_EQ(cash(1, 4, &kind, 41000, &one, &mat, &freq, &c, &m, &fx, curve_t, flat_z, nullptr, 0), 0.0);
  EXPECT_EQ(cash(1, 4, nullptr, 41000, &one, &mat, &freq, &c, &m, &fx, curve_t, flat_z, table, 0), 0.0);
  for (double v : table) EXPECT_EQ(v, untouched);
  // LinInt orders the curve itself.
  EXPECT_GT(cash(1, 4, &kind, 41000, &one, &mat, &freq, &c, &m, &fx, back_t, flat_z, table, 1), 0.0);
}

}  // namespace
