// Turn-of-the-month back-test.
#pragma once

#include <cstdint>

namespace quendar {

// At every change of calendar month, buys daysBefore days before the new month's
// first day and sells daysAfter days after it. Totals in and out of the market
// into results[0..8], a table by month entered into results[11..70]; slots 9
// and 10 are not written. 1, or 0 with nothing written when the month table
// cannot be allocated.
int16_t MonthEndTrading(int16_t count, int16_t daysBefore, int16_t daysAfter, const double *dates,
                        const double *prices, double cost, double *results);

}  // namespace quendar
