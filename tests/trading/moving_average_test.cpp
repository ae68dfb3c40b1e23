// Crossover back-tests: the worked series, rejections, the win rule on running
// totals, the log-return rule, and a plain re-simulation on random walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "quendar.h"
#include "series.h"

namespace {

using trading_test::day_numbers;

const std::vector<double> worked_prices = {10, 11, 12, 11, 9, 10, 12, 11, 10};

// One call's status and the arrays it filled, gathered so that a test can compare two runs field
// by field.
struct VelmorasRun {
  int16_t status;
  std::vector<double> shortAverage, longAverage, equity, results;
  std::vector<int16_t> signal;
};

// Prefill for the per-day arrays. An element that still holds it after a call was not written,
// which a prefill of 0 could not show because 0 is also a legitimate output.
constexpr double untouched = -777.0;
constexpr int16_t untouched_signal = 99;

// Makes one call on freshly prefilled arrays. The price count is narrowed to int16_t, so a series
// must stay within 32767 prices. The lengths go through in the order given, which lets tests try
// both orders.
VelmorasRun velmoras(const std::vector<double> &prices, int16_t a, int16_t b, double cost, int16_t side) {
  const size_t n = prices.size();
  // The six result slots start at 9.0, so a test that expects 0 there proves that the call cleared
  // them.
  VelmorasRun r{0, std::vector<double>(n, untouched), std::vector<double>(n, untouched),
                std::vector<double>(n, untouched), std::vector<double>(6, 9.0),
                std::vector<int16_t>(n, untouched_signal)};
  r.status = VelmorasTwoMA(static_cast<int16_t>(n), a, b, prices.data(), r.shortAverage.data(), r.longAverage.data(),
                           r.equity.data(), r.signal.data(), cost, side, r.results.data());
  return r;
}

// Runs one call and hands back its ten slots, with the status going out through the pointer, which
// must not be null. The dates need one entry per price. Slots start at 9.0 so that zeros in a
// rejected run must come from the call.
std::vector<double> two_ma(const std::vector<double> &prices, const std::vector<double> &dates, int16_t a, int16_t b,
                           double cost, int16_t *status) {
  std::vector<double> results(10, 9.0);
  *status = TwoMA(static_cast<int16_t>(prices.size()), a, b, dates.data(), prices.data(), cost, results.data());
  return results;
}

// ---- A plain re-simulation: averages summed afresh each day, crossovers listed,
// ---- then every pair of consecutive crossovers is one closed trade.

struct Trade {
  // Day indexes into the price series; each is the day of a crossover, and the close of one trade
  // is the open of the next.
  size_t open, close;
  // 1 for a long trade, -1 for a short one.
  int direction;
};

// Mean of the length prices ending on day, inclusive: day 3 with length 2 averages p[2] and p[3].
// Needs length >= 1 and day >= length - 1, since the start index is unsigned and would wrap below
// zero.
double window_average(const std::vector<double> &p, size_t day, int length) {
  double s = 0;
  for (size_t i = day + 1 - length; i <= day; ++i) s += p[i];
  return s / length;
}

// Gives each day a sign from first average minus second, then pairs neighbouring crossovers, so n
// crossovers make n - 1 trades and the position opened by the last one is never booked. The order
// of the lengths decides which side is long. Equal averages count as -1, so equal lengths never
// change sign. Either output pointer may be null.
std::vector<Trade> reference_trades(const std::vector<double> &p, int first, int second, std::vector<size_t> *crossings,
                                    std::vector<int> *day_signs) {
  const int longest = std::max(first, second);
  std::vector<int> sign(p.size(), 0);
  // Day longest - 1 is the first with a full window for both lengths; earlier days keep sign 0.
  for (size_t d = longest - 1; d < p.size(); ++d)
    sign[d] = window_average(p, d, first) - window_average(p, d, second) > 0 ? 1 : -1;
  std::vector<size_t> cross;
  // Starts one day after the first signed day. Starting on that day would compare it with the 0
  // before it and report a false crossover.
  for (size_t d = longest; d < p.size(); ++d)
    if (sign[d] != sign[d - 1]) cross.push_back(d);
  std::vector<Trade> trades;
  // The bound is written as k + 1 < size because size() - 1 would wrap to a huge value when there
  // are no crossovers.
  for (size_t k = 0; k + 1 < cross.size(); ++k) trades.push_back({cross[k], cross[k + 1], sign[cross[k]]});
  if (crossings) *crossings = cross;
  if (day_signs) *day_signs = sign;
  return trades;
}

// Books each closed trade into five slots, 0 to 4 for shorts and 5 to 9 for longs: closes, wins,
// days held, profit, log return. The lengths are not sorted here, so swapping them swaps the
// sides.
std::vector<double> reference_two_ma(const std::vector<double> &p, const std::vector<double> &dates, int a, int b,
                                     double cost) {
  std::vector<double> slots(10, 0.0);
  for (const Trade &t : reference_trades(p, a, b, nullptr, nullptr)) {
    double *s = &slots[t.direction < 0 ? 0 : 5];
    const double entry = p[t.open], exit = p[t.close];
    s[0] += 1;
    // Held time comes from the dates, not from the day indexes, so uneven gaps between dates count
    // in full.
    s[2] += dates[t.close] - dates[t.open];
    s[3] += t.direction < 0 ? entry - exit - cost : exit - entry - cost;
    // Half the cost worsens each end of the trade. A short from 11 to 10 at cost 0.2 gives 10.9 /
    // 10.1, and a long from 10 to 11 gives the same.
    const double ratio = t.direction < 0 ? (entry - cost / 2) / (exit + cost / 2) : (exit - cost / 2) / (entry + cost / 2);
    if (entry > 0 && ratio > 0 && std::isfinite(ratio)) s[4] += std::log(ratio);
    // Tests the side's running log total after this trade, not the trade itself. A losing trade
    // still counts as a win while the total stays above 0, and a skipped logarithm leaves the old
    // total to be tested.
    if (s[4] > 0) s[1] += 1;
  }
  return slots;
}

// Equity: the mark of the position held into each day after the first crossover
// plus the selected sides' totals of the trades closed on earlier days.
void reference_velmoras(const std::vector<double> &p, int a, int b, double cost, int side, std::vector<double> *slots,
                        std::vector<double> *equity) {
  // Sorting the lengths makes the argument order irrelevant and fixes the meaning of the sign:
  // short average above long average is a long position.
  const int s_len = std::min(a, b), l_len = std::max(a, b);
  std::vector<size_t> cross;
  const std::vector<Trade> trades = reference_trades(p, s_len, l_len, &cross, nullptr);
  slots->assign(6, 0.0);
  for (const Trade &t : trades) {
    // Three slots a side, shorts first: closes, wins, profit. Here the win test reads the running
    // profit, where the ten-slot version reads the running log return.
    double *s = &(*slots)[t.direction < 0 ? 0 : 3];
    s[0] += 1;
    s[2] += t.direction < 0 ? p[t.open] - p[t.close] - cost : p[t.close] - p[t.open] - cost;
    if (s[2] > 0) s[1] += 1;
  }
  // Days from the longest length up to and including the first crossover keep the prefill,
  // matching the arrays that velmoras passes in. With no crossover, that holds to the end of the
  // series.
  equity->assign(p.size(), untouched);
  for (int i = 0; i < l_len; ++i) (*equity)[i] = 0;
  if (cross.empty()) return;
  for (size_t j = cross[0] + 1; j < p.size(); ++j) {
    size_t last = cross[0];
    // The strict comparison picks the position held into day j. On a crossover day the old
    // position is still marked, and the new one first shows a day later.
    for (size_t c : cross)
      if (c < j) last = c;
    const int dir = window_average(p, last, s_len) - window_average(p, last, l_len) > 0 ? 1 : -1;
    double short_total = 0, long_total = 0;
    for (const Trade &t : trades) {
      // A trade closing on day j is left out because its gain is already in that day's mark;
      // adding it would count it twice. In the worked series day 5 is 0.9 from the mark alone, and
      // day 6 is 1.9 + 0.8 = 2.7.
      if (t.close >= j) continue;
      if (t.direction < 0) short_total += p[t.open] - p[t.close] - cost;
      else long_total += p[t.close] - p[t.open] - cost;
    }
    // Just the entry half of the cost is charged while the position is open.
    const double mark = dir * (p[j] - p[last]) - cost / 2;
    // When one side is selected and the other is held, the previous day's equity carries forward,
    // including the prefill if the selected side has not been held yet.
    double e = (*equity)[j - 1];
    if (side == -1) {
      if (dir == -1) e = mark + short_total;
    } else if (side == 1) {
      if (dir == 1) e = mark + long_total;
    } else {
      e = mark + long_total + short_total;
    }
    (*equity)[j] = e;
  }
}

// Integer random walks keep every window sum exact, so both methods see the same signs.
std::vector<double> integer_walk(std::mt19937 &rng, size_t n, int start) {
  std::uniform_int_distribution<int> step(-3, 3);
  std::vector<double> p(n);
  int v = start;
  for (size_t i = 0; i < n; ++i) {
    // The step is added before storing, so the first price may already differ from start by up to
    // 3.
    v += step(rng);
    p[i] = v;
  }
  return p;
}

// ---------------------------------------------------------------------------

TEST(TwoMA, WorkedSeries) {
  int16_t status;
  const std::vector<double> r = two_ma(worked_prices, day_numbers(9), 1, 2, 0.2, &status);
  EXPECT_EQ(status, 1);
  // Short trade day 3 -> 5 at 11 -> 10; long trade day 5 -> 7 at 10 -> 11; cost 0.2.
  const double expected[10] = {1, 1, 2, 0.8, std::log(10.9 / 10.1), 1, 1, 2, 0.8, std::log(10.9 / 10.1)};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(r[i], expected[i], 1e-12) << "slot " << i;
}

TEST(VelmorasTwoMA, WorkedSeriesInEitherOrder) {
  for (const auto &lengths : {std::pair<int16_t, int16_t>{1, 2}, {2, 1}}) {
    const VelmorasRun r = velmoras(worked_prices, lengths.first, lengths.second, 0.2, 0);
    EXPECT_EQ(r.status, 1);
    const double slots[6] = {1, 1, 0.8, 1, 1, 0.8};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.results[i], slots[i], 1e-12);
    // Both averages begin on day 1, when the longer window is full, so the length-1 average is 0
    // on day 0 although a price exists. The values are whole or half numbers, which makes exact
    // comparison sound.
    const double short_avg[9] = {0, 11, 12, 11, 9, 10, 12, 11, 10};
    const double long_avg[9] = {0, 10.5, 11.5, 11.5, 10, 9.5, 11, 11.5, 10.5};
    for (int i = 0; i < 9; ++i) {
      EXPECT_EQ(r.shortAverage[i], short_avg[i]) << i;
      EXPECT_EQ(r.longAverage[i], long_avg[i]) << i;
    }
    // The first two days are set to 0; after that an entry is written on crossover days alone. Day
    // 7 opens a short that never closes, so it has a signal but no booked trade.
    const int16_t signal[9] = {0, 0, untouched_signal, -1, untouched_signal, 1, untouched_signal, -1,
                               untouched_signal};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r.signal[i], signal[i]) << i;
  }
}

