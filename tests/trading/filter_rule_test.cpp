// Filter-rule back-test: the worked series, the threshold and extreme rules,
// whole-day dates, unusable prices and costs, and a plain re-simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "quendar.h"
#include "series.h"

namespace {

using trading_test::day_numbers;

const double ten_percent = std::log(1.1);
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

std::vector<double> run(const std::vector<double> &prices, const std::vector<double> &dates, double up, double down,
                        double cost, int16_t *status = nullptr) {
  std::vector<double> r(10, 9.0);
  const int16_t s = FilterTrading(static_cast<int16_t>(prices.size()), up, down, dates.data(), prices.data(), cost,
                                  r.data());
  if (status) *status = s;
  return r;
}

// ---- Plain re-simulation: one state machine over the days listing every trade,
// ---- sums formed afterwards. Unusable prices are skipped as if absent.
struct Trade {
  bool is_long;
  double sell, buy, sell_date, buy_date;
};

std::vector<double> reference(const std::vector<double> &p, const std::vector<double> &dates, double up, double down,
                              double cost) {
  std::vector<Trade> trades;
  int state = 0;  // 0 waiting, 1 long, -1 short
  bool started = false;
  double low = 0, high = 0, entry = 0, entry_date = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const double x = p[i];
    if (!(x > 0) || !std::isfinite(x)) continue;
    if (!started) {
      started = true;
      low = high = x;
      continue;
    }
    const bool new_low = x < low, new_high = !new_low && x > high;
    if (state == 0) {
      if (new_low) low = x;
      if (new_high) high = x;
    }
    const bool buy = std::log(x / low) >= up, sell = std::log(high / x) >= down;
    if (state == 0 && buy) {
      state = 1;
      high = x;
      entry = x;
      entry_date = dates[i];
    } else if (state == 0 && sell) {
      state = -1;
      low = x;
      entry = x;
      entry_date = dates[i];
    } else if (state == 1) {
      if (x > high) {
        high = x;
      } else if (sell) {
        trades.push_back({true, x, entry, dates[i], entry_date});
        state = -1;
        low = entry = x;
        entry_date = dates[i];
      }
    } else if (state == -1) {
      if (x < low) {
        low = x;
      } else if (buy) {
        trades.push_back({false, entry, x, entry_date, dates[i]});
        state = 1;
        high = entry = x;
        entry_date = dates[i];
      }
    }
  }
  std::vector<double> s(10, 0.0);
  for (const Trade &t : trades) {
    double *side = &s[t.is_long ? 0 : 4];
    side[0] += t.sell - t.buy;
    side[1] += t.is_long ? std::trunc(t.sell_date) - std::trunc(t.buy_date) : std::trunc(t.buy_date) - std::trunc(t.sell_date);
    side[2] += std::log(t.sell / t.buy);
    side[3] += 1;
    const double net = (t.sell - cost / 2) / (t.buy + cost / 2);
    if (net > 0 && std::isfinite(net)) s[t.is_long ? 8 : 9] += std::log(net);
  }
  return s;
}

TEST(FilterTrading, WorkedSeries) {
  int16_t status;
  const std::vector<double> r = run({100, 95, 105, 104, 94}, day_numbers(5), ten_percent, ten_percent, 0, &status);
  EXPECT_EQ(status, 1);
  const double want[10] = {-11, 2, std::log(94.0 / 105.0), 1, 0, 0, 0, 0, std::log(94.0 / 105.0), 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r[i], want[i]) << i;
}

TEST(FilterTrading, NothingBookedCases) {
  struct Case {
    const char *what;
    std::vector<double> prices;
  } cases[] = {
      {"never moves by a filter", {100, 101, 99, 102, 100, 98.5}},
      {"first signal on the last day", {100, 101, 99, 110}},
      {"one trade opened, never reversed", {100, 111, 115, 112}},
  };
  for (const Case &c : cases) {
    int16_t status;
    const std::vector<double> r = run(c.prices, day_numbers(c.prices.size()), ten_percent, ten_percent, 0.5, &status);
    EXPECT_EQ(status, 1) << c.what;
    for (double v : r) EXPECT_EQ(v, 0) << c.what;
  }
}

