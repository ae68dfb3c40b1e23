#include "fixed_income/curve_conversion.h"

#include <cmath>

#include "fixed_income/period_count.h"
#include "numeric/spline.h"
#include "numeric/spline_table.h"
#include "numeric/work_bound.h"

namespace quendar {

namespace {

enum class GridValue { discount_factor, zero_rate };

// The largest of the k times into *tmax; false when one is NaN or the largest is
// infinite or negative, so that no grid can be sized from it.
bool largest_time(const double *times, int32_t k, double *tmax) {
  double largest = times[0];
  for (int32_t i = 0; i < k; ++i) {
    if (std::isnan(times[i])) return false;
    if (times[i] > largest) largest = times[i];
  }
  if (!std::isfinite(largest) || largest < 0) return false;
  *tmax = largest;
  return true;
}

// trunc(x) + extra as a grid size when it fits a 32-bit count; 0 otherwise.
int32_t grid_from_product(double x, int32_t extra) {
  int32_t whole = 0;
  if (!truncated_count(x, &whole) || whole > INT32_MAX - extra) return 0;
  return whole + extra;
}

// Work storage of the method, every block counted: the par and grid splines (three
// vectors each) and the work vector of each spline fit.
uint64_t conversion_work_bytes(int32_t n, int32_t G) {
  return work_sum({work_times(3, dvector_bytes(1, n)), dvector_bytes(1, n - 1), work_times(3, dvector_bytes(1, G)),
                   dvector_bytes(1, G - 1)});
}

// The common method: par spline, bootstrap over G grid points t_j = j/m, then the
// output spline over the grid read at the k times `at`. G comes from the routine's own
// sizing: a grid of fewer than two points or beyond the work bound is refused here, as
// are par times that do not strictly ascend.
int16_t convert_par_curve(int32_t m, int32_t n, const double *par_times, const double *par_rates, int32_t G,
                          GridValue value, const double *at, int32_t k, double *out) {
  if (G < 2 || conversion_work_bytes(n, G) > work_bound || !strictly_ascending(par_times, n)) return 0;
  SplineTable par(n);
  if (!spline_table_from_arrays(par, par_times, par_rates)) return 0;
  SplineTable grid(G);
  if (!grid) return 0;

  // Each step solves the par condition 1 = (c/m)(DF_1 + .. + DF_(j-1)) + (1 + c/m) DF_j.
  bool ok = true;
  double sum = 0;
  for (int32_t j = 1; j <= G && ok; ++j) {
    const double t = static_cast<double>(j) / m;
    double c = 0;
    ok = spline_table_value(par, t, &c);
    const double df = (1 - (c / m) * sum) / (1 + c / m);
    sum = sum + df;
    grid.x[j] = t;
    grid.y[j] = df;
  }

  if (ok) {
    if (value == GridValue::zero_rate) {
      for (int32_t j = 1; j <= G; ++j) grid.y[j] = m * (std::pow(grid.y[j], -1.0 / j) - 1);
      ok = spline_table_fit_chord(grid);
    } else {
      ok = spline_table_fit(grid, 0.0, 0.0);
    }
  }
  // The grid times strictly ascend, so no reading below can meet a zero-width interval.
  for (int32_t i = 0; i < k && ok; ++i) ok = spline_table_value(grid, at[i], &out[i]);
  return ok ? 1 : 0;
}

}  // namespace

int16_t Par2Discount(int32_t m, int32_t n, int32_t k, const double *par_times, const double *par_rates,
                     const double *requested_times, double *discount_factors) {
  if (n <= 1 || k <= 0 || m < 1 || !par_times || !par_rates || !requested_times || !discount_factors) return 0;
  double tmax = 0;
  if (!largest_time(requested_times, k, &tmax)) return 0;
  int32_t years = 0;
  if (!truncated_count(tmax, &years) || years == INT32_MAX) return 0;
  const int64_t G = static_cast<int64_t>(m) * (static_cast<int64_t>(years) + 1);
  if (G > INT32_MAX) return 0;
  return convert_par_curve(m, n, par_times, par_rates, static_cast<int32_t>(G), GridValue::discount_factor,
                           requested_times, k, discount_factors);
}

int16_t BondPar2Z2(int16_t m, int16_t n, int16_t k, const double *par_times, const double *par_rates,
                   const double *requested_times, double *zero_rates) {
  if (n < 2 || !par_times || !par_rates) return 0;
  if (k <= 0) return 1;  // nothing requested: done, the requested times are not read
  if (m < 1 || !requested_times || !zero_rates) return 0;
  double tmax = 0;
  if (!largest_time(requested_times, k, &tmax)) return 0;
  return convert_par_curve(m, n, par_times, par_rates, grid_from_product(m * tmax, 2), GridValue::zero_rate,
                           requested_times, k, zero_rates);
}

int16_t par2zero(int16_t n, int16_t m, const double *par_times, const double *par_rates, double *zero_rates) {
  if (n < 2 || m < 1 || !par_times || !par_rates || !zero_rates) return 0;
  const double last = par_times[n - 1];
  if (!std::isfinite(last) || last < 0) return 0;
  return convert_par_curve(m, n, par_times, par_rates, grid_from_product(m * last, 1), GridValue::zero_rate, par_times,
                           n, zero_rates);
}

}  // namespace quendar
