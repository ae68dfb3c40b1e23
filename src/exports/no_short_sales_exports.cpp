// Exports of the no-short-sales weights (the N family). Each is one call of its
// routine, which checks counts and pointers before anything is allocated or written.
#include "quendar.h"
#include "portfolio/no_short_sales_weights.h"

extern "C" {

// array is read-only and w receives the result, so the caller owns both and must provide w before
// the call.
QUENDAR_API int16_t QUENDAR_STDCALL vbWRMLN(const double *array, double *w, int16_t a, int16_t m) {
  return quendar::vbWRMLN(array, w, a, m);
}

// The result is the double itself, so there is no output array, unlike the weight exports around
// it.
QUENDAR_API double QUENDAR_STDCALL vbVSSN(const double *array, int16_t n) {
  return quendar::vbVSSN(array, n);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWSSN(const double *array, double *w, int16_t n) {
  return quendar::vbWSSN(array, w, n);
}

// Takes the arguments of vbWRSSN without w: one input can be passed to both, for the scalar here
// and the weights there.
QUENDAR_API double QUENDAR_STDCALL vbVRSSN(const double *array, int16_t n, int16_t k, int16_t m) {
  return quendar::vbVRSSN(array, n, k, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWRSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m) {
  return quendar::vbWRSSN(array, w, n, k, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWGSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m) {
  return quendar::vbWGSSN(array, w, n, k, m);
}

// The signature is that of vbWRMLN, so a mix-up of the two compiles.
QUENDAR_API int16_t QUENDAR_STDCALL vbQRMLN(const double *array, double *w, int16_t a, int16_t m) {
  return quendar::vbQRMLN(array, w, a, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL WMVPSSN(const double *array, double *w, int16_t n) {
  return quendar::WMVPSSN(array, w, n);
}

QUENDAR_API int16_t QUENDAR_STDCALL WGrowthSSN(const double *array, double *w, int16_t n) {
  return quendar::WGrowthSSN(array, w, n);
}

// lambda is added after the list that WMVPSSN and WGrowthSSN share, and is passed on as given.
QUENDAR_API int16_t QUENDAR_STDCALL WGeneralSSN(const double *array, double *w, int16_t n, double lambda) {
  return quendar::WGeneralSSN(array, w, n, lambda);
}

}  // extern "C"
