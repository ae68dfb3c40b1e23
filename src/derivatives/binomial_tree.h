// Cox-Ross-Rubinstein tree with early exercise at every node. The tree starts
// two steps before the value day: layer 2 is the value day and gives value,
// delta and gamma, layers 0 and 4 a centred theta. Cash dividends enter as
// proportional drops of the node prices through the price factors.
#pragma once

#include <cstdint>

#include "derivatives/option_result.h"

namespace quendar {

// Largest tree the engine builds (layers 0..n).
inline constexpr int32_t tree_layers_max = 200;

// n: 3..200 layers after layer 0. factors[0..n-1] (running products), lattice
// of 2n + 1 and node values of n + 1 doubles are the caller's work arrays.
// Writes value, delta, gamma, theta and the note; leaves vega, the reserved
// slot and the implied volatility alone (the fallbacks write their own fields).
double BinomialOptionValue(int32_t style, double expiry_day, double strike, char type, double spot,
                           const double *factors, double value_day, double volatility, double rate,
                           double yield, int32_t n, double *lattice, double *node_values,
                           OptionResult *result);

// Multiplies factors[k] by 1 - ratio, k the last layer at or before the day,
// for a dividend with ratio > 0 strictly after the value day and on or before expiry.
void DividendTreeFactor(double day, double ratio, double value_day, double expiry_day, int32_t n,
                        double *factors);

// Zero-volatility value: the best of exercising at grid points 0..n-1.
double DeterministicExerciseValue(char type, double strike, double spot, const double *factors,
                                  int32_t n, double rate, double days, OptionResult *result);

}  // namespace quendar
