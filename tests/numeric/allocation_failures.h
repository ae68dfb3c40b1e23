// Drives a routine through each of its allocation-failure paths in turn.
#pragma once

#include <cstdint>

#include "numeric/bounded_array.h"

namespace quendar_test {

// Runs run() with its first, second, ... allocation made to fail, and finally
// once with no failure; after each run, check(result, failed) says whether an
// allocation failed in it. Returns the number of allocations of the clean run.
template <class Run, class Check>
int32_t each_allocation_failure(Run run, Check check) {
  for (int32_t k = 0; k < 100000; ++k) {
    quendar::fail_allocation_after(k);
    const auto result = run();
    const bool failed = !quendar::disarm_allocation_failure();
    check(result, failed);
    if (!failed) return k;
  }
  return -1;
}

}  // namespace quendar_test
