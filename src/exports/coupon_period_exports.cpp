// Exports of the coupon-period conventions.
#include "fixed_income/coupon_period.h"
#include "quendar.h"

extern "C" {

// The semi-annual exports ignore the caller's frequency: the convention uses 2.
QUENDAR_API double QUENDAR_STDCALL BondWholeTerm(int16_t, int32_t settlement, int32_t maturity) {
  return quendar::BondWholeTerm(settlement, maturity);
}

QUENDAR_API double QUENDAR_STDCALL BondFraction(int16_t, int32_t settlement, int32_t maturity) {
  return quendar::BondFraction(settlement, maturity);
}

QUENDAR_API int16_t QUENDAR_STDCALL BondExInt(int16_t, int32_t settlement, int32_t maturity) {
  return quendar::BondExInt(settlement, maturity);
}

QUENDAR_API int32_t QUENDAR_STDCALL BondTreasuryParametersIntRet(int32_t settlement, int32_t maturity,
                                                                 int16_t basis, int16_t ex_interest_days,
                                                                 double *frac, double *yearsAfterNext,
                                                                 int16_t *exInterest, int16_t *frequency) {
  return quendar::BondTreasuryParametersIntRet(settlement, maturity, basis, ex_interest_days, frac, yearsAfterNext,
                                               exInterest, frequency);
}

}  // extern "C"
