// Black-Scholes-Merton value of a call, put or warrant on a spot net of the
// dividends' present value, with a continuous yield, a futures-style case
// (negative yield: nothing discounted), a warrant's dilution divisor and, for
// style 'A', a test against immediate exercise.
#pragma once

#include <cstdint>

#include "derivatives/option_result.h"

namespace quendar {

// Days as doubles (365 a year); volatility, rate and yield as fractions.
// Writes value, delta, the flagged sensitivities and the note; leaves the
// reserved slot, the implied volatility and unflagged sensitivities alone.
double ClosedFormOptionValue(int32_t style, int32_t greek_flags, double expiry_day, double strike,
                             char type, double spot, double dividend_value, double value_day,
                             double volatility, double rate, double yield, double dilution,
                             OptionResult *result);

// Standard normal distribution function, the three-coefficient polynomial
// approximation (error about 1e-5).
double NormalCdf(double x);

}  // namespace quendar
