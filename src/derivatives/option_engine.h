// The option engine: checks and normalises the inputs, chooses the closed
// form or the binomial tree, handles cash dividends, asks for the implied
// volatility and scales the sensitivities. Days are on one common scale (365
// a year); volatility, rate and yield arrive in percent.
#pragma once

#include <cstdint>

#include "derivatives/option_result.h"

namespace quendar {

// style 'A' American, 'E' European (closed form, note 69), 'F' forward;
// method 'A' closed form, 'C' closed form for calls and warrants, other tree;
// type 'C' call, 'P' put, 'W' warrant, 'S'/'F' linear position.
double OptionValue(char style, char method, int32_t greek_flags, int32_t want_implied_vol,
                   double expiry_day, double strike, char type, double spot, double market_price,
                   double value_day, double volatility_percent, double rate_percent,
                   double yield_percent, int32_t dividend_count, const DividendRecord *dividends,
                   double dilution, int32_t steps, double delta_scale, double gamma_scale,
                   double theta_scale, double vega_scale, OptionResult *result);

// Present value on the value day of a dividend paid after it and on or before
// expiry; rate a continuous fraction per year.
double DividendPresentValue(double day, double amount, double value_day, double expiry_day, double rate);

// Forward value less the strike, the rate read as annually compounded.
double ForwardLessStrike(double spot, int32_t dividend_count, const DividendRecord *dividends,
                         double strike, double expiry_day, double value_day, double rate_percent);

// Exercise now: value and delta; gamma, theta and vega 0, note 32.
double IntrinsicValue(double strike, double spot, char type, OptionResult *result);

// Routines of the family that nothing calls.
// OptionValue with style 'A' and no dividends.
double AmericanOptionValue(char method, int32_t greek_flags, int32_t want_implied_vol,
                           double expiry_day, double strike, char type, double spot,
                           double market_price, double value_day, double volatility_percent,
                           double rate_percent, double yield_percent, double dilution, int32_t steps,
                           double delta_scale, double gamma_scale, double theta_scale,
                           double vega_scale, OptionResult *result);

// Masks all six floating-point exceptions; returns the new control word. Since
// nothing calls it, nothing changes the floating-point mode.
uint32_t MaskFpuExceptions();

// The underlying itself (any type but 'P') or nothing ('P').
double UnderlyingValue(double x, char type, OptionResult *result);

}  // namespace quendar
