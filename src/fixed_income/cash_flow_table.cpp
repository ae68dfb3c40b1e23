#include "fixed_income/cash_flow_table.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "calendar/julian_day.h"
#include "fixed_income/curve_spline.h"
#include "numeric/bounded_array.h"
#include "numeric/interpolation.h"
#include "numeric/sorting.h"
#include "numeric/work_bound.h"

namespace quendar {

namespace {

constexpr double days_a_year = 365.25;

// Payment dates of one instrument, stepped back from its maturity by whole periods.
struct Schedule {
  int32_t day, month, year;  // the maturity
  int32_t months;            // months a period
  int16_t frequency;
};

// The maturity and frequency as a schedule; false when the instrument has no rows:
// a frequency below 1, or a maturity that is not finite or not a calendar date.
bool MakeSchedule(double maturity, int16_t frequency, Schedule *s) {
  if (frequency < 1 || !std::isfinite(maturity) || std::fabs(maturity) > 1e7) return false;
  const int64_t day_number = static_cast<int64_t>(maturity) + serial_day_offset;
  if (day_number <= 0 || day_number > INT32_MAX) return false;
  julian_to_date(static_cast<int32_t>(day_number), &s->day, &s->month, &s->year);
  if (date_to_julian(s->day, s->month, s->year) != day_number) return false;
  s->months = 12 / frequency < 1 ? 1 : 12 / frequency;
  s->frequency = frequency;
  return true;
}

// The date `periods` periods before maturity, anchored on the maturity's day and clamped
// to the month's end (31 March, 30 September, 31 March ...); 0 before the calendar's years.
uint32_t ScheduleDate(const Schedule &s, int64_t periods) {
  const int64_t index = static_cast<int64_t>(s.year) * 12 + (s.month - 1) - periods * s.months;
  if (index < 0) return 0;
  return static_cast<uint32_t>(
      date_to_julian_clamped(s.day, static_cast<int32_t>(index % 12) + 1, static_cast<int32_t>(index / 12)));
}

// Rows of one instrument: the first j whose date lies before the value date. The dates
// fall strictly with j until they become 0 before the calendar's years, so bisection
// finds it; `end` periods back lies before month index 0, where the date is 0.
int64_t InstrumentRows(const Schedule &s, uint32_t value_day) {
  int64_t lo = 0, end = (static_cast<int64_t>(s.year) * 12 + (s.month - 1)) / s.months + 1;
  while (lo < end) {
    const int64_t mid = lo + (end - lo) / 2;
    if (ScheduleDate(s, mid) < value_day)
      end = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// Everything the rows are made from.
struct CashInputs {
  int16_t n_instr;
  const int16_t *kinds;
  const double *notionals, *maturities;
  const int16_t *frequencies;
  const double *coupons, *multipliers, *fixed_amounts;
  uint32_t value_day;  // Julian day number of the value date
};

// Calls row(q, j, date, start, schedule) for every row, instrument by instrument, each
// from its maturity backwards while the date is on or after the value date. Dates are
// compared unsigned, so the 0 of a date before the calendar ends the walk.
template <class Row>
void ForEachRow(const CashInputs &in, Row &&row) {
  for (int32_t q = 0; q < in.n_instr; ++q) {
    Schedule s;
    if (!MakeSchedule(in.maturities[q], in.frequencies[q], &s)) continue;
    for (int64_t j = 0;; ++j) {
      const uint32_t date = ScheduleDate(s, j);
      if (date < in.value_day) break;
      row(q, j, date, ScheduleDate(s, j + 1), s);
    }
  }
}

// The multiplier as the single-precision value it is read as; out-of-range values
// become the float infinity or largest value that rounding would give.
double SinglePrecision(double x) {
  const double limit = 0x1.ffffffp127;  // FLT_MAX plus half a unit in its last place
  if (std::isnan(x) || std::fabs(x) <= FLT_MAX) return static_cast<float>(x);
  const double magnitude = std::fabs(x) < limit ? FLT_MAX : std::numeric_limits<double>::infinity();
  return std::copysign(magnitude, x);
}

// The rows of all instruments, as ForEachRow makes them.
int64_t RowCount(const CashInputs &in) {
  int64_t count = 0;
  for (int32_t q = 0; q < in.n_instr; ++q) {
    Schedule s;
    if (MakeSchedule(in.maturities[q], in.frequencies[q], &s)) count += InstrumentRows(s, in.value_day);
  }
  return count;
}

// Work storage of a table of R rows: the sort's date, column and index vectors, and
// either the curve's spline (three vectors and its fit's work vector) or the two
// readings a row of the linear curve and LinInt's own two vectors.
uint64_t CashWorkBytes(int64_t R, int16_t n_curve, bool spline) {
  const uint64_t rows = work_sum({dvector_bytes(1, R), dvector_bytes(1, R), ivector_bytes(1, R)});
  if (spline)
    return work_sum({rows, work_times(3, dvector_bytes(1, n_curve)), dvector_bytes(1, n_curve - 1)});
  return work_sum({rows, dvector_bytes(0, 2 * R - 1), dvector_bytes(0, 2 * R - 1), dvector_bytes(1, n_curve),
                   ivector_bytes(1, n_curve)});
}

// Years from the value date to a payment date.
inline double YearsTo(uint32_t date, uint32_t value_day) { return (date - value_day) / days_a_year; }

// Reads every row's two curve times through LinInt, in calls of at most 32767 points.
bool ReadLinearCurve(const double *times, const double *rates, int16_t n_curve, const double *query, double *out,
                     int64_t count) {
  for (int64_t done = 0; done < count;) {
    const int64_t chunk = count - done < 32767 ? count - done : 32767;
    if (LinInt(times, rates, query + done, out + done, n_curve, static_cast<int16_t>(chunk)) == 0) return false;
    done += chunk;
  }
  return true;
}

}  // namespace

double cash(int16_t n_instr, int16_t n_curve, const int16_t *kinds, double value_date, const double *notionals,
            const double *maturities, const int16_t *frequencies, const double *coupons, const double *multipliers,
            const double *fixed_amounts, const double *curve_times, const double *curve_rates, double *table,
            int16_t interpolation) {
  if (n_curve < 2) return 0.0;
  if (!std::isfinite(value_date) || value_date < 0) return 0.0;
  // A value date past the calendar's last day has no payment on or after it.
  if (value_date > 1e7 || n_instr <= 0) return 0.0;
  const CashInputs in{n_instr,       kinds,       notionals,     maturities, frequencies, coupons, multipliers,
                      fixed_amounts, static_cast<uint32_t>(static_cast<int64_t>(value_date) + serial_day_offset)};

  const int64_t count = RowCount(in);
  const bool spline = interpolation == 0;
  // Each row takes two curve readings; both counts must fit the 32-bit work vectors.
  if (count == 0 || count > INT32_MAX / 2 || CashWorkBytes(count, n_curve, spline) > work_bound) return 0.0;
  const auto R = static_cast<int32_t>(count);

  CurveSpline curve;
  if (spline && !CurveSplineFromArrays(&curve, curve_times, curve_rates, n_curve)) return 0.0;
  // Each vector only after the one before it: a failure stops at once.
  double *dates = dvector(1, R);
  double *column = dates ? dvector(1, R) : nullptr;
  int32_t *order = column ? ivector(1, R) : nullptr;
  double *query = spline || !order ? nullptr : dvector(0, 2 * R - 1);
  double *readings = query ? dvector(0, 2 * R - 1) : nullptr;
  bool ok = dates && column && order && (spline || (query && readings));

  // The linear curve is read for all rows at once, before anything is written: the
  // payment's time and one period before it.
  if (ok && !spline) {
    int32_t r = 0;
    ForEachRow(in, [&](int32_t, int64_t, uint32_t date, uint32_t, const Schedule &s) {
      const double tY = YearsTo(date, in.value_day);
      query[2 * r] = tY;
      query[2 * r + 1] = tY - 1.0 / s.frequency;
      ++r;
    });
    ok = ReadLinearCurve(curve_times, curve_rates, n_curve, query, readings, 2 * static_cast<int64_t>(R));
  }

  double sum = 0;
  if (ok) {
    int32_t r = 0;
    auto reading = [&](int32_t slot, double t) {
      double z = 0;
      if (spline)
        ok = CurveSplineValue(curve, t, &z) && ok;
      else
        z = readings[slot];
      return z;
    };
    ForEachRow(in, [&](int32_t q, int64_t j, uint32_t date, uint32_t start, const Schedule &s) {
      const int16_t f = s.frequency;
      const uint32_t days = date - in.value_day;
      const double tY = days / days_a_year;
      const double tP = days / (days_a_year / f);
      const double z = reading(2 * r, tY);
      const double v = 1 + z / f;
      double amount;
      if (start < in.value_day) {
        amount = fixed_amounts[q];  // the period began before the value date
      } else {
        // F is the forward rate of the period ending at the payment, compounded f times a year.
        const double z_start = reading(2 * r + 1, tY - 1.0 / f);
        const double F = (std::pow(v, tP) / std::pow(1 + z_start / f, tP - 1) - 1) * f;
        const double m = SinglePrecision(multipliers[q]);
        const double rate = (coupons[q] - m * F) / f;
        amount = (j == 0 && kinds[q] == 1) ? (rate + 1) * notionals[q] : rate * notionals[q];
      }
      const double pv = amount / std::pow(v, tP);
      double *row = table + 4 * static_cast<int64_t>(r);
      row[0] = static_cast<double>(date - static_cast<uint32_t>(serial_day_offset));
      row[1] = amount;
      row[2] = z;
      row[3] = pv;
      dates[r + 1] = row[0];
      sum = sum + pv;
      ++r;
    });
  }

  // Whole rows move together into ascending date order; one row is already in order.
  if (ok && R >= 2) {
    sort_index(R, dates, order);
    for (int32_t c = 0; c < 4; ++c) {
      for (int32_t r = 1; r <= R; ++r) column[r] = table[4 * static_cast<int64_t>(r - 1) + c];
      for (int32_t r = 1; r <= R; ++r) table[4 * static_cast<int64_t>(r - 1) + c] = column[order[r]];
    }
  }

  if (spline) CurveSplineRelease(&curve);
  release_dvector(dates, 1, R);
  release_dvector(column, 1, R);
  release_ivector(order, 1, R);
  release_dvector(query, 0, 2 * R - 1);
  release_dvector(readings, 0, 2 * R - 1);
  return ok ? sum : 0.0;
}

}  // namespace quendar
