// Stop-and-reverse back-tests of a crossover of two moving averages.
#pragma once

#include <cstdint>

namespace quendar {

// Per side: closes, wins, days held, profit and loss, log return, into
// results[0..9] (short side first). 1 accepted, 0 rejected with ten zeros.
// The average over lengthA is the first one whatever the two lengths are.
int16_t TwoMA(int16_t count, int16_t lengthA, int16_t lengthB, const double *dates, const double *prices,
              double cost, double *results);

// Per side: closes, wins, profit and loss into results[0..5]; also the day's
// averages (shorter length first), a marked-to-market equity curve selected by
// side (-1 short, 1 long, else both) and a marker on each crossover day.
// 1 accepted, 0 rejected with six zeros and the day arrays untouched.
int16_t VelmorasTwoMA(int16_t count, int16_t lengthA, int16_t lengthB, const double *prices,
                      double *shortAverage, double *longAverage, double *equity, int16_t *signal, double cost,
                      int16_t side, double *results);

}  // namespace quendar
