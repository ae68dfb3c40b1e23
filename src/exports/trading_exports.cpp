// Trading-rule back-test exports; each back-test checks its own arguments.
#include "quendar.h"
#include "trading/filter_rule.h"
#include "trading/first_passage.h"
#include "trading/month_end.h"
#include "trading/moving_average.h"

extern "C" {

// lengthA and lengthB are adjacent and of one type, and are passed on as given, with no reordering
// by size. Dates are doubles, not the 32-bit integers of the bond exports.
QUENDAR_API int16_t QUENDAR_STDCALL TwoMA(int16_t count, int16_t lengthA, int16_t lengthB, const double *dates,
                                          const double *prices, double cost, double *results) {
  return quendar::TwoMA(count, lengthA, lengthB, dates, prices, cost, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL MonthEndTrading(int16_t count, int16_t daysBefore, int16_t daysAfter,
                                                    const double *dates, const double *prices, double cost,
                                                    double *results) {
  return quendar::MonthEndTrading(count, daysBefore, daysAfter, dates, prices, cost, results);
}

// Both filters are doubles placed before the arrays, where TwoMA and MonthEndTrading have 16-bit
// values. The stack size is therefore 40 bytes on 32-bit x86 instead of their 32.
QUENDAR_API int16_t QUENDAR_STDCALL FilterTrading(int16_t count, double upFilter, double downFilter,
                                                  const double *dates, const double *prices, double cost,
                                                  double *results) {
  return quendar::FilterTrading(count, upFilter, downFilter, dates, prices, cost, results);
}

// No dates are taken. Besides results, the caller supplies four writable arrays, and signal has
// 16-bit elements while the other three hold doubles, so a buffer sized or typed alike for all
// four would not match.
QUENDAR_API int16_t QUENDAR_STDCALL VelmorasTwoMA(int16_t count, int16_t lengthA, int16_t lengthB,
                                                  const double *prices, double *shortAverage, double *longAverage,
                                                  double *equity, int16_t *signal, double cost, int16_t side,
                                                  double *results) {
  return quendar::VelmorasTwoMA(count, lengthA, lengthB, prices, shortAverage, longAverage, equity, signal, cost,
                                side, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL Vintrope(int16_t count, double gain, const double *times, const double *prices,
                                             double *results) {
  return quendar::Vintrope(count, gain, times, prices, results);
}

// samples is put in front of the Vintrope list, so count moves to second place. Both are 16-bit,
// and exchanging them compiles.
QUENDAR_API int16_t QUENDAR_STDCALL VintropeVariant(int16_t samples, int16_t count, double gain, const double *times,
                                                    const double *prices, double *results) {
  return quendar::VintropeVariant(samples, count, gain, times, prices, results);
}

}  // extern "C"
