// Probes of the work bound: whether a call gets past it, and how long a call takes.
#pragma once

#include <chrono>

#include "numeric/bounded_array.h"

namespace quendar_test {

// True when run() reaches its allocators, i.e. is not refused by the work bound
// first. The allocation hook fails the very first allocation, so an accepted call
// of any size allocates nothing and ends at once with its rejected value.
template <class Run>
bool reaches_allocation(Run run) {
  quendar::fail_allocation_after(0);
  run();
  return !quendar::disarm_allocation_failure();
}

// Seconds that run() takes.
template <class Run>
double seconds_of(Run run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A refusal does no work: far below this even under sanitizers or wine.
inline constexpr double refusal_seconds = 2.0;

}  // namespace quendar_test
