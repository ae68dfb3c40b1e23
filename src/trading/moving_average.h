// Stop-and-reverse back-tests of a crossover of two moving averages.
#pragma once

#include <cstdint>

namespace quendar {

// Per side: closes, wins, days held, profit and loss, log return, into
// results[0..9] (short side first). 1 accepted; 0 rejected with ten zeros
// (a length below 1, count < 2 or fewer than two days after the longer
// window), or with nothing written when a pointer is null. The average over
// length_a is the first one whatever the two lengths are.
int16_t TwoMA(int16_t count, int16_t length_a, int16_t length_b, const double *dates, const double *prices,
              double cost, double *results);

// Per side: closes, wins, profit and loss into results[0..5]; also the day's
// averages (shorter length first), a marked-to-market equity curve selected by
// side (-1 short, 1 long, else both) and a marker on each crossover day.
// 1 accepted; 0 rejected as TwoMA is, with six zeros and the day arrays
// untouched, or with nothing written when a pointer is null.
int16_t VelmorasTwoMA(int16_t count, int16_t length_a, int16_t length_b, const double *prices,
                      double *short_average, double *long_average, double *equity, int16_t *signal, double cost,
                      int16_t side, double *results);

}  // namespace quendar
