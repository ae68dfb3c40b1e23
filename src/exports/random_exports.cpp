// Exports of normal random numbers, drawn from the library's one stream.
#include "quendar.h"
#include "numeric/random.h"

extern "C" {

QUENDAR_API int16_t QUENDAR_STDCALL Normal(int16_t n, double mean, double sd, double *out) {
  return quendar::Normal(n, mean, sd, out);
}

QUENDAR_API double QUENDAR_STDCALL RandNormal(double mean, double sd, int32_t seed) {
  return quendar::RandNormal(mean, sd, seed);
}

}  // extern "C"
