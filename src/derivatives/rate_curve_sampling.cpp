#include "derivatives/rate_curve_sampling.h"

#include "numeric/spline_table.h"

namespace quendar {

namespace {

int32_t sample_curve(int32_t n, const double *times, const double *values, double frequency,
                     int32_t sample_count, double *samples) {
  if (n < 2) return 0;
  SplineTable s(n);
  if (!spline_table_from_arrays(s, times, values)) return 0;
  // The fit refuses times that do not strictly ascend, so no sample meets a
  // zero-width interval; the start value only keeps the variable defined.
  double sample = s.y[1];
  double t = 0;
  const double step = 1 / frequency;
  for (int32_t i = 1; i <= sample_count; ++i) {
    spline_table_value(s, t, &sample);
    samples[i] = sample;
    t = t + step;
  }
  return 1;
}

}  // namespace

int32_t SampleCurveAtPeriodStarts(int32_t n, const double *times, const double *values, double frequency,
                                  int32_t count, double *samples) {
  return sample_curve(n, times, values, frequency, count, samples);
}

int32_t SampleCurveAtPeriodBounds(int32_t n, const double *times, const double *values, double frequency,
                                  int32_t count, double *samples) {
  // One extra sample closes the last period: 4 periods at frequency 2 give 5 samples, from 0 to 2.
  return sample_curve(n, times, values, frequency, count + 1, samples);
}

}  // namespace quendar
