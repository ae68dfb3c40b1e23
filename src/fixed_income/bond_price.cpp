#include "fixed_income/bond_price.h"

#include <cmath>

#include "numeric/root_search.h"

namespace quendar {

namespace {

// Holds all pricing inputs except the yield, the one variable the root search moves.
struct PriceErrorContext {
  double target_price, years_after_next, frac;
  int16_t ex_interest, frequency;
  double coupon;
};

double price_error(double yield, const void *context) {
  const auto *c = static_cast<const PriceErrorContext *>(context);
  return BondPriceError(c->target_price, c->years_after_next, c->frac, c->ex_interest, c->frequency,
                        c->coupon, yield);
}

}  // namespace

double AnnuityFactor(double periods, double rate) {
  if (periods <= 0) return 0.0;
  if (rate == 0) return periods;  // the limit of the formula
  // (1 - (1 + y)^-n) / y, in a form that keeps its precision for tiny y.
  if (rate > -1) return -std::expm1(-periods * std::log1p(rate)) / rate;
  // At a rate of -1 or below log1p has no finite value, so the plain power form is used.
  return (1 - std::pow(1 + rate, -periods)) / rate;
}

double BondPrice(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                 double coupon, double yield) {
  if (frequency < 1) return 0.0;  // no coupon period
  if (years_after_next < 0) return 100.0;
  const double n = frequency * years_after_next;
  const double c = coupon / frequency;
  const double y = yield / frequency;
  const double v = 1 + y;
  if (y <= 0) return ex_interest < 1 ? ((n + 1) * c + 1) * 100 : (n * c + 1) * 100;
  const double k = ex_interest < 1 ? c : 0.0;
  return 100 * std::pow(v, -frac) * (c * AnnuityFactor(n, y) + std::pow(v, -n) + k);
}

double BondPriceError(double target_price, double years_after_next, double frac, int16_t ex_interest,
                      int16_t frequency, double coupon, double yield) {
  return BondPrice(years_after_next, frac, ex_interest, frequency, coupon, yield) - target_price;
}

double BondYieldRoot(double a, double b, double tol, double target_price, double years_after_next,
                     double frac, int16_t ex_interest, int16_t frequency, double coupon, double fa,
                     double fb) {
  const PriceErrorContext context{target_price, years_after_next, frac, ex_interest, frequency, coupon};
  return root_brent_search(a, b, tol, fa, fb, price_error, &context);
}

double BondIY(double price, double years_after_next, double frac, int16_t ex_interest,
              int16_t frequency, double coupon) {
  if (frequency < 1 || years_after_next + frac <= 0) return 0.0;
  const PriceErrorContext context{price, years_after_next, frac, ex_interest, frequency, coupon};
  const double f0 = price_error(0.0, &context);
  if (f0 < 0) return 0.0;
  double x, fx;
  root_bracket_scan(price_error, &context, f0, &x, &fx);
  if (x >= 100) return x;
  return BondYieldRoot(0, x, 1e-8, price, years_after_next, frac, ex_interest, frequency, coupon, f0, fx);
}

double BondBPV(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
               double coupon, double yield) {
  // Price gain for a yield one basis point lower.
  return BondPrice(years_after_next, frac, ex_interest, frequency, coupon, yield - 0.0001) -
         BondPrice(years_after_next, frac, ex_interest, frequency, coupon, yield);
}

}  // namespace quendar
