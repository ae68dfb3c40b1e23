#include "numeric/random.h"

#include <cmath>

#include "numeric/shared_state_lock.h"

namespace quendar {

UniformGeneratorState uniform_generator;
double gaussian_spare;
int32_t gaussian_spare_ready;

namespace {

constexpr int64_t m1 = 259200, a1 = 7141, c1 = 54773;
constexpr int64_t m2 = 134456, a2 = 8121, c2 = 28411;
constexpr int64_t m3 = 243000, a3 = 4561, c3 = 51349;
constexpr double r1 = 1.0 / 259200, r2 = 1.0 / 134456;

// One step of a generator; % is the truncating remainder, as the streams are defined.
int32_t advance(int32_t s, int64_t a, int64_t c, int64_t m) { return static_cast<int32_t>((a * s + c) % m); }

double fresh_value(const UniformGeneratorState &g) { return (g.s1 + g.s2 * r2) * r1; }

void seed_stream(UniformGeneratorState &g, int32_t seed) {
  g.seeded = 1;
  int64_t s = (c1 - static_cast<int64_t>(seed)) % m1;
  // Seeds above 54773 + 7 would leave a state whose next step is negative: take
  // the non-negative residue instead. Every other seed keeps its own stream.
  if (s < -7) s += m1;
  g.s1 = static_cast<int32_t>(s);
  g.s1 = advance(g.s1, a1, c1, m1);
  g.s2 = static_cast<int32_t>(g.s1 % m2);
  g.s1 = advance(g.s1, a1, c1, m1);
  g.s3 = static_cast<int32_t>(g.s1 % m3);
  for (int32_t j = 1; j <= 97; ++j) {
    g.s1 = advance(g.s1, a1, c1, m1);
    g.s2 = advance(g.s2, a2, c2, m2);
    g.shuffle[j] = fresh_value(g);
  }
}

// One uniform; the caller holds the stream's lock.
double draw_uniform(int32_t *seed) {
  UniformGeneratorState &g = uniform_generator;
  if (*seed < 0 || g.seeded == 0) {
    seed_stream(g, *seed);
    *seed = 1;
  }
  g.s1 = advance(g.s1, a1, c1, m1);
  g.s2 = advance(g.s2, a2, c2, m2);
  g.s3 = advance(g.s3, a3, c3, m3);
  const int32_t j = static_cast<int32_t>(1 + (97 * static_cast<int64_t>(g.s3)) / m3);
  const double result = g.shuffle[j];
  g.shuffle[j] = fresh_value(g);
  return result;
}

// One normal deviate; the caller holds the stream's lock.
double draw_gaussian(int32_t *seed) {
  if (gaussian_spare_ready == 1) {
    gaussian_spare_ready = 0;
    return gaussian_spare;
  }
  double a, b, r;
  do {
    a = 2.0 * draw_uniform(seed) - 1.0;
    b = 2.0 * draw_uniform(seed) - 1.0;
    r = a * a + b * b;
  } while (r >= 1.0 || r == 0.0);  // a pair at the centre has no direction: drawn again
  const double f = std::sqrt(-2.0 * std::log(r) / r);
  gaussian_spare = a * f;
  gaussian_spare_ready = 1;
  return b * f;
}

}  // namespace

double uniform_deviate(int32_t *seed) {
  const SharedStateLock lock(SharedState::random_stream);
  return draw_uniform(seed);
}

double gaussian_deviate(int32_t *seed) {
  const SharedStateLock lock(SharedState::random_stream);
  return draw_gaussian(seed);
}

int16_t random_int_between(int32_t lo, int32_t hi) {
  if (lo > hi) {
    const int32_t t = lo;
    lo = hi;
    hi = t;
  }
  int32_t seed = 1;
  const double u = uniform_deviate(&seed);
  // The width in double: hi - lo can exceed the int32 range.
  const double d = (static_cast<double>(hi) - static_cast<double>(lo)) * u + lo;
  int64_t k = static_cast<int64_t>(d);  // d lies within [lo, hi] up to rounding
  if (k > hi) k = hi;
  if (k < lo) k = lo;
  return static_cast<int16_t>(k);
}

double RandNormal(double mean, double sd, int32_t seed) { return gaussian_deviate(&seed) * sd + mean; }

int16_t Normal(int16_t n, double mean, double sd, double *out) {
  if (n > 2 && !out) return 0;
  if (n <= 2) return 1;
  // One lock for the whole run: the call's deviates are consecutive in the stream.
  const SharedStateLock lock(SharedState::random_stream);
  for (int32_t i = 1; i < n - 1; ++i) {
    int32_t seed = i;  // the counter serves as the seed; a copy, so the loop always ends
    out[i] = draw_gaussian(&seed) * sd + mean;
  }
  return 1;
}

}  // namespace quendar
