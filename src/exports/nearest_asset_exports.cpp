// Exports of the nearest-asset weights. Counts and pointers are checked by the
// routines before anything is allocated or written.
#include "exports/boundary.h"
#include "portfolio/nearest_asset.h"

extern "C" {

QUENDAR_API int16_t QUENDAR_STDCALL WNearestA(const double *array, double *w, int16_t a, int16_t k) {
  return quendar::guarded<int16_t>(1, [&] { return quendar::WNearestA(array, w, a, k); });
}

QUENDAR_API int16_t QUENDAR_STDCALL WNearestN(const double *array, double *w, int16_t a, int16_t k) {
  return quendar::guarded<int16_t>(1, [&] { return quendar::WNearestN(array, w, a, k); });
}

}  // extern "C"
