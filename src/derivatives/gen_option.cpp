/*
 * Checks the caller's texts and pointers, converts the request to the engine's days and percents,
 * and lays the resulting record out in six output slots. Both public entries share that path and
 * differ in who owns the record: one fills the caller's, the other values into a local and then
 * publishes it. The check has to come first, because the conversion reads the first character of
 * each text untested.
 */
#include "derivatives/gen_option.h"

#include "derivatives/option_engine.h"
#include "numeric/shared_state_lock.h"

namespace quendar {

OptionResult gen_option_result{};

namespace {

constexpr int32_t all_greeks = 15;
// The engine's theta is a yearly figure, positive when value decays, so this factor also turns the
// sign: 3.65 a year becomes -0.01 a day.
constexpr double theta_per_day = -0.0027397260273972603;  // -1/365: value change per calendar day
constexpr double vega_per_point = 0.01;

bool empty_text(const char *text) { return !text || text[0] == '\0'; }

bool rejected(const char *type, const char *style, const char *method, const double *out) {
  return empty_text(type) || empty_text(method) || empty_text(style) || !out;
}

// The valuation of an accepted call into record, and its six slots.
double value_into(const char *type, const char *style, const char *method, double spot, double strike, double term,
                  double volatility, double rate, double yield, double market_price, int16_t steps, double *out,
                  OptionResult &r) {
  const double expiry_day = term * 365;
  // Only the first letter counts, in either case. Anything unrecognised falls back: type to a
  // call, style to European, method to 'C'.
  const char type_code = (type[0] == 'P' || type[0] == 'p') ? 'P' : 'C';
  const char style_code = (style[0] == 'A' || style[0] == 'a') ? 'A' : 'E';
  const char method_code = (method[0] == 'A' || method[0] == 'a')   ? 'A'
                           : (method[0] == 'B' || method[0] == 'b') ? 'B'
                                                                    : 'C';
  // The value day is passed as 0, so the expiry day is simply the term in days: 0.5 years gives
  // 182.5.
  const double value = OptionValue(style_code, method_code, all_greeks, 1, expiry_day, strike, type_code, spot,
                                   market_price, 0.0, volatility * 100, rate * 100, yield * 100, 0, nullptr, 1.0,
                                   steps, 1.0, 1.0, theta_per_day, vega_per_point, &r);
  r.value = value;
  out[0] = r.value;
  out[1] = r.delta;
  out[2] = r.gamma;
  out[3] = r.theta;
  out[4] = r.vega;
  out[5] = r.implied_volatility / 100;
  return value;
}

}  // namespace

double gen_option_into(int32_t /*mode: no effect*/, const char *type, const char *style, const char *method,
                       double spot, double strike, double term, double volatility, double rate, double yield,
                       double market_price, int16_t steps, double *out, OptionResult *record) {
  if (rejected(type, style, method, out) || !record) return 0.0;
  return value_into(type, style, method, spot, strike, term, volatility, rate, yield, market_price, steps, out,
                    *record);
}

double GenOption(int32_t /*mode: no effect*/, const char *type, const char *style, const char *method,
                 double spot, double strike, double term, double volatility, double rate, double yield,
                 double market_price, int16_t steps, double *out) {
  if (rejected(type, style, method, out)) return 0.0;
  OptionResult r{};
  const double value =
      value_into(type, style, method, spot, strike, term, volatility, rate, yield, market_price, steps, out, r);
  // Taken after the valuation, so the lock covers just the copy of the finished record.
  const SharedStateLock lock(SharedState::option_result);
  gen_option_result = r;
  return value;
}

}  // namespace quendar
