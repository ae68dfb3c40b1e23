// Exports of covariance and correlation matrices and of the regressions.
#include "exports/boundary.h"
#include "statistics/covariance.h"

extern "C" {

// T below 1 (the divisor) or n below 0 is refused: 0, nothing written.
QUENDAR_API int16_t QUENDAR_STDCALL vbCovar(const double *observations, double *covariance, int16_t T,
                                            int16_t n) {
  if (T < 1 || n < 0 || !observations || !covariance) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::vbCovar(observations, covariance, T, n); });
}

QUENDAR_API int16_t QUENDAR_STDCALL vbCorrel(const double *observations, double *correlation, int16_t T,
                                             int16_t n) {
  if (T < 1 || n < 0 || !observations || !correlation) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::vbCorrel(observations, correlation, T, n); });
}

QUENDAR_API int16_t QUENDAR_STDCALL vbCovarFloat(const float *observations, double *covariance, int16_t T,
                                                 int16_t n) {
  if (T < 1 || n < 0 || !observations || !covariance) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::vbCovarFloat(observations, covariance, T, n); });
}

}  // extern "C"
