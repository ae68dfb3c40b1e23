// The one random stream drawn by callers on eight threads at once: together
// they draw exactly the values one caller would draw alone, each once, and a
// Normal call's deviates are consecutive in that sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "quendar.h"
#include "threads/thread_support.h"

namespace {

using threads_test::on_threads;
using threads_test::same_bits;
using threads_test::thread_count;

// Brings the stream to one known state through the exports alone: seeded from
// -7 with one pair drawn and no spare waiting. A negative seed reseeds whenever
// uniforms are drawn, so calls with it alternate between the pair's two
// deviates; the first and third of three calls agree only when no spare was
// waiting at the start, and then a fourth call takes the waiting spare.
void restart_stream() {
  const double first = ::RandNormal(0, 1, -7);
  ::RandNormal(0, 1, -7);
  const double third = ::RandNormal(0, 1, -7);
  if (first == third) ::RandNormal(0, 1, -7);
}

uint64_t bits(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

TEST(RandomStreamOnEightThreads, CallersShareTheSerialSequenceDrawForDraw) {
  const int single_calls = 1500, normal_every = 15, normal_n = 8;  // each Normal draws 6
  const int normal_calls = single_calls / normal_every;
  const size_t total = static_cast<size_t>(thread_count) * (single_calls + normal_calls * (normal_n - 2));

  // Mean 0 and deviation 1 give the deviates themselves.
  restart_stream();
  std::vector<double> serial(total);
  for (double &z : serial) z = ::RandNormal(0, 1, 1);
  std::vector<double> serial_sorted = serial;
  std::sort(serial_sorted.begin(), serial_sorted.end());
  ASSERT_EQ(std::adjacent_find(serial_sorted.begin(), serial_sorted.end()), serial_sorted.end())
      << "the serial sequence repeats a value";
  std::map<uint64_t, size_t> position;
  for (size_t i = 0; i < total; ++i) position[bits(serial[i])] = i;

  restart_stream();
  std::vector<std::vector<double>> singles(thread_count);
  std::vector<std::vector<std::vector<double>>> runs(thread_count);
  on_threads(thread_count, [&](int t) {
    for (int i = 0; i < single_calls; ++i) {
      singles[t].push_back(::RandNormal(0, 1, 1 + t));  // a seed of 0 or more does not reseed
      if (i % normal_every == t % normal_every) {
        double out[normal_n];
        ::Normal(normal_n, 0, 1, out);
        runs[t].emplace_back(out + 1, out + normal_n - 1);
      }
    }
  });

  std::vector<double> drawn;
  for (int t = 0; t < thread_count; ++t) {
    drawn.insert(drawn.end(), singles[t].begin(), singles[t].end());
    ASSERT_EQ(runs[t].size(), static_cast<size_t>(normal_calls));
    for (const std::vector<double> &run : runs[t]) drawn.insert(drawn.end(), run.begin(), run.end());
  }
  ASSERT_EQ(drawn.size(), total);
  std::sort(drawn.begin(), drawn.end());
  // The same values as one caller's sequence of the same length, each once:
  // no draw was duplicated or lost.
  EXPECT_TRUE(same_bits(drawn, serial_sorted));

  // Each Normal call holds the stream for all its deviates: they follow one
  // another in the serial sequence.
  int scattered = 0;
  for (int t = 0; t < thread_count; ++t)
    for (const std::vector<double> &run : runs[t]) {
      const auto first = position.find(bits(run[0]));
      if (first == position.end()) {
        ++scattered;
        continue;
      }
      for (size_t k = 1; k < run.size(); ++k) {
        const auto at = position.find(bits(run[k]));
        if (at == position.end() || at->second != first->second + k) {
          ++scattered;
          break;
        }
      }
    }
  EXPECT_EQ(scattered, 0) << "of " << thread_count * normal_calls << " Normal calls";
}

}  // namespace
