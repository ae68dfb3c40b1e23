// Exports of bond price, yield and basis-point value.
#include "fixed_income/bond_price.h"
#include "quendar.h"

extern "C" {

QUENDAR_API double QUENDAR_STDCALL BondIY(double price, double yearsAfterNext, double frac, int16_t exInterest,
                                          int16_t frequency, double coupon) {
  return quendar::BondIY(price, yearsAfterNext, frac, exInterest, frequency, coupon);
}

QUENDAR_API double QUENDAR_STDCALL BondPrice(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency,
                                             double coupon, double yield) {
  return quendar::BondPrice(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

QUENDAR_API double QUENDAR_STDCALL BondBPV(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency,
                                           double coupon, double yield) {
  return quendar::BondBPV(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

}  // extern "C"