TEST(VelmorasTwoMA, WorkedEquityBySide) {
  struct Case {
    int16_t side;
    // Side 0, day 8: the short from day 7 marks 11 - 10 - 0.1 = 0.9, plus 0.8 from each closed
    // trade, gives 2.5. With side -1 the long's 0.8 drops out, leaving 1.7.
    double days4to8[5];
  } cases[] = {
      {0, {1.9, 0.9, 2.7, 1.7, 2.5}},
      {-1, {1.9, 0.9, 0.9, 0.9, 1.7}},
      {1, {untouched, untouched, 1.9, 0.9, 0.9}},  // caller's day-3 value carried until long
  };
  for (const Case &c : cases) {
    const VelmorasRun r = velmoras(worked_prices, 1, 2, 0.2, c.side);
    EXPECT_EQ(r.equity[0], 0);
    EXPECT_EQ(r.equity[1], 0);
    EXPECT_EQ(r.equity[2], untouched);
    // Day 3 is the first crossover, and no position was held into it, so its equity is not
    // written.
    EXPECT_EQ(r.equity[3], untouched);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r.equity[4 + i], c.days4to8[i], 1e-12) << "side " << c.side << " day " << 4 + i;
  }
}

// Identical windows differ by 0 every day, so the sign never changes. The run is still accepted
// with status 1, unlike a rejected one, and its averages are filled in.
TEST(CrossoverBackTests, EqualLengthsNeverCross) {
  int16_t status;
  const std::vector<double> r = two_ma(worked_prices, day_numbers(9), 3, 3, 0.2, &status);
  EXPECT_EQ(status, 1);
  for (double v : r) EXPECT_EQ(v, 0);
  const VelmorasRun v = velmoras(worked_prices, 3, 3, 0.2, 0);
  EXPECT_EQ(v.status, 1);
  for (double x : v.results) EXPECT_EQ(x, 0);
  EXPECT_EQ(v.shortAverage, v.longAverage);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(v.equity[i], i < 3 ? 0 : untouched);
    EXPECT_EQ(v.signal[i], i < 3 ? 0 : untouched_signal);
  }
}

