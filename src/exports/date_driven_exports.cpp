// Date-driven bond exports: the general coupon-period convention, then the
// price, yield or analytic routine on the decomposition it gives.
#include "exports/boundary.h"
#include "fixed_income/bond_price.h"
#include "fixed_income/coupon_period.h"

namespace {

struct Decomposition {
  double frac, years_after_next;
  int16_t ex_interest, frequency;
};

Decomposition decompose(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days,
                        int16_t frequency) {
  Decomposition d{};
  d.frequency = frequency;
  quendar::BondTreasuryParameters(settlement, maturity, basis, ex_interest_days, &d.frac,
                                  &d.years_after_next, &d.ex_interest, &d.frequency);
  return d;
}

// Accrued interest per 100 with the clamped frequency, whatever exInterest is.
double accrued(const Decomposition &d, double coupon) {
  return (1 - d.frac) * 100 * coupon / d.frequency;
}

}  // namespace

extern "C" {

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon,
                                                         double yield, int16_t basis, int16_t exInterestDays,
                                                         int16_t frequency, int16_t clean) {
  const Decomposition d = decompose(settlement, maturity, basis, exInterestDays, frequency);
  double p = quendar::BondPrice(d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon, yield);
  if (clean == 1) p = p - accrued(d, coupon);
  return p;
}

QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon,
                                                      double price, int16_t basis, int16_t exInterestDays,
                                                      int16_t frequency, int16_t clean) {
  const Decomposition d = decompose(settlement, maturity, basis, exInterestDays, frequency);
  if (clean == 1) price = price + accrued(d, coupon);
  return quendar::guarded(0.0, [&] {
    return quendar::BondIY(price, d.years_after_next, d.frac, d.ex_interest, d.frequency, coupon);
  });
}

}  // extern "C"
