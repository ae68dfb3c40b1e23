// Stop-and-reverse filter-rule back-test.
#pragma once

#include <cstdint>

namespace quendar {

// Buys on a rise of up_filter (a log ratio) above the running low, sells short on
// a fall of down_filter below the running high. Per side into results[0..9]:
// price gain, whole days held, gross log return, trades (long 0..3, short 4..7),
// then the net log returns of long (8) and short (9) trades. 1; 0 with nothing
// written when results is null, or dates or prices while count >= 2.
int16_t FilterTrading(int16_t count, double up_filter, double down_filter, const double *dates,
                      const double *prices, double cost, double *results);

}  // namespace quendar
