// Exports of the nearest-asset weights. Each is one call of its routine, which
// checks counts and pointers before anything is allocated or written.
#include "quendar.h"
#include "portfolio/nearest_asset.h"

extern "C" {

QUENDAR_API int16_t QUENDAR_STDCALL WNearestA(const double *array, double *w, int16_t a, int16_t k) {
  return quendar::WNearestA(array, w, a, k);
}

QUENDAR_API int16_t QUENDAR_STDCALL WNearestN(const double *array, double *w, int16_t a, int16_t k) {
  return quendar::WNearestN(array, w, a, k);
}

}  // extern "C"
