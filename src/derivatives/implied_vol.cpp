#include "derivatives/implied_vol.h"

#include <cmath>

#include "derivatives/binomial_tree.h"
#include "derivatives/closed_form.h"

namespace quendar {

namespace {

constexpr double least_slope = 1e-9;  // least difference of f values that counts as a slope
constexpr int32_t secant_steps_max = 50;
constexpr int32_t halvings_max = 49;
// Bracket width at which the secant phase stops: far below what repricing to
// the price tolerance needs, so it only ends searches that cannot get there.
constexpr double least_bracket = 1e-14;

// The fixed arguments of one search: f(x) values the option at volatility x.
struct Objective {
  int32_t style, method;
  double exercise_day, strike;
  char type;
  double spot, dividend_value;
  const double *factors;
  double market_price, value_day, rate, yield, dilution;
  int32_t n;
  double *lattice, *node_values;
  OptionResult *scratch;
};

// f(x): the market price less the model value at volatility x.
double gap(const Objective &o, double x) {
  const double value =
      o.method == 'A'
          ? ClosedFormOptionValue(o.style, 0, o.exercise_day, o.strike, o.type, o.spot, o.dividend_value,
                                  o.value_day, x, o.rate, o.yield, o.dilution, o.scratch)
          : BinomialOptionValue(o.style, o.exercise_day, o.strike, o.type, o.spot, o.factors, o.value_day, x,
                                o.rate, o.yield, o.n, o.lattice, o.node_values, o.scratch);
  return o.market_price - value;
}

// The narrowest known interval around the root: f(lo) > 0 > f(hi).
struct Bracket {
  double lo, hi, f_lo, f_hi;
};

bool inside(const Bracket &b, double x) { return x > b.lo && x < b.hi; }

// A valued point inside the bracket replaces the end on its side of the root.
void narrow(Bracket *b, double x, double fx) {
  if (!inside(*b, x)) return;
  if (fx > 0) {
    b->lo = x;
    b->f_lo = fx;
  } else if (fx < 0) {
    b->hi = x;
    b->f_hi = fx;
  }
}

// The end whose value is nearer the market price.
double nearer_end(const Bracket &b) { return std::fabs(b.f_lo) <= std::fabs(b.f_hi) ? b.lo : b.hi; }

bool reprices(double fx) { return std::fabs(fx) <= implied_vol_price_tolerance; }

double bisect(const Objective &f, double lo, double hi, double f_lo, double f_hi) {
  if (!(f_lo * f_hi < 0)) return 0.0;
  // x is the end where the model value exceeds the market price (f < 0), x + w the other.
  double x, w, fx, f_other;
  if (f_lo < 0) {
    x = lo, w = hi - lo, fx = f_lo, f_other = f_hi;
  } else {
    x = hi, w = lo - hi, fx = f_hi, f_other = f_lo;
  }
  for (int32_t k = 1; k <= halvings_max; ++k) {
    w = w / 2;
    const double m = x + w;
    const double fm = gap(f, m);
    if (reprices(fm)) return m;
    if (fm < 0) {
      x = m;
      fx = fm;
    } else {
      f_other = fm;
    }
    if (std::fabs(w) < implied_vol_bracket_tolerance) break;
  }
  return std::fabs(fx) <= std::fabs(f_other) ? x : x + w;
}

}  // namespace

double OptionImpliedVolBisect(int32_t style, int32_t method, double exercise_day, double strike,
                              char type, double spot, double dividend_value, const double *factors,
                              double market_price, double value_day, double rate, double yield,
                              double dilution, int32_t n, double lo, double hi, double f_lo,
                              double f_hi, double *lattice, double *node_values,
                              OptionResult *scratch) {
  const Objective f{style,  method, exercise_day, strike, type, spot, dividend_value, factors, market_price,
                    value_day, rate, yield, dilution, n, lattice, node_values, scratch};
  return bisect(f, lo, hi, f_lo, f_hi);
}

double OptionImpliedVol(int32_t style, double x0, double f0, int32_t method, double exercise_day,
                        double strike, char type, double spot, double dividend_value,
                        const double *factors, double market_price, double value_day, double rate,
                        double yield, double dilution, int32_t n, double lo, double hi, double f_lo,
                        double f_hi, double *lattice, double *node_values, OptionResult *scratch) {
  const Objective f{style,  method, exercise_day, strike, type, spot, dividend_value, factors, market_price,
                    value_day, rate, yield, dilution, n, lattice, node_values, scratch};
  Bracket b{lo, hi, f_lo, f_hi};
  narrow(&b, x0, f0);
  if (inside(b, x0) && reprices(f0)) return 100 * x0;

  // The secant pair starts at x0 and 1.05 x0 (0.1 below 0); a second point
  // outside the bracket, or no slope between the two, starts it at the bracket ends.
  double xa = x0, fa = f0;
  double xb = 1.05 * x0;
  if (xb < 0) xb = 0.1;
  double fb = 0;
  bool from_bracket = !(xb >= lo && xb <= hi);
  if (!from_bracket) {
    fb = xb == xa ? fa : gap(f, xb);
    if (inside(b, xb) && reprices(fb)) return 100 * xb;
    narrow(&b, xb, fb);
    from_bracket = std::fabs(fb - fa) < least_slope;
  }
  if (from_bracket) {
    xa = lo, fa = f_lo;
    xb = hi, fb = f_hi;
  }

  // Secant steps; a step that would leave the known bracket, or follow one
  // that did not halve |f|, is replaced by a bisection step of the bracket.
  double x = 0;
  bool halve = false;
  for (int32_t i = 0; i <= secant_steps_max; ++i) {
    const bool slope = std::fabs(fb - fa) > least_slope;
    if (slope) x = xb - fb * (xb - xa) / (fb - fa);
    const bool secant = slope && !halve && inside(b, x);
    if (!secant) {
      if (!slope && !(std::fabs(b.f_hi - b.f_lo) > least_slope)) return 100 * x;  // flat everywhere
      if (!(b.f_lo * b.f_hi < 0)) return 100 * bisect(f, b.lo, b.hi, b.f_lo, b.f_hi);  // no sign change: 0
      x = b.lo + (b.hi - b.lo) / 2;
    }
    const double fx = gap(f, x);
    if (reprices(fx)) return 100 * x;
    narrow(&b, x, fx);
    if (b.hi - b.lo <= least_bracket) return 100 * nearer_end(b);
    halve = secant && !(std::fabs(fx) <= std::fabs(fb) / 2);
    xa = xb, fa = fb;
    xb = x, fb = fx;
  }
  // Secant steps that do not settle: bisect what is left of the bracket.
  return 100 * bisect(f, b.lo, b.hi, b.f_lo, b.f_hi);
}

}  // namespace quendar
