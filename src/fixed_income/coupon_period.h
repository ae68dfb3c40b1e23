// Coupon-period decomposition of a bond from its settlement and maturity dates.
#pragma once

#include <cstdint>

namespace quendar {

// General convention: 1..12 coupons a year (clamped and written back), a day-count
// basis and caller-chosen ex-interest days. Settlement and maturity are serial days.
void BondTreasuryParameters(int32_t settlement, int32_t maturity, int16_t basis,
                            int16_t ex_interest_days, double *frac, double *years_after_next,
                            int16_t *ex_interest, int16_t *frequency);

// BondTreasuryParameters that also tells whether coupon dates were found: false when
// none can be formed within the calendar's years, the outputs then holding the no-date
// decomposition (frac 1, yearsAfterNext -1, not ex-interest) that prices at par.
bool BondTreasuryParametersDated(int32_t settlement, int32_t maturity, int16_t basis,
                                 int16_t ex_interest_days, double *frac, double *years_after_next,
                                 int16_t *ex_interest, int16_t *frequency);

// Semi-annual convention: actual days, a 7-day ex-interest window; writes 2 as the frequency.
void BondAustParameters(int32_t settlement, int32_t maturity, double *frac,
                        double *years_after_next, int16_t *ex_interest, int16_t *frequency);

// The general convention's next coupon date strictly after settlement (Julian day
// numbers in and out); 0 when none can be formed within the calendar's years.
int32_t BondNextCouponDate(int32_t settlement, int32_t maturity, int16_t frequency);

// Moves a date by whole months, a missing day becoming the month's last day;
// 0 outside the calendar's years.
int32_t AddMonthsClamped(int32_t date, int16_t months);

}  // namespace quendar
