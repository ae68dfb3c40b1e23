// Solves and growth dumps running at once on 8 threads: every solver record
// and the growth dump reach their files whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "numeric/bounded_fixture.h"
#include "portfolio/lcp_solver.h"
#include "portfolio/no_short_sales_weights.h"
#include "portfolio/test_folder.h"

namespace {

using portfolio_test::TestFolder;

constexpr int threads = 8;

// The log cut before each record's header. Bytes ahead of the first header
// form a piece of their own, which matches no record.
std::vector<std::string> records_of(const std::string &log) {
  const std::string header = "\r\n\t Variable states  ";
  std::vector<std::string> pieces;
  size_t at = 0;
  while (at < log.size()) {
    size_t next = log.find(header, at + 1);
    if (next == std::string::npos) next = log.size();
    pieces.push_back(log.substr(at, next - at));
    at = next;
  }
  return pieces;
}

// Thread t's problem, one of order 20 + t: a diagonally dominant M (so the
// solver ends with a solution) and q < 0, so every component enters and the
// full dumps of the first passes exceed the writer's 4096-byte buffer.
struct Problem {
  explicit Problem(int t) : N(20 + t), am(N), q(N), x(N) {
    for (int32_t i = 1; i <= N; ++i) {
      for (int32_t j = 1; j <= N; ++j) am.m[i][j] = i == j ? 4.0 + t : 1.0 / (i + j);
      q.v[i] = -1.0 - 0.125 * ((i * (t + 3)) % 7);
    }
  }
  // Solves a copy of q; x holds the weights after.
  void solve() {
    quendar_test::Vector work(N, q.values());
    double objective = 0;
    EXPECT_EQ(quendar::SolveLcp(N, N, am.m, work.v, x.v, &objective), 1);
  }
  int32_t N;
  quendar_test::Matrix am;
  quendar_test::Vector q, x;
};

// Runs body(t) on `threads` threads released together.
template <class Body>
void run_together(Body body) {
  std::atomic<int> waiting{threads};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      body(t);
    });
  for (auto &thread : pool) thread.join();
}

TEST(DiagnosticFileThreads, ConcurrentSolvesLogWholeRecords) {
  constexpr int solves = 6;
  TestFolder folder;
  // Serial run: each problem's records, counted as often as the concurrent run must hold them.
  std::map<std::string, int> want;
  std::vector<std::vector<double>> serial_x;
  size_t serial_records = 0, longest = 0;
  for (int t = 0; t < threads; ++t) {
    folder.write("LogC.txt", "");
    Problem p(t);
    p.solve();
    serial_x.push_back(p.x.values());
    const auto records = records_of(folder.read("LogC.txt"));
    ASSERT_GT(records.size(), 4u);
    serial_records += records.size();
    for (const auto &record : records) {
      want[record] += solves;
      longest = std::max(longest, record.size());
    }
  }
  ASSERT_GT(longest, 4096u);

  folder.write("LogC.txt", "");
  std::vector<int> wrong_weights(threads, 0);
  run_together([&](int t) {
    Problem p(t);
    for (int k = 0; k < solves; ++k) {
      p.solve();
      if (p.x.values() != serial_x[t]) ++wrong_weights[t];
    }
  });
  for (int t = 0; t < threads; ++t) EXPECT_EQ(wrong_weights[t], 0) << "thread " << t;

  std::map<std::string, int> got;
  for (const auto &record : records_of(folder.read("LogC.txt"))) ++got[record];
  size_t foreign = 0, total = 0;
  for (const auto &[record, count] : got) {
    total += count;
    if (!want.count(record)) foreign += count;
  }
  EXPECT_EQ(foreign, 0u) << "records that no serial run wrote";
  EXPECT_EQ(total, serial_records * solves);
  EXPECT_TRUE(got == want);
}

// Thread t's growth input: n = 16 + t assets, means and a diagonally dominant covariance.
std::vector<double> growth_input(int t) {
  const int n = 16 + t;
  std::vector<double> array(n + n * n);
  for (int i = 0; i < n; ++i) {
    array[i] = 0.01 * (i + 1) + 0.001 * t;
    for (int j = 0; j < n; ++j) array[n + i * n + j] = i == j ? 0.04 + 0.001 * i : 0.002 / (1 + i + j);
  }
  return array;
}

// Rounds of 8 calls at once; after each round the file is one call's whole dump.
TEST(DiagnosticFileThreads, ConcurrentGrowthCallsLeaveOneWholeDump) {
  constexpr int rounds = 8;
  TestFolder folder;
  std::vector<std::string> dumps;
  std::vector<std::vector<double>> serial_w;
  for (int t = 0; t < threads; ++t) {
    const auto array = growth_input(t);
    std::vector<double> w(16 + t);
    EXPECT_EQ(quendar::WGrowthSSN(array.data(), w.data(), static_cast<int16_t>(w.size())), 1);
    serial_w.push_back(w);
    dumps.push_back(folder.read("Growth.txt"));
    ASSERT_GT(dumps.back().size(), 4096u);
  }

  std::vector<int> wrong_weights(threads, 0);
  int broken_rounds = 0;
  for (int round = 0; round < rounds; ++round) {
    run_together([&](int t) {
      const auto array = growth_input(t);
      std::vector<double> w(16 + t);
      quendar::WGrowthSSN(array.data(), w.data(), static_cast<int16_t>(w.size()));
      if (w != serial_w[t]) ++wrong_weights[t];
    });
    const std::string last = folder.read("Growth.txt");
    int matches = 0;
    for (const auto &dump : dumps) matches += last == dump;
    if (matches != 1) ++broken_rounds;
  }
  for (int t = 0; t < threads; ++t) EXPECT_EQ(wrong_weights[t], 0) << "thread " << t;
  EXPECT_EQ(broken_rounds, 0) << "rounds after which the file was not one call's whole dump";
}

}  // namespace
