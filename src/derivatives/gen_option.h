// One option through the engine in the host's units: years and fractions in,
// theta per calendar day and vega per volatility point out.
#pragma once

#include <cstdint>

namespace quendar {

// Writes out[0..5]: value, delta, gamma, theta per day, vega per point, the
// implied volatility as a fraction (asked for by a market price above 0).
// Returns the value; 0.0 with nothing written (neither out nor
// gen_option_result) when a text is null or empty or out is null.
double GenOption(int32_t mode, const char *type, const char *style, const char *method, double spot,
                 double strike, double term, double volatility, double rate, double yield,
                 double market_price, int16_t steps, double *out);

}  // namespace quendar
