#include "fixed_income/coupon_period.h"

#include "calendar/julian_day.h"

namespace quendar {

namespace {

struct Ymd {
  int32_t day, month, year;
};

Ymd split(uint32_t day_number) {
  Ymd d;
  julian_to_date(static_cast<int32_t>(day_number), &d.day, &d.month, &d.year);
  return d;
}

// A day number that is a calendar date (years 1583 to 5000), not 0 or a wrapped value.
bool is_date(uint32_t day_number, const Ymd &d) {
  return day_number != 0 && static_cast<uint32_t>(date_to_julian(d.day, d.month, d.year)) == day_number;
}

int16_t clamp_frequency(int16_t frequency) {
  if (frequency > 12) return 12;
  if (frequency < 1) return 1;
  return frequency;
}

// The general convention's next coupon date, strictly after settlement: the maturity's
// day (clamped to the month's end) in the first coupon month of the settlement year,
// that month being the maturity's month less whole intervals, then stepped forward
// an interval at a time while it is not after settlement; 0 when the walk leaves the
// calendar's years.
uint32_t next_coupon(uint32_t settlement, const Ymd &s, const Ymd &mat, int32_t interval) {
  int32_t month = mat.month;
  while (month - interval > 0) month -= interval;
  uint32_t f = static_cast<uint32_t>(date_to_julian_clamped(mat.day, month, s.year));
  if (f == 0) return 0;
  // Each step moves at least one month forward, and AddMonthsClamped gives 0
  // past the year 5000, so the walk ends.
  while (f <= settlement) {
    f = static_cast<uint32_t>(AddMonthsClamped(static_cast<int32_t>(f), static_cast<int16_t>(interval)));
    if (f == 0) return 0;
  }
  return f;
}

// 30/360 day count; basis 4 takes a start day of 31 as 30 and an end day of 31 as 30
// when the start day is then 30 (the bond basis); basis 5 takes every 31 as 30 (30E/360).
int32_t days_30_360(Ymd a, Ymd b, int16_t basis) {
  if (basis == 4) {
    if (a.day == 31) a.day = 30;
    if (b.day == 31 && a.day == 30) b.day = 30;
  } else {
    if (a.day == 31) a.day = 30;
    if (b.day == 31) b.day = 30;
  }
  return 360 * (b.year - a.year) + 30 * (b.month - a.month) + (b.day - a.day);
}

// The general convention; false when no coupon dates can be formed within the
// calendar's years, the outputs then holding a decomposition that prices at par.
bool general_convention(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days, double *frac,
                        double *years_after_next, int16_t *ex_interest, int16_t *frequency) {
  const uint32_t s = static_cast<uint32_t>(settlement) + static_cast<uint32_t>(serial_day_offset);
  const uint32_t mt = static_cast<uint32_t>(maturity) + static_cast<uint32_t>(serial_day_offset);
  const Ymd sd = split(s), md = split(mt);

  *frequency = clamp_frequency(*frequency);
  const int16_t freq = *frequency;
  const int32_t interval = 12 / freq;

  const uint32_t n = is_date(s, sd) && is_date(mt, md) ? next_coupon(s, sd, md, interval) : 0;
  const uint32_t p =
      n ? static_cast<uint32_t>(AddMonthsClamped(static_cast<int32_t>(n), static_cast<int16_t>(-interval))) : 0;
  if (n == 0 || p == 0) {
    // No coupon dates within the calendar's years: a decomposition that prices
    // at par (the bond counts as matured) and yields nothing.
    *frac = 1.0;
    *years_after_next = -1.0;
    *ex_interest = 0;
    return false;
  }
  const Ymd nd = split(n), pd = split(p);

  int32_t dc;
  switch (basis) {
    case 2:
      dc = static_cast<int32_t>(n - s);
      *frac = dc / static_cast<double>(365 / freq);
      break;
    case 3:
      dc = static_cast<int32_t>(n - s);
      *frac = dc / static_cast<double>(360 / freq);
      break;
    case 4:
    case 5:
      dc = days_30_360(sd, nd, basis);
      *frac = dc / static_cast<double>(days_30_360(pd, nd, basis));
      break;
    default:
      dc = static_cast<int32_t>(n - s);
      *frac = dc / static_cast<double>(n - p);
      break;
  }

  const int32_t months = 12 * (md.year - nd.year) + (md.month - nd.month);
  *years_after_next = months / 12.0;
  *ex_interest = (dc <= ex_interest_days && months / interval > 0) ? 1 : 0;
  return true;
}

struct SemiAnnual {
  double frac = 0, years_after_next = 0;
  int16_t ex_interest = 0;
};

// The semi-annual convention on a frequency of its own, which it sets to 2.
SemiAnnual semi_annual(int32_t settlement, int32_t maturity) {
  SemiAnnual d;
  int16_t frequency = 2;
  BondAustParameters(settlement, maturity, &d.frac, &d.years_after_next, &d.ex_interest, &frequency);
  return d;
}

}  // namespace

int32_t AddMonthsClamped(int32_t date, int16_t months) {
  int32_t day, month, year;
  julian_to_date(date, &day, &month, &year);
  year += months / 12;
  month += months % 12;
  if (months < 0 && month < 1) {
    month += 12;
    year -= 1;
  }
  if (months >= 0 && month > 12) {
    month -= 12;
    year += 1;
  }
  return date_to_julian_clamped(day, month, year);
}

void BondTreasuryParameters(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days, double *frac,
                            double *years_after_next, int16_t *ex_interest, int16_t *frequency) {
  general_convention(settlement, maturity, basis, ex_interest_days, frac, years_after_next, ex_interest, frequency);
}

int32_t BondTreasuryParametersIntRet(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days,
                                     double *frac, double *years_after_next, int16_t *ex_interest, int16_t *frequency) {
  if (!frac || !years_after_next || !ex_interest || !frequency) return 0;
  BondTreasuryParameters(settlement, maturity, basis, ex_interest_days, frac, years_after_next, ex_interest, frequency);
  return 1;
}

Decomposition decompose(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days,
                        int16_t frequency) {
  Decomposition d;
  d.frequency = frequency;  // clamped in this copy only
  d.dated = general_convention(settlement, maturity, basis, ex_interest_days, &d.frac, &d.years_after_next,
                               &d.ex_interest, &d.frequency);
  return d;
}

int32_t BondNextCouponDate(int32_t settlement, int32_t maturity, int16_t frequency) {
  const uint32_t s = static_cast<uint32_t>(settlement), mt = static_cast<uint32_t>(maturity);
  const Ymd sd = split(s), md = split(mt);
  if (!is_date(s, sd) || !is_date(mt, md)) return 0;
  return static_cast<int32_t>(next_coupon(s, sd, md, 12 / clamp_frequency(frequency)));
}

void BondAustParameters(int32_t settlement, int32_t maturity, double *frac,
                        double *years_after_next, int16_t *ex_interest, int16_t *frequency) {
  *frequency = 2;
  const uint32_t s = static_cast<uint32_t>(settlement) + static_cast<uint32_t>(serial_day_offset);
  const uint32_t mt = static_cast<uint32_t>(maturity) + static_cast<uint32_t>(serial_day_offset);
  const Ymd sd = split(s), md = split(mt);

  int32_t months[4], years[4];
  if (md.month > 6) {
    months[0] = md.month - 6, months[1] = md.month, months[2] = md.month - 6, months[3] = md.month;
  } else {
    months[0] = md.month, months[1] = md.month + 6, months[2] = md.month, months[3] = md.month + 6;
  }
  years[0] = years[1] = sd.year;
  years[2] = years[3] = sd.year + 1;

  uint32_t n = static_cast<uint32_t>(serial_day_offset);
  for (int i = 0; i < 4; ++i) {
    const auto candidate = static_cast<uint32_t>(date_to_julian_clamped(md.day, months[i], years[i]));
    if (candidate != 0 && candidate >= s) {
      n = candidate;
      break;
    }
  }
  const uint32_t p = static_cast<uint32_t>(AddMonthsClamped(static_cast<int32_t>(n), -6));
  const Ymd nd = split(n);

  const int64_t to_next = static_cast<int64_t>(n) - static_cast<int64_t>(s);
  *frac = static_cast<double>(to_next) / static_cast<double>(static_cast<int64_t>(n) - static_cast<int64_t>(p));
  const int32_t h = (12 * (md.year - nd.year) + (md.month - nd.month)) / 6;
  *years_after_next = h / 2.0;
  *ex_interest = (to_next <= 7 && h > 0) ? 1 : 0;
}

double BondWholeTerm(int32_t settlement, int32_t maturity) {
  return semi_annual(settlement, maturity).years_after_next;
}

double BondFraction(int32_t settlement, int32_t maturity) { return semi_annual(settlement, maturity).frac; }

int16_t BondExInt(int32_t settlement, int32_t maturity) { return semi_annual(settlement, maturity).ex_interest; }

}  // namespace quendar
