// Polynomial least-squares fits in scaled abscissae, evaluated at query abscissae.
#pragma once

#include <cstdint>

namespace quendar {

// Fits a polynomial of degree deg to (x, y) after scaling x into [0, 1] by its
// minimum and maximum, and writes its values at the m query abscissae xe
// (scaled the same way) into fit. x and xe are left scaled. deg; 0 with every
// array untouched when n < 1, deg < 0, n < deg, x or y is null, xe or fit is
// null while m > 0, or work storage cannot be had or would pass the work
// bound; 0 with fit untouched when the abscissae have no range or the normal
// matrix has an all-zero row (only NaN makes one).
int16_t PolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit);
// As PolyReg after replacing every x and xe by (1 - 1.1^x) / 0.1 in place; a
// degree below 1 is refused as well.
int16_t AnnPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit);
// As PolyReg after replacing every x and xe by 1 / (1 + x) in place, -1 by
// 1000000; a degree below 1 is refused as well.
int16_t InvPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit);

}  // namespace quendar
