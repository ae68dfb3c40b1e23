// Exports called from eight threads at once, as a multi-threaded host calls
// them: every call gives back exactly the bits it gives when made alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "portfolio/diagnostic_file.h"
#include "quendar.h"
#include "threads/export_calls.h"
#include "threads/thread_support.h"

namespace {

using threads_test::export_calls;
using threads_test::ExportCall;
using threads_test::on_threads;
using threads_test::Outputs;
using threads_test::same_bits;
using threads_test::thread_count;

std::string joined(const std::vector<std::string> &names) {
  std::string s;
  for (const std::string &n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

TEST(ExportsOnEightThreads, EveryCallGivesItsSerialResultBitForBit) {
  // The build's own folder is absent (as on a machine without c:\temp), so the
  // solver and the growth routine write no diagnostic file.
  ASSERT_FALSE(quendar::diagnostic_folder_present());
  const size_t calls = std::size(export_calls);
  std::vector<Outputs> serial;
  for (const ExportCall &c : export_calls) serial.push_back(c.run());

  const int rounds = 20;
  std::vector<std::vector<std::string>> mismatches(thread_count);
  std::vector<int> bad_draws(thread_count, 0);
  on_threads(thread_count, [&](int t) {
    double normals[12];
    for (int r = 0; r < rounds; ++r) {
      for (size_t k = 0; k < calls; ++k) {
        const size_t j = (k + 7 * t + r) % calls;  // each thread in an order of its own
        if (!same_bits(export_calls[j].run(), serial[j])) mismatches[t].push_back(export_calls[j].name);
        // The random stream drawn beside everything else; its values are the
        // stream's (the random-stream test checks them).
        if (k % 4 == static_cast<size_t>(t % 4)) {
          if (!std::isfinite(::RandNormal(0, 1, 1))) ++bad_draws[t];
          if (::Normal(12, 5, 2, normals) != 1) ++bad_draws[t];
          for (int i = 1; i <= 10; ++i)
            if (!std::isfinite(normals[i])) ++bad_draws[t];
        }
      }
    }
  });
  for (int t = 0; t < thread_count; ++t) {
    EXPECT_TRUE(mismatches[t].empty()) << "thread " << t << " differs in: " << joined(mismatches[t]);
    EXPECT_EQ(bad_draws[t], 0) << "thread " << t;
  }
}

TEST(ExportsOnEightThreads, GenOptionSlotsAreItsOwnBesideCapsAndFloors) {
  // Spot and strike 100, one year, volatility 0.2, rate 0.05: d1 = (0.05 + 0.02) / 0.2
  // = 0.35, and delta is the engine's normal distribution at 0.35, the
  // approximation 1 - phi(x) t (0.4361836 + t (-0.1201676 + 0.937298 t)), t = 1 / (1 +
  // 0.33267 x) (Abramowitz and Stegun 26.2.16), worked out apart: 0.63682504076495683.
  const double delta = 0.63682504076495683, delta_tolerance = 4 * DBL_EPSILON;
  const Outputs alone = threads_test::gen_option_closed_form();
  ASSERT_EQ(alone.size(), 7u);
  EXPECT_NEAR(alone[2], delta, delta_tolerance);

  const double t[5] = {0, 1, 2, 5, 10}, r[5] = {0.03, 0.035, 0.045, 0.05, 0.052};
  double dt[7], dd[7];
  threads_test::discount_curve(dt, dd);
  const double cap = ::CapValue(5, t, r, 4, 0.04, 0.2, 10), floor = ::FloorValue(5, t, r, 4, 0.05, 0.2, 10);
  const double disc_floor = ::DiscFloorValue(7, dt, dd, 2, 0.06, 0.2, 3);

  const int option_calls = 2000;
  std::atomic<bool> done{false};
  std::atomic<int> valuing{0}, wrong_slots{0}, wrong_delta{0}, wrong_rates{0}, rate_calls{0};
  on_threads(thread_count, [&](int thread) {
    if (thread == 0) {
      while (valuing.load() < thread_count - 1) std::this_thread::yield();
      for (int i = 0; i < option_calls; ++i) {
        const Outputs o = threads_test::gen_option_closed_form();
        if (!same_bits(o, alone)) ++wrong_slots;
        if (!(std::fabs(o[2] - delta) <= delta_tolerance)) ++wrong_delta;
      }
      done = true;
      return;
    }
    // The others value caps and floors, each optionlet through the option engine,
    // until the GenOption calls are over.
    ++valuing;
    while (!done.load()) {
      const double c = ::CapValue(5, t, r, 4, 0.04, 0.2, 10);
      const double f = ::FloorValue(5, t, r, 4, 0.05, 0.2, 10);
      const double d = ::DiscFloorValue(7, dt, dd, 2, 0.06, 0.2, 3);
      if (!same_bits({c, f, d}, {cap, floor, disc_floor})) ++wrong_rates;
      ++rate_calls;
    }
  });
  EXPECT_EQ(wrong_slots.load(), 0) << "of " << option_calls;
  EXPECT_EQ(wrong_delta.load(), 0) << "of " << option_calls;
  EXPECT_EQ(wrong_rates.load(), 0) << "of " << rate_calls.load();
}

}  // namespace
