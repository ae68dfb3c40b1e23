#include "derivatives/rate_curve_sampling.h"

#include "numeric/bounded_array.h"
#include "numeric/spline.h"

namespace quendar {

namespace {

int32_t sample_curve(int32_t n, const double *times, const double *values, double frequency,
                     int32_t sample_count, double *samples) {
  if (n < 2) return 0;
  double *x = dvector(1, n);
  double *y = x ? dvector(1, n) : nullptr;
  double *y2 = y ? dvector(1, n) : nullptr;
  int32_t status = 0;
  if (y2) {
    for (int32_t i = 1; i <= n; ++i) {
      x[i] = times[i - 1];
      y[i] = values[i - 1];
    }
    // Chord end slopes.
    const double first = x[2] - x[1] > 0 ? (y[2] - y[1]) / (x[2] - x[1]) : 0.0;
    const double last = x[n] - x[n - 1] > 0 ? (y[n] - y[n - 1]) / (x[n] - x[n - 1]) : 0.0;
    status = spline_second_derivatives(x, y, n, first, last, y2);
    if (status) {
      // The fit refuses times that do not strictly ascend, so no sample meets a
      // zero-width interval; the start value only keeps the variable defined.
      double sample = y[1];
      double t = 0;
      const double step = 1 / frequency;
      for (int32_t i = 1; i <= sample_count; ++i) {
        spline_evaluate(x, y, y2, n, t, &sample);
        samples[i] = sample;
        t = t + step;
      }
      status = 1;
    }
  }
  if (y2) release_dvector(y2, 1, n);
  if (y) release_dvector(y, 1, n);
  if (x) release_dvector(x, 1, n);
  return status;
}

}  // namespace

int32_t SampleCurveAtPeriodStarts(int32_t n, const double *times, const double *values, double frequency,
                                  int32_t count, double *samples) {
  return sample_curve(n, times, values, frequency, count, samples);
}

int32_t SampleCurveAtPeriodBounds(int32_t n, const double *times, const double *values, double frequency,
                                  int32_t count, double *samples) {
  return sample_curve(n, times, values, frequency, count + 1, samples);
}

}  // namespace quendar
