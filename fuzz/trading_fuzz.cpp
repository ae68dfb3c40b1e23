// Trading-rule back-test exports under arbitrary arguments, every array of
// exactly the size the export's interface requires.
#include <algorithm>

#include "fuzz_support.h"

using fuzz::Array;
using fuzz::count;
using fuzz::maybe_null;
using fuzz::fill;
using fuzz::real;
using fuzz::size_of;

namespace {

// A date series: ascending serial days most of the time, arbitrary values otherwise.
void fill_dates(FuzzedDataProvider &in, Array<double> &a) {
  if (in.ConsumeBool()) {
    fill(in, a);
    return;
  }
  double t = in.ConsumeIntegralInRange<int32_t>(-200000, 3000000);
  for (int64_t i = 0; i < a.size; ++i) a[i] = t += in.ConsumeIntegralInRange<int>(0, 40) * 0.25;
}

// The first-passage sampler scans up to count elements for each of samples
// starts by design; calls beyond this much work are skipped as too slow, not faulty.
constexpr int64_t max_passage_steps = int64_t{1} << 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int which = in.ConsumeIntegralInRange<int>(0, 5);
  const int16_t n = count<int16_t>(in);
  Array<double> dates(size_of(n)), prices(size_of(n));
  fill_dates(in, dates);
  fill(in, prices);
  const double *d = maybe_null(in, dates.data);
  const double *p = maybe_null(in, prices.data);
  switch (which) {
    case 0: {
      Array<double> r(10);
      TwoMA(n, count<int16_t>(in), count<int16_t>(in), d, p, real(in), maybe_null(in, r.data));
      break;
    }
    case 1: {
      Array<double> r(6), sa(size_of(n)), la(size_of(n)), eq(size_of(n));
      Array<int16_t> sig(size_of(n));
      VelmorasTwoMA(n, count<int16_t>(in), count<int16_t>(in), p, maybe_null(in, sa.data), maybe_null(in, la.data),
                    maybe_null(in, eq.data), maybe_null(in, sig.data), real(in), count<int16_t>(in),
                    maybe_null(in, r.data));
      break;
    }
    case 2: {
      Array<double> r(10);
      FilterTrading(n, real(in), real(in), d, p, real(in), maybe_null(in, r.data));
      break;
    }
    case 3: {
      Array<double> r(71);
      MonthEndTrading(n, count<int16_t>(in), count<int16_t>(in), d, p, real(in), maybe_null(in, r.data));
      break;
    }
    case 4: {
      Array<double> r(std::max<int64_t>(size_of(n) + 5, 6));
      Vintrope(n, real(in), d, p, maybe_null(in, r.data));
      break;
    }
    case 5: {
      const int16_t samples = count<int16_t>(in);
      if (size_of(samples) * size_of(n) > max_passage_steps) break;
      Array<double> r(size_of(samples) + 6);
      VintropeVariant(samples, n, real(in), d, p, maybe_null(in, r.data));
      break;
    }
  }
  return 0;
}
