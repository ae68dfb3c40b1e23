// vbCovar against the plain loop over pairs and time, on panels of T days of n
// series. Each blocked run is checked bit for bit against the plain result.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "quendar.h"
#include "statistics/covariance.h"

namespace {

// The fixed seed makes every call with the same T and n return the same panel, stored day by day
// with the n series adjacent. The top 53 bits of the state, divided by 2^53, give [0, 1), so the
// values lie in [-0.02, 0.02).
std::vector<double> panel(int T, int n) {
  std::vector<double> x(static_cast<size_t>(T) * n);
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (double &v : x) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    v = (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 0.04;
  }
  return x;
}

// Column sums, then each pair's cross products summed over t, (P - SiSj/T)/T.
void plain_covariance(const double *x, double *c, int T, int n) {
  std::vector<double> s(n);
  for (int i = 0; i < n; ++i) {
    s[i] = 0;
    for (int t = 0; t < T; ++t) s[i] = s[i] + x[static_cast<size_t>(t) * n + i];
  }
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) {
      // Products are added in ascending t. Floating-point sums depend on order, so reordering this
      // loop can change the last bits that Blocked compares.
      double p = 0.0;
      for (int t = 0; t < T; ++t)
        p = x[static_cast<size_t>(t) * n + i] * x[static_cast<size_t>(t) * n + j] + p;
      // The grouping matters too: s[i] * s[j] is formed before the division by T, and regrouping
      // may round differently.
      c[static_cast<size_t>(i) * n + j] = (p - s[i] * s[j] / T) / T;
      c[static_cast<size_t>(j) * n + i] = c[static_cast<size_t>(i) * n + j];
    }
}

void set_counters(benchmark::State &state, int T, int n) {
  // Each day costs n(n+1)/2 products, one per pair with j >= i: T = 2500, n = 500 gives
  // 313,125,000 per iteration. The leading cast keeps the product out of int arithmetic.
  state.counters["products_per_s"] = benchmark::Counter(static_cast<double>(T) * n * (n + 1) / 2,
                                                        benchmark::Counter::kIsIterationInvariantRate);
}

void PlainLoop(benchmark::State &state) {
  const int T = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
  const std::vector<double> x = panel(T, n);
  std::vector<double> c(static_cast<size_t>(n) * n);
  for (auto _ : state) {
    plain_covariance(x.data(), c.data(), T, n);
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  set_counters(state, T, n);
}

// The export, or the blocked form on one vector unit (-1: the export's choice).
void Blocked(benchmark::State &state, int unit) {
  const int T = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
  // The availability test comes before the unit is used, and a skipped run must return without
  // entering the timing loop.
  if (unit >= 0 && !quendar::vector_unit_available(static_cast<quendar::VectorUnit>(unit))) {
    state.SkipWithError("vector unit not available");
    return;
  }
  const std::vector<double> x = panel(T, n);
  std::vector<double> c(static_cast<size_t>(n) * n), want(c.size());
  // The reference is computed outside the timed loop.
  plain_covariance(x.data(), want.data(), T, n);
  for (auto _ : state) {
    // The export takes 16-bit counts, so T and n in Sizes must stay at or below 32767.
    if (unit < 0)
      vbCovar(x.data(), c.data(), static_cast<int16_t>(T), static_cast<int16_t>(n));
    else
      quendar::covariance_on_unit(static_cast<quendar::VectorUnit>(unit), x.data(), c.data(), T, n);
    benchmark::DoNotOptimize(c.data());
    benchmark::ClobberMemory();
  }
  // Only the last iteration's matrix is compared, and bytewise, so even 0.0 against -0.0 counts as
  // a difference.
  if (std::memcmp(c.data(), want.data(), c.size() * sizeof(double)) != 0)
    state.SkipWithError("blocked result differs from the plain loop");
  set_counters(state, T, n);
}

void Sizes(benchmark::internal::Benchmark *b) {
  // Each pair is {T, n}, read back as range(0) and range(1).
  b->Args({2500, 500})->Args({10000, 100})->Unit(benchmark::kMillisecond);
}

BENCHMARK(PlainLoop)->Apply(Sizes);
BENCHMARK_CAPTURE(Blocked, vbCovar, -1)->Apply(Sizes);
BENCHMARK_CAPTURE(Blocked, sse2, static_cast<int>(quendar::VectorUnit::sse2))->Apply(Sizes);
BENCHMARK_CAPTURE(Blocked, avx2, static_cast<int>(quendar::VectorUnit::avx2))->Apply(Sizes);
BENCHMARK_CAPTURE(Blocked, avx512, static_cast<int>(quendar::VectorUnit::avx512))->Apply(Sizes);

}  // namespace
