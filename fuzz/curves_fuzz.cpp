// Curve conversions, prices off zero curves, the bootstrap, the parametric fit and the
// cash-flow table under arbitrary arguments. Sizes that only make a call slow (long
// grids, many curve points, many coefficients) are kept moderate; they are not findings.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"

using fuzz::count;
using fuzz::real;
using fuzz::serial_day;

namespace {

constexpr int64_t max_grid = int64_t{1} << 20;
constexpr int64_t max_curve = 256;
constexpr int64_t max_bonds = 8;

// The largest of the finite values, or 0 when there is none.
double largest(const fuzz::Array<double> &a) {
  double m = 0;
  for (int64_t i = 0; i < a.size; ++i)
    if (std::isfinite(a.data[i])) m = std::max(m, a.data[i]);
  return m;
}

int16_t curve_count(FuzzedDataProvider &in) {
  return static_cast<int16_t>(std::min<int64_t>(count<int16_t>(in), max_curve));
}

void par_curves(FuzzedDataProvider &in, int which) {
  const int32_t m = which == 0 ? count<int32_t>(in) : count<int16_t>(in);
  const int32_t n = which == 0 ? count<int32_t>(in) : count<int16_t>(in);
  const int32_t k = which == 2 ? n : (which == 0 ? count<int32_t>(in) : count<int16_t>(in));
  if (fuzz::size_of(n) > fuzz::max_elements || fuzz::size_of(k) > fuzz::max_elements) return;
  fuzz::Array<double> times(n), rates(n), at(k), out(k);
  fuzz::fill(in, times);
  if (in.ConsumeBool()) std::sort(times.data, times.data + times.size);
  fuzz::fill(in, rates);
  fuzz::fill(in, at);
  const double tmax = which == 2 ? (n > 0 ? times.data[n - 1] : 0) : largest(at);
  if (std::isfinite(tmax) && m >= 1 && static_cast<double>(m) * (std::fabs(tmax) + 1) > max_grid) return;
  if (which == 0) Par2Discount(m, n, k, times.data, rates.data, at.data, out.data);
  if (which == 1)
    BondPar2Z2(static_cast<int16_t>(m), static_cast<int16_t>(n), static_cast<int16_t>(k), times.data, rates.data,
               at.data, out.data);
  if (which == 2) par2zero(static_cast<int16_t>(n), static_cast<int16_t>(m), times.data, rates.data, out.data);
}

void curve_prices(FuzzedDataProvider &in, int which) {
  const int16_t n = curve_count(in);
  fuzz::Array<double> times(n), rates(n);
  fuzz::fill(in, times);
  if (in.ConsumeBool()) std::sort(times.data, times.data + times.size);
  fuzz::fill(in, rates);
  const int32_t flag = in.ConsumeIntegralInRange<int32_t>(-1, 2);
  switch (which) {
    case 0:
      BondZero2PriceLinearInt(real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), n, times.data,
                              rates.data, flag);
      break;
    case 1:
      BondZero2Price(real(in), real(in), real(in), count<int16_t>(in), count<int16_t>(in), real(in), n, times.data,
                     rates.data, flag);
      break;
    case 2: {
      // One loop step a curve period up to the maturity: a moderate curve frequency.
      const auto m = static_cast<int16_t>(in.ConsumeIntegralInRange<int>(-2, 400));
      BondTreasuryZero2Price(serial_day(in), serial_day(in), real(in), real(in), count<int16_t>(in),
                             count<int16_t>(in), count<int16_t>(in), count<int16_t>(in), real(in), m, n, times.data,
                             rates.data);
      break;
    }
    case 3: {
      const double T = in.ConsumeFloatingPointInRange<double>(-50, 500);
      BondZero2Par(T, real(in), count<int16_t>(in), count<int16_t>(in), n, times.data, rates.data);
      break;
    }
  }
}

