#include "fixed_income/zero_curve_fit.h"

#include <cmath>

#include "fixed_income/bond_price.h"
#include "fixed_income/coupon_period.h"
#include "fixed_income/period_count.h"

namespace quendar {

namespace {

// Discount factor of a flow p periods away on the model curve, compounded f times a year.
// A flow at t = 0 is worth its amount: the model (1/t on type 2) is not evaluated there.
double model_discount(double p, int16_t f, const double *coefficients, int16_t type, int16_t n_coef) {
  if (p == 0) return 1.0;
  const double v = 1 + ZeroCurveModel(p / f, coefficients, type, n_coef) / f;
  return std::pow(v, -p);
}

}  // namespace

double ZeroCurveModel(double t, const double *coefficients, int16_t type, int16_t n_coef) {
  if ((type != 1 && type != 2) || n_coef < 1) return 0.0;
  double r = coefficients[0], b = 1;
  for (int32_t i = 1; i < n_coef; ++i) {
    b = b * t;
    r = type == 1 ? r + b * coefficients[i] : r + coefficients[i] / b;
  }
  return r;
}

double FitZeroCurve(int16_t n, int32_t settlement, const int32_t *maturities, const double *coupons,
                    const double *yields, const double *coefficients, double *curve_prices, int16_t type,
                    int16_t n_coef) {
  if (n <= 5 || !maturities || !coupons || !yields || !curve_prices) return 0.0;
  // The coefficients are read only by a polynomial curve with at least one of them.
  if ((type == 1 || type == 2) && n_coef >= 1 && !coefficients) return 0.0;
  double sum = 0;
  for (int32_t i = 0; i < n; ++i) {
    double frac = 0, T = 0;
    int16_t ex_interest = 0, f = 2;
    BondAustParameters(settlement, maturities[i], &frac, &T, &ex_interest, &f);
    const double yield_price = BondPrice(T, frac, ex_interest, f, coupons[i], yields[i]);
    // The count is held in 16 bits; dates outside the calendar could give a term
    // beyond that range, which wraps as a 16-bit store would instead of overflowing.
    int32_t whole = 0;
    truncated_count(f * T, &whole);
    const auto n_periods = static_cast<int16_t>(whole);
    const double K = 100 * coupons[i] / f;
    auto df = [&](double p) { return model_discount(p, f, coefficients, type, n_coef); };
    double price;
    if (n_periods <= 0) {
      price = (100 + K) * df(frac);
    } else {
      price = ex_interest < 1 ? K * df(frac) : 0.0;
      for (int32_t j = 1; j <= n_periods - 1; ++j) price = price + K * df(j + frac);
      price = price + (100 + K) * df(n_periods + frac);
    }
    curve_prices[i] = price;
    sum = sum + std::pow(yield_price - price, 2.0);
  }
  return sum;
}

}  // namespace quendar
