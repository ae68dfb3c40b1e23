// Trading-rule back-test exports; each back-test checks its own arguments.
#include "quendar.h"
#include "trading/filter_rule.h"
#include "trading/first_passage.h"
#include "trading/month_end.h"
#include "trading/moving_average.h"

extern "C" {

QUENDAR_API int16_t QUENDAR_STDCALL TwoMA(int16_t count, int16_t length_a, int16_t length_b, const double *dates,
                                          const double *prices, double cost, double *results) {
  return quendar::TwoMA(count, length_a, length_b, dates, prices, cost, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL MonthEndTrading(int16_t count, int16_t days_before, int16_t days_after,
                                                    const double *dates, const double *prices, double cost,
                                                    double *results) {
  return quendar::MonthEndTrading(count, days_before, days_after, dates, prices, cost, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL FilterTrading(int16_t count, double up_filter, double down_filter,
                                                  const double *dates, const double *prices, double cost,
                                                  double *results) {
  return quendar::FilterTrading(count, up_filter, down_filter, dates, prices, cost, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL VelmorasTwoMA(int16_t count, int16_t length_a, int16_t length_b,
                                                  const double *prices, double *short_average, double *long_average,
                                                  double *equity, int16_t *signal, double cost, int16_t side,
                                                  double *results) {
  return quendar::VelmorasTwoMA(count, length_a, length_b, prices, short_average, long_average, equity, signal, cost,
                                side, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL Vintrope(int16_t count, double gain, const double *times, const double *prices,
                                             double *results) {
  return quendar::Vintrope(count, gain, times, prices, results);
}

QUENDAR_API int16_t QUENDAR_STDCALL VintropeVariant(int16_t samples, int16_t count, double gain, const double *times,
                                                    const double *prices, double *results) {
  return quendar::VintropeVariant(samples, count, gain, times, prices, results);
}

}  // extern "C"
