#include "fixed_income/bond_portfolio.h"

#include <cmath>
#include <cstddef>

#include "numeric/root_search.h"

namespace quendar {

namespace {

// Largest bond count whose packed array of 1 + 7N elements a 32-bit count can index.
constexpr double max_portfolio_bonds = (2147483647.0 - 1) / 7;

struct PortfolioErrorContext {
  double *array;
  double target;
};

double portfolio_error(double trial_yield, const void *context) {
  const auto *c = static_cast<const PortfolioErrorContext *>(context);
  return BondPortfolioError(c->array, trial_yield, c->target);
}

// Dirty price per 100 of one bond; an ex-interest bond starts its schedule one period later.
double portfolio_bond_price(double years_after_next, double frac, bool ex_interest, double frequency,
                            double coupon, double yield) {
  double n = frequency * years_after_next;
  const double cp = coupon / frequency;
  const double y = yield / frequency;
  const double v = 1 + y;
  if (ex_interest) {
    n = n - 1;
    frac = frac + 1;
  }
  if (y <= 0) return ((n + 1) * cp + 1) * 100;
  const double vn = std::pow(v, -n);
  return 100 * std::pow(v, -frac) * (vn + cp * (1 + (1 - vn) / y));
}

}  // namespace

int32_t portfolio_count(const double *a) {
  const double count = a[0];
  if (!(count >= 1 && count <= max_portfolio_bonds)) return 0;  // also rejects NaN
  return static_cast<int32_t>(count);
}

double BondPortfolioValue(const double *a) {
  const std::ptrdiff_t n = portfolio_count(a);
  double value = 0;
  for (std::ptrdiff_t j = 1; j <= n; ++j) {
    // A non-zero integer part means ex-interest (taken in doubles: no integer conversion).
    const bool ex_interest = std::trunc(a[2 * n + j]) != 0.0;
    value += a[6 * n + j] *
             portfolio_bond_price(a[j], a[n + j], ex_interest, a[3 * n + j], a[4 * n + j], a[5 * n + j]);
  }
  return value;
}

double BondPortfolioError(double *a, double trial_yield, double target) {
  const std::ptrdiff_t n = portfolio_count(a);
  for (std::ptrdiff_t j = 1; j <= n; ++j) a[5 * n + j] = trial_yield;
  return BondPortfolioValue(a) - target;
}

double BondPortfolioRoot(double a, double b, double fa, double fb, double tol, double *array,
                         double target, bool *converged) {
  const PortfolioErrorContext context{array, target};
  return root_brent_search(a, b, tol, fa, fb, portfolio_error, &context, converged);
}

double BondIRR(double *a) {
  if (!a) return 0.0;
  const std::ptrdiff_t n = portfolio_count(a);
  if (n <= 0) return 0.0;
  // The common frequency: the integer part of the largest one, kept in a double.
  double frequency = std::trunc(a[3 * n + 1]);
  for (std::ptrdiff_t k = 3 * n + 1; k <= 4 * n; ++k)
    if (frequency < a[k]) frequency = std::trunc(a[k]);
  // The prices divide by it: a common frequency below 1 or not finite is refused
  // before anything is written.
  if (!(frequency >= 1 && std::isfinite(frequency))) return 0.0;
  for (std::ptrdiff_t j = 1; j <= n; ++j) a[3 * n + j] = frequency;

  const double target = BondPortfolioValue(a);
  const PortfolioErrorContext context{a, target};
  const double f0 = portfolio_error(0.0, &context);
  if (f0 < 0) return 0.0;
  double x, fx;
  root_bracket_scan(portfolio_error, &context, f0, &x, &fx);
  if (x >= 100) return x;  // the scan's last trial
  bool converged = false;
  const double root = BondPortfolioRoot(0, x, f0, fx, 1e-8, a, target, &converged);
  // Brent returns its best point, not always its last trial: the yield column holds
  // the returned yield. A search that gives up leaves its last trial there.
  if (converged)
    for (std::ptrdiff_t j = 1; j <= n; ++j) a[5 * n + j] = root;
  return root;
}

}  // namespace quendar
