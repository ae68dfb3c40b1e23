// Durations, batch analytics, date-driven analytics, coupon reinvestment and the
// portfolio yield under arbitrary arguments.
#include <algorithm>

#include "fuzz_support.h"

using fuzz::count;
using fuzz::real;
using fuzz::serial_day;

namespace {

// Rows for vbBond: a few, so that one call stays quick even at a million periods a row.
constexpr int64_t max_rows = 64;
// Bonds in a packed portfolio array.
constexpr int64_t max_bonds = 40;

void portfolio(FuzzedDataProvider &in) {
  const int64_t n = in.ConsumeIntegralInRange<int64_t>(0, max_bonds);
  fuzz::Array<double> a(1 + 7 * n);
  fuzz::fill(in, a);
  // The count: n with any fraction, or a value the export must refuse (one it would
  // accept is replaced by n, since the array holds exactly n bonds).
  const double drawn = real(in);
  if (in.ConsumeBool())
    a[0] = static_cast<double>(n) + in.ConsumeProbability<double>() * 0.999;
  else
    a[0] = (std::isfinite(drawn) && drawn >= 1 && drawn <= 306783378.0) ? static_cast<double>(n) : drawn;
  BondIRR(in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : a.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange<int>(0, 8)) {
    case 0:
      BondMacDur(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 1:
      BondModDur(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 2:
      BondConvex(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 3:
      BondMPower(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in),
                 count<int16_t>(in), real(in));
      break;
    case 4: {
      const auto rows = static_cast<int16_t>(std::min<int64_t>(count<int16_t>(in), max_rows));
      fuzz::Array<double> input(6 * fuzz::size_of(rows));
      fuzz::Array<double> output(3 * fuzz::size_of(rows));
      fuzz::fill(in, input);
      vbBond(input.data, output.data, rows);
      break;
    }
    case 5: {
      using Dated = double(QUENDAR_STDCALL *)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t, int16_t);
      const Dated dated[] = {BondAustTreasuryMacDuration, BondAustTreasuryModDuration, BondAustTreasuryConvexity,
                             BondAustTreasuryBPV};
      dated[in.ConsumeIntegralInRange<int>(0, 3)](serial_day(in), serial_day(in), real(in), real(in),
                                                  count<int16_t>(in), count<int16_t>(in), count<int16_t>(in),
                                                  count<int16_t>(in));
      break;
    }
    case 6:
      CouponReinvestmentSum(serial_day(in), serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                            count<int16_t>(in));
      break;
    case 7:
      portfolio(in);
      break;
    case 8:
      Test(in.ConsumeIntegral<int32_t>(), 0, 0, 0, 0, in.ConsumeIntegral<int32_t>());
      break;
  }
  return 0;
}
