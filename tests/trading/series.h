// Small series builders shared by the trading tests.
#pragma once

#include <cstddef>
#include <vector>

namespace trading_test {

// 0, 1, ..., n - 1: one date a day.
inline std::vector<double> day_numbers(size_t n) {
  std::vector<double> d(n);
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<double>(i);
  return d;
}

}  // namespace trading_test
