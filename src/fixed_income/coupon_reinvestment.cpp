#include "fixed_income/coupon_reinvestment.h"

#include "calendar/julian_day.h"
#include "fixed_income/coupon_period.h"

namespace quendar {

double CouponReinvestmentSum(int32_t settlement, int32_t maturity, int32_t horizon, double coupon,
                             double rate, int16_t frequency, int16_t ex_interest_days) {
  // Outside 1..12 the coupon step of 12/frequency months is undefined or not forward.
  if (frequency < 1 || frequency > 12) return 0.0;
  const auto months = static_cast<int16_t>(12 / frequency);
  const auto offset = static_cast<uint32_t>(serial_day_offset);
  const uint32_t s = static_cast<uint32_t>(settlement) + offset;
  const uint32_t m = static_cast<uint32_t>(maturity) + offset;
  const uint32_t h = static_cast<uint32_t>(horizon) + offset;

  const auto next = static_cast<uint32_t>(
      BondNextCouponDate(static_cast<int32_t>(s), static_cast<int32_t>(m), frequency));
  if (next == 0) return 0.0;  // no coupon date can be formed: nothing to reinvest
  const bool skip_first = static_cast<int64_t>(next) - static_cast<int64_t>(s) <= ex_interest_days;
  if (next > h) return 0.0;

  const double amount = 100 * coupon / frequency;
  double sum = 0;
  uint32_t date = next;
  bool first = true;
  // Each step moves at least one month forward, and a date past the year 5000
  // (0 from AddMonthsClamped) counts as after the horizon, so the walk ends.
  for (;;) {
    if (!(first && skip_first)) sum += amount;
    first = false;
    const auto following = static_cast<uint32_t>(AddMonthsClamped(static_cast<int32_t>(date), months));
    if (following == 0 || following > h) return sum * (1 + static_cast<double>(h - date) * rate / 365);
    sum = sum * (1 + static_cast<double>(following - date) * rate / 365);
    date = following;
  }
}

}  // namespace quendar
