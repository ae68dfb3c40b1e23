// First-passage durations of a price gain and their summary statistics.
#pragma once

#include <cstdint>

namespace quendar {

// Mean, standard deviation, skewness, excess kurtosis and the inverse Gaussian
// shape estimate λ of count durations into stats[0..4]. Without spread the
// standard deviation, skewness and excess kurtosis are 0; λ is 0 when the
// durations are all equal and when it cannot be formed.
void passage_statistics(const double *durations, int32_t count, double *stats);

// Walks the series once, measuring each rise of gain from the last passage.
// results[0..5]: the statistics and 0; results[6..]: the durations. Returns
// their number; 0 with nothing written when results is null, or times or
// prices while count >= 2.
int16_t Vintrope(int16_t count, double gain, const double *times, const double *prices, double *results);

// Draws samples starting elements from the shared uniform stream (one draw
// each, whatever else happens) and measures the first rise of gain after each.
// Statistics only from four durations on; results and refusals as in
// Vintrope (a refused call draws nothing).
int16_t VintropeVariant(int16_t samples, int16_t count, double gain, const double *times, const double *prices,
                        double *results);

}  // namespace quendar
