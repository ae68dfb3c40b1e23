// Curve conversions, prices off zero curves, the bootstrap, the parametric fit and the
// cash-flow table under arbitrary arguments. Counts are drawn over their whole width;
// a call is skipped only where its memory or its defined amount of work (grid points,
// bonds solved by repeated pricing, coefficients evaluated at every flow) would make it
// slow, which is not a finding. Null pointers are passed now and then.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"

using fuzz::count;
using fuzz::real;
using fuzz::serial_day;

namespace {

// Bonds a bootstrap solves: each is priced on the whole curve up to 600 times a pass.
constexpr int64_t max_bonds = 8;
// Coefficients of the fitted curve: the polynomial is evaluated at every flow of every bond.
constexpr int64_t max_coefficients = 64;
// Bonds of the fit: each is walked flow by flow.
constexpr int64_t max_fit_bonds = 512;

// The array itself, or now and then a null pointer.
template <class T>
T *maybe_null(FuzzedDataProvider &in, fuzz::Array<T> &a) {
  return in.ConsumeIntegralInRange<int>(0, 15) == 15 ? nullptr : a.data;  // not when the bytes run out
}

// A term in years: any double, or often one long enough that f*T runs to millions of periods.
double term(FuzzedDataProvider &in) {
  return in.ConsumeBool() ? real(in) : in.ConsumeFloatingPointInRange<double>(-1e3, 1e6);
}

// Curve or par times: a strictly ascending grid as callers keep them (also when the bytes
// run out), drawn values sorted, or drawn values as they come.
void fill_times(FuzzedDataProvider &in, fuzz::Array<double> &a) {
  const int how = in.ConsumeIntegralInRange<int>(0, 2);
  if (how == 0) {
    const double first = in.ConsumeFloatingPointInRange<double>(-1, 30);
    const double step = in.ConsumeFloatingPointInRange<double>(1e-3, 50);
    for (int64_t i = 0; i < a.size; ++i) a[i] = first + static_cast<double>(i) * step;
    return;
  }
  fuzz::fill(in, a);
  if (how == 1) std::sort(a.data, a.data + a.size);
}

// The largest of the finite values, or 0 when there is none.
double largest(const fuzz::Array<double> &a) {
  double m = 0;
  for (int64_t i = 0; i < a.size; ++i)
    if (std::isfinite(a.data[i])) m = std::max(m, a.data[i]);
  return m;
}

void par_curves(FuzzedDataProvider &in, int which) {
  const int32_t m = which == 0 ? count<int32_t>(in) : count<int16_t>(in);
  const int32_t n = which == 0 ? count<int32_t>(in) : count<int16_t>(in);
  const int32_t k = which == 2 ? n : (which == 0 ? count<int32_t>(in) : count<int16_t>(in));
  if (fuzz::size_of(n) > fuzz::max_elements || fuzz::size_of(k) > fuzz::max_elements) return;
  // par2zero has no requested times; its output holds n rates.
  fuzz::Array<double> times(n), rates(n), at(which == 2 ? 0 : k), out(k);
  fill_times(in, times);
  fuzz::fill(in, rates);
  fuzz::fill(in, at);
  // The grid, at most m (tmax + 1) points in three work vectors: memory, not a finding.
  const double tmax = which == 2 ? (n > 0 ? times.data[n - 1] : 0) : largest(at);
  if (std::isfinite(tmax) && m >= 1 && static_cast<double>(m) * (std::fabs(tmax) + 1) > fuzz::max_elements / 3)
    return;
  double *t = maybe_null(in, times), *r = maybe_null(in, rates), *a = maybe_null(in, at), *o = maybe_null(in, out);
  if (which == 0) Par2Discount(m, n, k, t, r, a, o);
  if (which == 1)
    BondPar2Z2(static_cast<int16_t>(m), static_cast<int16_t>(n), static_cast<int16_t>(k), t, r, a, o);
  if (which == 2) par2zero(static_cast<int16_t>(n), static_cast<int16_t>(m), t, r, o);
}

void curve_prices(FuzzedDataProvider &in, int which) {
  // The count and the scalars first, so that they are drawn before the curve uses up the bytes.
  const int16_t n = count<int16_t>(in);
  const double T = term(in), frac = real(in), shift = real(in), coupon = real(in), yield = real(in);
  const double horizon = real(in);
  const int16_t ex = count<int16_t>(in), f = count<int16_t>(in), basis = count<int16_t>(in);
  const int16_t ex_days = count<int16_t>(in), clean = count<int16_t>(in), m = count<int16_t>(in);
  const int32_t settlement = serial_day(in), maturity = serial_day(in);
  const int32_t flag = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>() : in.ConsumeIntegralInRange<int32_t>(-1, 2);
  fuzz::Array<double> times_array(n), rates_array(n);
  fill_times(in, times_array);
  fuzz::fill(in, rates_array);
  const double *times = maybe_null(in, times_array), *rates = maybe_null(in, rates_array);
  switch (which) {
    case 0:
      BondZero2PriceLinearInt(T, frac, ex, f, coupon, n, times, rates, flag);
      break;
    case 1:
      BondZero2Price(T, frac, shift, ex, f, coupon, n, times, rates, flag);
      break;
    case 2:
      BondTreasuryZero2Price(settlement, maturity, coupon, yield, basis, ex_days, f, clean, horizon, m, n, times,
                             rates);
      break;
    case 3:
      BondZero2Par(T, frac, ex, f, n, times, rates);
      break;
  }
}

void bootstrap(FuzzedDataProvider &in) {
  const int16_t n = count<int16_t>(in);
  if (n > max_bonds) return;
  // The scalars first, so that they are drawn before the arrays use up the bytes.
  const int32_t settlement = serial_day(in);
  const int16_t basis = count<int16_t>(in), ex_days = count<int16_t>(in), f = count<int16_t>(in);
  const int32_t unused = in.ConsumeIntegral<int32_t>();
  const int32_t flag = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>() : in.ConsumeIntegralInRange<int32_t>(0, 1);
  fuzz::Array<int32_t> maturities(n);
  fuzz::Array<double> coupons(n), yields(n), zeros(n);
  // Maturities mostly within 30 years of settlement, mostly in ascending order as the caller
  // keeps them (also when the bytes run out).
  const bool ascending = !in.ConsumeBool() || in.ConsumeBool();
  for (int64_t i = 0; i < maturities.size; ++i)
    maturities[i] = in.ConsumeBool() ? serial_day(in)
                                     : static_cast<int32_t>(static_cast<int64_t>(settlement) +
                                                            in.ConsumeIntegralInRange<int32_t>(-400, 11000));
  if (ascending) std::sort(maturities.data, maturities.data + maturities.size);
  fuzz::fill(in, coupons);
  fuzz::fill(in, yields);
  fuzz::fill(in, zeros);
  fuzz::Array<double> before(zeros.size);
  if (zeros.size) std::memcpy(before.data, zeros.data, sizeof(double) * static_cast<size_t>(zeros.size));
  const int32_t *m = maybe_null(in, maturities);
  BondCoupon2Zero(n, settlement, m, maybe_null(in, coupons), maybe_null(in, yields), maybe_null(in, zeros), basis,
                  ex_days, f, unused, flag);
  // Maturities of the bonds used (from the first live one on) that do not strictly
  // ascend are refused: the zeros, NaNs and all, stay bit for bit as they were.
  if (m) {
    int64_t k = 0;
    while (k < maturities.size && static_cast<int64_t>(maturities[k]) - settlement <= 0) ++k;
    bool ascending = true;
    for (int64_t i = k + 1; i < maturities.size; ++i) ascending = ascending && maturities[i] > maturities[i - 1];
    if (!ascending && zeros.size && std::memcmp(before.data, zeros.data, sizeof(double) * zeros.size))
      __builtin_trap();
  }
}

void fit(FuzzedDataProvider &in) {
  const int16_t n = count<int16_t>(in), n_coef = count<int16_t>(in);
  if (n > max_fit_bonds || n_coef > max_coefficients) return;
  const int32_t settlement = serial_day(in);
  const int16_t type = in.ConsumeBool() ? count<int16_t>(in) : in.ConsumeIntegralInRange<int16_t>(0, 3);
  fuzz::Array<int32_t> maturities(n);
  fuzz::Array<double> coupons(n), yields(n), coef(n_coef), out(n);
  for (int64_t i = 0; i < maturities.size; ++i) maturities[i] = serial_day(in);
  fuzz::fill(in, coupons);
  fuzz::fill(in, yields);
  fuzz::fill(in, coef);
  FitZeroCurve(n, settlement, maybe_null(in, maturities), maybe_null(in, coupons), maybe_null(in, yields),
               maybe_null(in, coef), maybe_null(in, out), type, n_coef);
}

// --- The table's row count, worked out here independently of the library, so that the
// table can be allocated to exactly the rows the export writes. Civil dates by the
// proleptic Gregorian calendar, counted as serial days (day 0 = 30 December 1899).

bool leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64_t month_length(int64_t y, int64_t m) {
  static const int64_t len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return len[m - 1] + (m == 2 && leap(y) ? 1 : 0);
}

// Days from 1 January of year 1 (day 0) to the given date.
int64_t ordinal_day(int64_t y, int64_t m, int64_t d) {
  const int64_t p = y - 1;
  int64_t days = p * 365 + p / 4 - p / 100 + p / 400;
  for (int64_t i = 1; i < m; ++i) days += month_length(y, i);
  return days + d - 1;
}

const int64_t serial_epoch = ordinal_day(1899, 12, 30);

// Payment rows of one instrument: dates stepped back from maturity by whole periods of
// max(1, 12/f) months, on the maturity's day clamped to the month's end, down to the value
// date; none for a frequency below 1 or a maturity outside the years 1583 to 5000.
int64_t instrument_rows(double maturity, int16_t f, int64_t value_day) {
  if (f < 1 || !std::isfinite(maturity) || std::fabs(maturity) > 1e7) return 0;
  const int64_t serial = static_cast<int64_t>(maturity);
  if (serial < ordinal_day(1583, 1, 1) - serial_epoch || serial > ordinal_day(5000, 12, 31) - serial_epoch) return 0;
  // The maturity's civil date: a year at or below it, then walked up by years and months.
  const int64_t target = serial + serial_epoch;
  int64_t y = 1583 + (target - ordinal_day(1583, 1, 1)) / 366, m = 1;
  while (ordinal_day(y + 1, 1, 1) <= target) ++y;
  while (m < 12 && ordinal_day(y, m + 1, 1) <= target) ++m;
  const int64_t d = target - ordinal_day(y, m, 1) + 1;
  const int64_t months = std::max<int64_t>(1, 12 / f);
  int64_t rows = 0;
  for (int64_t index = y * 12 + (m - 1);; index -= months, ++rows) {
    const int64_t yy = index / 12, mm = index % 12 + 1;
    if (index < 0 || yy < 1583) break;
    if (ordinal_day(yy, mm, std::min(d, month_length(yy, mm))) - serial_epoch < value_day) break;
  }
  return rows;
}

void cash_table(FuzzedDataProvider &in) {
  const int16_t n = count<int16_t>(in);
  const int16_t n_curve = count<int16_t>(in);
  fuzz::Array<int16_t> kinds(n), freqs(n);
  fuzz::Array<double> notionals(n), maturities(n), coupons(n), mults(n), fixed(n), times(n_curve), rates(n_curve);
  const double value_date = in.ConsumeBool() ? real(in) : in.ConsumeFloatingPointInRange<double>(-10, 80000);
  const int16_t flag = in.ConsumeBool() ? count<int16_t>(in) : in.ConsumeIntegralInRange<int16_t>(0, 1);
  for (int64_t i = 0; i < kinds.size; ++i) {
    kinds[i] = count<int16_t>(in);
    freqs[i] = count<int16_t>(in);
    maturities[i] = in.ConsumeBool() ? real(in) : value_date + in.ConsumeFloatingPointInRange<double>(-400, 20000);
  }
  fuzz::fill(in, notionals);
  fuzz::fill(in, coupons);
  fuzz::fill(in, mults);
  fuzz::fill(in, fixed);
  fill_times(in, times);
  fuzz::fill(in, rates);
  // Exactly the rows the export makes (none for a value date it refuses).
  int64_t rows = 0;
  if (std::isfinite(value_date) && value_date >= 0 && value_date <= 1e7)
    for (int64_t i = 0; i < maturities.size; ++i)
      rows += instrument_rows(maturities[i], freqs[i], static_cast<int64_t>(value_date));
  if (4 * rows > fuzz::max_elements) return;
  fuzz::Array<double> table(4 * rows);
  cash(n, n_curve, maybe_null(in, kinds), value_date, maybe_null(in, notionals), maybe_null(in, maturities),
       maybe_null(in, freqs), maybe_null(in, coupons), maybe_null(in, mults), maybe_null(in, fixed),
       maybe_null(in, times), maybe_null(in, rates), maybe_null(in, table), flag);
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
