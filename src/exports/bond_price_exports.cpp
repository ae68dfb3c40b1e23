// Exports of bond price, yield and basis-point value.
#include "exports/boundary.h"
#include "fixed_income/bond_price.h"

extern "C" {

// A frequency below 1 has no coupon period: 0.0 from each of the three.
QUENDAR_API double QUENDAR_STDCALL BondIY(double price, double yearsAfterNext, double frac,
                                          int16_t exInterest, int16_t frequency, double coupon) {
  if (frequency < 1) return 0.0;
  return quendar::guarded(0.0, [&] {
    return quendar::BondIY(price, yearsAfterNext, frac, exInterest, frequency, coupon);
  });
}

QUENDAR_API double QUENDAR_STDCALL BondPrice(double yearsAfterNext, double frac, int16_t exInterest,
                                             int16_t frequency, double coupon, double yield) {
  if (frequency < 1) return 0.0;
  return quendar::BondPrice(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

QUENDAR_API double QUENDAR_STDCALL BondBPV(double yearsAfterNext, double frac, int16_t exInterest,
                                           int16_t frequency, double coupon, double yield) {
  if (frequency < 1) return 0.0;
  return quendar::BondBPV(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

}  // extern "C"
