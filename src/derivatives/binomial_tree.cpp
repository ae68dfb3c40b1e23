#include "derivatives/binomial_tree.h"

#include <cmath>

#include "derivatives/option_engine.h"

namespace quendar {

namespace {

constexpr double least_time_step = 2.74e-6;  // years, about a thousandth of a day

// Node values at layer i are stored by index m = 0..i counted from the
// in-the-money end: m is the number of down moves for a call, of up moves for
// a put, so a node's children are m (towards the money) and m + 1 at layer
// i + 1 and the price is base * lattice[n + sign * (i - 2m)]. Values are
// non-increasing in m; once a node is worth 0, every node beyond it is 0.
// zero_from is the first index known to be 0 (not stored beyond it, except
// that node_values[zero_from] itself holds 0 for the layer below to read).
struct Layer {
  double base;
  int32_t zero_from;
};

template <bool Put>
inline double exercise_value(double price, double strike) {
  return Put ? strike - price : price - strike;
}

template <bool Put>
inline int32_t lattice_index(int32_t n, int32_t i, int32_t m) {
  return Put ? n - (i - 2 * m) : n + (i - 2 * m);
}

template <bool Put>
int32_t expiry_layer(int32_t n, double base, double strike, const double *lattice, double *v) {
  for (int32_t m = 0; m <= n; ++m) {
    const double payoff = exercise_value<Put>(base * lattice[lattice_index<Put>(n, n, m)], strike);
    if (!(payoff > 0)) {
      v[m] = 0;
      return m;
    }
    v[m] = payoff;
  }
  return n + 1;
}

// One backward step from layer i + 1 (zero from child_zero) to layer i; returns
// layer i's zero_from. The nodes with a live child are computed in one pass
// without a test per node, then the trailing zeros are found from the end.
template <bool Put>
int32_t backward_layer(int32_t n, int32_t i, double base, double strike, double toward, double away,
                       int32_t child_zero, const double *__restrict lattice, double *__restrict v) {
  const int32_t full = child_zero < i + 1 ? child_zero : i + 1;
  const double *prices = lattice + lattice_index<Put>(n, i, 0);  // node m at prices[+-2m]
  for (int32_t m = 0; m < full; ++m) {
    const double hold = toward * v[m] + away * v[m + 1];
    const double exercise = exercise_value<Put>(base * prices[Put ? 2 * m : -2 * m], strike);
    v[m] = hold > exercise ? hold : exercise;
  }
  int32_t zero_from = full;
  while (zero_from > 0 && !(v[zero_from - 1] > 0)) --zero_from;
  if (zero_from < full) return zero_from;  // v[zero_from] holds its computed 0
  // Beyond the children's zero region only exercise can be worth anything
  // (possible where a dividend lowers the next layer's prices).
  for (int32_t m = full; m <= i; ++m) {
    const double exercise = exercise_value<Put>(base * prices[Put ? 2 * m : -2 * m], strike);
    if (!(exercise > 0)) {
      v[m] = 0;
      return m;
    }
    v[m] = exercise;
  }
  return i + 1;
}

inline double node(const double *v, int32_t zero_from, int32_t m) { return m < zero_from ? v[m] : 0.0; }

struct TreeNodes {
  double root, theta_point, up_up, up_down, down_down;
};

// Backward induction; keeps the root, the theta point and layer 2's three nodes.
template <bool Put>
TreeNodes induct(int32_t n, double spot, double strike, const double *factors, double pu, double pd,
                 const double *lattice, double *v) {
  // A call moves toward the money on an up move, a put on a down move.
  const double toward = Put ? pd : pu;
  const double away = Put ? pu : pd;
  TreeNodes kept{};
  int32_t zero_from = expiry_layer<Put>(n, spot * factors[n - 1], strike, lattice, v);
  // The theta point is index 2 of layer 4, the centre node; with n = 4 that is
  // the last layer, and with n = 3, which has no layer 4, index 2 of the last
  // layer (price base_3 * d for a call, base_3 * u for a put) stands in.
  if (n <= 4) kept.theta_point = node(v, zero_from, 2);
  for (int32_t i = n - 1; i >= 0; --i) {
    const double base = i >= 1 ? spot * factors[i - 1] : spot;
    zero_from = backward_layer<Put>(n, i, base, strike, toward, away, zero_from, lattice, v);
    if (i == 4) kept.theta_point = node(v, zero_from, 2);
    if (i == 2) {
      // Index 0 is the in-the-money end: u^2 for a call, d^2 for a put.
      const double itm = node(v, zero_from, 0), mid = node(v, zero_from, 1), otm = node(v, zero_from, 2);
      kept.up_up = Put ? otm : itm;
      kept.up_down = mid;
      kept.down_down = Put ? itm : otm;
    }
  }
  kept.root = node(v, zero_from, 0);
  return kept;
}

}  // namespace

void DividendTreeFactor(double day, double ratio, double value_day, double expiry_day, int32_t n,
                        double *factors) {
  if (!(ratio > 0 && value_day < day && day <= expiry_day)) return;
  // Clamped as a double so that the conversion is always defined.
  double k = std::trunc((day - value_day) * (n - 2) / (expiry_day - value_day) + 2);
  if (!(k <= n - 1)) k = n - 1;
  if (k < 0) k = 0;
  const int32_t index = static_cast<int32_t>(k);
  factors[index] = factors[index] * (1 - ratio);
}

double DeterministicExerciseValue(char type, double strike, double spot, const double *factors,
                                  int32_t n, double rate, double days, OptionResult *result) {
  const double h = days / (n * 365.0);
  const bool put = type == 'P';
  double best = 0;
  for (int32_t i = 0; i < n; ++i) {
    const double discounted_strike = strike * std::exp(-rate * h * i);
    const double x = put ? discounted_strike - spot * factors[i] : spot * factors[i] - discounted_strike;
    if (x > best) best = x;
  }
  result->value = best;
  result->delta = put ? -1.0 : 1.0;
  result->gamma = result->theta = result->vega = 0;
  return best;
}

double BinomialOptionValue(int32_t /*style: every node may be exercised*/, double expiry_day,
                           double strike, char type, double spot, const double *factors,
                           double value_day, double volatility, double rate, double yield, int32_t n,
                           double *lattice, double *node_values, OptionResult *result) {
  OptionResult &r = *result;
  if (strike <= 0 || spot <= 0) {
    r.value = r.delta = r.gamma = r.theta = r.vega = 0;
    return 0.0;
  }
  const double days = expiry_day - value_day;
  if (days <= 0) return IntrinsicValue(strike, spot, type, result);
  if (volatility <= 0) return DeterministicExerciseValue(type, strike, spot, factors, n, rate, days, result);
  const bool put = type == 'P';

  double dt = days / ((n - 2) * 365.0);
  if (dt < least_time_step) dt = least_time_step;
  const double u = std::exp(volatility * std::sqrt(dt));
  const double d = 1 / u;
  lattice[n] = 1;
  lattice[n + 1] = u;
  lattice[n - 1] = d;
  for (int32_t k = 1; k <= n - 1; ++k) {
    lattice[n + k + 1] = lattice[n + k] * u;
    lattice[n - k - 1] = lattice[n - k] * d;
  }

  double g, p;
  if (yield < 0) {
    g = 1;
    p = (1 - d) / (u - d);
  } else if (yield > 0) {
    g = std::exp(rate * dt);
    p = (std::exp((rate - yield) * dt) - d) / (u - d);
  } else {
    g = std::exp(rate * dt);
    p = (g - d) / (u - d);
  }
  // A volatility too small to part u from d leaves p undefined: deterministic as well.
  if (u == d || p > 1 || p < 0) return DeterministicExerciseValue(type, strike, spot, factors, n, rate, days, result);
  const double pu = p / g;
  const double pd = (1 - p) / g;

  const TreeNodes t = put ? induct<true>(n, spot, strike, factors, pu, pd, lattice, node_values)
                          : induct<false>(n, spot, strike, factors, pu, pd, lattice, node_values);

  double value = t.up_down;
  const double uu = u * u, dd = d * d;
  double delta = (t.up_up - t.down_down) / (spot * (uu - dd));
  const double gamma =
      ((t.up_up - t.up_down) / (spot * (uu - 1)) - (t.up_down - t.down_down) / (spot * (1 - dd))) * 2 /
      (spot * (uu - dd));
  // The theta point lies 2 steps after the root, or 3 when n = 3 stops at layer 3.
  const double theta = (t.root - t.theta_point) / ((n == 3 ? 3 : 4) * dt);

  const double immediate = put ? strike - spot : spot - strike;
  if (immediate > value) {
    value = immediate;
    delta = put ? -1.0 : 1.0;
    r.note = note_immediate_exercise;
  } else {
    r.note = note_plain;
  }
  if (value < option_value_floor) value = 0;
  r.value = value;
  r.delta = delta;
  r.gamma = gamma;
  r.theta = theta;
  return value;
}

}  // namespace quendar
