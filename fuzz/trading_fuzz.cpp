// Trading-rule back-test exports under arbitrary arguments, every array of
// exactly the size the export's interface requires.
#include <algorithm>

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

// The first-passage exports write slots 0..5 and one slot per duration found, no
// more; a refused call writes nothing and finds nothing.
void passages_written(const Array<double> &r, const double *results, int16_t found, bool refused) {
  if (refused || !results) {
    require(found == 0 && marked(r));
    return;
  }
  require(found >= 0 && 6 + found <= r.size && marked(r, 6 + found, r.size));
}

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
      mark(r);
      TwoMA(n, count<int16_t>(in), count<int16_t>(in), d, p, real(in), maybe_null(in, r.data));
      if (!d || !p) require(marked(r));
      break;
    }
    case 1: {
      Array<double> r(6), sa(size_of(n)), la(size_of(n)), eq(size_of(n));
      Array<int16_t> sig(size_of(n));
      mark(r), mark(sa), mark(la), mark(eq), mark(sig);
      double *psa = maybe_null(in, sa.data), *pla = maybe_null(in, la.data), *peq = maybe_null(in, eq.data);
      int16_t *psig = maybe_null(in, sig.data);
      double *pr = maybe_null(in, r.data);
      VelmorasTwoMA(n, count<int16_t>(in), count<int16_t>(in), p, psa, pla, peq, psig, real(in), count<int16_t>(in),
                    pr);
      if (!p || !psa || !pla || !peq || !psig || !pr)
        require(marked(r) && marked(sa) && marked(la) && marked(eq) && marked(sig));
      break;
    }
    case 2: {
      Array<double> r(10);
      mark(r);
      FilterTrading(n, real(in), real(in), d, p, real(in), maybe_null(in, r.data));
      if (n >= 2 && (!d || !p)) require(marked(r));
      break;
    }
    case 3: {
      Array<double> r(71);
      mark(r);
      MonthEndTrading(n, count<int16_t>(in), count<int16_t>(in), d, p, real(in), maybe_null(in, r.data));
      if (n >= 1 && (!d || !p)) require(marked(r));
      require(marked(r, 9, 11));  // slots 9 and 10 are never written
      break;
    }
    case 4: {
      Array<double> r(std::max<int64_t>(size_of(n) + 5, 6));
      mark(r);
      double *pr = maybe_null(in, r.data);
      const int16_t found = Vintrope(n, real(in), d, p, pr);
      passages_written(r, pr, found, n >= 2 && (!d || !p));
      break;
    }
    case 5: {
      const int16_t samples = count<int16_t>(in);
      if (size_of(samples) * size_of(n) > max_passage_steps) break;
      Array<double> r(size_of(samples) + 6);
      mark(r);
      double *pr = maybe_null(in, r.data);
      const int16_t found = VintropeVariant(samples, n, real(in), d, p, pr);
      passages_written(r, pr, found, n >= 2 && (!d || !p));
      break;
    }
  }
  return 0;
}
