// No-short-sales (vbWSSN, complementary pivoting) and closed-form (vbWSSA)
// minimum-variance weights at 20 to 200 assets, on a seeded random covariance
// matrix, without a diagnostic folder (no file work). The yardstick is a plain
// scalar pivot: the solver's steps written as plain loops over a basis inverse
// held by rows, on the same problem in the same units; each solver run is
// checked bit for bit against it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "numeric/bounded_owner.h"
#include "portfolio/lcp_solver.h"
#include "portfolio/lcp_units.h"
#include "portfolio/no_short_sales_problems.h"
#include "quendar.h"
#include "../tests/portfolio/plain_lemke.h"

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

using ScaledProblem = portfolio_test::PlainProblem;
using portfolio_test::plain_pivots;
using portfolio_test::same_bits;

// The vbWSSN problem of order n + 4 in the solver's units, as plain tables from 1.
ScaledProblem scaled_problem(const std::vector<double> &array, int n) {
  const int N = n + 4;
  quendar::OwnedMatrix<double> M(1, N, 1, N), S(1, N, 1, N);
  quendar::OwnedVector<double> q(1, N), row(1, N), column(1, N);
  quendar::SetupSSN(n, array.data(), M, q);
  quendar::LcpUnits units = {false, 1.0, row, column};
  quendar::choose_lcp_units(N, n, M, q, units);
  quendar::scale_lcp(N, M, units, S, q);
  ScaledProblem p{N, std::vector<std::vector<double>>(N + 1, std::vector<double>(N + 1)), std::vector<double>(N + 1)};
  for (int i = 1; i <= N; ++i) {
    p.q[i] = q[i];
    for (int j = 1; j <= N; ++j) p.M[i][j] = S[i][j];
  }
  return p;
}

void BM_PlainPivot(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> a = problem(n);
  const ScaledProblem p = scaled_problem(a, n);
  std::vector<double> x, w(n);
  for (auto _ : state) {
    x = plain_pivots(p, n);
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  vbWSSN(a.data(), w.data(), static_cast<int16_t>(n));
  if (!same_bits(x, w)) state.SkipWithError("vbWSSN differs from the plain pivot");
}

// The export on the processor's widest unit, or SolveLcp on one unit.
void BM_vbWSSN(benchmark::State &state, int unit) {
  const int n = static_cast<int>(state.range(0));
  if (unit >= 0 && !quendar::vector_unit_available(static_cast<quendar::VectorUnit>(unit))) {
    state.SkipWithError("vector unit not available");
    return;
  }
  const std::vector<double> a = problem(n);
  std::vector<double> w(n);
  const int N = n + 4;
  quendar::OwnedMatrix<double> owned_M(1, N, 1, N);
  quendar::OwnedVector<double> owned_q(1, N), owned_x(1, n);
  double **M = owned_M, *q = owned_q, *x = owned_x;
  for (auto _ : state) {
    if (unit < 0) {
      benchmark::DoNotOptimize(vbWSSN(a.data(), w.data(), static_cast<int16_t>(n)));
    } else {
      quendar::SetupSSN(n, a.data(), M, q);
      double objective = 0.0;
      quendar::solve_lcp_on_unit(static_cast<quendar::VectorUnit>(unit), N, n, M, q, x, &objective,
                                 quendar::lcp_pass_limit(N));
      for (int i = 1; i <= n; ++i) w[i - 1] = x[i];
    }
    benchmark::ClobberMemory();
  }
  if (!same_bits(w, plain_pivots(scaled_problem(a, n), n))) state.SkipWithError("weights differ from the plain pivot");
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

void Sizes(benchmark::internal::Benchmark *b) {
  b->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_PlainPivot)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_vbWSSN, export, -1)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_vbWSSN, sse2, static_cast<int>(quendar::VectorUnit::sse2))->Apply(Sizes);
BENCHMARK_CAPTURE(BM_vbWSSN, avx2, static_cast<int>(quendar::VectorUnit::avx2))->Apply(Sizes);
BENCHMARK(BM_vbWSSA)->Apply(Sizes);
