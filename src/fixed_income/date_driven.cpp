/*
 * Turns settlement and maturity into a term in coupon periods, then hands that term to a bond
 * routine. Price and yield deal with the clean flag here, taking accrued interest off the result
 * or adding it to the input. The four analytics share dated_analytic and differ only in the
 * function they pass. No state is kept between calls.
 */
#include "fixed_income/date_driven.h"

#include "fixed_income/bond_analytics.h"
#include "fixed_income/bond_price.h"
#include "fixed_income/coupon_period.h"

namespace quendar {

namespace {

// Accrued interest per 100 with the clamped frequency, whatever exInterest is.
double accrued_interest(const Decomposition &d, double coupon) { return (1 - d.frac) * 100 * coupon / d.frequency; }

// A routine of the six bond arguments: duration, convexity or basis-point value.
using BondAnalytic = double (*)(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                                double coupon, double yield);

// The frequency passed on is the decomposition's, not the argument, so that the term and the
// coupon size rest on one value.
double dated_analytic(BondAnalytic analytic, int32_t settlement, int32_t maturity, double coupon, double yield,
                      int16_t basis, int16_t ex_interest_days, int16_t frequency) {
  const Decomposition d = decompose(settlement, maturity, basis, ex_interest_days, frequency);
  return analytic(d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon, yield);
}

}  // namespace

double BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                             int16_t ex_interest_days, int16_t frequency, int16_t clean) {
  const Decomposition d = decompose(settlement, maturity, basis, ex_interest_days, frequency);
  double p = BondPrice(d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon, yield);
  // With coupon 0.06, frequency 2 and frac 0.25, three quarters of a period has accrued, so 0.75 *
  // 100 * 0.06 / 2 = 2.25 comes off. At frac 1 nothing does.
  if (clean == 1) p = p - accrued_interest(d, coupon);
  return p;
}

double BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon, double price, int16_t basis,
                          int16_t ex_interest_days, int16_t frequency, int16_t clean) {
  const Decomposition d = decompose(settlement, maturity, basis, ex_interest_days, frequency);
  // BondIY is given the price with accrued interest in it: a clean 101 with 2.25 accrued goes in
  // as 103.25. The sum changes only this function's own copy of price.
  if (clean == 1) price = price + accrued_interest(d, coupon);
  return BondIY(price, d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon);
}

double BondAustTreasuryMacDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                                   int16_t ex_interest_days, int16_t frequency) {
  return dated_analytic(BondMacDur, settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

double BondAustTreasuryModDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                                   int16_t ex_interest_days, int16_t frequency) {
  return dated_analytic(BondModDur, settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

double BondAustTreasuryConvexity(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                                 int16_t ex_interest_days, int16_t frequency) {
  return dated_analytic(BondConvex, settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

// Like the other analytics this takes no clean flag: it starts from the yield, so there is no
// quoted price to adjust.
double BondAustTreasuryBPV(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                           int16_t ex_interest_days, int16_t frequency) {
  return dated_analytic(BondBPV, settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

}  // namespace quendar
