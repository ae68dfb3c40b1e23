// Reproducible pseudo-random numbers for the tests.
#pragma once

#include <cstdint>
#include <vector>

namespace quendar_test {

// Uniform on [lo, hi) from a 64-bit linear congruential generator.
class Uniform {
 public:
  explicit Uniform(uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
  double operator()(double lo, double hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * (static_cast<double>(state_ >> 11) / 9007199254740992.0);
  }

 private:
  uint64_t state_;
};

inline std::vector<double> uniform_values(size_t count, uint64_t seed, double lo, double hi) {
  Uniform u(seed);
  std::vector<double> v(count);
  for (double &x : v) x = u(lo, hi);
  return v;
}

}  // namespace quendar_test
