/*
 * Fits a cubic spline and evaluates it. The fit solves a tridiagonal system for the second
 * derivatives in a forward and a backward sweep; evaluation finds an interval by bisection and
 * blends the values at its two ends. The fit must come first, and evaluation needs the same x and
 * y.
 */
#include "numeric/spline.h"

#include "numeric/bounded_owner.h"

namespace quendar {

bool strictly_ascending(const double *xs, int32_t n) {
  for (int32_t i = 1; i < n; ++i)
    if (!(xs[i] > xs[i - 1])) return false;
  return true;
}

int32_t spline_second_derivatives(const double *x, const double *y, int32_t n, double yp1, double ypn,
                                  double *y2) {
  if (n < 2) return 0;  // the end formulas need two points
  // The system divides by every width: one of 0, below 0 or not a number is refused
  // as the short table is.
  if (!strictly_ascending(x + 1, n)) return 0;
  OwnedVector<double> u(1, n - 1);
  if (!u) return 0;
  if (yp1 > natural_end_slope_limit) {
    y2[1] = u[1] = 0.0;
  } else {
    y2[1] = -0.5;
    u[1] = (3.0 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - yp1);
  }
  for (int32_t i = 2; i <= n - 1; ++i) {
    const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    const double p = sig * y2[i - 1] + 2.0;
    y2[i] = (sig - 1.0) / p;
    u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  double qn, un;
  if (ypn > natural_end_slope_limit) {
    qn = un = 0.0;
  } else {
    qn = 0.5;
    un = (3.0 / (x[n] - x[n - 1])) * (ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
  }
  y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1.0);
  // Until here y2[k] holds the factor on y2[k + 1] and u[k] the constant part, so the values can
  // only be resolved downwards from n.
  for (int32_t k = n - 1; k >= 1; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
  return 1;
}

int32_t spline_evaluate(const double *xa, const double *ya, const double *y2a, int32_t n, double t, double *out) {
  if (n < 2) return 0;
  int32_t klo = 1, khi = n;
  // For n = 5 and t above xa[5] the pair goes 1,5 then 3,5 then 4,5, so the last cubic is
  // extended.
  while (khi - klo > 1) {
    const int32_t k = klo + (khi - klo) / 2;  // (khi + klo) div 2 without overflow
    if (t < xa[k]) {
      khi = k;
    } else {
      klo = k;
    }
  }
  const double h = xa[khi] - xa[klo];
  if (h == 0.0) return 0;
  // The weights a and b add up to 1; at t = xa[klo] they are 1 and 0, the cubic terms vanish and
  // ya[klo] results.
  const double a = (xa[khi] - t) / h;
  const double b = (t - xa[klo]) / h;
  *out = a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0;
  return 1;
}

}  // namespace quendar
