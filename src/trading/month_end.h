// Turn-of-the-month back-test.
#pragma once

#include <cstdint>

namespace quendar {

// At every change of calendar month, buys days_before days before the new month's
// first day and sells days_after days after it. Totals in and out of the market
// into results[0..8], a table by month entered into results[11..70]; slots 9
// and 10 are not written. 1; 0 with nothing written when results is null, or
// dates or prices while count >= 1, or when the month table cannot be allocated.
int16_t MonthEndTrading(int16_t count, int16_t days_before, int16_t days_after, const double *dates,
                        const double *prices, double cost, double *results);

}  // namespace quendar
