// Running a body on several threads released at once, and comparing results
// bit for bit.
#pragma once

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace threads_test {

inline constexpr int thread_count = 8;

// Runs body(t) for t = 0 .. threads - 1, each on its own thread; all start
// together once every thread is up, so that their calls overlap.
template <class Body>
void on_threads(int threads, Body body) {
  std::atomic<int> ready{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < threads) std::this_thread::yield();
      body(t);
    });
  for (std::thread &th : pool) th.join();
}

// Identical bits (a NaN matches the same NaN).
inline bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace threads_test
