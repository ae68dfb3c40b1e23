// Price, yield and basis-point value of a fixed-coupon bond from its
// coupon-period decomposition. Prices are dirty, per 100 of face value.
#pragma once

#include <cstdint>

namespace quendar {

// Value of one unit at the end of each of n periods (n may be fractional) at rate y.
double AnnuityFactor(double periods, double rate);

// 0.0 for a frequency below 1 (no coupon period); 100.0, par, for a negative term.
double BondPrice(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
                 double coupon, double yield);

// BondPrice at the trial yield minus the target price.
double BondPriceError(double target_price, double years_after_next, double frac, int16_t ex_interest,
                      int16_t frequency, double coupon, double yield);

// Brent search of BondPriceError between the bracket ends a and b; 0.0 when it gives up.
double BondYieldRoot(double a, double b, double tol, double target_price, double years_after_next,
                     double frac, int16_t ex_interest, int16_t frequency, double coupon, double fa,
                     double fb);

// The yield at which BondPrice gives the price: a scan from 0 in steps of 0.2 for a
// bracket, then a Brent search at tolerance 1e-8. 0.0 for a frequency below 1, for
// years_after_next + frac <= 0, for a price above that of yield 0 and when the search
// gives up; the scan's stop (about 100) when no yield up to 100 prices low enough.
double BondIY(double price, double years_after_next, double frac, int16_t ex_interest,
              int16_t frequency, double coupon);

// BondPrice one basis point lower minus BondPrice; 0.0 for a frequency below 1.
double BondBPV(double years_after_next, double frac, int16_t ex_interest, int16_t frequency,
               double coupon, double yield);

}  // namespace quendar
