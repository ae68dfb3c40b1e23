// A cubic spline of a rate curve in 1-based work vectors, as the curve routines
// build it: from the caller's 0-based arrays or from points they fill in.
#pragma once

#include <cstdint>

namespace quendar {

struct CurveSpline {
  double *x = nullptr;   // abscissae 1..n, strictly ascending
  double *y = nullptr;   // ordinates 1..n
  double *y2 = nullptr;  // second derivatives 1..n
  int32_t n = 0;
};

// Allocates the three vectors over 1..n (n >= 2); false, nothing held, when that fails.
bool CurveSplineAllocate(CurveSpline *s, int32_t n);

// Fills the second derivatives for the given end slopes; false when that fails.
bool CurveSplineFit(CurveSpline *s, double yp1, double ypn);

// Fills the second derivatives with chord end slopes: each end takes the slope
// of its end chord, or 0 when that chord has no positive width.
bool CurveSplineFitChord(CurveSpline *s);

// Copies the caller's curve (n >= 2 points, strictly ascending times) and fits it with
// chord end slopes. False, nothing held, for times that do not strictly ascend or a
// failed allocation.
bool CurveSplineFromArrays(CurveSpline *s, const double *times, const double *values, int32_t n);

// The spline's value at t; false with *out untouched when t meets a zero-width interval.
bool CurveSplineValue(const CurveSpline &s, double t, double *out);

// Releases what the spline holds; safe on an empty spline.
void CurveSplineRelease(CurveSpline *s);

}  // namespace quendar