TEST(CrossoverBackTests, CountAgainstLongestLength) {
  // Lengths 1 and 2: count 3 = M + 1 is rejected; count 4 scans days 2 and 3.
  // Day 1 is up (+1), day 2 falls to 9 (first crossover), day 3 rises to 12 and closes the short.
  const std::vector<double> p = {10, 11, 9, 12};
  int16_t status;
  std::vector<double> r = two_ma({10, 11, 9}, day_numbers(3), 1, 2, 0.5, &status);
  EXPECT_EQ(status, 0);
  for (double v : r) EXPECT_EQ(v, 0);
  r = two_ma(p, day_numbers(4), 1, 2, 0.5, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[2], 1);
  EXPECT_EQ(r[3], 9 - 12 - 0.5);
  EXPECT_NEAR(r[4], std::log(8.75 / 12.25), 1e-14);

  VelmorasRun v = velmoras({10, 11, 9}, 2, 1, 0.5, 0);
  EXPECT_EQ(v.status, 0);
  for (double x : v.results) EXPECT_EQ(x, 0);
  // A rejected count clears the result slots but leaves the per-day arrays alone.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.equity[i], untouched);
  v = velmoras(p, 2, 1, 0.5, 0);
  EXPECT_EQ(v.status, 1);
  EXPECT_EQ(v.results[0], 1);
  EXPECT_EQ(v.results[2], -3.5);
}

