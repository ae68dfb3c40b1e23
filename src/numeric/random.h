// The library's one random stream: a shuffled combination of three integer
// congruential generators giving uniforms in [0, 1), normal deviates by the
// polar method, and bounded integers. The stream is process-wide: each routine
// here advances it under one lock (Normal once for all its deviates), so
// callers on several threads draw distinct values of the one sequence.
#pragma once

#include <cstdint>

namespace quendar {

struct UniformGeneratorState {
  int32_t s1, s2, s3;   // states of the three generators
  double shuffle[98];   // slots 1..97
  int32_t seeded;       // 0 until the first seeding
};

// Zero at load, never reset by the library (single-threaded tests may reset
// them); read and written only under the stream's lock.
extern UniformGeneratorState uniform_generator;
extern double gaussian_spare;        // second deviate of the last polar pair
extern int32_t gaussian_spare_ready;  // 1 while gaussian_spare is not yet returned

// A uniform in [0, 1). Seeds the stream on first use or when *seed is
// negative, then sets *seed to 1. Seeding works in 64 bits; a seed above the
// range 54773 - (2^31 - 1) .. 54773 + 7 that would leave a negative state is
// mapped to a non-negative one, so that every state stays non-negative and
// every slot index within 1..97; seeds in the range give their own stream.
double uniform_deviate(int32_t *seed);

// A standard normal deviate; every second call returns the spare of the last
// pair without drawing. A pair with radius 0 is drawn again.
double gaussian_deviate(int32_t *seed);

// An integer in [min(lo, hi), max(lo, hi)] as 16 bits (for 0 <= lo < hi in lo..hi-1).
int16_t random_int_between(int32_t lo, int32_t hi);

// mean + sd z for one gaussian_deviate drawn with the address of seed.
double RandNormal(double mean, double sd, int32_t seed);

// out[1..n-2] = mean + sd z with a fresh z each; out[0] and out[n-1] are not
// written. Returns 1; 0 with nothing written when out is null and n > 2.
int16_t Normal(int16_t n, double mean, double sd, double *out);

}  // namespace quendar