TEST(FilterTrading, FewerThanTwoElementsReadNothing) {
  for (int16_t count : {1, 0, -3}) {
    double r[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(FilterTrading(count, ten_percent, ten_percent, nullptr, nullptr, 0, r), 1);
    for (double v : r) EXPECT_EQ(v, 0);
  }
}

TEST(FilterTrading, NullPointersAreRefusedWithNothingWritten) {
  double r[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  const double p[3] = {100, 120, 90};
  EXPECT_EQ(FilterTrading(3, ten_percent, ten_percent, nullptr, p, 0, r), 0);
  EXPECT_EQ(FilterTrading(3, ten_percent, ten_percent, p, nullptr, 0, r), 0);
  EXPECT_EQ(FilterTrading(3, ten_percent, ten_percent, p, p, 0, nullptr), 0);
  for (double v : r) EXPECT_EQ(v, 9);
}

TEST(FilterTrading, ReversalsStartFromTheNewExtreme) {
  // After the short opened at 94 on day 4: a rise of 10 % above 94 reverses at
  // once; a lower price 90 first lowers the running low and the rise counts from it.
  struct Case {
    std::vector<double> prices;
    double gain, days, buy;
  } cases[] = {
      {{100, 95, 105, 104, 94, 103.5}, 94 - 103.5, 1, 103.5},
      {{100, 95, 105, 104, 94, 90, 99.5}, 94 - 99.5, 2, 99.5},
  };
  for (const Case &c : cases) {
    const std::vector<double> r = run(c.prices, day_numbers(c.prices.size()), ten_percent, ten_percent, 0);
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[7], 1);
    EXPECT_EQ(r[4], c.gain);
    EXPECT_EQ(r[5], c.days);
    EXPECT_EQ(r[6], std::log(94 / c.buy));
  }
}

TEST(FilterTrading, ThresholdsAreInclusive) {
  // Powers of two make the log ratios exactly ln 2: equal to the filters.
  const double f = std::log(2.0);
  const std::vector<double> r = run({4, 8, 4, 8}, day_numbers(4), f, f, 0);
  EXPECT_EQ(r[3], 1);  // bought at 8 on day 1, sold at 4 on day 2
  EXPECT_EQ(r[7], 1);  // short from 4, bought back at 8 on day 3
  EXPECT_EQ(r[0], -4);
  EXPECT_EQ(r[4], -4);
}

TEST(FilterTrading, UpFilterOfZeroOrBelowBuysOnDayOne) {
  for (double up : {0.0, -1.0}) {
    // Bought at 90 on day 1; sold at 80 on day 2 (ln(90/80) above 10 %).
    const std::vector<double> r = run({100, 90, 80}, day_numbers(3), up, ten_percent, 0);
    EXPECT_EQ(r[3], 1) << up;
    EXPECT_EQ(r[0], -10);
    EXPECT_EQ(r[1], 1);
  }
}

TEST(FilterTrading, OnlyWholeDaysCount) {
  // Truncation toward zero: 2.7 -> 2, 4.99 -> 4; -1.7 -> -1, -0.2 -> 0.
  const std::vector<double> prices = {100, 95, 105, 104, 94};
  EXPECT_EQ(run(prices, {0.9, 1.5, 2.7, 3.2, 4.99}, ten_percent, ten_percent, 0)[1], 2);
  EXPECT_EQ(run(prices, {-3.5, -2.5, -1.7, -0.9, -0.2}, ten_percent, ten_percent, 0)[1], 1);
}

TEST(FilterTrading, DaySumsDoNotOverflow) {
  // Three long trades of 2e9 whole days each: a sum beyond the 32-bit range.
  const std::vector<double> prices = {100, 120, 100, 120, 100, 120, 100};
  const std::vector<double> dates = {0, 0, 2e9, 2e9, 4e9, 4e9, 6e9};
  const std::vector<double> r = run(prices, dates, ten_percent, ten_percent, 0);
  EXPECT_EQ(r[3], 3);
  EXPECT_EQ(r[1], 6e9);
  EXPECT_EQ(r[7], 2);
  EXPECT_EQ(r[5], 0);
  // Dates far outside any integer type still give whole-day differences.
  const std::vector<double> far = run({100, 120, 100}, {0, -1e300, 1e300}, ten_percent, ten_percent, 0);
  EXPECT_EQ(far[1], 2e300);
}

TEST(FilterTrading, UnusablePricesGiveNoSignalAndMoveNoExtreme) {
  // The worked series with prices of 0 or below, or not finite, slipped in (also
  // first): the same single long trade from 105 to 94.
  const std::vector<double> prices = {0, 100, -5, 95, nan, inf, 105, 0, 104, -inf, 94, -1};
  const std::vector<double> r = run(prices, day_numbers(prices.size()), ten_percent, ten_percent, 0);
  const double want[10] = {-11, 4, std::log(94.0 / 105.0), 1, 0, 0, 0, 0, std::log(94.0 / 105.0), 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r[i], want[i]) << i;
  const std::vector<double> none = run({0, -1, nan, inf}, day_numbers(4), ten_percent, ten_percent, 0);
  for (double v : none) EXPECT_EQ(v, 0);
}

TEST(FilterTrading, NetLogRatioOfZeroOrBelowOrNotFiniteAddsNothing) {
  // A cost of 200 is above twice the sell price 94; a cost of -210 makes the
  // buy leg 105 + cost/2 = 0. Either way no net log return, the rest as usual.
  for (double cost : {200.0, -210.0}) {
    const std::vector<double> r = run({100, 95, 105, 104, 94}, day_numbers(5), ten_percent, ten_percent, cost);
    EXPECT_EQ(r[0], -11) << cost;
    EXPECT_EQ(r[2], std::log(94.0 / 105.0)) << cost;
    EXPECT_EQ(r[3], 1) << cost;
    EXPECT_EQ(r[8], 0) << cost;
  }
}

TEST(FilterTrading, AgreesWithPlainSimulationOnRandomWalks) {
  std::mt19937 rng(99);
  std::normal_distribution<double> step(0.0, 0.02);
  std::uniform_real_distribution<double> gap(0.3, 3.0), odd(0.0, 1.0);
  for (int walk = 0; walk < 20; ++walk) {
    std::vector<double> p(1000), d(1000);
    double v = 50, t = 30000;
    for (size_t i = 0; i < p.size(); ++i) {
      v *= std::exp(step(rng));
      p[i] = v;
      d[i] = t += gap(rng);
      if (walk >= 10 && odd(rng) < 0.02) p[i] = (i % 2) ? -v : 0;  // unusable prices now and then
    }
    const double up = 0.01 * (1 + walk % 5), down = 0.015 * (1 + walk % 4), cost = 0.05 * (walk % 3);
    const std::vector<double> got = run(p, d, up, down, cost);
    const std::vector<double> want = reference(p, d, up, down, cost);
    ASSERT_GT(want[3], 5);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << "walk " << walk << " slot " << i;
    if (cost == 0) {
      EXPECT_EQ(got[8], got[2]);
      EXPECT_EQ(got[9], got[6]);
    }
  }
}

}  // namespace
