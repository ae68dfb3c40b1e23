// Value at a horizon date of a bond's coupons reinvested at simple interest.
#pragma once

#include <cstdint>

namespace quendar {

// Serial days in; value per 100 of face value at the horizon. Coupons are dated
// by the general convention from the next coupon date after settlement, every
// 12/frequency months, also past maturity. 0.0 for a frequency outside 1..12,
// when no next coupon date exists within the calendar's years, and when the
// next coupon date lies after the horizon.
double CouponReinvestmentSum(int32_t settlement, int32_t maturity, int32_t horizon, double coupon,
                             double rate, int16_t frequency, int16_t ex_interest_days);

}  // namespace quendar
