#include "derivatives/closed_form.h"

#include <cmath>
#include <limits>

#include "derivatives/option_engine.h"

namespace quendar {

namespace {

constexpr double normal_density_factor = 0.39894228;  // 1 / sqrt(2 pi) as the formulas use it

}  // namespace

double NormalCdf(double x) {
  if (x > 35) return 1.0;
  if (x < -35) return 0.0;
  const double t = 1 / (1 + 0.33267 * std::fabs(x));
  const double tail =
      normal_density_factor * std::exp(-x * x / 2) * t * (0.4361836 + t * (-0.1201676 + 0.937298 * t));
  return x >= 0 ? 1 - tail : tail;
}

double ClosedFormOptionValue(int32_t style, int32_t greek_flags, double expiry_day, double strike,
                             char type, double spot, double dividend_value, double value_day,
                             double volatility, double rate, double yield, double dilution,
                             OptionResult *result) {
  OptionResult &r = *result;
  const double s_net = spot - dividend_value;
  if (s_net <= 0) {
    r.value = r.delta = r.gamma = r.theta = r.vega = 0;
    return 0.0;
  }
  const double days = expiry_day - value_day;
  if (days <= 0) return IntrinsicValue(strike, spot, type, result);

  const double T = days / 365;
  const bool futures_style = yield < 0;
  const bool yield_positive = yield > 0;
  const double kd = futures_style ? strike : strike * std::exp(-rate * T);
  const double sd = yield_positive ? s_net * std::exp(-yield * T) : s_net;
  const double q = futures_style ? rate : (yield_positive ? yield : 0.0);
  const double carry = yield_positive ? std::exp(-yield * T) : 1.0;  // delta's yield factor

  const double root_t = std::sqrt(T);
  const double sigma_root_t = volatility * root_t;
  // A volatility whose spread over the term is below the least normal double
  // counts as none: the formulas would divide by it and overflow.
  if (volatility <= 0 || sigma_root_t < std::numeric_limits<double>::min()) {
    // The discounted intrinsic value: no dilution, no exercise test, no floor.
    if (type == 'P') {
      r.value = kd > sd ? kd - sd : 0.0;
      r.delta = kd > sd ? -1.0 : 0.0;
    } else {
      r.value = sd > kd ? sd - kd : 0.0;
      r.delta = sd > kd ? 1.0 : 0.0;
    }
    r.gamma = r.theta = r.vega = 0;
    return r.value;
  }

  const bool want_gamma = greek_flags & greek_gamma;
  const bool want_theta = greek_flags & greek_theta;
  const bool want_vega = greek_flags & greek_vega;
  const double divisor = type == 'W' ? 1 + dilution : 1.0;

  if (strike <= 0) {
    // No logarithm of S'/K: the call is certain to be exercised, the put worthless.
    const bool call = type != 'P';
    double value = call ? (sd - kd) / divisor : 0.0;
    r.delta = call ? carry / divisor : 0.0;
    if (want_gamma) r.gamma = 0;
    if (want_theta) r.theta = 0;
    if (want_vega) r.vega = 0;
    r.note = note_plain;
    if (value < option_value_floor) value = 0;
    r.value = value;
    return value;
  }

  const double d1 = (std::log(s_net / strike) + (rate - q + volatility * volatility / 2) * T) / sigma_root_t;
  const double d2 = d1 - sigma_root_t;
  const double n1 = NormalCdf(d1);
  const double n2 = NormalCdf(d2);
  const double phi1 = normal_density_factor * std::exp(-d1 * d1 / 2);
  const double vc = sd * n1 - kd * n2;

  double theta = 0, vega = 0, gamma = 0;
  if (greek_flags != 0) {
    if (want_theta) theta = sd * volatility * phi1 / (2 * root_t) + rate * kd * n2;
    if (want_vega) vega = root_t * sd * phi1;
    // No density at d1 is no gamma, even where the denominator underflows.
    if (want_gamma) gamma = phi1 > 0 ? phi1 * sd / (s_net * s_net * volatility * root_t) : 0.0;
  }
  r.note = note_plain;

  double value;
  if (type == 'P') {
    const double vp = vc - sd + kd;
    if (strike - s_net > vp && style == 'A') {
      value = strike - s_net;
      r.delta = -1;
      r.note = note_immediate_exercise;
    } else {
      value = vp;
      r.delta = carry * (n1 - 1);
    }
    if (want_theta) {
      theta = theta - rate * strike * std::exp(-rate * T);
      if (q > 0) theta = theta + q * sd * (1 - n1);
      if (theta < 0) theta = 0;
    }
  } else {
    // Calls and warrants; a warrant skips the exercise test and is diluted.
    if (type != 'W' && spot - strike > vc && style == 'A') {
      value = spot - strike;
      r.delta = 1;
      r.note = note_immediate_exercise;
    } else {
      value = vc / divisor;
      r.delta = n1 * carry / divisor;
    }
    if (want_theta && q > 0) theta = theta - q * sd * n1;
    theta /= divisor;
    gamma /= divisor;
    vega /= divisor;
  }
  if (want_theta) r.theta = theta;
  if (want_vega) r.vega = vega;
  if (want_gamma) r.gamma = gamma;

  if (value < option_value_floor) value = 0;
  r.value = value;
  return value;
}

}  // namespace quendar
