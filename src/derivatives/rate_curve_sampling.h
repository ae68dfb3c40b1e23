// Samples a rate curve (times in years, values) once per coupon period through
// a cubic spline with chord end slopes.
#pragma once

#include <cstdint>

namespace quendar {

// samples[1..count]: the curve at t = 0, 1/f, 2/f, ... (period starts), the
// time built by repeated addition of 1/f. Returns 1; 0 (samples untouched)
// when n < 2, the times do not strictly ascend or a work vector cannot be had.
int32_t SampleCurveAtPeriodStarts(int32_t n, const double *times, const double *values, double frequency,
                                  int32_t count, double *samples);

// samples[1..count + 1]: both ends of every period.
int32_t SampleCurveAtPeriodBounds(int32_t n, const double *times, const double *values, double frequency,
                                  int32_t count, double *samples);

}  // namespace quendar
