// Numerical-foundation exports under arbitrary arguments, every array of exactly
// the size the export's interface requires and null pointers now and then.
#include <memory>
#include <vector>

#include "fuzz_support.h"

using fuzz::Array;
using fuzz::count;
using fuzz::maybe_null;
using fuzz::fill;
using fuzz::mark;
using fuzz::marked;
using fuzz::real;
using fuzz::require;
using fuzz::size_of;

namespace {

// Largest order of matrix handed to invert and jacobi: their work grows with n³
// (jacobi up to 50 sweeps), so larger orders would only test patience.
constexpr int32_t max_order = 64;

// A 1-based row table as invert and jacobi take their matrices: n + 1 row
// pointers, rows 1..n each a block of exactly n + 1 doubles (element 0 unused),
// row 0 an empty block, so reading row 0 or beyond column n is reported.
struct RowTable {
  explicit RowTable(int32_t n) : rows(static_cast<size_t>(n) + 1), table(n + 1) {
    rows[0] = std::make_unique<Array<double>>(0);
    table[0] = rows[0]->data;
    for (int32_t i = 1; i <= n; ++i) {
      rows[i] = std::make_unique<Array<double>>(n + 1);
      table[i] = rows[i]->data;
    }
  }
  std::vector<std::unique_ptr<Array<double>>> rows;
  Array<double *> table;
};

void fill_rows(FuzzedDataProvider &in, RowTable &t, int32_t n) {
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) t.table[i][j] = real(in);
}

// Whether every row of the table is there.
bool complete(const RowTable &t) {
  for (int64_t i = 1; i < t.table.size; ++i)
    if (!t.table.data[i]) return false;
  return true;
}

// Whether every row block of the table still holds its mark.
bool untouched(const RowTable &t) {
  for (const auto &row : t.rows)
    if (!fuzz::marked(*row)) return false;
  return true;
}

// Whether element 0 of every row, which is not the caller's, still holds its mark.
bool column_zero_untouched(const RowTable &t) {
  for (size_t i = 1; i < t.rows.size(); ++i)
    if (!fuzz::marked(*t.rows[i], 0, 1)) return false;
  return true;
}

// Now and then one row of the table is null; the export must refuse the table.
void maybe_null_row(FuzzedDataProvider &in, RowTable &t, int32_t n) {
  if (n >= 1 && in.ConsumeIntegralInRange<int>(0, 15) == 0) t.table[in.ConsumeIntegralInRange<int32_t>(1, n)] = nullptr;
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
      // Ascending abscissae half the time, so the spline's main path is reached.
      if (n > 0 && in.ConsumeBool()) {
        double x = real(in);
        for (int64_t i = 0; i < xs.size; ++i) xs[i] = x += in.ConsumeIntegralInRange<int>(0, 8) * 0.5;
      }
      const double *x = maybe_null(in, xs.data), *y = maybe_null(in, ys.data), *q = maybe_null(in, xq.data);
      double *o = maybe_null(in, out.data);
      mark(out);
      // Fewer than two points or a null array: refused, nothing written.
      const int16_t done = in.ConsumeBool() ? LinInt(x, y, q, o, n, nq) : CubSpline(x, y, q, o, n, nq, real(in), real(in));
      if (n < 2 || !x || !y || !q || !o) require(marked(out));
      if (!done) require(marked(out));
      break;
    }
    case 2: {
      const int16_t n = count<int16_t>(in);
      Array<double> out(size_of(n));
      mark(out);
      Normal(n, real(in), real(in), maybe_null(in, out.data));
      // Only out[1..n-2] is written: the first and last elements keep their mark.
      if (n >= 1) require(marked(out, 0, 1) && marked(out, n - 1, n));
      RandNormal(real(in), real(in), in.ConsumeIntegral<int32_t>());
      break;
    }
    case 3: {
      const int32_t n = count<int32_t>(in);
      const int64_t m = size_of(n);
      if (m * m + m > fuzz::max_elements) break;
      Array<double> a(m * m), out(m + m * m);
      fill(in, a);
      mark(out);
      const double *input = maybe_null(in, a.data);
      CharRoots(input, n, maybe_null(in, out.data));
      if (n < 1 || !input) require(marked(out));
      break;
    }
    case 4:
    case 5: {
      const int32_t n = count<int32_t>(in);
      if (n > max_order) break;
      const int32_t rows = n < 0 ? 0 : n;
      RowTable a(rows), b(rows);
      fill_rows(in, a, rows);
      for (auto &row : b.rows) mark(*row);
      maybe_null_row(in, a, rows);
      maybe_null_row(in, b, rows);
      double **ta = maybe_null(in, a.table.data), **tb = maybe_null(in, b.table.data);
      // A missing table or row, or an order below 1: refused, nothing written.
      const bool refused = n < 1 || !ta || !tb || !complete(a) || !complete(b);
      if (in.ConsumeBool()) {
        const int32_t status = invert(ta, tb, n);
        if (refused || status == 0) require(untouched(b));
        require(column_zero_untouched(b));
      } else {
        Array<double> d(rows + 1);  // 1-based: element 0 unused
        mark(d);
        double *pd = maybe_null(in, d.data);
        jacobi(ta, n, pd, tb);
        if (refused || !pd) require(untouched(b) && marked(d));
        require(marked(d, 0, 1) && column_zero_untouched(b));  // element 0 is not the caller's
      }
      break;
    }
  }
  return 0;
}
