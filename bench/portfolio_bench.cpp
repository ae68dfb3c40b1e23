// No-short-sales (vbWSSN, complementary pivoting) and closed-form (vbWSSA)
// minimum-variance weights at 20, 50 and 100 assets, on a seeded random
// covariance matrix, without a diagnostic folder (no file work).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "quendar.h"

namespace {

// Means, covariance B B'/n + diagonal (row by row) and a target between the means.
std::vector<double> problem(int n) {
  uint64_t state = 20240601;
  auto uniform = [&](double lo, double hi) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + (hi - lo) * static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  };
  std::vector<double> a(n + n * n + 1), B(n * n);
  double lo = 1, hi = 0;
  for (int i = 0; i < n; ++i) {
    a[i] = uniform(0.02, 0.20);
    lo = a[i] < lo ? a[i] : lo;
    hi = a[i] > hi ? a[i] : hi;
  }
  for (double &b : B) b = uniform(-0.3, 0.3);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int k = 0; k < n; ++k) s += B[i * n + k] * B[j * n + k] / n;
      a[n + i * n + j] = s + (i == j ? uniform(0.01, 0.05) : 0.0);
    }
  a[n + n * n] = 0.5 * (lo + hi);
  return a;
}

void BM_vbWSSN(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> a = problem(n);
  std::vector<double> w(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vbWSSN(a.data(), w.data(), static_cast<int16_t>(n)));
    benchmark::ClobberMemory();
  }
}

void BM_vbWSSA(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> a = problem(n);
  std::vector<double> w(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vbWSSA(a.data(), w.data(), static_cast<int16_t>(n)));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_vbWSSN)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_vbWSSA)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
