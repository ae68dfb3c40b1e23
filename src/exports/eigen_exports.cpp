// Exports of the symmetric eigenproblem: jacobi (cdecl: the caller removes the
// arguments) on 1-based row tables, CharRoots on a flat column-by-column array.
#include "exports/boundary.h"
#include "numeric/eigen.h"

extern "C" {

// a and v are the caller's row tables, rows 1..n, columns 1..n; d is 1-based.
QUENDAR_API int32_t jacobi(double **a, int32_t n, double *d, double **v) {
  if (n < 1 || !a || !d || !v) return 0;
  for (int32_t i = 1; i <= n; ++i)
    if (!a[i] || !v[i]) return 0;
  return quendar::guarded(int32_t{0}, [&] { return quendar::jacobi(a, n, d, v); });
}

QUENDAR_API int16_t QUENDAR_STDCALL CharRoots(const double *in, int32_t n, double *out) {
  return quendar::guarded(int16_t{25}, [&] { return quendar::CharRoots(in, n, out); });
}

}  // extern "C"
