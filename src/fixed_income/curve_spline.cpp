/*
 * Sets up a cubic spline in two stages, storage first and then second derivatives, after which it
 * can be read. CurveSplineFromArrays runs both stages from the caller's arrays; a caller filling x
 * and y itself must do so between the allocation and a fit.
 */
#include "fixed_income/curve_spline.h"

#include "numeric/bounded_array.h"
#include "numeric/spline.h"

namespace quendar {

bool CurveSplineAllocate(CurveSpline *s, int32_t n) {
  s->n = n;
  s->x = dvector(1, n);
  s->y = dvector(1, n);
  s->y2 = dvector(1, n);
  if (s->x && s->y && s->y2) return true;
  // One or two vectors may already be held, and n must still be their size here.
  CurveSplineRelease(s);
  return false;
}

bool CurveSplineFit(CurveSpline *s, double yp1, double ypn) {
  return spline_second_derivatives(s->x, s->y, s->n, yp1, ypn, s->y2) != 0;
}

bool CurveSplineFitChord(CurveSpline *s) {
  const double *x = s->x, *y = s->y;
  const int32_t n = s->n;
  // End points (1, 0.04) and (3, 0.05) give a slope of 0.01 / 2 = 0.005.
  const double yp1 = x[2] - x[1] > 0 ? (y[2] - y[1]) / (x[2] - x[1]) : 0.0;
  const double ypn = x[n] - x[n - 1] > 0 ? (y[n] - y[n - 1]) / (x[n] - x[n - 1]) : 0.0;
  return CurveSplineFit(s, yp1, ypn);
}

bool CurveSplineFromArrays(CurveSpline *s, const double *times, const double *values, int32_t n) {
  if (n < 2 || !strictly_ascending(times, n) || !CurveSplineAllocate(s, n)) return false;
  for (int32_t i = 1; i <= n; ++i) {
    s->x[i] = times[i - 1];
    s->y[i] = values[i - 1];
  }
  if (CurveSplineFitChord(s)) return true;
  CurveSplineRelease(s);
  return false;
}

bool CurveSplineValue(const CurveSpline &s, double t, double *out) {
  return spline_evaluate(s.x, s.y, s.y2, s.n, t, out) != 0;
}

void CurveSplineRelease(CurveSpline *s) {
  release_dvector(s->x, 1, s->n);
  release_dvector(s->y, 1, s->n);
  release_dvector(s->y2, 1, s->n);
  s->x = s->y = s->y2 = nullptr;
}

}  // namespace quendar
