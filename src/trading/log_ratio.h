// Small pieces every trading back-test books with.
#pragma once

#include <cmath>
#include <cstdint>

namespace quendar {

// ln(numerator / denominator) into *term when the ratio is above 0 and finite.
// Any other ratio (a cost of at least twice a price, a price of 0 or below on the
// other leg, a division by 0) gives false and books nothing.
inline bool log_ratio(double numerator, double denominator, double *term) {
  const double ratio = numerator / denominator;
  if (!(ratio > 0) || !std::isfinite(ratio)) return false;
  *term = std::log(ratio);
  return true;
}

// Adds the log ratio to *total; a ratio that log_ratio refuses adds nothing.
inline void add_log_ratio(double *total, double numerator, double denominator) {
  double term;
  if (log_ratio(numerator, denominator, &term)) *total += term;
}

// A price the filter and first-passage rules can work with: above 0 and finite.
inline bool usable_price(double price) { return price > 0 && std::isfinite(price); }

// Sign of a day of a crossover rule: +1 when the first average lies strictly
// above the second, otherwise -1 (also for equal averages or a difference that
// is not a number).
inline int32_t crossover_sign(double first, double second) { return first - second > 0 ? 1 : -1; }

}  // namespace quendar
