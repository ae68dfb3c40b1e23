// Exports of the closed-form weights (the A family). Each is one call of its
// routine, which checks counts and pointers before anything is allocated or written.
#include "quendar.h"
#include "portfolio/closed_form_weights.h"

extern "C" {

QUENDAR_API int16_t QUENDAR_STDCALL vbWRMLA(const double *array, double *w, int16_t a, int16_t m) {
  return quendar::vbWRMLA(array, w, a, m);
}

QUENDAR_API double QUENDAR_STDCALL vbVSSA(const double *array, int16_t n) {
  return quendar::vbVSSA(array, n);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWSSA(const double *array, double *w, int16_t n) {
  return quendar::vbWSSA(array, w, n);
}

QUENDAR_API double QUENDAR_STDCALL vbVRSSA(const double *array, int16_t n, int16_t k) {
  return quendar::vbVRSSA(array, n, k);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWRSSA(const double *array, double *w, int16_t n, int16_t k, int16_t unused) {
  return quendar::vbWRSSA(array, w, n, k, unused);
}

QUENDAR_API double QUENDAR_STDCALL vbVMLA(const double *array, int16_t a, int16_t m) {
  return quendar::vbVMLA(array, a, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWMLA(const double *array, double *w, int16_t a, int16_t m) {
  return quendar::vbWMLA(array, w, a, m);
}

QUENDAR_API double QUENDAR_STDCALL vbVRMLA(const double *array, int16_t a, int16_t m) {
  return quendar::vbVRMLA(array, a, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWRML1(const double *array, double *w, int16_t a, int16_t m) {
  return quendar::vbWRML1(array, w, a, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbWGSSA(const double *array, double *w, int16_t n, int16_t k) {
  return quendar::vbWGSSA(array, w, n, k);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbQRMLA(const double *array, double *w, int16_t a, int16_t m) {
  return quendar::vbQRMLA(array, w, a, m);
}

QUENDAR_API int16_t QUENDAR_STDCALL WMVPSSA(const double *array, double *w, int16_t n) {
  return quendar::WMVPSSA(array, w, n);
}

QUENDAR_API int16_t QUENDAR_STDCALL WGrowthSSA(const double *array, double *w, int16_t n) {
  return quendar::WGrowthSSA(array, w, n);
}

}  // extern "C"