TEST(CrossoverBackTests, LengthsOfZeroOrBelowAreRejected) {
  const std::pair<int16_t, int16_t> bad[] = {{0, 2}, {2, 0}, {-1, 3}, {3, -5}, {0, 0}};
  for (const auto &l : bad) {
    int16_t status;
    const std::vector<double> r = two_ma(worked_prices, day_numbers(9), l.first, l.second, 0.2, &status);
    EXPECT_EQ(status, 0);
    for (double x : r) EXPECT_EQ(x, 0);
    const VelmorasRun v = velmoras(worked_prices, l.first, l.second, 0.2, 0);
    EXPECT_EQ(v.status, 0);
    for (double x : v.results) EXPECT_EQ(x, 0);
    for (size_t i = 0; i < 9; ++i) {
      EXPECT_EQ(v.shortAverage[i], untouched);
      EXPECT_EQ(v.equity[i], untouched);
      EXPECT_EQ(v.signal[i], untouched_signal);
    }
  }
}

// A null pointer differs from a bad count or length: the result slots are not even cleared, so the
// 7s must survive each call.
TEST(CrossoverBackTests, NullPointersAreRefusedWithNothingWritten) {
  double results[10] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
  const std::vector<double> d = day_numbers(9);
  EXPECT_EQ(TwoMA(9, 1, 2, nullptr, worked_prices.data(), 0.2, results), 0);
  EXPECT_EQ(TwoMA(9, 1, 2, d.data(), nullptr, 0.2, results), 0);
  EXPECT_EQ(TwoMA(9, 1, 2, d.data(), worked_prices.data(), 0.2, nullptr), 0);
  double a[9], b[9], e[9];
  int16_t s[9];
  EXPECT_EQ(VelmorasTwoMA(9, 1, 2, worked_prices.data(), a, b, e, nullptr, 0.2, 0, results), 0);
  EXPECT_EQ(VelmorasTwoMA(9, 1, 2, worked_prices.data(), a, nullptr, e, s, 0.2, 0, results), 0);
  for (double v : results) EXPECT_EQ(v, 7);
}

