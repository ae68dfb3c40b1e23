// Turn-of-the-month back-test: the daily-calendar example, the window rules,
// months outside the calendar or without a month number, the end-step
// identities, and a re-simulation on random dated series whose months come
// from the standard library's civil calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "numeric/allocation_failures.h"
#include "quendar.h"
#include "trading/month_end.h"

namespace {

using namespace std::chrono;

const double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double kept = 9.0;

double serial(int y, unsigned m, unsigned d) {
  return static_cast<double>((sys_days{year{y} / month{m} / day{d}} - sys_days{year{1899} / 12 / 30}).count());
}

year_month_day civil(double serial_date) {
  return year_month_day{sys_days{year{1899} / 12 / 30} + days{static_cast<int64_t>(std::trunc(serial_date))}};
}

std::vector<double> daily(double from, double to) {
  std::vector<double> d;
  for (double t = from; t <= to; t += 1) d.push_back(t);
  return d;
}

std::vector<double> run(const std::vector<double> &dates, const std::vector<double> &prices, int16_t before,
                        int16_t after, double cost, int16_t *status = nullptr) {
  std::vector<double> r(71, kept);
  const int16_t s = MonthEndTrading(static_cast<int16_t>(dates.size()), before, after, dates.data(), prices.data(), cost,
                                    r.data());
  if (status) *status = s;
  return r;
}

// Prices 100 + element index.
std::vector<double> rising(size_t n) {
  std::vector<double> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = 100.0 + static_cast<double>(i);
  return p;
}

struct Trade {
  size_t e, x;
  unsigned month;
};

// Every slot from a list of trades, formed the way the slot table defines them.
std::vector<double> slots_of(const std::vector<Trade> &trades, const std::vector<double> &d, const std::vector<double> &p,
                             double cost) {
  std::vector<double> s(71, 0.0);
  s[9] = s[10] = kept;
  double gaining[13] = {}, count[13] = {};
  auto log_term = [](double num, double den, double *out) {
    const double r = num / den;
    if (!(r > 0) || !std::isfinite(r)) return false;
    *out = std::log(r);
    return true;
  };
  for (size_t i = 0; i < trades.size(); ++i) {
    const Trade &t = trades[i];
    const double pnl = p[t.x] - p[t.e] - cost, held = d[t.x] - d[t.e];
    s[0] += pnl;
    s[2] += held;
    s[6] += 1;
    s[10 + t.month] += pnl;
    s[22 + t.month] += held;
    count[t.month] += 1;
    if (p[t.x] - p[t.e] > 0) {
      s[7] += 1;
      gaining[t.month] += 1;
    }
    double term;
    if (p[t.e] > 0 && log_term(p[t.x] - cost / 2, p[t.e] + cost / 2, &term)) {
      s[1] += term;
      s[34 + t.month] += term;
    }
    if (i > 0) {
      const size_t q = trades[i - 1].x;
      if (p[q] > 0 && log_term(p[t.e] - cost / 2, p[q] + cost / 2, &term)) s[4] += term;
      if (p[t.e] - p[q] > 0) s[8] += 1;
    }
  }
  for (int m = 1; m <= 12; ++m) {
    s[58 + m] = count[m];
    s[46 + m] = count[m] > 0 ? gaining[m] / count[m] : 0;
  }
  if (!trades.empty()) {
    const size_t e1 = trades.front().e, xt = trades.back().x;
    const double others = static_cast<double>(trades.size() - 1);
    s[5] = d[xt] - d[e1] - s[2];
    s[3] = p[xt] - p[e1] - s[0] - others * cost;
    double term;
    if (p[e1] > 0 && log_term(p[xt] - others * cost / 2, p[e1] + others * cost / 2, &term)) s[4] = term - s[1];
  }
  return s;
}

// The scan re-done over civil-calendar months (dates in the calendar's years).
std::vector<Trade> reference_trades(const std::vector<double> &d, int before, int after) {
  std::vector<Trade> trades;
  unsigned current = unsigned(civil(d[0]).month());
  size_t k = 1;
  while (k < d.size()) {
    const year_month_day ymd = civil(d[k]);
    if (unsigned(ymd.month()) == current) {
      ++k;
      continue;
    }
    current = unsigned(ymd.month());
    const double first = serial(int(ymd.year()), current, 1);
    long e = static_cast<long>(k);
    while (e >= 0 && first - d[e] < before) --e;
    if (e < 0) {
      ++k;
      continue;
    }
    size_t x = k;
    while (x < d.size() && d[x] - first < after) ++x;
    if (x == d.size()) break;
    trades.push_back({static_cast<size_t>(e), x, current});
    k = x;
  }
  return trades;
}

void expect_slots(const std::vector<double> &got, const std::vector<double> &want, const char *what) {
  for (int i = 0; i < 71; ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * (1 + std::fabs(want[i]))) << what << " slot " << i;
}

TEST(MonthEndTrading, DailyCalendarExample) {
  // 1 January to 10 March 2001, one element a day; element i costs 100 + i.
  const double jan1 = serial(2001, 1, 1);
  const std::vector<double> d = daily(jan1, serial(2001, 3, 10));
  const std::vector<double> p = rising(d.size());
  int16_t status;
  const std::vector<double> r = run(d, p, 3, 3, 0.5, &status);
  EXPECT_EQ(status, 1);
  // 29 January -> 4 February (elements 28 -> 34) under month 2; 26 February -> 4 March (56 -> 62) under month 3.
  const std::vector<Trade> trades = {{28, 34, 2}, {56, 62, 3}};
  expect_slots(r, slots_of(trades, d, p, 0.5), "example");
  EXPECT_EQ(r[2], 12);
  EXPECT_EQ(r[5], 22);
  EXPECT_EQ(r[6], 2);
  EXPECT_EQ(r[7], 2);
  EXPECT_EQ(r[8], 1);
  EXPECT_EQ(r[22 + 2], 6);
  EXPECT_EQ(r[22 + 3], 6);
  EXPECT_EQ(r[58 + 1], 0);
  EXPECT_EQ(r[46 + 1], 0);  // a month with no trade has ratio 0
  EXPECT_EQ(r[46 + 2], 1);
  EXPECT_NEAR(r[0] + r[3], 162 - 128 - 0.5, 1e-12);
  EXPECT_EQ(r[9], kept);
  EXPECT_EQ(r[10], kept);
}

TEST(MonthEndTrading, WindowEdges) {
  const double jan20 = serial(2001, 1, 20);
  struct Case {
    const char *what;
    std::vector<double> dates;
    int16_t before, after;
    std::vector<Trade> trades;
  } cases[] = {
      // The exit is the element at which the change was seen.
      {"after 0", daily(jan20, serial(2001, 2, 10)), 2, 0, {{10, 12, 2}}},
      {"after below 0", daily(jan20, serial(2001, 2, 10)), 2, -4, {{10, 12, 2}}},
      // Before 1: the last element dated on or before 31 January (29 January here).
      {"before 1", {jan20, jan20 + 5, jan20 + 9, jan20 + 12, jan20 + 13, jan20 + 14}, 1, 1, {{2, 4, 2}}},
      // Exactly daysBefore before and daysAfter after the first day is inside.
      {"exact", {jan20, jan20 + 7, jan20 + 10, jan20 + 12, jan20 + 13, jan20 + 15}, 5, 3, {{1, 5, 2}}},
      // Change seen at element 1 with too little history: no February trade;
      // the scan goes on to March.
      {"too early", daily(serial(2001, 1, 31), serial(2001, 3, 5)), 5, 1, {{24, 30, 3}}},
      // The exit window reaches past the last element: no trade, the scan ends.
      {"too late", daily(jan20, serial(2001, 2, 2)), 2, 5, {}},
      // 10 and 12 March 2001, then 15 and 16 March 2002: the same month number is no change.
      {"a year apart",
       {serial(2001, 3, 10), serial(2001, 3, 12), serial(2002, 3, 15), serial(2002, 3, 16), serial(2002, 4, 1),
        serial(2002, 4, 2)},
       0, 0, {{4, 4, 4}}},
  };
  for (const Case &c : cases) {
    const std::vector<double> p = rising(c.dates.size());
    expect_slots(run(c.dates, p, c.before, c.after, 0.25), slots_of(c.trades, c.dates, p, 0.25), c.what);
  }
}

TEST(MonthEndTrading, MonthsOutsideTheCalendarGetNoTrade) {
  // A change into January 5001, or into December 1582: the first day has no
  // day number. The same days in the year 4000 and 2000 book one trade each.
  struct Case {
    int year_from;
    unsigned month_from;
    double trades;
  } cases[] = {{5000, 12, 0}, {1582, 11, 0}, {3999, 12, 1}, {1999, 11, 1}};
  for (const Case &c : cases) {
    const double start = serial(c.year_from, c.month_from, 20);
    const std::vector<double> d = daily(start, start + 20);
    const std::vector<double> r = run(d, rising(d.size()), 2, 2, 0.1);
    EXPECT_EQ(r[6], c.trades) << c.year_from;
    EXPECT_NEAR(r[3], c.trades > 0 ? 0.1 : 0.0, 1e-12) << c.year_from;
  }
}

TEST(MonthEndTrading, DatesWithoutAMonthNumberAreSkipped) {
  // December 2000 to February 2001 with a date that is not a number and one
  // beyond any day number in January: they change no month, are never an
  // entry or exit, and no table index leaves the months 1 to 12.
  std::vector<double> d = daily(serial(2000, 12, 20), serial(2001, 2, 10));
  const size_t jan25 = static_cast<size_t>(serial(2001, 1, 25) - d[0]);
  d[jan25] = nan;
  d[jan25 + 1] = 1e12;
  d[jan25 + 2] = -1e12;
  const std::vector<double> p = rising(d.size());
  // 30 December -> 3 January under month 1, 30 January -> 3 February under month 2.
  const std::vector<Trade> trades = {{10, 14, 1}, {41, 45, 2}};
  expect_slots(run(d, p, 2, 2, 0.3), slots_of(trades, d, p, 0.3), "unnumbered dates");
  // The window searches pass over the unnumbered dates too.
  d = daily(serial(2001, 1, 25), serial(2001, 2, 8));
  d[6] = nan;   // 31 January
  d[8] = nan;   // 2 February
  const std::vector<Trade> around = {{5, 9, 2}};
  expect_slots(run(d, rising(d.size()), 1, 2, 0.3), slots_of(around, d, rising(d.size()), 0.3), "search");
}

TEST(MonthEndTrading, NoTradeLeavesEverySlotZero) {
  const double jan1 = serial(2001, 1, 1);
  struct Case {
    std::vector<double> dates;
    int16_t count;
  } cases[] = {
      {daily(jan1, jan1 + 20), 21},   // no month change
      {daily(jan1, jan1 + 40), 1},    // one element
  };
  for (const Case &c : cases) {
    std::vector<double> r(71, kept);
    const std::vector<double> p = rising(c.dates.size());
    EXPECT_EQ(MonthEndTrading(c.count, 3, 3, c.dates.data(), p.data(), 0.5, r.data()), 1);
    for (int i = 0; i < 71; ++i) EXPECT_EQ(r[i], (i == 9 || i == 10) ? kept : 0.0) << i;
  }
  // With a count below 1 nothing is read.
  for (int16_t count : {0, -7}) {
    std::vector<double> r(71, kept);
    EXPECT_EQ(MonthEndTrading(count, 3, 3, nullptr, nullptr, 0.5, r.data()), 1);
    for (int i = 0; i < 71; ++i) EXPECT_EQ(r[i], (i == 9 || i == 10) ? kept : 0.0) << i;
  }
}

TEST(MonthEndTrading, NullPointersAreRefusedWithNothingWritten) {
  const std::vector<double> d = daily(serial(2001, 1, 20), serial(2001, 2, 10));
  std::vector<double> r(71, kept);
  EXPECT_EQ(MonthEndTrading(static_cast<int16_t>(d.size()), 2, 2, nullptr, d.data(), 0, r.data()), 0);
  EXPECT_EQ(MonthEndTrading(static_cast<int16_t>(d.size()), 2, 2, d.data(), nullptr, 0, r.data()), 0);
  EXPECT_EQ(MonthEndTrading(static_cast<int16_t>(d.size()), 2, 2, d.data(), d.data(), 0, nullptr), 0);
  for (double v : r) EXPECT_EQ(v, kept);
}

TEST(MonthEndTrading, NoMonthTableMeansNothingWritten) {
  const std::vector<double> d = daily(serial(2001, 1, 20), serial(2001, 2, 10));
  const std::vector<double> p = rising(d.size());
  std::vector<double> r;
  auto check = [&](int16_t status, bool failed) {
    if (failed) {
      EXPECT_EQ(status, 0);
      for (double v : r) EXPECT_EQ(v, kept);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(r[6], 1);
    }
  };
  // The table's row handles and its twelve rows.
  EXPECT_EQ(quendar_test::each_allocation_failure(
                [&] {
                  r.assign(71, kept);
                  return quendar::MonthEndTrading(static_cast<int16_t>(d.size()), 2, 2, d.data(), p.data(), 0.5,
                                                  r.data());
                },
                check),
            13);
}

TEST(MonthEndTrading, OneTrade) {
  const std::vector<double> d = daily(serial(2001, 1, 20), serial(2001, 2, 10));
  const std::vector<double> p = rising(d.size());
  std::vector<double> r = run(d, p, 2, 2, 0.75);
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ(r[5], 0);
  EXPECT_EQ(r[3], 0.75);  // out of the market: the cost the trade paid, not 0
  r = run(d, p, 2, 2, 0.0);
  EXPECT_EQ(r[3], 0);
  EXPECT_EQ(r[4], 0);
  EXPECT_EQ(r[5], 0);
}

TEST(MonthEndTrading, LogRatiosOfZeroOrBelowAddNothing) {
  // Two trades at prices near 100 with a cost of 500: every cost-adjusted ratio
  // is negative, so no log return is booked in or out of the market.
  const std::vector<double> d = daily(serial(2001, 1, 20), serial(2001, 3, 10));
  const std::vector<double> p = rising(d.size());
  const std::vector<double> r = run(d, p, 2, 2, 500);
  EXPECT_EQ(r[6], 2);
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r[4], 0);
  EXPECT_EQ(r[34 + 2], 0);
  EXPECT_EQ(r[34 + 3], 0);
  // Entry prices of 0 or below book no log return either; the gap term from a
  // previous exit above 0 still counts.
  std::vector<double> q(d.size(), 0.0);
  for (size_t i = 0; i < q.size(); ++i) q[i] = i < 30 ? -1.0 - static_cast<double>(i) : 50.0 + static_cast<double>(i);
  const std::vector<double> s = run(d, q, 2, 2, 0);
  const std::vector<Trade> trades = reference_trades(d, 2, 2);
  expect_slots(s, slots_of(trades, d, q, 0), "non-positive entries");
}

