// The two pieces of the option engine that rest on the tree and on the
// implied-volatility search. Volatility, rate and yield as fractions here.
#pragma once

#include <cstdint>

#include "derivatives/option_result.h"

namespace quendar {

// Values the option on the binomial tree into result and *value, with vega by
// repricing under flag 4 and the implied volatility when asked. Returns false,
// the result untouched (as the engine reset it), when the work arrays cannot be had.
bool option_tree_path(char style, int32_t greek_flags, int32_t want_implied_vol, double expiry_day,
                      double strike, char type, double spot, double market_price, double value_day,
                      double volatility, double rate, double yield, int32_t dividend_count,
                      const DividendRecord *dividends, int32_t steps, OptionResult *result, double *value);

// The implied-volatility bracket [0, 9.99] around the search: 0 at or below
// the zero-volatility value, 999.9 at or above the value at 9.99, else the
// search's result; stored in the result's implied volatility (percent).
// method 'A' values by the closed form, other codes by the tree.
void option_implied_vol_bracket(int32_t style, int32_t method, double volatility, double value,
                                double exercise_day, double strike, char type, double spot,
                                double dividend_value, const double *factors, double market_price,
                                double value_day, double rate, double yield, double dilution, int32_t n,
                                double *lattice, double *node_values, OptionResult *result);

}  // namespace quendar
