/*
 * Values one option by routing it on its type, style and method to a closed form, a binomial tree
 * or a simple payoff formula. The main entry clears the result record first, settles the cases
 * that need no model, converts percents to fractions and only then picks a path. The chosen path
 * writes into that same record, and the sensitivities are scaled once, at the end. Nothing is kept
 * between calls.
 */
#include "derivatives/option_engine.h"

#include <cmath>

#include "derivatives/closed_form.h"
#include "derivatives/fpu_control.h"
#include "derivatives/option_engine_paths.h"

namespace quendar {

namespace {

constexpr double days_per_year = 365;
constexpr double yield_none_percent = 0.1;   // yields from 0 to 0.1 % count as none
// Only the sign matters to the closed form and the tree, so the size of a negative yield is
// dropped: -5 % and -0.2 % both become this value.
constexpr double futures_style_yield = -0.001;

// Yield in percent to the fraction the pricing routines read: a negative
// yield marks the futures-style case, 0 to 0.1 % counts as none.
double engine_yield(double yield_percent) {
  if (yield_percent < 0) return futures_style_yield;
  // The limit itself still counts as none: 0.1 gives 0, while 2.5 gives 0.025.
  if (yield_percent > yield_none_percent) return yield_percent / 100;
  return 0.0;
}

bool option_type(char type) { return type == 'C' || type == 'P' || type == 'W'; }

// The closed form leaves unflagged sensitivities and the implied volatility untouched, so they
// read as 0 only because of this reset.
void reset(OptionResult *r) {
  r->value = r->delta = r->gamma = r->theta = r->vega = r->reserved = r->implied_volatility = 0;
  r->note = note_plain;
}

// The closed-form path with the dividend-exercise alternative for calls and
// warrants, and the implied volatility on the closed form.
double closed_form_path(char style, int32_t greek_flags, int32_t want_implied_vol, double expiry_day,
                        double strike, char type, double spot, double market_price, double value_day,
                        double volatility, double rate, double yield, int32_t dividend_count,
                        const DividendRecord *dividends, double dilution, OptionResult *result) {
  double pv = 0;
  for (int32_t i = 0; i < dividend_count; ++i)
    pv += DividendPresentValue(dividends[i].day, dividends[i].amount, value_day, expiry_day, rate);
  double value = ClosedFormOptionValue(style, greek_flags, expiry_day, strike, type, spot, pv, value_day,
                                       volatility, rate, yield, dilution, result);
  // Set after the valuation, which writes its own note.
  if (style == 'E') result->note = note_european;
  // These two describe the alternative that wins, so that the implied volatility search prices the
  // same exercise day and dividends as the value it starts from.
  double exercise_day = expiry_day, dividend_value = pv;

  if (dividend_count > 0 && style != 'E' && (type == 'C' || type == 'W')) {
    // The latest dividend in the option's life (the first listed among equal days).
    int32_t chosen = -1;
    for (int32_t i = 0; i < dividend_count; ++i) {
      const double day = dividends[i].day;
      // A dividend on the value day can be chosen although its present value counts as 0; the
      // early valuation then has no days left and returns the intrinsic value.
      if (dividends[i].amount > 0 && value_day <= day && day <= expiry_day &&
          (chosen < 0 || day > dividends[chosen].day))
        chosen = i;
    }
    if (chosen >= 0) {
      const double chosen_day = dividends[chosen].day;
      double pv2 = 0;
      // The chosen dividend is not deducted: exercise on its day is valued on a spot that still
      // contains it.
      for (int32_t i = 0; i < chosen; ++i)
        pv2 += DividendPresentValue(dividends[i].day, dividends[i].amount, value_day, chosen_day, rate);
      // A record of its own keeps the expiry valuation intact when early exercise turns out to be
      // worth less.
      OptionResult early{};
      const double early_value = ClosedFormOptionValue(style, greek_flags, chosen_day, strike, type, spot,
                                                       pv2, value_day, volatility, rate, yield, dilution,
                                                       &early);
      // A tie keeps the expiry valuation.
      if (value < early_value) {
        value = early_value;
        result->delta = early.delta;
        result->gamma = early.gamma;
        result->theta = early.theta;
        result->vega = early.vega;
        result->note = note_dividend_exercise;
        exercise_day = chosen_day;
        dividend_value = pv2;
      }
    }
  }
  result->value = value;

  // Without a positive market price there is nothing to match, and the implied volatility stays 0.
  // The tree arguments are 0 and null because this path builds no tree.
  if (want_implied_vol && market_price > 0)
    option_implied_vol_bracket(style, 'A', volatility, value, exercise_day, strike, type, spot, dividend_value,
                               nullptr, market_price, value_day, rate, yield, dilution, 0, nullptr, nullptr,
                               result);
  return value;
}

}  // namespace

// Discounts continuously, with rate as a fraction. The window excludes the value day and includes
// expiry; a day or amount of 0 marks an empty entry. An amount of 2 due in 73 days at 0.05 gives 2
// * exp(-0.01), about 1.98.
double DividendPresentValue(double day, double amount, double value_day, double expiry_day, double rate) {
  if (day == 0 || amount == 0) return 0.0;
  if (value_day < day && day <= expiry_day) return amount * std::exp(-(day - value_day) * rate / days_per_year);
  return 0.0;
}

// Grows the spot net of dividends to expiry and deducts the strike, so the result may be negative.
// With spot and strike 100, no dividends, 5 % and 365 days it is 105 - 100 = 5. The rate must be
// above -100 % for the logarithm to exist.
double ForwardLessStrike(double spot, int32_t dividend_count, const DividendRecord *dividends,
                         double strike, double expiry_day, double value_day, double rate_percent) {
  const double c = std::log(1 + rate_percent / 100);  // annual compounding as a continuous rate
  double d = 0;
  for (int32_t i = 0; i < dividend_count; ++i)
    d += DividendPresentValue(dividends[i].day, dividends[i].amount, value_day, expiry_day, c);
  return (spot - d) * std::exp((expiry_day - value_day) * c / days_per_year) - strike;
}

// Every type but 'P' is treated as a call, and at the money both value and delta are 0. The
// implied volatility and the reserved slot are left as they were.
double IntrinsicValue(double strike, double spot, char type, OptionResult *result) {
  OptionResult &r = *result;
  if (type == 'P') {
    r.value = spot < strike ? strike - spot : 0.0;
    r.delta = spot < strike ? -1.0 : 0.0;
  } else {
    r.value = spot > strike ? spot - strike : 0.0;
    r.delta = spot > strike ? 1.0 : 0.0;
  }
  r.gamma = r.theta = r.vega = 0;
  r.note = note_plain;
  return r.value;
}

// Takes x as the value without a floor, and unlike IntrinsicValue also clears the implied
// volatility.
double UnderlyingValue(double x, char type, OptionResult *result) {
  OptionResult &r = *result;
  r.value = type == 'P' ? 0.0 : x;
  r.delta = type == 'P' ? 0.0 : 1.0;
  r.gamma = r.theta = r.vega = r.implied_volatility = 0;
  r.note = note_plain;
  return r.value;
}

uint32_t MaskFpuExceptions() {
  // One call reads the control word and sets the six mask bits in it.
  return fpu_control_word(fpu_exception_masks, fpu_exception_masks);
}

double OptionValue(char style, char method, int32_t greek_flags, int32_t want_implied_vol,
                   double expiry_day, double strike, char type, double spot, double market_price,
                   double value_day, double volatility_percent, double rate_percent,
                   double yield_percent, int32_t dividend_count, const DividendRecord *dividends,
                   double dilution, int32_t steps, double delta_scale, double gamma_scale,
                   double theta_scale, double vega_scale, OptionResult *result) {
  // The tree allows exercise at every node, so a European option has to take the closed form
  // whatever method was asked for.
  if (style == 'E') method = 'A';
  reset(result);
  if (!option_type(type)) {
    // The underlying itself: worth the spot with delta 1, returned without scaling. Any other
    // unknown type returns the cleared record.
    if (type == 'S' || type == 'F') {
      result->value = spot;
      result->delta = 1;
    }
    return result->value;
  }
  // Past expiry only; on the expiry day itself the chosen path still runs, unless strike or spot
  // is not positive.
  if (expiry_day - value_day < 0) return IntrinsicValue(strike, spot, type, result);
  if (expiry_day == value_day && (strike <= 0 || spot <= 0)) return 0.0;
  if (dividend_count < 0 || (dividend_count > 0 && !dividends)) dividend_count = 0;  // nothing to read

  const double volatility = volatility_percent / 100;
  const double rate = rate_percent / 100;
  const double yield = engine_yield(yield_percent);

  if (style == 'F') {
    // Takes the rate in percent, since the function does its own conversion; volatility and yield
    // play no part, and the delta of 1 is not scaled.
    result->value = ForwardLessStrike(spot, dividend_count, dividends, strike, expiry_day, value_day, rate_percent);
    result->delta = 1;
    return result->value;
  }

  double value;
  // Method 'C' splits by type: calls and warrants use the closed form with its dividend-exercise
  // test, puts go to the tree because early exercise can pay at any time. Any method other than
  // 'A' and 'C' means the tree.
  if (method == 'A' || (method == 'C' && (type == 'C' || type == 'W'))) {
    value = closed_form_path(style, greek_flags, want_implied_vol, expiry_day, strike, type, spot, market_price,
                             value_day, volatility, rate, yield, dividend_count, dividends, dilution, result);
  } else {
    if (!option_tree_path(style, greek_flags, want_implied_vol, expiry_day, strike, type, spot, market_price,
                          value_day, volatility, rate, yield, dividend_count, dividends, steps, result, &value))
      return 0.0;  // work arrays unavailable: the record stays as reset, no scaling
  }
  // Value and implied volatility are not scaled.
  result->delta *= delta_scale;
  result->gamma *= gamma_scale;
  result->theta *= theta_scale;
  result->vega *= vega_scale;
  return value;
}

// OptionValue with the style fixed to 'A' and no dividends; its special cases and scaling apply
// unchanged.
double AmericanOptionValue(char method, int32_t greek_flags, int32_t want_implied_vol,
                           double expiry_day, double strike, char type, double spot,
                           double market_price, double value_day, double volatility_percent,
                           double rate_percent, double yield_percent, double dilution, int32_t steps,
                           double delta_scale, double gamma_scale, double theta_scale,
                           double vega_scale, OptionResult *result) {
  const double value = OptionValue('A', method, greek_flags, want_implied_vol, expiry_day, strike, type, spot,
                                   market_price, value_day, volatility_percent, rate_percent, yield_percent, 0,
                                   nullptr, dilution, steps, delta_scale, gamma_scale, theta_scale, vega_scale,
                                   result);
  result->value = value;
  return value;
}

}  // namespace quendar
