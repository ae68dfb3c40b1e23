/*
 * Trades each change in the sign of the difference between two moving averages: the held position
 * is closed and the opposite one opened at the same day's price. Both back-tests seed their
 * running sums on the longer window, then make one pass over the remaining elements, carrying the
 * previous sign and the open entry from day to day. The first change only opens a position, and
 * one still open at the end of the series is not booked. Closed trades collect per side and are
 * copied to the results at the end.
 */
#include "trading/moving_average.h"

#include <algorithm>

#include "trading/log_ratio.h"

namespace quendar {

namespace {

// The zero defaults matter: a rejected call writes these totals out as they stand. VelmorasTwoMA
// fills only closes, wins and profit.
struct CrossoverSide {
  int32_t closes = 0;
  int32_t wins = 0;
  double days = 0;
  double profit = 0;
  double log_return = 0;
};

void write_two_ma(const CrossoverSide &short_side, const CrossoverSide &long_side, double *results) {
  const CrossoverSide *sides[2] = {&short_side, &long_side};
  for (int32_t s = 0; s < 2; ++s) {
    double *slot = results + 5 * s;
    slot[0] = sides[s]->closes;
    slot[1] = sides[s]->wins;
    slot[2] = sides[s]->days;
    slot[3] = sides[s]->profit;
    slot[4] = sides[s]->log_return;
  }
}

}  // namespace

int16_t TwoMA(int16_t count, int16_t length_a, int16_t length_b, const double *dates, const double *prices,
              double cost, double *results) {
  if (!dates || !prices || !results) return 0;
  CrossoverSide short_side, long_side;
  const int32_t longest = std::max(length_a, length_b);
  // Checked before any price is read, since the seed loops index back from longest. With a longest
  // window of 20, count must be at least 22.
  if (length_a < 1 || length_b < 1 || count < 2 || count - longest < 2) {
    write_two_ma(short_side, long_side, results);
    return 0;
  }
  double sum_a = 0, sum_b = 0;
  // Both windows end at longest - 1, so the averages compared belong to the same day: lengths 3
  // and 10 sum elements 7..9 and 0..9.
  for (int32_t i = longest - length_a; i < longest; ++i) sum_a += prices[i];
  for (int32_t i = longest - length_b; i < longest; ++i) sum_b += prices[i];
  int32_t sign = crossover_sign(sum_a / length_a, sum_b / length_b);
  bool open = false;
  double entry_price = 0, entry_date = 0;
  const double half_cost = cost / 2;
  for (int32_t i = longest; i < count; ++i) {
    sum_a = (sum_a + prices[i]) - prices[i - length_a];
    sum_b = (sum_b + prices[i]) - prices[i - length_b];
    const int32_t day_sign = crossover_sign(sum_a / length_a, sum_b / length_b);
    if (day_sign != sign) {
      if (open) {
        const double price = prices[i];
        // sign still holds the previous day's value here, which is the side of the open position;
        // it is updated only at the end of the loop body.
        CrossoverSide &side = sign < 0 ? short_side : long_side;
        side.closes += 1;
        side.days += dates[i] - entry_date;
        if (sign < 0) {
          side.profit += entry_price - price - cost;
          // The entry test is needed because two negative legs would give a positive ratio, which
          // add_log_ratio would accept.
          if (entry_price > 0) add_log_ratio(&side.log_return, entry_price - half_cost, price + half_cost);
        } else {
          side.profit += price - entry_price - cost;
          if (entry_price > 0) add_log_ratio(&side.log_return, price - half_cost, entry_price + half_cost);
        }
        if (side.log_return > 0) side.wins += 1;
      }
      open = true;
      entry_price = prices[i];
      entry_date = dates[i];
    }
    sign = day_sign;
  }
  write_two_ma(short_side, long_side, results);
  return 1;
}

int16_t VelmorasTwoMA(int16_t count, int16_t length_a, int16_t length_b, const double *prices,
                      double *short_average, double *long_average, double *equity, int16_t *signal, double cost,
                      int16_t side, double *results) {
  if (!prices || !short_average || !long_average || !equity || !signal || !results) return 0;
  // Ordering the lengths makes their argument order irrelevant here, unlike in TwoMA.
  const int32_t shorter = std::min(length_a, length_b);
  const int32_t longer = std::max(length_a, length_b);
  CrossoverSide short_side, long_side;
  int16_t status = 0;
  if (shorter >= 1 && count >= 2 && count - longer >= 2) {
    double sum_s = 0, sum_l = 0;
    for (int32_t i = 0; i < longer; ++i) {
      sum_l += prices[i];
      if (i >= longer - shorter) sum_s += prices[i];
      short_average[i] = long_average[i] = equity[i] = 0;
      signal[i] = 0;
    }
    double avg_s = sum_s / shorter, avg_l = sum_l / longer;
    short_average[longer - 1] = avg_s;
    long_average[longer - 1] = avg_l;
    int32_t sign = crossover_sign(avg_s, avg_l);
    bool open = false;
    double entry = 0;
    const double half_cost = cost / 2;
    for (int32_t j = longer; j < count; ++j) {
      sum_s = (sum_s + prices[j]) - prices[j - shorter];
      sum_l = (sum_l + prices[j]) - prices[j - longer];
      avg_s = sum_s / shorter;
      avg_l = sum_l / longer;
      short_average[j] = avg_s;
      long_average[j] = avg_l;
      if (open) {
        // The mark uses the position held since the last crossover and the
        // totals before any close of this day.
        const double mark = sign * (prices[j] - entry) - half_cost;
        // Carries the curve over days on which the selected side is not held.
        equity[j] = equity[j - 1];
        if (side == -1) {
          if (sign == -1) equity[j] = mark + short_side.profit;
        } else if (side == 1) {
          if (sign == 1) equity[j] = mark + long_side.profit;
        } else {
          equity[j] = mark + long_side.profit + short_side.profit;
        }
      }
      const int32_t day_sign = crossover_sign(avg_s, avg_l);
      if (day_sign != sign) {
        signal[j] = static_cast<int16_t>(day_sign);
        if (open) {
          CrossoverSide &held = sign < 0 ? short_side : long_side;
          held.closes += 1;
          // A close charges the full cost, the mark only half: a short from 50 at price 47 with
          // cost 1 is marked at 2.5 and booked at 2.
          held.profit += sign < 0 ? entry - prices[j] - cost : prices[j] - entry - cost;
          if (held.profit > 0) held.wins += 1;
        }
        open = true;
        entry = prices[j];
      }
      sign = day_sign;
    }
    status = 1;
  }
  const CrossoverSide *sides[2] = {&short_side, &long_side};
  for (int32_t s = 0; s < 2; ++s) {
    results[3 * s] = sides[s]->closes;
    results[3 * s + 1] = sides[s]->wins;
    results[3 * s + 2] = sides[s]->profit;
  }
  return status;
}

}  // namespace quendar
