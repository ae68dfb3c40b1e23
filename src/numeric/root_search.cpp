/*
 * Finds where an error function crosses zero. root_bracket_scan walks upwards until the error is
 * no longer positive, and its stopping point can serve as one end of the bracket for
 * root_brent_search, which mixes interpolation with bisection.
 */
#include "numeric/root_search.h"

#include <algorithm>
#include <cmath>

namespace quendar {

void root_bracket_scan(RootErrorFunction f, const void *context, double f0, double *x, double *fx) {
  double at = 0.0, value = f0;
  // The loop also ends on a NaN, or at the cap with the error still positive, so stopping does not
  // prove a sign change.
  while (value > 0 && at < 100) {
    at = at + 0.2;
    value = f(at, context);
  }
  *x = at;
  *fx = value;
}

double root_brent_search(double a, double b, double tol, double fa, double fb, RootErrorFunction f, const void *context,
                         bool *converged) {
  if (converged) *converged = false;
  if (!std::isfinite(fa) || !std::isfinite(fb)) return 0.0;
  // Equal fc and fb send the first pass through the reset below; if fb is 0, b is returned at
  // once.
  double c = a, fc = fb;
  double d = b - a, e = d;  // set before any use, whatever the first pass does
  for (int iter = 1; iter <= 100; ++iter) {
    if (fb * fc > 0) {
      c = a;
      fc = fa;
      d = b - a;
      e = d;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 6e-8 * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0) {
      if (converged) *converged = true;
      return b;
    }
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        p = 2 * xm * s;
        q = 1 - s;
      } else {
        q = fa / fc;
        const double r = fb / fc;
        p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
        q = (q - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      // Interpolation is kept only if it moves less than three quarters of the way from b to c and
      // less than half of e; otherwise the step is a bisection.
      if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (std::fabs(d) > tol1)
      b = b + d;
    else
      b = b + (xm > 0 ? std::fabs(tol1) : -std::fabs(tol1));
    fb = f(b, context);
    if (!std::isfinite(fb)) return 0.0;
  }
  return 0.0;
}

}  // namespace quendar
