// Fixed-income exports under arbitrary arguments: coupon-period conventions,
// price and yield, durations and moments, the batch export, the date-driven
// family, coupon reinvestment and the portfolio yield.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"

using fuzz::count;
using fuzz::maybe_null;
using fuzz::real;
using fuzz::require;
using fuzz::serial_day;

namespace {

// Rows for vbBond: a few, so that one call stays quick even at a million periods a row.
constexpr int64_t max_rows = 64;
// Bonds in a packed portfolio array.
constexpr int64_t max_bonds = 40;

void batch(FuzzedDataProvider &in) {
  const int16_t drawn = count<int16_t>(in);
  if (drawn > max_rows) return;
  fuzz::Array<double> input(6 * fuzz::size_of(drawn));
  fuzz::Array<double> output(3 * fuzz::size_of(drawn));
  fuzz::fill(in, input);
  fuzz::mark(output);
  const double *rows = maybe_null(in, input.data);
  double *out = maybe_null(in, output.data);
  require(vbBond(rows, out, drawn) == 0);
  if (drawn < 1 || !rows) require(fuzz::marked(output));
}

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
  // A count the export refuses leaves the whole array as it was.
  fuzz::Array<double> before(a.size);
  std::memcpy(before.data, a.data, sizeof(double) * static_cast<size_t>(a.size));
  double *array = maybe_null(in, a.data);
  const double irr = BondIRR(array);
  if (!array || !(a[0] >= 1)) require(irr == 0.0 && std::memcmp(before.data, a.data, sizeof(double) * a.size) == 0);
  // A yield returned is the one the yield column holds, for every bond.
  if (array && a[0] >= 1 && irr != 0.0)
    for (int64_t j = 1; j <= n; ++j) require(a[5 * n + j] == irr);
}

void treasury_parameters(FuzzedDataProvider &in) {
  // Outputs start at values no decomposition yields; a refused call keeps them.
  double frac = -7.0, years = -7.0;
  int16_t ex = -7;
  const int16_t drawn = count<int16_t>(in);
  int16_t freq = drawn;
  const int32_t settlement = serial_day(in), maturity = serial_day(in);
  const int16_t basis = count<int16_t>(in), ex_days = count<int16_t>(in);
  double *pf = maybe_null(in, &frac), *py = maybe_null(in, &years);
  int16_t *pe = maybe_null(in, &ex), *pq = maybe_null(in, &freq);
  const int32_t done = BondTreasuryParametersIntRet(settlement, maturity, basis, ex_days, pf, py, pe, pq);
  if (!pf || !py || !pe || !pq) {
    require(done == 0 && frac == -7.0 && years == -7.0 && ex == -7 && freq == drawn);
  } else {
    require(done == 1 && freq >= 1 && freq <= 12 && (ex == 0 || ex == 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange<int>(0, 17)) {
    case 0:
      BondIY(real(in), real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in));
      break;
    case 1:
      BondPrice(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 2:
      BondBPV(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 3:
      BondWholeTerm(count<int16_t>(in), serial_day(in), serial_day(in));
      break;
    case 4:
      BondFraction(count<int16_t>(in), serial_day(in), serial_day(in));
      break;
    case 5:
      BondExInt(count<int16_t>(in), serial_day(in), serial_day(in));
      break;
    case 6:
      treasury_parameters(in);
      break;
    case 7:
      BondAustTreasuryPrice(serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                            count<int16_t>(in), count<int16_t>(in), count<int16_t>(in));
      break;
    case 8:
      BondAustTreasuryIY(serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                         count<int16_t>(in), count<int16_t>(in), count<int16_t>(in));
      break;
    case 9:
      BondMacDur(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 10:
      BondModDur(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 11:
      BondConvex(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in));
      break;
    case 12:
      BondMPower(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), real(in),
                 count<int16_t>(in), real(in));
      break;
    case 13:
      batch(in);
      break;
    case 14: {
      using Dated = double(QUENDAR_STDCALL *)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t, int16_t);
      const Dated dated[] = {BondAustTreasuryMacDuration, BondAustTreasuryModDuration, BondAustTreasuryConvexity,
                             BondAustTreasuryBPV};
      dated[in.ConsumeIntegralInRange<int>(0, 3)](serial_day(in), serial_day(in), real(in), real(in),
                                                  count<int16_t>(in), count<int16_t>(in), count<int16_t>(in),
                                                  count<int16_t>(in));
      break;
    }
    case 15:
      CouponReinvestmentSum(serial_day(in), serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                            count<int16_t>(in));
      break;
    case 16:
      portfolio(in);
      break;
    case 17:
      Test(in.ConsumeIntegral<int32_t>(), 0, 0, 0, 0, in.ConsumeIntegral<int32_t>());
      break;
  }
  return 0;
}
