// Numerical-foundation exports under arbitrary arguments.
#include <vector>

#include "fuzz_support.h"

using fuzz::Array;
using fuzz::count;
using fuzz::fill;
using fuzz::real;
using fuzz::size_of;

namespace {

// A 1-based row table of n rows of n + 1 doubles (element 0 of each unused), as
// invert and jacobi take their matrices; row 0 is null, never to be read.
struct RowTable {
  explicit RowTable(int32_t n) : storage(static_cast<size_t>(n) + 1), rows(static_cast<size_t>(n) + 1, nullptr) {
    for (int32_t i = 1; i <= n; ++i) {
      storage[i].assign(static_cast<size_t>(n) + 1, 0.0);
      rows[i] = storage[i].data();
    }
  }
  std::vector<std::vector<double>> storage;
  std::vector<double *> rows;
};

void fill_rows(FuzzedDataProvider &in, RowTable &t, int32_t n) {
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) t.rows[i][j] = real(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
    case 1: {
      const int16_t n = count<int16_t>(in), nq = count<int16_t>(in);
      Array<double> xs(size_of(n)), ys(size_of(n)), xq(size_of(nq)), out(size_of(nq));
      fill(in, xs), fill(in, ys), fill(in, xq);
      if (in.ConsumeBool()) {
        LinInt(xs.data, ys.data, xq.data, out.data, n, nq);
      } else {
        CubSpline(xs.data, ys.data, xq.data, out.data, n, nq, real(in), real(in));
      }
      break;
    }
    case 2: {
      const int16_t n = count<int16_t>(in);
      Array<double> out(size_of(n));
      Normal(n, real(in), real(in), out.data);
      RandNormal(real(in), real(in), in.ConsumeIntegral<int32_t>());
      break;
    }
    case 3: {
      const int32_t n = count<int32_t>(in);
      const int64_t m = size_of(n);
      if (m * m + m > fuzz::max_elements) break;
      Array<double> a(m * m), out(m + m * m);
      fill(in, a);
      CharRoots(a.data, n, out.data);
      break;
    }
    case 4:
    case 5: {
      const int32_t n = count<int32_t>(in);
      if (n > 64) break;
      const int32_t rows = n < 0 ? 0 : n;
      RowTable a(rows), b(rows);
      fill_rows(in, a, rows);
      if (in.ConsumeBool()) {
        invert(a.rows.data(), b.rows.data(), n);
      } else {
        std::vector<double> d(static_cast<size_t>(rows) + 1, 0.0);
        jacobi(a.rows.data(), n, d.data(), b.rows.data());
      }
      break;
    }
  }
  return 0;
}