TEST(VelmorasTwoMA, LengthOrderDoesNotMatter) {
  std::mt19937 rng(11);
  const std::vector<double> p = integer_walk(rng, 200, 100);
  for (int16_t side : {-1, 0, 1}) {
    const VelmorasRun x = velmoras(p, 20, 5, 0.3, side), y = velmoras(p, 5, 20, 0.3, side);
    EXPECT_EQ(x.results, y.results);
    EXPECT_EQ(x.shortAverage, y.shortAverage);
    EXPECT_EQ(x.longAverage, y.longAverage);
    EXPECT_EQ(x.equity, y.equity);
    EXPECT_EQ(x.signal, y.signal);
  }
}

TEST(TwoMA, SwappedLengthsSwapTheSides) {
  // Non-integer prices: the two averages are never equal, so swapping the
  // lengths crosses on the same days with the opposite position.
  std::mt19937 rng(5);
  std::normal_distribution<double> step(0.0, 1.0);
  std::vector<double> p(300);
  double v = 100;
  // Stores the running value after each step, so the series is a cumulative walk.
  for (double &x : p) x = v += step(rng);
  const std::vector<double> d = day_numbers(p.size());
  int16_t s1, s2;
  const std::vector<double> x = two_ma(p, d, 3, 8, 0.0, &s1), y = two_ma(p, d, 8, 3, 0.0, &s2);
  ASSERT_EQ(s1, 1);
  ASSERT_EQ(s2, 1);
  // Guards against a pass in which both runs book nothing and zeros are compared with zeros.
  ASSERT_GT(x[0] + x[5], 10);
  for (int side = 0; side < 2; ++side) {
    // Pairs the short slots of one run with the long slots of the other, then the reverse. Wins
    // are not compared, because the opposite totals give each side a different count.
    const int a = 5 * side, b = 5 * (1 - side);
    EXPECT_EQ(x[a + 0], y[b + 0]);           // closes
    EXPECT_EQ(x[a + 2], y[b + 2]);           // days held
    EXPECT_EQ(x[a + 3], -y[b + 3]);          // profit, cost 0
    // Needs a tolerance where profit does not: the two runs take logarithms of reciprocal ratios,
    // and each division rounds separately.
    EXPECT_NEAR(x[a + 4], -y[b + 4], 1e-9);  // log return, cost 0
  }
}

