// GenOption on an American put (spot 100, strike 100, one year, 20 %, 5 %),
// against a yardstick: one plain backward induction of a 200-layer tree.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "quendar.h"

namespace {

constexpr double spot = 100, strike = 100, term = 1, vol = 0.2, rate = 0.05;
constexpr int16_t steps = 198;

void BM_GenOptionTreeWithGreeks(benchmark::State &state) {
  double out[6];
  for (auto _ : state) {
    benchmark::DoNotOptimize(GenOption(1, "P", "A", "B", spot, strike, term, vol, rate, 0, 0, steps, out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GenOptionTreeWithGreeks);

void BM_GenOptionTreeWithImpliedVol(benchmark::State &state) {
  double out[6];
  // The market price is the tree's own value at 25 %; the search starts from 20 %.
  const double market = GenOption(1, "P", "A", "B", spot, strike, term, 0.25, rate, 0, 0, steps, out);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GenOption(1, "P", "A", "B", spot, strike, term, vol, rate, 0, market, steps, out));
    benchmark::ClobberMemory();
  }
  state.counters["implied"] = out[5];
}
BENCHMARK(BM_GenOptionTreeWithImpliedVol);

void BM_GenOptionClosedFormWithGreeks(benchmark::State &state) {
  double out[6];
  for (auto _ : state) {
    benchmark::DoNotOptimize(GenOption(1, "P", "A", "A", spot, strike, term, vol, rate, 0, 0, steps, out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GenOptionClosedFormWithGreeks);

// The yardstick: an American put on a 200-layer CRR tree, continuation against
// exercise at every node, node prices from a table of powers of u, no greeks.
void BM_YardstickBackwardInduction200(benchmark::State &state) {
  constexpr int n = 200;
  std::vector<double> powers(2 * n + 1), v(n + 1);
  for (auto _ : state) {
    const double dt = term / n;
    const double u = std::exp(vol * std::sqrt(dt)), d = 1 / u;
    const double g = std::exp(rate * dt), p = (g - d) / (u - d);
    const double pu = p / g, pd = (1 - p) / g;
    powers[n] = 1;
    for (int k = 1; k <= n; ++k) {
      powers[n + k] = powers[n + k - 1] * u;
      powers[n - k] = powers[n - k + 1] * d;
    }
    for (int j = 0; j <= n; ++j) v[j] = std::max(strike - spot * powers[n + n - 2 * j], 0.0);
    for (int i = n - 1; i >= 0; --i)
      for (int j = 0; j <= i; ++j)
        v[j] = std::max(pu * v[j] + pd * v[j + 1], strike - spot * powers[n + i - 2 * j]);
    benchmark::DoNotOptimize(v[0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_YardstickBackwardInduction200);

}  // namespace
