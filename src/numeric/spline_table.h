// The table of a cubic spline in work vectors of its own, and the one set-up of every
// spline the library builds over a caller's curve: 1-based copies of the 0-based
// arrays, chord end slopes, the fit.
#pragma once

#include <cstdint>

#include "numeric/bounded_owner.h"
#include "numeric/spline.h"

namespace quendar {

// Abscissae x (strictly ascending), ordinates y and second derivatives y2 over 1..n.
// The three vectors are allocated in that order when the table is made and released
// when it goes out of scope; !table tells that an allocation failed.
struct SplineTable {
  explicit SplineTable(int32_t points) : n(points), x(1, points), y(1, points), y2(1, points) {}
  bool operator!() const { return !x || !y || !y2; }

  int32_t n;
  OwnedVector<double> x, y, y2;
};

// Fills y2 for the end slopes yp1 (at x[1]) and ypn (at x[n]). False for a table whose
// allocation failed, abscissae that do not strictly ascend or a fit whose work vector
// cannot be had.
bool spline_table_fit(SplineTable &s, double yp1, double ypn);

// spline_table_fit with chord end slopes: each end takes the slope of its end chord, or 0
// when that chord has no positive width.
bool spline_table_fit_chord(SplineTable &s);

// Copies times[0..n-1] into x[1..n] and values[0..n-1] into y[1..n], then fits with chord
// end slopes; false as spline_table_fit.
bool spline_table_from_arrays(SplineTable &s, const double *times, const double *values);

// The spline's value at t; false with *out untouched when t meets a zero-width interval.
inline bool spline_table_value(const SplineTable &s, double t, double *out) {
  return spline_evaluate(s.x, s.y, s.y2, s.n, t, out) != 0;
}

}  // namespace quendar
