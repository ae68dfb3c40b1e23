#include "portfolio/lcp_units.h"

#include <cmath>

namespace quendar {

namespace {

// Units stay within 2^-450..2^450, so s / u_r stays far from overflow and underflow.
constexpr int unit_exponent_limit = 450;

double largest_magnitude(const double *row, int32_t from, int32_t to) {
  double big = 0.0;
  for (int32_t j = from; j <= to; ++j) {
    const double v = std::fabs(row[j]);
    if (!(v <= big)) big = v;  // a NaN is kept, so the block counts as not finite
  }
  return big;
}

// Data whose every block has its largest magnitude in [2^-5, 2) are solved in
// the caller's numbers: the pivot tolerance serves them as it stands (measured:
// no wrong answer on random problems from several octaves below to one above
// this band), and their pivots stay those of the unscaled solver.
constexpr double well_scaled_low = 0x1p-5, well_scaled_high = 2.0;

bool well_scaled(double magnitude) { return magnitude >= well_scaled_low && magnitude < well_scaled_high; }

// The magnitude itself, within the exponent limit; 1 for 0 or a non-finite magnitude.
double unit_of(double magnitude) {
  if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return 1.0;
  const double smallest = std::ldexp(1.0, -unit_exponent_limit), largest = std::ldexp(1.0, unit_exponent_limit);
  return magnitude < smallest ? smallest : magnitude > largest ? largest : magnitude;
}

}  // namespace

void choose_lcp_units(int32_t N, int32_t n, double *const *am, const double *q, LcpUnits &units) {
  // The asset rows' terms: Q x with weights of order 1, and c, in the same unit.
  double block = largest_magnitude(q, 1, n);
  for (int32_t i = 1; i <= n; ++i) {
    const double big = largest_magnitude(am[i], 1, n);
    if (!(big <= block)) block = big;
  }
  const double magnitude = unit_of(block);
  bool as_given = well_scaled(magnitude);
  // Each constraint row's magnitude, kept in its row unit until the units are chosen.
  for (int32_t r = n + 1; r <= N; ++r) {
    units.row[r] = unit_of(largest_magnitude(am[r], 1, n));
    as_given = as_given && well_scaled(units.row[r]);
  }
  if (as_given) {
    units.artificial = 1.0;
    units.scaled = false;
    for (int32_t i = 1; i <= N; ++i) units.row[i] = units.column[i] = 1.0;
    return;
  }
  // Only the ratios of the units shape the run: all of them are taken times the
  // factor that makes s a power of two, so the asset block scales exactly.
  const double s = std::ldexp(1.0, std::ilogb(magnitude));
  const double common = s / magnitude;
  units.artificial = s;
  units.scaled = s != 1.0;
  for (int32_t i = 1; i <= n; ++i) {
    units.row[i] = s;
    units.column[i] = 1.0;
  }
  for (int32_t r = n + 1; r <= N; ++r) {
    const double u = common * units.row[r];
    units.row[r] = u;
    units.column[r] = s / u;
    units.scaled = units.scaled || u != 1.0;
  }
}

void scale_lcp(int32_t N, double *const *am, const LcpUnits &units, double *const *scaled, double *q) {
  for (int32_t i = 1; i <= N; ++i) {
    const double divisor = units.row[i];
    for (int32_t j = 1; j <= N; ++j) scaled[i][j] = am[i][j] / divisor * units.column[j];
    q[i] /= divisor;
  }
}

double lcp_variable_unit(const LcpUnits &units, int32_t kind, int32_t index) {
  if (kind == 1) return units.row[index];
  if (kind == 2) return units.column[index];
  if (kind == 3) return units.artificial;
  return 1.0;
}

}  // namespace quendar
