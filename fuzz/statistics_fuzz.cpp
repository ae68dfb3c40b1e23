// Covariance, correlation and the regressions under arbitrary counts and values.
#include "fuzz_support.h"

using fuzz::count;
using fuzz::size_of;

namespace {

// Products of one call (observations times pairs, or rows times coefficients
// squared) above which the input is skipped: time, not a finding.
constexpr int64_t max_work = int64_t{1} << 26;

// Both limits are inclusive: the first caps the doubles allocated, the second the multiplications
// the export would do, since a call can need little memory and still run long.
bool too_large(int64_t elements, int64_t work) { return elements > fuzz::max_elements || work > max_work; }

void covariance(FuzzedDataProvider &in, int which) {
  const int16_t T = count<int16_t>(in), n = count<int16_t>(in);
  // Negative counts become 0 here, but the export still receives them raw. With T = 1000 and n =
  // 300 the 390000 elements pass, yet the work of 90000000 exceeds 2^26 and the call is skipped.
  const int64_t cells = size_of(T) * size_of(n), pairs = size_of(n) * size_of(n);
  if (too_large(cells + pairs, cells * size_of(n))) return;
  fuzz::Array<double> x(cells), out(pairs);
  fuzz::fill(in, x);
  const bool null_in = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  double *result = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : out.data;
  if (which == 0) {
    vbCovar(null_in ? nullptr : x.data, result, T, n);
  } else if (which == 1) {
    vbCorrel(null_in ? nullptr : x.data, result, T, n);
  } else {
    fuzz::Array<float> xf(cells);
    for (int64_t i = 0; i < cells; ++i) xf[i] = static_cast<float>(x[i]);
    vbCovarFloat(null_in ? nullptr : xf.data, result, T, n);
  }
}

void polynomial(FuzzedDataProvider &in, int which) {
  const int16_t n = count<int16_t>(in), deg = count<int16_t>(in), m = count<int16_t>(in);
  // One coefficient per power plus the constant, so a negative degree still gives p = 1. The
  // products are 64-bit and cannot overflow for 16-bit counts.
  const int64_t p = size_of(deg) + 1;
  if (too_large(size_of(n) * p + p * p + size_of(m), size_of(n) * p * p)) return;
  fuzz::Array<double> x(size_of(n)), y(size_of(n)), xe(size_of(m)), fit(size_of(m));
  fuzz::fill(in, x);
  fuzz::fill(in, y);
  fuzz::fill(in, xe);
  const auto f = which == 0 ? PolyReg : which == 1 ? InvPolyReg : AnnPolyReg;
  f(n, deg, m, x.data, y.data, in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : xe.data, fit.data);
}

void linear(FuzzedDataProvider &in) {
  const int16_t n = count<int16_t>(in), k = count<int16_t>(in);
  const int64_t cells = size_of(n) * (size_of(k) + 1);
  if (too_large(cells + size_of(k) * size_of(k), size_of(n) * size_of(k) * size_of(k))) return;
  fuzz::Array<double> data(cells), coef(size_of(k));
  // Whole columns of zeros now and then: the normal matrix's all-zero row.
  for (int64_t i = 0; i < cells; ++i) data[i] = fuzz::real(in);
  // The range 1..k drawn below needs k of at least 1. Column 0 is never cleared: with n = 10 and
  // column = 2, elements 20 to 29 become zero.
  if (n > 0 && k > 0 && in.ConsumeBool()) {
    const int64_t column = in.ConsumeIntegralInRange<int64_t>(1, k);
    for (int64_t i = 0; i < n; ++i) data[column * n + i] = 0.0;
  }
  LinearRegression(n, k, data.data, in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : coef.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  // Values 0 to 2 pick a covariance export, 3 to 5 a regression after subtracting 3, and 6 the
  // linear one.
  const int which = in.ConsumeIntegralInRange<int>(0, 6);
  if (which < 3)
    covariance(in, which);
  else if (which < 6)
    polynomial(in, which - 3);
  else
    linear(in);
  return 0;
}
