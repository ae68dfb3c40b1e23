// LinearRegression against the plain normal equations (each cross product
// summed over the observations in turn, one entry at a time), on n observations
// of k regressors. Every run is checked bit for bit against the plain result.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "numeric/bounded_owner.h"
#include "numeric/cross_products.h"
#include "numeric/lu.h"
#include "numeric/matrix_products.h"
#include "quendar.h"

namespace {

// y, then k regressors, each n observations, column by column.
std::vector<double> observations(int n, int k) {
  std::vector<double> data(static_cast<size_t>(n) * (k + 1));
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (double &v : data) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    v = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
  }
  return data;
}

// G = X'X and X'y entry by entry, each sum over the observations in turn, then
// the library's factorisation and solve.
void plain_regression(const double *data, double *coef, int n, int k) {
  std::vector<double> g(static_cast<size_t>(k + 1) * (k + 1)), b(k + 1);
  std::vector<double *> rows(k + 1);
  for (int i = 1; i <= k; ++i) rows[i] = g.data() + static_cast<size_t>(i) * (k + 1);
  for (int i = 1; i <= k; ++i) {
    const double *xi = data + static_cast<size_t>(i) * n;
    for (int j = i; j <= k; ++j) {
      const double *xj = data + static_cast<size_t>(j) * n;
      double sum = 0.0;
      for (int t = 0; t < n; ++t) sum += xi[t] * xj[t];
      rows[i][j] = rows[j][i] = sum;
    }
    double sum = 0.0;
    for (int t = 0; t < n; ++t) sum += xi[t] * data[t];
    b[i] = sum;
  }
  std::vector<int32_t> indx(k + 1);
  double d;
  quendar::lu_decompose(rows.data(), k, indx.data(), &d);
  quendar::lu_back_substitute(rows.data(), k, indx.data(), b.data());
  for (int j = 1; j <= k; ++j) coef[j - 1] = b[j];
}

void PlainLoop(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
  const std::vector<double> data = observations(n, k);
  std::vector<double> coef(k);
  for (auto _ : state) {
    plain_regression(data.data(), coef.data(), n, k);
    benchmark::DoNotOptimize(coef.data());
    benchmark::ClobberMemory();
  }
}

void Export(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
  const std::vector<double> data = observations(n, k);
  std::vector<double> coef(k), want(k);
  plain_regression(data.data(), want.data(), n, k);
  for (auto _ : state) {
    LinearRegression(static_cast<int16_t>(n), static_cast<int16_t>(k), data.data(), coef.data());
    benchmark::DoNotOptimize(coef.data());
    benchmark::ClobberMemory();
  }
  if (std::memcmp(coef.data(), want.data(), coef.size() * sizeof(double)) != 0)
    state.SkipWithError("result differs from the plain loop");
}

// The export's work storage alone: the heap blocks of the design matrix's rows
// are a floor under every call.
void WorkStorage(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
  for (auto _ : state) {
    quendar::OwnedMatrix<double> X(1, n, 1, k);
    quendar::OwnedVector<double> Y(1, n);
    quendar::OwnedMatrix<double> G(1, k, 1, k);
    quendar::OwnedVector<double> b(1, k);
    quendar::OwnedVector<int32_t> indx(1, k);
    benchmark::DoNotOptimize(X.get());
    benchmark::DoNotOptimize(indx.get());
  }
}

// X'X and X'y of the filled design on one vector unit, against the plain sums.
void CrossProducts(benchmark::State &state, int unit) {
  const int n = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
  const auto u = static_cast<quendar::VectorUnit>(unit);
  if (!quendar::vector_unit_available(u)) {
    state.SkipWithError("vector unit not available");
    return;
  }
  const std::vector<double> data = observations(n, k);
  quendar::OwnedMatrix<double> X(1, n, 1, k), G(1, k, 1, k);
  quendar::OwnedVector<double> Y(1, n), b(1, k);
  for (int i = 1; i <= n; ++i) {
    Y[i] = data[i - 1];
    for (int j = 1; j <= k; ++j) X[i][j] = data[static_cast<size_t>(j) * n + i - 1];
  }
  for (auto _ : state) {
    quendar::gram_of_columns_on_unit(u, X, G, n, k);
    quendar::row_table_column_products(u, X, Y, n, k, b);
    benchmark::DoNotOptimize(G[1]);
    benchmark::DoNotOptimize(b.get());
    benchmark::ClobberMemory();
  }
  bool same = true;
  for (int i = 1; i <= k; ++i) {
    const double *xi = data.data() + static_cast<size_t>(i) * n;
    double sum = 0.0;
    for (int t = 0; t < n; ++t) sum += xi[t] * data[t];
    same = same && std::memcmp(&sum, &b[i], sizeof sum) == 0;
    for (int j = 1; j <= k; ++j) {
      const double *xj = data.data() + static_cast<size_t>(j) * n;
      sum = 0.0;
      for (int t = 0; t < n; ++t) sum += (i <= j ? xi[t] * xj[t] : xj[t] * xi[t]);
      same = same && std::memcmp(&sum, &G[i][j], sizeof sum) == 0;
    }
  }
  if (!same) state.SkipWithError("cross products differ from the plain loop");
}

void Sizes(benchmark::internal::Benchmark *b) {
  b->Args({1000, 10})->Args({10000, 50})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PlainLoop)->Apply(Sizes);
BENCHMARK(Export)->Apply(Sizes);
BENCHMARK(WorkStorage)->Apply(Sizes);
BENCHMARK_CAPTURE(CrossProducts, sse2, static_cast<int>(quendar::VectorUnit::sse2))->Apply(Sizes);
BENCHMARK_CAPTURE(CrossProducts, avx2, static_cast<int>(quendar::VectorUnit::avx2))->Apply(Sizes);
BENCHMARK_CAPTURE(CrossProducts, avx512, static_cast<int>(quendar::VectorUnit::avx512))->Apply(Sizes);

}  // namespace
