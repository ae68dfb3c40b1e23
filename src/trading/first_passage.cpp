#include "trading/first_passage.h"

#include <cmath>

#include "numeric/random.h"
#include "trading/log_ratio.h"

namespace quendar {

void passage_statistics(const double *durations, int32_t count, double *stats) {
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0, inverse = 0;
  bool all_equal = true;
  for (int32_t i = 0; i < count; ++i) {
    const double x = durations[i];
    const double x2 = x * x;
    s1 += x;
    s2 += x2;
    s3 += x2 * x;
    s4 += x2 * x * x;
    inverse += 1 / x;
    if (x != durations[0]) all_equal = false;
  }
  const double n = count;
  const double m1 = s1 / n, m2 = s2 / n, m3 = s3 / n, m4 = s4 / n;
  const double variance = m2 - m1 * m1;
  double sd = 0, skewness = 0, kurtosis = 0;
  // No spread (one duration, all equal, or a variance lost to rounding): 0.
  if (count > 1 && !all_equal && variance > 0) {
    sd = std::sqrt(variance);
    skewness = (m3 - 3 * m1 * m2 + 2 * m1 * m1 * m1) / (sd * sd * sd);
    kurtosis = (m4 - 4 * m1 * m3 + 6 * m1 * m1 * m2 - 3 * m1 * m1 * m1 * m1) / (sd * sd * sd * sd) - 3;
  }
  // λ only over a divisor above 0, and only when it comes out finite. Equal durations
  // make S equal D/m1 exactly, whatever their sums round to: λ is then 0.
  const double divisor = inverse - n / m1;
  double lambda = !all_equal && divisor > 0 ? (n - 1) / divisor : 0;
  if (!std::isfinite(lambda)) lambda = 0;
  stats[0] = m1;
  stats[1] = sd;
  stats[2] = skewness;
  stats[3] = kurtosis;
  stats[4] = lambda;
}

namespace {

// Statistics of the durations in results[6..] once there are at least fewest,
// else zeros; slot 5 is always 0.
void write_statistics(double *results, int32_t found, int32_t fewest) {
  if (found >= fewest) {
    passage_statistics(results + 6, found, results);
  } else {
    for (int32_t i = 0; i < 5; ++i) results[i] = 0;
  }
  results[5] = 0;
}

}  // namespace

int16_t Vintrope(int16_t count, double gain, const double *times, const double *prices, double *results) {
  // The series are read only from two elements on.
  if (!results || (count >= 2 && (!times || !prices))) return 0;
  int32_t found = 0;
  // A gain of -1 or below (or not a number) has no threshold: no passage.
  if (count >= 2 && gain > -1) {
    const double threshold = std::log(1 + gain);
    // A price of 0 or below, or not finite, is no passage and no anchor.
    int32_t anchor = 0;
    while (anchor < count && !usable_price(prices[anchor])) ++anchor;
    for (int32_t k = anchor + 1; k < count; ++k) {
      if (!usable_price(prices[k]) || !(std::log(prices[k] / prices[anchor]) >= threshold)) continue;
      results[6 + found] = times[k] - times[anchor];
      ++found;
      anchor = k;
    }
  }
  write_statistics(results, found, 1);
  return static_cast<int16_t>(found);
}

int16_t VintropeVariant(int16_t samples, int16_t count, double gain, const double *times, const double *prices,
                        double *results) {
  // A null pointer refuses the call before any draw.
  if (!results || (count >= 2 && (!times || !prices))) return 0;
  int32_t found = 0;
  // Without a threshold or a second element the draws are still made, so the
  // shared stream moves as it always does.
  const bool search = count >= 2 && gain > -1;
  const double threshold = search ? std::log(1 + gain) : 0;
  for (int32_t n = 0; n < samples; ++n) {
    const int32_t start = random_int_between(0, count - 1);
    if (!search || start < 0 || start >= count || !usable_price(prices[start])) continue;
    for (int32_t k = start + 1; k < count; ++k) {
      if (usable_price(prices[k]) && std::log(prices[k] / prices[start]) >= threshold) {
        results[6 + found] = times[k] - times[start];
        ++found;
        break;
      }
    }
  }
  write_statistics(results, found, 4);
  return static_cast<int16_t>(found);
}

}  // namespace quendar
