// Cubic splines over a table of 1-based ascending abscissae x, ordinates y and
// second derivatives y2.
#pragma once

#include <cstdint>

namespace quendar {

// An end slope strictly above this makes that end natural (second derivative 0).
constexpr double natural_end_slope_limit = 9.9e29;

// True when xs[0..n-1] strictly ascend (a NaN never does): every width a spline
// divides by is then above 0.
bool strictly_ascending(const double *xs, int32_t n);

// Fills y2[1..n] for the end slopes yp1 (at x[1]) and ypn (at x[n]).
// Returns 1 when done; 0 with y2 untouched when n < 2, when x[1..n] do not strictly
// ascend (a width of 0, below 0 or not a number) or when the work vector cannot be
// allocated, so that callers can reject.
int32_t spline_second_derivatives(const double *x, const double *y, int32_t n, double yp1, double ypn,
                                  double *y2);

// The spline's value at t (extrapolated by the end cubics outside x[1]..x[n]).
// Returns 1 with *out set; 0 with *out untouched when n < 2 or when the
// interval found has zero width.
int32_t spline_evaluate(const double *xa, const double *ya, const double *y2a, int32_t n, double t, double *out);

}  // namespace quendar
