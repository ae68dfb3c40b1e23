// Date-driven bond exports: the general coupon-period convention, then the
// price, yield or analytic routine on the decomposition it gives.
#include "exports/boundary.h"
#include "fixed_income/bond_analytics.h"
#include "fixed_income/bond_price.h"
#include "fixed_income/coupon_period.h"
#include "fixed_income/coupon_reinvestment.h"

namespace {

// Turns a settlement and a maturity date into coupon-period terms, then hands those to a price,
// yield or analytic routine that takes no dates. decompose returns the terms by value, so calls
// share no state. The price and yield exports mirror each other: one subtracts accrued interest
// after pricing, the other adds it before solving. The four analytic exports share dated_analytic
// and differ only in the function pointer they give it. Test and CouponReinvestmentSum do not use
// the decomposition.
struct Decomposition {
  double frac, years_after_next;
  int16_t ex_interest, frequency;
};

// The price, yield and analytic exports all come through here, so the same dates, basis,
// ex-interest days and frequency give them the same terms.
Decomposition decompose(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days,
                        int16_t frequency) {
  // The empty braces zero all the fields, so each holds a defined value before its address is
  // passed on.
  Decomposition d{};
  // The frequency goes in and comes back through the same field, so it must be set before the
  // call. Later steps have to read d.frequency and not the parameter, as the two may differ.
  d.frequency = frequency;
  quendar::BondTreasuryParameters(settlement, maturity, basis, ex_interest_days, &d.frac,
                                  &d.years_after_next, &d.ex_interest, &d.frequency);
  return d;
}

// Accrued interest per 100 with the clamped frequency, whatever exInterest is.
double accrued(const Decomposition &d, double coupon) {
  // The share of the period already run is 1 - frac, and the coupon is a fraction, not a
  // percentage. With frac = 0.25, coupon = 0.06 and a frequency of 2 this gives 0.75 * 100 * 0.06
  // / 2 = 2.25.
  return (1 - d.frac) * 100 * coupon / d.frequency;
}

// A routine of the six bond arguments: duration, convexity or basis-point value.
using BondAnalytic = double (*)(double years_after_next, double frac, int16_t ex_interest,
                                int16_t frequency, double coupon, double yield);

double dated_analytic(BondAnalytic analytic, int32_t settlement, int32_t maturity, double coupon,
                      double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency) {
  const Decomposition d = decompose(settlement, maturity, basis, ex_interest_days, frequency);
  // The routines take the years before the fraction, while the struct declares the fraction first.
  // Both are doubles, so a swap would compile and give wrong figures.
  return analytic(d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon, yield);
}

}  // namespace

extern "C" {

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon,
                                                         double yield, int16_t basis, int16_t exInterestDays,
                                                         int16_t frequency, int16_t clean) {
  const Decomposition d = decompose(settlement, maturity, basis, exInterestDays, frequency);
  double p = quendar::BondPrice(d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon, yield);
  // Only the exact value 1 asks for a clean price; any other flag, -1 included, leaves the accrued
  // interest in. A price of 101.25 with 2.25 accrued becomes 99.00.
  if (clean == 1) p = p - accrued(d, coupon);
  return p;
}

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon,
                                                      double price, int16_t basis, int16_t exInterestDays,
                                                      int16_t frequency, int16_t clean) {
  const Decomposition d = decompose(settlement, maturity, basis, exInterestDays, frequency);
  // The solver needs the price with accrued interest, so a clean quote is raised first: 99.00 plus
  // 2.25 gives back 101.25. The parameter is a copy, so the caller's value does not change.
  if (clean == 1) price = price + accrued(d, coupon);
  // The lambda holds price by reference and so sees the adjusted value.
  return quendar::guarded(0.0, [&] {
    return quendar::BondIY(price, d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon);
  });
}

// The four analytic exports take the clean flag in the shared argument list but do not read it.
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryMacDuration(int32_t settlement, int32_t maturity,
                                                               double coupon, double yield, int16_t basis,
                                                               int16_t exInterestDays, int16_t frequency,
                                                               int16_t) {
  // BondMacDur divides the time-weighted present values by their plain sum, then by the frequency
  // to turn periods into years. It returns 0.0 for a schedule it cannot sum.
  return dated_analytic(quendar::BondMacDur, settlement, maturity, coupon, yield, basis, exInterestDays,
                        frequency);
}

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryModDuration(int32_t settlement, int32_t maturity,
                                                               double coupon, double yield, int16_t basis,
                                                               int16_t exInterestDays, int16_t frequency,
                                                               int16_t) {
  // The modified figure is the Macaulay one divided by 1 + yield / frequency. At a yield of 0.06
  // paid twice a year, 4.12 becomes 4.12 / 1.03 = 4.00.
  return dated_analytic(quendar::BondModDur, settlement, maturity, coupon, yield, basis, exInterestDays,
                        frequency);
}

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryConvexity(int32_t settlement, int32_t maturity,
                                                             double coupon, double yield, int16_t basis,
                                                             int16_t exInterestDays, int16_t frequency,
                                                             int16_t) {
  // BondConvex divides by the frequency squared because its sums are in periods squared; the
  // result is in years squared.
  return dated_analytic(quendar::BondConvex, settlement, maturity, coupon, yield, basis, exInterestDays,
                        frequency);
}

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryBPV(int32_t settlement, int32_t maturity, double coupon,
                                                       double yield, int16_t basis, int16_t exInterestDays,
                                                       int16_t frequency, int16_t) {
  return dated_analytic(quendar::BondBPV, settlement, maturity, coupon, yield, basis, exInterestDays,
                        frequency);
}

// Six 32-bit slots that are not read; a stdcall callee still removes all of them.
QUENDAR_API double QUENDAR_STDCALL Test(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  // The result is this constant for any arguments.
  return 22.22;
}

QUENDAR_API double QUENDAR_STDCALL CouponReinvestmentSum(int32_t settlement, int32_t maturity,
                                                         int32_t horizon, double coupon, double rate,
                                                         int16_t frequency, int16_t exInterestDays) {
  // The three dates go straight to the routine, which does its own date work. There is no basis
  // argument, so the caller cannot choose one.
  return quendar::CouponReinvestmentSum(settlement, maturity, horizon, coupon, rate, frequency,
                                        exInterestDays);
}

}  // extern "C"
