// Counts of periods formed from doubles, converted only where the result is defined.
#pragma once

#include <cstdint>

#include "fixed_income/bond_analytics.h"

namespace quendar {

// trunc(x) toward zero into *out when it lies within the 32-bit range; false otherwise
// (NaN, infinities, out of range) with *out untouched.
inline bool truncated_count(double x, int32_t *out) {
  // Both bounds are exact doubles; every value strictly between them truncates into range.
  if (!(x > -2147483649.0 && x < 2147483648.0)) return false;
  *out = static_cast<int32_t>(x);
  return true;
}

// trunc(periods) into *out for a schedule walked one period at a time; false for a count
// that is not finite or above max_flow_periods, the bond analytics' limit, so the walk ends soon.
inline bool walkable_period_count(double periods, int32_t *out) {
  return periods <= max_flow_periods && truncated_count(periods, out);
}

}  // namespace quendar
