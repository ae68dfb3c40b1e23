#include "derivatives/option_engine_paths.h"

#include "derivatives/binomial_tree.h"
#include "derivatives/closed_form.h"
#include "derivatives/implied_vol.h"
#include "numeric/bounded_owner.h"

namespace quendar {

namespace {

constexpr int32_t default_steps = 10;
// The bump is relative: at volatility 0.2 the repricing runs at 0.2 * 1.00025 = 0.20005.
constexpr double vega_bump = 0.025;      // volatility points of the vega repricing
constexpr double bracket_high = 9.99;   // 999 % volatility
constexpr double implied_vol_above_bracket = 999.9;

}  // namespace

void option_implied_vol_bracket(int32_t style, int32_t method, double volatility, double value,
                                double exercise_day, double strike, char type, double spot,
                                double dividend_value, const double *factors, double market_price,
                                double value_day, double rate, double yield, double dilution, int32_t n,
                                double *lattice, double *node_values, OptionResult *result) {
  OptionResult scratch{};
  auto value_at = [&](double x) {
    return method == 'A'
               ? ClosedFormOptionValue(style, 0, exercise_day, strike, type, spot, dividend_value, value_day, x,
                                       rate, yield, dilution, &scratch)
               : BinomialOptionValue(style, exercise_day, strike, type, spot, factors, value_day, x, rate, yield,
                                     n, lattice, node_values, &scratch);
  };
  const double z = value_at(0.0);
  double implied = 0, h = -1;
  if (market_price > z) {
    implied = implied_vol_above_bracket;
    h = value_at(bracket_high);
  }
  if (market_price < h)
    implied = OptionImpliedVol(style, volatility, market_price - value, method, exercise_day, strike, type, spot,
                               dividend_value, factors, market_price, value_day, rate, yield, dilution, n, 0.0,
                               bracket_high, market_price - z, market_price - h, lattice, node_values, &scratch);
  result->implied_volatility = implied;
}

bool option_tree_path(char style, int32_t greek_flags, int32_t want_implied_vol, double expiry_day,
                      double strike, char type, double spot, double market_price, double value_day,
                      double volatility, double rate, double yield, int32_t dividend_count,
                      const DividendRecord *dividends, int32_t steps, OptionResult *result, double *value) {
  if (steps <= 0) steps = default_steps;
  const int32_t n = steps >= tree_layers_max - 2 ? tree_layers_max : steps + 2;

  // One set of work arrays serves the valuation and every repricing.
  // Each is asked for only when the one before it was had.
  OwnedVector<double> factors(0, n);
  if (!factors) return false;
  OwnedVector<double> lattice(0, 2 * n);
  if (!lattice) return false;
  OwnedVector<double> node_values(0, n);
  if (!node_values) return false;

  for (int32_t i = 0; i <= n - 1; ++i) factors[i] = 1;
  for (int32_t i = 0; i < dividend_count; ++i)
    DividendTreeFactor(dividends[i].day, dividends[i].amount / spot, value_day, expiry_day, n, factors);
  for (int32_t i = 1; i <= n - 1; ++i) factors[i] = factors[i] * factors[i - 1];

  const double v = BinomialOptionValue(style, expiry_day, strike, type, spot, factors, value_day, volatility, rate,
                                       yield, n, lattice, node_values, result);
  if (volatility != 0 && (greek_flags & greek_vega) && v > 0) {
    OptionResult bumped{};
    const double v2 = BinomialOptionValue(style, expiry_day, strike, type, spot, factors, value_day,
                                          volatility * (1 + vega_bump / 100), rate, yield, n, lattice,
                                          node_values, &bumped);
    // A subnormal volatility's bump rounds to 0: no measurable change, vega 0.
    const double bump = vega_bump * volatility;
    result->vega = bump != 0 ? (v2 - v) * 100 / bump : 0.0;
  }
  if (want_implied_vol && market_price > 0)
    option_implied_vol_bracket(style, 'B', volatility, v, expiry_day, strike, type, spot, 0.0, factors,
                               market_price, value_day, rate, yield, 1.0, n, lattice, node_values, result);
  *value = v;
  return true;
}

}  // namespace quendar
