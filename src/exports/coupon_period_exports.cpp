// Exports of the coupon-period conventions.
#include "exports/boundary.h"
#include "fixed_income/coupon_period.h"

namespace {

// Gathers the outputs of one convention call so that each export below can return a single field.
struct SemiAnnual {
  double frac, years_after_next;
  int16_t ex_interest;
};

// The semi-annual exports ignore the caller's frequency: the convention uses 2.
SemiAnnual semi_annual(int32_t settlement, int32_t maturity) {
  // Zeroed first, so a field the convention routine leaves alone reads as 0.
  SemiAnnual out{};
  // A local variable because the routine takes the frequency by address; anything written there is
  // dropped on return.
  int16_t frequency = 2;
  quendar::BondAustParameters(settlement, maturity, &out.frac, &out.years_after_next, &out.ex_interest,
                              &frequency);
  return out;
}

}  // namespace

extern "C" {

// The unnamed first parameter keeps its place in the argument list but has no effect: passing 4
// gives the same answer as 2.
QUENDAR_API double QUENDAR_STDCALL BondWholeTerm(int16_t, int32_t settlement, int32_t maturity) {
  return semi_annual(settlement, maturity).years_after_next;
}

// Repeats the whole calculation for one field, so the exports share no state and may be called in
// any order.
QUENDAR_API double QUENDAR_STDCALL BondFraction(int16_t, int32_t settlement, int32_t maturity) {
  return semi_annual(settlement, maturity).frac;
}

QUENDAR_API int16_t QUENDAR_STDCALL BondExInt(int16_t, int32_t settlement, int32_t maturity) {
  return semi_annual(settlement, maturity).ex_interest;
}

// Unlike the semi-annual exports, hands the caller's own frequency variable to the routine.
QUENDAR_API int32_t QUENDAR_STDCALL BondTreasuryParametersIntRet(int32_t settlement, int32_t maturity,
                                                                 int16_t basis, int16_t exInterestDays,
                                                                 double *frac, double *yearsAfterNext,
                                                                 int16_t *exInterest, int16_t *frequency) {
  // Nothing written through a null pointer: the call is rejected whole.
  if (!frac || !yearsAfterNext || !exInterest || !frequency) return 0;
  quendar::BondTreasuryParameters(settlement, maturity, basis, exInterestDays, frac, yearsAfterNext,
                                  exInterest, frequency);
  // 1 means the four pointers were present and the routine ran; it does not describe the dates.
  return 1;
}

}  // extern "C"
