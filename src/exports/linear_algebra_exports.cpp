// Export of matrix inversion (cdecl: the caller removes the arguments).
#include "exports/boundary.h"
#include "numeric/lu.h"

extern "C" {

// The matrices are the caller's 1-based row tables: rows 1..n, columns 1..n.
QUENDAR_API int32_t invert(double **a, double **y, int32_t n) {
  if (n < 1 || !a || !y) return 0;
  for (int32_t i = 1; i <= n; ++i)
    if (!a[i] || !y[i]) return 0;
  return quendar::guarded(int32_t{0}, [&] { return quendar::invert(a, y, n); });
}

}  // extern "C"
