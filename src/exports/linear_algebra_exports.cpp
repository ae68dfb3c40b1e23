// Export of matrix inversion (cdecl: the caller removes the arguments); the
// routine checks its own arguments.
#include "quendar.h"
#include "numeric/lu.h"

extern "C" {

// The matrices are the caller's 1-based row tables: rows 1..n, columns 1..n.
QUENDAR_API int32_t invert(double **a, double **y, int32_t n) { return quendar::invert(a, y, n); }

}  // extern "C"
