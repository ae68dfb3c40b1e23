#include "trading/month_end.h"

#include <cmath>

#include "calendar/julian_day.h"
#include "numeric/bounded_owner.h"
#include "trading/log_ratio.h"

namespace quendar {

namespace {

// Columns of the month table.
enum MonthColumn : int32_t { month_profit = 1, month_days, month_log, month_gaining, month_trades };

// Month (1..12) and year of a serial date cut to whole days. A date with no day
// number in 32 bits (not finite, or too far out) gets month 0, which no trade uses.
void serial_month(double date, int32_t *month, int32_t *year) {
  const double day = std::trunc(date);
  if (!(day >= static_cast<double>(INT32_MIN) - serial_day_offset &&
        day <= static_cast<double>(INT32_MAX) - serial_day_offset)) {
    *month = 0;
    *year = 0;
    return;
  }
  int32_t d;
  julian_to_date(static_cast<int32_t>(static_cast<int64_t>(day) + serial_day_offset), &d, month, year);
}

struct MonthEndTotals {
  double profit = 0, log_in = 0, days = 0;
  int32_t trades = 0, gaining = 0, gaining_gaps = 0;
  double log_out = 0;
  int32_t first_entry = -1, last_exit = -1;
};

void book_trade(MonthEndTotals *t, double *const *table, int32_t month, int32_t e, int32_t x, const double *dates,
                const double *prices, double cost, double half_cost) {
  const double profit = prices[x] - prices[e] - cost;
  const double days = dates[x] - dates[e];
  double *row = table[month];
  t->trades += 1;
  t->profit += profit;
  t->days += days;
  row[month_trades] += 1;
  if (prices[x] - prices[e] > 0) {
    t->gaining += 1;
    row[month_gaining] += 1;
  }
  row[month_profit] += profit;
  row[month_days] += days;
  double term;
  if (prices[e] > 0 && log_ratio(prices[x] - half_cost, prices[e] + half_cost, &term)) {
    t->log_in += term;
    row[month_log] += term;
  }
  if (t->last_exit >= 0) {
    const int32_t p = t->last_exit;
    if (prices[p] > 0) add_log_ratio(&t->log_out, prices[e] - half_cost, prices[p] + half_cost);
    if (prices[e] - prices[p] > 0) t->gaining_gaps += 1;
  }
  t->last_exit = x;
  if (t->first_entry < 0) t->first_entry = e;
}

}  // namespace

int16_t MonthEndTrading(int16_t count, int16_t days_before, int16_t days_after, const double *dates,
                        const double *prices, double cost, double *results) {
  // The series are read only from one element on.
  if (!results || (count >= 1 && (!dates || !prices))) return 0;
  OwnedMatrix<double> table(1, 12, 1, 5);
  if (!table) return 0;
  for (int32_t m = 1; m <= 12; ++m)
    for (int32_t c = 1; c <= 5; ++c) table[m][c] = 0;
  MonthEndTotals t;
  const double half_cost = cost / 2;
  if (count >= 1) {
    int32_t current, year;
    serial_month(dates[0], &current, &year);
    int32_t k = 1;
    while (k < count) {
      int32_t month;
      serial_month(dates[k], &month, &year);
      // An element without a month number 1..12 gets no trade and changes no month.
      if (month == current || month < 1 || month > 12) {
        ++k;
        continue;
      }
      current = month;
      // A month whose first day lies outside the calendar gets no trade.
      const int32_t first_day = date_to_julian(1, month, year);
      if (first_day == 0) {
        ++k;
        continue;
      }
      // Entry and exit are the first elements that lie at least the window away
      // from the first day; a date that is not a number lies at no distance.
      const double j1 = first_day;
      int32_t e = k;
      while (e >= 0 && !(j1 - (serial_day_offset + dates[e]) >= days_before)) --e;
      if (e < 0) {
        ++k;
        continue;
      }
      int32_t x = k;
      while (x < count && !((serial_day_offset + dates[x]) - j1 >= days_after)) ++x;
      if (x >= count) break;
      book_trade(&t, table, month, e, x, dates, prices, cost, half_cost);
      // The scan goes on at the exit itself; a later month there is a change at once.
      k = x;
    }
  }
  // With no trade booked there is no first entry or last exit: the out-of-market slots stay 0.
  double days_out = 0, profit_out = 0;
  if (t.trades > 0) {
    const int32_t e1 = t.first_entry, xt = t.last_exit;
    const double others = t.trades - 1;
    days_out = dates[xt] - dates[e1] - t.days;
    profit_out = prices[xt] - prices[e1] - t.profit - others * cost;
    double term;
    // The span's log return replaces the gap sum when it can be formed.
    if (prices[e1] > 0 && log_ratio(prices[xt] - others * cost / 2, prices[e1] + others * cost / 2, &term))
      t.log_out = term - t.log_in;
  }
  results[0] = t.profit;
  results[1] = t.log_in;
  results[2] = t.days;
  results[3] = profit_out;
  results[4] = t.log_out;
  results[5] = days_out;
  results[6] = t.trades;
  results[7] = t.gaining;
  results[8] = t.gaining_gaps;
  for (int32_t m = 1; m <= 12; ++m) {
    const double *row = table[m];
    results[10 + m] = row[month_profit];
    results[22 + m] = row[month_days];
    results[34 + m] = row[month_log];
    results[46 + m] = row[month_trades] > 0 ? row[month_gaining] / row[month_trades] : 0;
    results[58 + m] = row[month_trades];
  }
  return 1;
}

}  // namespace quendar