TEST(CrossoverBackTests, SingleCrossoverBooksNothing) {
  // Up on days 1 and 2, down from day 3 on: one crossover, on day 3.
  const std::vector<double> p = {10, 11, 12, 11, 10, 9};
  int16_t status;
  const std::vector<double> r = two_ma(p, day_numbers(6), 1, 2, 0.2, &status);
  EXPECT_EQ(status, 1);
  for (double x : r) EXPECT_EQ(x, 0);
  for (int16_t side : {-1, 0, 1}) {
    const VelmorasRun v = velmoras(p, 1, 2, 0.2, side);
    for (double x : v.results) EXPECT_EQ(x, 0);
    EXPECT_EQ(v.signal[3], -1);
    EXPECT_EQ(v.signal[4], untouched_signal);
    // The short held from day 3 at 11: marks 1 - 0.1 and 2 - 0.1; the long side holds nothing.
    if (side == 1) {
      EXPECT_EQ(v.equity[4], untouched);
      EXPECT_EQ(v.equity[5], untouched);
    } else {
      EXPECT_NEAR(v.equity[4], 0.9, 1e-12);
      EXPECT_NEAR(v.equity[5], 1.9, 1e-12);
    }
  }
}

// Separates a win rule based on the running total from one based on the single trade. In the
// second case the short from 6 to 7 loses 1, but the total is 2 - 1 = 1, so it counts as a win.
TEST(CrossoverBackTests, WinsCountRunningTotals) {
  // Lengths 1 and 2 go long on an up day and short on a down day; cost 0.
  struct Case {
    std::vector<double> prices;
    double short_closes, short_wins, short_profit, long_closes, long_wins, long_profit;
  } cases[] = {
      // Long: 10 -> 7 (-3), then 8 -> 13 (+5): two closes, one win. Short: 7 -> 8.
      {{10, 9, 10, 7, 8, 9, 14, 13}, 1, 0, -1, 2, 1, 2},
      // Short: 9 -> 7 (+2), then 6 -> 7 (-1): two closes, two wins. Long: 7 -> 6.
      {{10, 11, 9, 6, 7, 6, 7}, 2, 2, 1, 1, 0, -1},
  };
  for (const Case &c : cases) {
    const VelmorasRun v = velmoras(c.prices, 1, 2, 0.0, 0);
    const double want[6] = {c.short_closes, c.short_wins, c.short_profit, c.long_closes, c.long_wins, c.long_profit};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v.results[i], want[i]) << i;
    // The same trades in log returns: ln(7/10) + ln(13/8) > 0 and ln(9/7) + ln(6/7) > 0.
    int16_t status;
    const std::vector<double> r = two_ma(c.prices, day_numbers(c.prices.size()), 1, 2, 0.0, &status);
    EXPECT_EQ(r[0], c.short_closes);
    EXPECT_EQ(r[1], c.short_wins);
    EXPECT_EQ(r[5], c.long_closes);
    EXPECT_EQ(r[6], c.long_wins);
  }
}

TEST(TwoMA, EntryPriceOfZeroOrBelowSkipsTheLogReturn) {
  // Short opened at 0 on day 2, closed at 3 on day 4; long opened at 3, closed at 1 on day 5.
  const std::vector<double> p = {1, 2, 0, -1, 3, 1};
  int16_t status;
  const std::vector<double> r = two_ma(p, day_numbers(6), 1, 2, 0.0, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 0);  // the win test reads the unchanged total 0
  EXPECT_EQ(r[2], 2);
  EXPECT_EQ(r[3], -3);
  EXPECT_EQ(r[4], 0);
  EXPECT_EQ(r[5], 1);
  EXPECT_EQ(r[7], 1);
  EXPECT_EQ(r[8], -2);
  EXPECT_NEAR(r[9], std::log(1.0 / 3.0), 1e-15);
}

TEST(TwoMA, LogRatioOfZeroOrBelowOrNotFiniteAddsNothing) {
  // Worked series: short 11 -> 10, long 10 -> 11. A cost of 30 makes the
  // numerators negative; a cost of -20 makes both denominators 0.
  struct Case {
    double cost, profit;
  } cases[] = {{30, 11 - 10 - 30.0}, {-20, 11 - 10 + 20.0}};
  // At cost 30 both ratios are (11 - 15) / (10 + 15), below 0. At cost -20 both are 21 / 0, which
  // is infinite. Profit is booked either way, and wins stay 0 even with a profit of 21, because
  // they follow the log total.
  for (const Case &c : cases) {
    int16_t status;
    const std::vector<double> r = two_ma(worked_prices, day_numbers(9), 1, 2, c.cost, &status);
    EXPECT_EQ(status, 1);
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(r[5 * side + 0], 1);
      EXPECT_EQ(r[5 * side + 1], 0);
      EXPECT_EQ(r[5 * side + 3], c.profit);
      EXPECT_EQ(r[5 * side + 4], 0);
    }
  }
}

