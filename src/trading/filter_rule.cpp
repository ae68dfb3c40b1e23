#include "trading/filter_rule.h"

#include <cmath>

#include "trading/log_ratio.h"

namespace quendar {

namespace {

struct FilterSide {
  double gain = 0;
  double days = 0;  // whole days, summed in double so that no sum can overflow
  double gross = 0;
  int32_t trades = 0;
  double net = 0;
};

// Books one trade from its buy to its sell; days from the earlier to the later date.
void book(FilterSide *side, double sell, double buy, double later_day, double earlier_day, double half_cost) {
  side->gain += sell - buy;
  side->days += later_day - earlier_day;
  add_log_ratio(&side->gross, sell, buy);
  side->trades += 1;
  add_log_ratio(&side->net, sell - half_cost, buy + half_cost);
}

}  // namespace

int16_t FilterTrading(int16_t count, double up_filter, double down_filter, const double *dates,
                      const double *prices, double cost, double *results) {
  // The series are read only from two elements on.
  if (!results || (count >= 2 && (!dates || !prices))) return 0;
  FilterSide long_side, short_side;
  // Dates are cut to whole days in floating point: no conversion to an integer
  // type, so no date is out of range for it.
  const double half_cost = cost / 2;
  // A price of 0 or below, or not finite, gives no signal and moves no extreme:
  // the extremes start at the first price that is usable.
  int32_t i = 0;
  if (count >= 2)
    while (i < count && !usable_price(prices[i])) ++i;
  if (count >= 2 && i < count) {
    double low = prices[i], high = prices[i];
    int32_t position = 0;
    double buy_price = 0, buy_day = 0, sell_price = 0, sell_day = 0;
    for (++i; i < count && position == 0; ++i) {
      const double p = prices[i];
      if (!usable_price(p)) continue;
      if (p < low) {
        low = p;
      } else if (p > high) {
        high = p;
      }
      if (std::log(p / low) >= up_filter) {
        position = 1;
        buy_price = p;
        buy_day = std::trunc(dates[i]);
        high = p;
      } else if (std::log(high / p) >= down_filter) {
        position = -1;
        sell_price = p;
        sell_day = std::trunc(dates[i]);
        low = p;
      }
    }
    for (; i < count; ++i) {
      const double p = prices[i];
      if (!usable_price(p)) continue;
      if (position == 1) {
        if (p > high) {
          high = p;
        } else if (std::log(high / p) >= down_filter) {
          sell_price = p;
          sell_day = std::trunc(dates[i]);
          low = p;
          book(&long_side, sell_price, buy_price, sell_day, buy_day, half_cost);
          position = -1;
        }
      } else {
        if (p < low) {
          low = p;
        } else if (std::log(p / low) >= up_filter) {
          buy_price = p;
          buy_day = std::trunc(dates[i]);
          high = p;
          book(&short_side, sell_price, buy_price, buy_day, sell_day, half_cost);
          position = 1;
        }
      }
    }
  }
  results[0] = long_side.gain;
  results[1] = long_side.days;
  results[2] = long_side.gross;
  results[3] = long_side.trades;
  results[4] = short_side.gain;
  results[5] = short_side.days;
  results[6] = short_side.gross;
  results[7] = short_side.trades;
  results[8] = long_side.net;
  results[9] = short_side.net;
  return 1;
}

}  // namespace quendar
