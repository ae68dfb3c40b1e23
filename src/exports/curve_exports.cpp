// Exports of par/zero/discount conversion, prices and par rates off zero curves, the
// zero-curve bootstrap, the parametric curve fit and the cash-flow table.
#include "fixed_income/cash_flow_table.h"
#include "fixed_income/curve_conversion.h"
#include "fixed_income/zero_curve_bootstrap.h"
#include "fixed_income/zero_curve_fit.h"
#include "fixed_income/zero_curve_price.h"
#include "quendar.h"

extern "C" {

// table is the one array here without const, so it is where the routine can write; the nine other
// arrays are read-only to the call, and the double result comes back beside the table. Both counts
// are 16-bit: a caller's 40000 arrives as -25536, and 65546 arrives as 10, which a later check
// cannot tell from a real 10.
QUENDAR_API double QUENDAR_STDCALL cash(int16_t nInstr, int16_t nCurve, const int16_t *kinds, double value_date,
                                        const double *notionals, const double *maturities,
                                        const int16_t *frequencies, const double *coupons,
                                        const double *multipliers, const double *fixed_amounts,
                                        const double *curve_times, const double *curve_rates, double *table,
                                        int16_t interpolation) {
  // The quendar:: qualifier is needed here and in the other exports. The unqualified name would
  // find the export itself, whose parameters match, and the call would recurse until the stack
  // runs out.
  return quendar::cash(nInstr, nCurve, kinds, value_date, notionals, maturities, frequencies, coupons, multipliers,
                       fixed_amounts, curve_times, curve_rates, table, interpolation);
}

// The counts come as n, then m, while BondPar2Z2 takes m before n. They have the same type, so an
// exchanged pair compiles without a warning.
QUENDAR_API int16_t QUENDAR_STDCALL par2zero(int16_t n, int16_t m, const double *par_times, const double *par_rates,
                                             double *zero_rates) {
  return quendar::par2zero(n, m, par_times, par_rates, zero_rates);
}

// yearsAfterNext, frac and shift are three doubles in a row, so only their position tells them
// apart. BondZero2PriceLinearInt has no shift: there exInterest follows frac directly, and an
// argument list copied from one to the other puts values in the wrong places.
QUENDAR_API double QUENDAR_STDCALL BondZero2Price(double yearsAfterNext, double frac, double shift,
                                                  int16_t exInterest, int16_t frequency, double coupon,
                                                  int16_t nCurve, const double *curve_times,
                                                  const double *curve_rates, int32_t interpolation) {
  return quendar::BondZero2Price(yearsAfterNext, frac, shift, exInterest, frequency, coupon, nCurve, curve_times,
                                 curve_rates, interpolation);
}

// A par rate is the coupon at which a bond prices at par, so no coupon is taken. There is no
// interpolation code either, unlike the two BondZero2Price exports.
QUENDAR_API double QUENDAR_STDCALL BondZero2Par(double yearsAfterNext, double frac, int16_t exInterest,
                                                int16_t frequency, int16_t nCurve, const double *curve_times,
                                                const double *curve_rates) {
  return quendar::BondZero2Par(yearsAfterNext, frac, exInterest, frequency, nCurve, curve_times, curve_rates);
}

// Three 16-bit counts stand side by side and are passed on in the order m, n, k. The order is part
// of the interface, since a caller outside C++ binds by position and gets no type check.
QUENDAR_API int16_t QUENDAR_STDCALL BondPar2Z2(int16_t m, int16_t n, int16_t k, const double *par_times,
                                               const double *par_rates, const double *requested_times,
                                               double *zero_rates) {
  return quendar::BondPar2Z2(m, n, k, par_times, par_rates, requested_times, zero_rates);
}

// The argument slot after the coupon frequency is not read.
QUENDAR_API int16_t QUENDAR_STDCALL BondCoupon2Zero(int16_t n, int32_t settlement, const int32_t *maturities,
                                                    const double *coupons, const double *yields, double *zero_rates,
                                                    int16_t basis, int16_t ex_interest_days, int16_t frequency,
                                                    int32_t /*unused*/, int32_t interpolation) {
  // Ten of the eleven arguments go on. The unread slot is left out, so interpolation is the
  // eleventh argument of the export but the tenth of the routine. Removing the slot from the
  // export would shift interpolation for existing callers.
  return quendar::BondCoupon2Zero(n, settlement, maturities, coupons, yields, zero_rates, basis, ex_interest_days,
                                  frequency, interpolation);
}

// cdecl: the caller removes the arguments.
QUENDAR_API double BondZero2PriceLinearInt(double yearsAfterNext, double frac, int16_t exInterest,
                                           int16_t frequency, double coupon, int16_t nCurve,
                                           const double *curve_times, const double *curve_rates,
                                           int32_t interpolation) {
  // The call convention differs from BondZero2Price, so a function pointer or foreign declaration
  // made for that export does not fit this one even after shift is taken out.
  return quendar::BondZero2PriceLinearInt(yearsAfterNext, frac, exInterest, frequency, coupon, nCurve, curve_times,
                                          curve_rates, interpolation);
}

// The bond's terms come first, then the horizon, then the curve's own terms. frequency and
// curve_frequency are separate 16-bit arguments and are passed on separately, so neither is
// replaced by the other when they differ.
QUENDAR_API double QUENDAR_STDCALL BondTreasuryZero2Price(int32_t settlement, int32_t maturity, double coupon,
                                                          double yield, int16_t basis, int16_t ex_interest_days,
                                                          int16_t frequency, int16_t clean, double horizon,
                                                          int16_t curve_frequency, int16_t nCurve,
                                                          const double *curve_times, const double *curve_rates) {
  return quendar::BondTreasuryZero2Price(settlement, maturity, coupon, yield, basis, ex_interest_days, frequency, clean,
                                         horizon, curve_frequency, nCurve, curve_times, curve_rates);
}

// The argument order is that of BondPar2Z2, but the counts are 32-bit: 70000 arrives whole here
// and would arrive as 4464 there. A caller must fill the full 32 bits of each count, as the upper
// half is read too.
QUENDAR_API int16_t QUENDAR_STDCALL Par2Discount(int32_t m, int32_t n, int32_t k, const double *par_times,
                                                 const double *par_rates, const double *requested_times,
                                                 double *discount_factors) {
  return quendar::Par2Discount(m, n, k, par_times, par_rates, requested_times, discount_factors);
}

// coefficients is const, so changed coefficients cannot come back through it. What the call
// produces comes through curve_prices and the double result.
QUENDAR_API double QUENDAR_STDCALL FitZeroCurve(int16_t n, int32_t settlement, const int32_t *maturities,
                                                const double *coupons, const double *yields, const double *coefficients,
                                                double *curve_prices, int16_t type, int16_t nCoef) {
  return quendar::FitZeroCurve(n, settlement, maturities, coupons, yields, coefficients, curve_prices, type, nCoef);
}

}  // extern "C"