TEST(TwoMA, ZeroCostLogReturnsArePlainPriceRatios) {
  int16_t status;
  const std::vector<double> r = two_ma(worked_prices, day_numbers(9), 1, 2, 0.0, &status);
  EXPECT_EQ(r[4], std::log(11.0 / 10.0));
  EXPECT_EQ(r[9], std::log(11.0 / 10.0));
}

TEST(CrossoverBackTests, AgreeWithPlainSimulationOnRandomWalks) {
  std::mt19937 rng(2024);
  const std::pair<int16_t, int16_t> lengths[] = {{1, 2}, {3, 10}, {10, 3}, {5, 5}, {7, 20}, {2, 1}};
  for (int walk = 0; walk < 6; ++walk) {
    // Some walks dip to 0 and below so the entry-price rule is exercised too.
    const std::vector<double> p = integer_walk(rng, 400, walk < 3 ? 60 : 8);
    std::vector<double> dates(p.size());
    double t = 36000;
    // Gaps run from 0.25 to 2 days in quarter steps, which doubles hold exactly, so day totals do
    // not depend on the order of summing.
    for (double &d : dates) d = t += 0.25 * (1 + rng() % 8);
    for (const auto &l : lengths) {
      const double cost = 0.5 * (walk % 3);
      int16_t status;
      const std::vector<double> got = two_ma(p, dates, l.first, l.second, cost, &status);
      EXPECT_EQ(status, 1);
      const std::vector<double> want = reference_two_ma(p, dates, l.first, l.second, cost);
      for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << "walk " << walk << " slot " << i;
      // Side 7 checks that a value other than -1 and 1 is treated as both sides together.
      for (int16_t side : {-1, 0, 1, 7}) {
        const VelmorasRun v = velmoras(p, l.first, l.second, cost, side);
        std::vector<double> slots, equity;
        reference_velmoras(p, l.first, l.second, cost, side, &slots, &equity);
        for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(v.results[i], slots[i]) << "walk " << walk << " slot " << i;
        for (size_t j = 0; j < p.size(); ++j)
          ASSERT_NEAR(v.equity[j], equity[j], 1e-9) << "walk " << walk << " side " << side << " day " << j;
      }
    }
  }
}

// On a close day the mark has paid half the cost while the booked total pays it in full, so equity
// sits cost / 2 above the new total. In the worked series day 5 shows 0.9 against a total of 0.8.
TEST(VelmorasTwoMA, EquityOnCloseDaysIsNewTotalPlusHalfCost) {
  std::mt19937 rng(77);
  const std::vector<double> p = integer_walk(rng, 500, 200);
  const double cost = 0.4;
  for (int16_t side : {-1, 0, 1}) {
    const VelmorasRun v = velmoras(p, 4, 9, cost, side);
    std::vector<size_t> cross;
    const std::vector<Trade> trades = reference_trades(p, 4, 9, &cross, nullptr);
    ASSERT_GT(trades.size(), 10u);
    double short_total = 0, long_total = 0;
    for (const Trade &t : trades) {
      // The total must include this trade before the check, since the equity of the close day is
      // compared with the new total.
      if (t.direction < 0) short_total += p[t.open] - p[t.close] - cost;
      else long_total += p[t.close] - p[t.open] - cost;
      if (side == 0) {
        EXPECT_NEAR(v.equity[t.close], short_total + long_total + cost / 2, 1e-9);
      } else if (side == t.direction) {
        EXPECT_NEAR(v.equity[t.close], (side < 0 ? short_total : long_total) + cost / 2, 1e-9);
      }
    }
  }
}

}  // namespace