TEST(MonthEndTrading, AgreesWithRescanOnRandomDatedSeries) {
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> gap(1, 4);
  std::normal_distribution<double> step(0.0, 1.0);
  const std::pair<int16_t, int16_t> windows[] = {{3, 3}, {1, 5}, {0, 0}, {10, 2}, {-2, 4}, {40, 40}, {70, 1}};
  for (int series = 0; series < 6; ++series) {
    std::vector<double> d(1500), p(1500);
    double t = serial(1996 + series, 1 + series, 3), v = series < 4 ? 100 : 3;
    for (size_t i = 0; i < d.size(); ++i) {
      d[i] = t;
      t += gap(rng) * (series % 2 ? 0.25 * (1 + rng() % 4) : 1.0);
      p[i] = v += step(rng);
    }
    for (const auto &w : windows) {
      const double cost = 0.05 * series;
      const std::vector<double> r = run(d, p, w.first, w.second, cost);
      const std::vector<Trade> trades = reference_trades(d, w.first, w.second);
      ASSERT_FALSE(trades.empty());
      expect_slots(r, slots_of(trades, d, p, cost), "random");
      // The identities of the end step.
      const size_t e1 = trades.front().e, xt = trades.back().x;
      EXPECT_NEAR(r[0] + r[3], p[xt] - p[e1] - (r[6] - 1) * cost, 1e-9);
      EXPECT_NEAR(r[2] + r[5], d[xt] - d[e1], 1e-9);
      double by_month = 0;
      for (int m = 1; m <= 12; ++m) by_month += r[58 + m];
      EXPECT_EQ(by_month, r[6]);
    }
  }
}

}  // namespace
