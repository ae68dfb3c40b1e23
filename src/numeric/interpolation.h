// Linear and cubic-spline interpolation over the caller's 0-based arrays:
// abscissae xs[0..n-1], ordinates ys[0..n-1], query points xq[0..nq-1],
// results out[0..nq-1]. xs, ys and xq are not changed.
#pragma once

#include <cstdint>

namespace quendar {

// Linear interpolation over abscissae in any order, extrapolating along the
// first or last segment; a segment of two equal abscissae gives the upper
// point's ordinate. Returns 1 done (nq <= 0 writes nothing); 0 with nothing
// written when n < 2, a needed pointer is null or work storage cannot be had.
int16_t LinInt(const double *xs, const double *ys, const double *xq, double *out, int16_t n, int16_t nq);

// Cubic spline with chord end slopes over strictly ascending abscissae; yp1 and
// ypn are not read. Returns 1 done (nq <= 0 writes nothing); 0 with nothing
// written when n < 2, the abscissae do not strictly ascend, a needed pointer is
// null or work storage cannot be had.
int16_t CubSpline(const double *xs, const double *ys, const double *xq, double *out, int16_t n, int16_t nq,
                  double yp1, double ypn);

}  // namespace quendar