void bootstrap(FuzzedDataProvider &in) {
  const int64_t n = in.ConsumeIntegralInRange<int64_t>(0, max_bonds);
  const int32_t settlement = serial_day(in);
  fuzz::Array<int32_t> maturities(n);
  fuzz::Array<double> coupons(n), yields(n), zeros(n);
  // Maturities mostly within 30 years of settlement, in ascending order as the caller keeps them.
  for (int64_t i = 0; i < n; ++i)
    maturities[i] = in.ConsumeBool() ? serial_day(in)
                                     : static_cast<int32_t>(static_cast<int64_t>(settlement) +
                                                            in.ConsumeIntegralInRange<int32_t>(-400, 11000));
  if (in.ConsumeBool()) std::sort(maturities.data, maturities.data + n);
  fuzz::fill(in, coupons);
  fuzz::fill(in, yields);
  fuzz::fill(in, zeros);
  const auto f = static_cast<int16_t>(in.ConsumeIntegralInRange<int>(-1, 13));
  BondCoupon2Zero(static_cast<int16_t>(n), settlement, maturities.data, coupons.data, yields.data, zeros.data,
                  count<int16_t>(in), count<int16_t>(in), f, 0, in.ConsumeIntegralInRange<int32_t>(0, 1));
}

void fit(FuzzedDataProvider &in) {
  const int16_t n = static_cast<int16_t>(std::min<int64_t>(count<int16_t>(in), 64));
  const int16_t n_coef = static_cast<int16_t>(std::min<int64_t>(count<int16_t>(in), 64));
  fuzz::Array<int32_t> maturities(n);
  fuzz::Array<double> coupons(n), yields(n), coef(n_coef), out(n);
  for (int64_t i = 0; i < maturities.size; ++i) maturities[i] = serial_day(in);
  fuzz::fill(in, coupons);
  fuzz::fill(in, yields);
  fuzz::fill(in, coef);
  FitZeroCurve(n, serial_day(in), maturities.data, coupons.data, yields.data, coef.data, out.data, count<int16_t>(in),
               n_coef);
}

void cash_table(FuzzedDataProvider &in) {
  const int16_t n = static_cast<int16_t>(std::min<int64_t>(count<int16_t>(in), 16));
  const int16_t n_curve = curve_count(in);
  fuzz::Array<int16_t> kinds(n), freqs(n);
  fuzz::Array<double> notionals(n), maturities(n), coupons(n), mults(n), fixed(n), times(n_curve), rates(n_curve);
  const double value_date = in.ConsumeBool() ? real(in) : in.ConsumeFloatingPointInRange<double>(-10, 80000);
  for (int64_t i = 0; i < kinds.size; ++i) {
    kinds[i] = count<int16_t>(in);
    freqs[i] = count<int16_t>(in);
    maturities[i] = in.ConsumeBool() ? real(in) : value_date + in.ConsumeFloatingPointInRange<double>(-400, 20000);
  }
  fuzz::fill(in, notionals);
  fuzz::fill(in, coupons);
  fuzz::fill(in, mults);
  fuzz::fill(in, fixed);
  fuzz::fill(in, times);
  if (in.ConsumeBool()) std::sort(times.data, times.data + times.size);
  fuzz::fill(in, rates);
  // Rows a table may need: payments at least 28 days apart from the value date to maturity.
  int64_t rows = 0;
  for (int64_t i = 0; i < maturities.size; ++i) {
    const double span = maturities[i] - std::max(value_date, 0.0);
    if (std::isfinite(span) && span > -2) rows += static_cast<int64_t>(std::min(span, 4e6) / 28) + 2;
  }
  if (4 * rows > fuzz::max_elements) return;
  fuzz::Array<double> table(4 * rows);
  cash(n, n_curve, kinds.data, value_date, notionals.data, maturities.data, freqs.data, coupons.data, mults.data,
       fixed.data, times.data, rates.data, table.data, static_cast<int16_t>(in.ConsumeIntegralInRange<int>(0, 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int which = in.ConsumeIntegralInRange<int>(0, 9);
  if (which <= 2)
    par_curves(in, which);
  else if (which <= 6)
    curve_prices(in, which - 3);
  else if (which == 7)
    bootstrap(in);
  else if (which == 8)
    fit(in);
  else
    cash_table(in);
  return 0;
}
