// Price, yield and basis-point value of a fixed-coupon bond from its
// coupon-period decomposition. Prices are dirty, per 100 of face value.
#pragma once

#include <cstdint>

namespace quendar {

// Value of one unit at the end of each of n periods (n may be fractional) at rate y.
double AnnuityFactor(double periods, double rate);

double BondPrice(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                 double coupon, double yield);

// BondPrice at the trial yield minus the target price.
double BondPriceError(double target_price, double years_after_next, double frac, int16_t ex_interest,
                      int16_t frequency, double coupon, double yield);

// Brent search of BondPriceError between the bracket ends a and b.
double BondYieldRoot(double a, double b, double tol, double target_price, double years_after_next,
                     double frac, int16_t ex_interest, int16_t frequency, double coupon, double fa,
                     double fb);

double BondIY(double price, double years_after_next, double frac, int16_t ex_interest,
              int16_t frequency, double coupon);

double BondBPV(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
               double coupon, double yield);

}  // namespace quendar
