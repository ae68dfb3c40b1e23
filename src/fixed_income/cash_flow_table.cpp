#include "fixed_income/cash_flow_table.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "calendar/julian_day.h"
#include "numeric/bounded_owner.h"
#include "numeric/interpolation.h"
#include "numeric/sorting.h"
#include "numeric/spline.h"
#include "numeric/spline_table.h"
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
bool make_schedule(double maturity, int16_t frequency, Schedule *s) {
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
uint32_t schedule_date(const Schedule &s, int64_t periods) {
  const int64_t index = static_cast<int64_t>(s.year) * 12 + (s.month - 1) - periods * s.months;
  if (index < 0) return 0;
  return static_cast<uint32_t>(
      date_to_julian_clamped(s.day, static_cast<int32_t>(index % 12) + 1, static_cast<int32_t>(index / 12)));
}

// Rows of one instrument: the first j whose date lies before the value date. The dates
// fall strictly with j until they become 0 before the calendar's years, so bisection
// finds it; `end` periods back lies before month index 0, where the date is 0.
int64_t instrument_rows(const Schedule &s, uint32_t value_day) {
  int64_t lo = 0, end = (static_cast<int64_t>(s.year) * 12 + (s.month - 1)) / s.months + 1;
  while (lo < end) {
    const int64_t mid = lo + (end - lo) / 2;
    if (schedule_date(s, mid) < value_day)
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
void for_each_row(const CashInputs &in, Row &&row) {
  for (int32_t q = 0; q < in.n_instr; ++q) {
    Schedule s;
    if (!make_schedule(in.maturities[q], in.frequencies[q], &s)) continue;
    for (int64_t j = 0;; ++j) {
      const uint32_t date = schedule_date(s, j);
      if (date < in.value_day) break;
      row(q, j, date, schedule_date(s, j + 1), s);
    }
  }
}

// The multiplier as the single-precision value it is read as; out-of-range values
// become the float infinity or largest value that rounding would give.
double single_precision(double x) {
  const double limit = 0x1.ffffffp127;  // FLT_MAX plus half a unit in its last place
  if (std::isnan(x) || std::fabs(x) <= FLT_MAX) return static_cast<float>(x);
  const double magnitude = std::fabs(x) < limit ? FLT_MAX : std::numeric_limits<double>::infinity();
  return std::copysign(magnitude, x);
}

// The rows of all instruments, as for_each_row makes them.
int64_t row_count(const CashInputs &in) {
  int64_t count = 0;
  for (int32_t q = 0; q < in.n_instr; ++q) {
    Schedule s;
    if (make_schedule(in.maturities[q], in.frequencies[q], &s)) count += instrument_rows(s, in.value_day);
  }
  return count;
}

// Work storage of a table of R rows: the sort's date, column and index vectors, and
// either the curve's spline (three vectors and its fit's work vector) or the two
// readings a row of the linear curve and LinInt's own two vectors.
uint64_t cash_work_bytes(int64_t R, int16_t n_curve, bool spline) {
  const uint64_t rows = work_sum({dvector_bytes(1, R), dvector_bytes(1, R), ivector_bytes(1, R)});
  if (spline)
    return work_sum({rows, work_times(3, dvector_bytes(1, n_curve)), dvector_bytes(1, n_curve - 1)});
  return work_sum({rows, dvector_bytes(0, 2 * R - 1), dvector_bytes(0, 2 * R - 1), dvector_bytes(1, n_curve),
                   ivector_bytes(1, n_curve)});
}

// Years from the value date to a payment date.
inline double years_to(uint32_t date, uint32_t value_day) { return (date - value_day) / days_a_year; }

// Reads every row's two curve times through LinInt, in calls of at most 32767 points.
bool read_linear_curve(const double *times, const double *rates, int16_t n_curve, const double *query, double *out,
                       int64_t count) {
  for (int64_t done = 0; done < count;) {
    const int64_t chunk = count - done < 32767 ? count - done : 32767;
    if (LinInt(times, rates, query + done, out + done, n_curve, static_cast<int16_t>(chunk)) == 0) return false;
    done += chunk;
  }
  return true;
}

// The sort's work vectors over 1..R: the dates, a column and the index, in that order.
struct RowOrder {
  explicit RowOrder(int32_t rows) : dates(1, rows), column(1, rows), order(1, rows) {}
  bool operator!() const { return !dates || !column || !order; }

  OwnedVector<double> dates, column;
  OwnedVector<int32_t> order;
};

// Writes the R rows, the zero rate of each reading taken by reading(slot, t, &z), and
// sorts them into date order; the sum of the present values in the order the rows were
// made, or 0.0 when a reading fails.
template <class Reading>
double write_rows(const CashInputs &in, int32_t R, RowOrder &w, double *table, Reading reading) {
  bool ok = true;
  double sum = 0;
  int32_t r = 0;
  auto zero_rate = [&](int32_t slot, double t) {
    double z = 0;
    ok = reading(slot, t, &z) && ok;
    return z;
  };
  for_each_row(in, [&](int32_t q, int64_t j, uint32_t date, uint32_t start, const Schedule &s) {
    const int16_t f = s.frequency;
    const uint32_t days = date - in.value_day;
    const double t_years = days / days_a_year;
    const double t_periods = days / (days_a_year / f);
    const double z = zero_rate(2 * r, t_years);
    const double v = 1 + z / f;
    double amount;
    if (start < in.value_day) {
      amount = in.fixed_amounts[q];  // the period began before the value date
    } else {
      // F is the forward rate of the period ending at the payment, compounded f times a year.
      const double z_start = zero_rate(2 * r + 1, t_years - 1.0 / f);
      const double F = (std::pow(v, t_periods) / std::pow(1 + z_start / f, t_periods - 1) - 1) * f;
      const double m = single_precision(in.multipliers[q]);
      const double rate = (in.coupons[q] - m * F) / f;
      amount = (j == 0 && in.kinds[q] == 1) ? (rate + 1) * in.notionals[q] : rate * in.notionals[q];
    }
    const double pv = amount / std::pow(v, t_periods);
    double *row = table + 4 * static_cast<int64_t>(r);
    row[0] = static_cast<double>(date - static_cast<uint32_t>(serial_day_offset));
    row[1] = amount;
    row[2] = z;
    row[3] = pv;
    w.dates[r + 1] = row[0];
    sum = sum + pv;
    ++r;
  });
  if (!ok) return 0.0;

  // Whole rows move together into ascending date order; one row is already in order.
  if (R >= 2) {
    sort_index(R, w.dates, w.order);
    for (int32_t c = 0; c < 4; ++c) {
      for (int32_t k = 1; k <= R; ++k) w.column[k] = table[4 * static_cast<int64_t>(k - 1) + c];
      for (int32_t k = 1; k <= R; ++k) table[4 * static_cast<int64_t>(k - 1) + c] = w.column[w.order[k]];
    }
  }
  return sum;
}

// The table over the curve's spline (chord end slopes).
double cash_on_spline(const CashInputs &in, int32_t R, int16_t n_curve, const double *curve_times,
                      const double *curve_rates, double *table) {
  if (!strictly_ascending(curve_times, n_curve)) return 0.0;
  SplineTable curve(n_curve);
  if (!spline_table_from_arrays(curve, curve_times, curve_rates)) return 0.0;
  RowOrder w(R);
  if (!w) return 0.0;
  return write_rows(in, R, w, table, [&](int32_t, double t, double *z) { return spline_table_value(curve, t, z); });
}

// The table over LinInt, which reads the curve for all rows at once before anything is
// written: at each payment's time and one period before it.
double cash_on_line(const CashInputs &in, int32_t R, int16_t n_curve, const double *curve_times,
                    const double *curve_rates, double *table) {
  RowOrder w(R);
  OwnedVector<double> query(0, 2 * R - 1), readings(0, 2 * R - 1);
  if (!w || !query || !readings) return 0.0;
  int32_t r = 0;
  for_each_row(in, [&](int32_t, int64_t, uint32_t date, uint32_t, const Schedule &s) {
    const double t_years = years_to(date, in.value_day);
    query[2 * r] = t_years;
    query[2 * r + 1] = t_years - 1.0 / s.frequency;
    ++r;
  });
  if (!read_linear_curve(curve_times, curve_rates, n_curve, query, readings, 2 * static_cast<int64_t>(R))) return 0.0;
  return write_rows(in, R, w, table, [&](int32_t slot, double, double *z) {
    *z = readings[slot];
    return true;
  });
}

}  // namespace

double cash(int16_t n_instr, int16_t n_curve, const int16_t *kinds, double value_date, const double *notionals,
            const double *maturities, const int16_t *frequencies, const double *coupons, const double *multipliers,
            const double *fixed_amounts, const double *curve_times, const double *curve_rates, double *table,
            int16_t interpolation) {
  if (n_curve < 2 || !curve_times || !curve_rates || n_instr <= 0) return 0.0;
  if (!kinds || !notionals || !maturities || !frequencies || !coupons || !multipliers || !fixed_amounts || !table)
    return 0.0;
  // A value date past the calendar's last day has no payment on or after it.
  if (!std::isfinite(value_date) || value_date < 0 || value_date > 1e7) return 0.0;
  const CashInputs in{n_instr,       kinds,       notionals,     maturities, frequencies, coupons, multipliers,
                      fixed_amounts, static_cast<uint32_t>(static_cast<int64_t>(value_date) + serial_day_offset)};

  const int64_t count = row_count(in);
  const bool spline = interpolation == 0;
  // Each row takes two curve readings; both counts must fit the 32-bit work vectors.
  if (count == 0 || count > INT32_MAX / 2 || cash_work_bytes(count, n_curve, spline) > work_bound) return 0.0;
  const auto R = static_cast<int32_t>(count);
  return spline ? cash_on_spline(in, R, n_curve, curve_times, curve_rates, table)
                : cash_on_line(in, R, n_curve, curve_times, curve_rates, table);
}

}  // namespace quendar
