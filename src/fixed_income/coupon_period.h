// Coupon-period decomposition of a bond from its settlement and maturity dates.
#pragma once

#include <cstdint>

namespace quendar {

// General convention: 1..12 coupons a year (clamped and written back), a day-count
// basis and caller-chosen ex-interest days. Settlement and maturity are serial days.
// When no coupon dates can be formed within the calendar's years the outputs hold a
// decomposition that prices at par: frac 1, yearsAfterNext -1, not ex-interest.
void BondTreasuryParameters(int32_t settlement, int32_t maturity, int16_t basis,
                            int16_t ex_interest_days, double *frac, double *years_after_next,
                            int16_t *ex_interest, int16_t *frequency);

// BondTreasuryParameters into the four outputs; 1, or 0 with nothing written when
// one of the four pointers is null.
int32_t BondTreasuryParametersIntRet(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days,
                                     double *frac, double *years_after_next, int16_t *ex_interest, int16_t *frequency);

// The general convention's decomposition, on a copy of the frequency that it clamps.
struct Decomposition {
  double frac = 0, years_after_next = 0;
  int16_t ex_interest = 0, frequency = 0;
  bool dated = false;  // coupon dates found within the calendar's years
};
Decomposition decompose(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days,
                        int16_t frequency);

// Semi-annual convention: actual days, a 7-day ex-interest window; writes 2 as the frequency.
void BondAustParameters(int32_t settlement, int32_t maturity, double *frac,
                        double *years_after_next, int16_t *ex_interest, int16_t *frequency);

// One output each of the semi-annual convention.
double BondWholeTerm(int32_t settlement, int32_t maturity);
double BondFraction(int32_t settlement, int32_t maturity);
int16_t BondExInt(int32_t settlement, int32_t maturity);

// The general convention's next coupon date strictly after settlement (Julian day
// numbers in and out); 0 when none can be formed within the calendar's years.
int32_t BondNextCouponDate(int32_t settlement, int32_t maturity, int16_t frequency);

// Moves a date by whole months, a missing day becoming the month's last day;
// 0 outside the calendar's years.
int32_t AddMonthsClamped(int32_t date, int16_t months);

}  // namespace quendar
