/*
 * Prepares a spline table in steps that build on each other: copy the arrays, derive the end
 * slopes, fit; a failed allocation stops each step before the vectors are touched.
 */
#include "numeric/spline_table.h"

namespace quendar {

bool spline_table_fit(SplineTable &s, double yp1, double ypn) {
  return !!s && spline_second_derivatives(s.x, s.y, s.n, yp1, ypn, s.y2) != 0;
}

bool spline_table_fit_chord(SplineTable &s) {
  if (!s || s.n < 2) return false;
  const double *x = s.x, *y = s.y;
  const int32_t n = s.n;
  // The width test avoids a division by zero before the fit can refuse the table.
  const double yp1 = x[2] - x[1] > 0 ? (y[2] - y[1]) / (x[2] - x[1]) : 0.0;
  const double ypn = x[n] - x[n - 1] > 0 ? (y[n] - y[n - 1]) / (x[n] - x[n - 1]) : 0.0;
  return spline_table_fit(s, yp1, ypn);
}

bool spline_table_from_arrays(SplineTable &s, const double *times, const double *values) {
  if (!s) return false;
  for (int32_t i = 1; i <= s.n; ++i) {
    s.x[i] = times[i - 1];
    s.y[i] = values[i - 1];
  }
  return spline_table_fit_chord(s);
}

}  // namespace quendar
