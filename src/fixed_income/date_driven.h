// The date-driven bond family: the general coupon-period convention on the dates,
// then the price, yield or analytic routine on the decomposition it gives. Serial
// days in; the frequency is clamped to 1..12 by the convention, in the routine's own
// copy. Prices are per 100 of face value.
#pragma once

#include <cstdint>

namespace quendar {

// BondPrice, less the accrued interest when clean is exactly 1.
double BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                             int16_t ex_interest_days, int16_t frequency, int16_t clean);

// BondIY of the price, a clean one (the accrued interest added back first) when clean
// is exactly 1; 0.0 when no yield is found.
double BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon, double price, int16_t basis,
                          int16_t ex_interest_days, int16_t frequency, int16_t clean);

// BondMacDur, BondModDur, BondConvex and BondBPV on the decomposition.
double BondAustTreasuryMacDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                                   int16_t ex_interest_days, int16_t frequency);
double BondAustTreasuryModDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                                   int16_t ex_interest_days, int16_t frequency);
double BondAustTreasuryConvexity(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                                 int16_t ex_interest_days, int16_t frequency);
double BondAustTreasuryBPV(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis,
                           int16_t ex_interest_days, int16_t frequency);

}  // namespace quendar
