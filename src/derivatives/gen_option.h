// One option through the engine in the host's units: years and fractions in,
// theta per calendar day and vega per volatility point out.
#pragma once

#include <cstdint>

#include "derivatives/option_result.h"

namespace quendar {

// Writes out[0..5]: value, delta, gamma, theta per day, vega per point, the
// implied volatility as a fraction (asked for by a market price above 0).
// Returns the value; 0.0 with nothing written (neither out nor
// gen_option_result) when a text is null or empty or out is null. The slots
// come from this call's own valuation; an accepted call then keeps its record
// in gen_option_result, whole, under that record's lock.
double GenOption(int32_t mode, const char *type, const char *style, const char *method, double spot,
                 double strike, double term, double volatility, double rate, double yield,
                 double market_price, int16_t steps, double *out);

// GenOption's valuation into the caller's record instead of the kept one: the
// same result, slots and rejections (and 0.0 with nothing written when record
// is null), and nothing process-wide is touched. The cap and floor valuations
// value their optionlets through it.
double gen_option_into(int32_t mode, const char *type, const char *style, const char *method, double spot,
                       double strike, double term, double volatility, double rate, double yield,
                       double market_price, int16_t steps, double *out, OptionResult *record);

}  // namespace quendar
