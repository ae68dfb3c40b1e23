// Exports of the symmetric eigenproblem: jacobi (cdecl: the caller removes the
// arguments) on 1-based row tables, CharRoots on a flat column-by-column array.
// Each routine checks its own arguments.
#include "quendar.h"
#include "numeric/eigen.h"

extern "C" {

// a and v are the caller's row tables, rows 1..n, columns 1..n; d is 1-based.
QUENDAR_API int32_t jacobi(double **a, int32_t n, double *d, double **v) { return quendar::jacobi(a, n, d, v); }

QUENDAR_API int16_t QUENDAR_STDCALL CharRoots(const double *in, int32_t n, double *out) {
  return quendar::CharRoots(in, n, out);
}

}  // extern "C"
