// Exports of linear and cubic-spline interpolation.
#include "numeric/interpolation.h"
#include "quendar.h"

extern "C" {

// The first six arguments are those of LinInt in the same order; yp1 and ypn are added at the end.
// The output array comes before both counts.
QUENDAR_API int16_t QUENDAR_STDCALL CubSpline(const double *xs, const double *ys, const double *xq, double *out,
                                              int16_t n, int16_t nq, double yp1, double ypn) {
  return quendar::CubSpline(xs, ys, xq, out, n, nq, yp1, ypn);
}

QUENDAR_API int16_t QUENDAR_STDCALL LinInt(const double *xs, const double *ys, const double *xq, double *out,
                                           int16_t n, int16_t nq) {
  return quendar::LinInt(xs, ys, xq, out, n, nq);
}

}  // extern "C"
