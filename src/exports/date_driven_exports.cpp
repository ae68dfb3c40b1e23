// Date-driven bond exports: the general coupon-period convention, then the price,
// yield or analytic routine on the decomposition it gives; coupon reinvestment.
#include "fixed_income/coupon_reinvestment.h"
#include "fixed_income/date_driven.h"
#include "quendar.h"

extern "C" {

// On 32-bit x86 each 16-bit argument still takes a four-byte stack slot: two dates, two doubles
// and four short values make 8 + 16 + 16 = 40 bytes, which the stdcall callee removes. A foreign
// declaration must add up to the same 40.
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon,
                                                         double yield, int16_t basis, int16_t ex_interest_days,
                                                         int16_t frequency, int16_t clean) {
  return quendar::BondAustTreasuryPrice(settlement, maturity, coupon, yield, basis, ex_interest_days, frequency, clean);
}

// The parameter types are exactly those of BondAustTreasuryPrice. The fourth argument is a price
// here and a yield there, so calling the wrong one of the pair compiles and differs only in the
// number returned.
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon,
                                                      double price, int16_t basis, int16_t ex_interest_days,
                                                      int16_t frequency, int16_t clean) {
  return quendar::BondAustTreasuryIY(settlement, maturity, coupon, price, basis, ex_interest_days, frequency, clean);
}

// The four analytic exports take the clean flag in the shared argument list but do not read it.
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryMacDuration(int32_t settlement, int32_t maturity,
                                                               double coupon, double yield, int16_t basis,
                                                               int16_t ex_interest_days, int16_t frequency,
                                                               int16_t) {
  // Seven of the eight arguments go on. The unnamed last one must stay in the signature: without
  // it the callee would remove 36 bytes where callers push 40, leaving the stack pointer four
  // bytes off.
  return quendar::BondAustTreasuryMacDuration(settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

// Takes the same argument list as the Macaulay export, so a caller can switch between the two
// measures without rebuilding its arguments.
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryModDuration(int32_t settlement, int32_t maturity,
                                                               double coupon, double yield, int16_t basis,
                                                               int16_t ex_interest_days, int16_t frequency,
                                                               int16_t) {
  return quendar::BondAustTreasuryModDuration(settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryConvexity(int32_t settlement, int32_t maturity,
                                                             double coupon, double yield, int16_t basis,
                                                             int16_t ex_interest_days, int16_t frequency,
                                                             int16_t) {
  // The flag ends here, so calls that differ only in it reach the routine with identical
  // arguments.
  return quendar::BondAustTreasuryConvexity(settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

// The fourth argument is a yield, as in the price export. A caller holding a price has to get the
// yield from BondAustTreasuryIY first.
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryBPV(int32_t settlement, int32_t maturity, double coupon,
                                                       double yield, int16_t basis, int16_t ex_interest_days,
                                                       int16_t frequency, int16_t) {
  return quendar::BondAustTreasuryBPV(settlement, maturity, coupon, yield, basis, ex_interest_days, frequency);
}

// Six 32-bit slots that are not read; a stdcall callee still removes all of them.
QUENDAR_API double QUENDAR_STDCALL Test(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
  // No library routine is called, so the result is the same for any arguments. The six slots add
  // up to 24 bytes of stack.
  return 22.22;
}

// frequency comes before ex_interest_days here, the reverse of the BondAustTreasury exports. Both
// are 16-bit, so arguments given in the other order compile: a frequency of 2 with 7 days would be
// taken as a frequency of 7 with 2 days.
QUENDAR_API double QUENDAR_STDCALL CouponReinvestmentSum(int32_t settlement, int32_t maturity,
                                                         int32_t horizon, double coupon, double rate,
                                                         int16_t frequency, int16_t ex_interest_days) {
  return quendar::CouponReinvestmentSum(settlement, maturity, horizon, coupon, rate, frequency,
                                        ex_interest_days);
}

}  // extern "C"
