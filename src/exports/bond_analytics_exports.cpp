// Exports of durations, convexity, moments and the batch bond analytics.
#include "fixed_income/bond_analytics.h"
#include "quendar.h"

extern "C" {

QUENDAR_API int16_t QUENDAR_STDCALL vbBond(const double *rows, double *out, int16_t count) {
  return quendar::vbBond(rows, out, count);
}

// The quendar:: qualifier matters in these exports: without it the call would name the export
// itself and recurse.
QUENDAR_API double QUENDAR_STDCALL BondMacDur(double yearsAfterNext, double frac, int16_t exInterest,
                                              int16_t frequency, double coupon, double yield) {
  return quendar::BondMacDur(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

// exInterest and frequency are adjacent and of one type, so swapping them would still compile;
// keep the order.
QUENDAR_API double QUENDAR_STDCALL BondModDur(double yearsAfterNext, double frac, int16_t exInterest,
                                              int16_t frequency, double coupon, double yield) {
  return quendar::BondModDur(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

// Takes the same six arguments in the same order as the two durations, so one argument list serves
// all three.
QUENDAR_API double QUENDAR_STDCALL BondConvex(double yearsAfterNext, double frac, int16_t exInterest,
                                              int16_t frequency, double coupon, double yield) {
  return quendar::BondConvex(yearsAfterNext, frac, exInterest, frequency, coupon, yield);
}

QUENDAR_API double QUENDAR_STDCALL BondMPower(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency,
                                              double coupon, double yield, int16_t power, double horizon) {
  return quendar::BondMPower(yearsAfterNext, frac, exInterest, frequency, coupon, yield, power, horizon);
}

}  // extern "C"
