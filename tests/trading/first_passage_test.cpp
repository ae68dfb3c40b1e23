// First-passage durations: the worked series, gains of 0 and of -1 or below,
// unusable prices, the statistics without spread and their λ, and statistics
// against a two-pass computation of the central moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "quendar.h"
#include "series.h"
#include "numeric/random.h"
#include "trading/first_passage.h"

namespace {

using trading_test::day_numbers;

constexpr double kept = -5.0;
const double nan = std::numeric_limits<double>::quiet_NaN();
const std::vector<double> worked = {100, 105, 111, 112, 116, 124, 130};

std::vector<double> vintrope(const std::vector<double> &prices, const std::vector<double> &times, double gain,
                             int16_t *found) {
  std::vector<double> r(prices.size() + 6, kept);
  *found = Vintrope(static_cast<int16_t>(prices.size()), gain, times.data(), prices.data(), r.data());
  return r;
}

// Central moments by two passes: mean first, then sums of the powers of the deviations.
std::vector<double> two_pass_statistics(const std::vector<double> &x) {
  const double n = static_cast<double>(x.size());
  double mean = 0, inverse = 0;
  for (double v : x) mean += v;
  mean /= n;
  double c2 = 0, c3 = 0, c4 = 0;
  for (double v : x) {
    const double d = v - mean;
    c2 += d * d;
    c3 += d * d * d;
    c4 += d * d * d * d;
    inverse += 1 / v;
  }
  c2 /= n;
  c3 /= n;
  c4 /= n;
  const double sd = std::sqrt(c2);
  return {mean, sd, c3 / (sd * sd * sd), c4 / (c2 * c2) - 3, (n - 1) / (inverse - n / mean)};
}

TEST(Vintrope, WorkedSeries) {
  int16_t found;
  const std::vector<double> r = vintrope(worked, day_numbers(7), 0.1, &found);
  EXPECT_EQ(found, 2);
  EXPECT_EQ(r[6], 2);
  EXPECT_EQ(r[7], 3);
  EXPECT_EQ(r[8], kept);
  EXPECT_EQ(r[0], 2.5);
  EXPECT_EQ(r[1], 0.5);
  EXPECT_EQ(r[2], 0);
  EXPECT_EQ(r[3], -2);
  EXPECT_NEAR(r[4], 30, 1e-9);  // 1 / (1/2 + 1/3 - 2/2.5)
  EXPECT_EQ(r[5], 0);
}

TEST(Vintrope, NoPassageWritesSixZeros) {
  struct Case {
    const char *what;
    std::vector<double> prices;
    double gain;
    int16_t count;
  } cases[] = {
      {"never rises by the gain", {100, 105, 103, 108, 109.9}, 0.1, 5},
      {"gain of -1", worked, -1.0, 7},
      {"gain below -1", worked, -3.5, 7},
      {"gain not a number", worked, nan, 7},
      {"one element", worked, 0.1, 1},
      {"no element", worked, 0.1, 0},
  };
  for (const Case &c : cases) {
    std::vector<double> r(16, kept);
    const std::vector<double> t = day_numbers(c.prices.size());
    EXPECT_EQ(Vintrope(c.count, c.gain, t.data(), c.prices.data(), r.data()), 0) << c.what;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r[i], 0) << c.what;
    for (int i = 6; i < 16; ++i) EXPECT_EQ(r[i], kept) << c.what;
  }
}

TEST(Vintrope, GainOfZeroCountsEveryElementAtOrAboveTheAnchor) {
  // Passages at 1 (101 >= 100), 3 (101 >= 101), 4 (104 >= 101); 2 and 5 lie below.
  int16_t found;
  const std::vector<double> r = vintrope({100, 101, 99, 101, 104, 103}, {0, 1, 3, 4, 8, 9}, 0.0, &found);
  EXPECT_EQ(found, 3);
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ(r[7], 3);
  EXPECT_EQ(r[8], 4);
}

TEST(Vintrope, UnusablePricesAreNoPassageAndNoAnchor) {
  // The worked series with prices of 0 or below, or not finite, slipped in (also
  // first): the same passages, durations counted between the usable elements.
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> p = {0, -4, 100, 105, 0, 111, inf, 112, -1, 116, nan, 124, 130};
  int16_t found;
  const std::vector<double> r = vintrope(p, day_numbers(p.size()), 0.1, &found);
  EXPECT_EQ(found, 2);
  EXPECT_EQ(r[6], 3);  // element 2 -> 5
  EXPECT_EQ(r[7], 6);  // element 5 -> 11
}

TEST(Vintrope, NullPointersAreRefusedWithNothingWritten) {
  std::vector<double> r(13, kept);
  const std::vector<double> t = day_numbers(7);
  EXPECT_EQ(Vintrope(7, 0.1, nullptr, worked.data(), r.data()), 0);
  EXPECT_EQ(Vintrope(7, 0.1, t.data(), nullptr, r.data()), 0);
  EXPECT_EQ(Vintrope(7, 0.1, t.data(), worked.data(), nullptr), 0);
  for (double v : r) EXPECT_EQ(v, kept);
}

TEST(PassageStatistics, NoSpreadAndUnformableLambda) {
  struct Case {
    const char *what;
    std::vector<double> durations;
    double mean;
  } cases[] = {
      {"single duration", {2.5}, 2.5},
      {"all equal", {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 0.1},  // m2 - m1^2 need not round to 0
      {"all equal, large", {1e8 + 0.3, 1e8 + 0.3, 1e8 + 0.3}, 1e8 + 0.3},
      // Not all equal, but m2 - m1^2 rounds to -2.
      {"variance lost to rounding", {100000000.0, 100000000.00000009, 100000000.0}, 1e8},
  };
  for (const Case &c : cases) {
    double s[5] = {9, 9, 9, 9, 9};
    quendar::passage_statistics(c.durations.data(), static_cast<int32_t>(c.durations.size()), s);
    EXPECT_NEAR(s[0], c.mean, 1e-15 * c.mean) << c.what;
    for (int i = 1; i < 4; ++i) EXPECT_EQ(s[i], 0) << c.what << " slot " << i;
    // λ: equal durations make S equal D/m1, whatever the sums round to, so λ is 0. Durations
    // that differ only in their last digits leave λ to the rounding of S - D/m1.
    if (c.durations.size() == 1 || c.durations[1] == c.durations[0]) {
      EXPECT_EQ(s[4], 0) << c.what;
    }
  }
  // A duration of 0 (a repeated time): S is infinite, λ = 1 / infinity = 0.
  const double with_zero[3] = {0, 2, 4};
  double s[5];
  quendar::passage_statistics(with_zero, 3, s);
  EXPECT_EQ(s[4], 0);
  EXPECT_EQ(s[0], 2);
  // All durations 0: the divisor is not a number, λ is 0; no spread either.
  const double zeros[4] = {0, 0, 0, 0};
  quendar::passage_statistics(zeros, 4, s);
  for (double v : s) EXPECT_EQ(v, 0);
  // Durations of both signs with S below D / m1: the divisor is below 0, λ is 0.
  const double mixed[2] = {-1, 3};  // S = 2/3, D / m1 = 2
  quendar::passage_statistics(mixed, 2, s);
  EXPECT_EQ(s[4], 0);
  EXPECT_EQ(s[1], 2);
  // A divisor above 0 but so small (about 1.1e-309) that 1 / divisor overflows: λ is 0.
  const double huge[2] = {6e307, 9e307};
  quendar::passage_statistics(huge, 2, s);
  EXPECT_EQ(s[0], 7.5e307);
  EXPECT_EQ(s[4], 0);
}

// Doubling prices at times k·step: with a gain of 50 % every element is a passage, one
// step after the last.
void doubling_series(double step, int n, std::vector<double> *p, std::vector<double> *t) {
  p->resize(n);
  t->resize(n);
  for (int k = 0; k < n; ++k) {
    (*p)[k] = std::ldexp(1.0, k);
    (*t)[k] = k * step;
  }
  for (int k = 1; k < n; ++k) ASSERT_EQ((*t)[k] - (*t)[k - 1], step);  // the durations are the step itself
}

const double equal_steps[] = {11.0, 7.0, 3.0, 13.0, 0.5, 0.375, 1e6, 1.0 / 1024, 49.0};

// Every duration is the step exactly, the case where S equals D/m1. λ is 0 for every
// step, also where the sum of the six 1/step rounds away from 6/step (step 11 gave
// 4.5e16 before); the spread slots are 0 and the mean is the step.
TEST(Vintrope, EqualDurationsHaveLambdaZero) {
  for (double step : equal_steps) {
    std::vector<double> p, t;
    doubling_series(step, 7, &p, &t);
    int16_t found;
    const std::vector<double> r = vintrope(p, t, 0.5, &found);
    ASSERT_EQ(found, 6) << step;
    EXPECT_EQ(r[4], 0) << step;
    EXPECT_EQ(r[0], step) << step;
    for (int i = 1; i < 4; ++i) EXPECT_EQ(r[i], 0) << step << " slot " << i;
  }
  // One duration that differs: λ is formed again (durations 2, 2 and 3 by hand:
  // λ = 2 / (1/2 + 1/2 + 1/3 - 3 / (7/3)) = 2 / (4/3 - 9/7) = 42).
  const std::vector<double> p = {1, 2, 4, 8}, t = {0, 2, 4, 7};
  int16_t found;
  const std::vector<double> r = vintrope(p, t, 0.5, &found);
  ASSERT_EQ(found, 3);
  EXPECT_NEAR(r[4], 42, 1e-9);
}

TEST(Vintrope, StatisticsAgreeWithTwoPassMoments) {
  std::mt19937 rng(8);
  std::normal_distribution<double> step(0.0005, 0.01);
  std::uniform_real_distribution<double> gap(0.5, 2.0);
  for (int series = 0; series < 5; ++series) {
    std::vector<double> p(3000), t(3000);
    double v = 40, now = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      p[i] = v *= std::exp(step(rng));
      t[i] = now += gap(rng);
    }
    int16_t found;
    const double gain = 0.01 + 0.005 * series;
    const std::vector<double> r = vintrope(p, t, gain, &found);
    ASSERT_GT(found, 10);
    // Durations re-found by a plain walk.
    std::vector<double> durations;
    size_t anchor = 0;
    for (size_t k = 1; k < p.size(); ++k)
      if (std::log(p[k] / p[anchor]) >= std::log(1 + gain)) {
        durations.push_back(t[k] - t[anchor]);
        anchor = k;
      }
    ASSERT_EQ(static_cast<size_t>(found), durations.size());
    for (size_t i = 0; i < durations.size(); ++i) EXPECT_EQ(r[6 + i], durations[i]);
    const std::vector<double> want = two_pass_statistics(durations);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[i], want[i], 1e-8 * (1 + std::fabs(want[i]))) << "slot " << i;
  }
}

}  // namespace

namespace {

// The stream tests call the internal routine: the shared library keeps a stream
// of its own, which the test's draws do not reach.

// Restarts the shared stream: a negative seed seeds it afresh.
void reseed() {
  int32_t seed = -1;
  quendar::uniform_deviate(&seed);
}

std::vector<double> variant(int16_t samples, const std::vector<double> &prices, const std::vector<double> &times,
                            double gain, int16_t *found, int16_t count = -1) {
  std::vector<double> r(static_cast<size_t>(std::max<int>(samples, 0)) + 6, kept);
  if (count < 0) count = static_cast<int16_t>(prices.size());
  *found = quendar::VintropeVariant(samples, count, gain, times.data(), prices.data(), r.data());
  return r;
}

// The starts drawn the same way, each followed by a plain search for the first
// usable later price up by the gain.
std::vector<double> reference_durations(int samples, const std::vector<double> &p, const std::vector<double> &t,
                                        double gain) {
  std::vector<double> d;
  const int n = static_cast<int>(p.size());
  for (int i = 0; i < samples; ++i) {
    const int s = quendar::random_int_between(0, n - 1);
    if (!(p[s] > 0) || !std::isfinite(p[s])) continue;
    for (int k = s + 1; k < n; ++k)
      if (p[k] > 0 && std::isfinite(p[k]) && std::log(p[k] / p[s]) >= std::log(1 + gain)) {
        d.push_back(t[k] - t[s]);
        break;
      }
  }
  return d;
}

TEST(VintropeVariant, AgreesWithPlainResimulationOfTheSameDraws) {
  std::mt19937 rng(4);
  std::normal_distribution<double> step(0.0002, 0.01);
  for (int series = 0; series < 4; ++series) {
    std::vector<double> p(800), t(800);
    double v = 20, now = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      p[i] = v *= std::exp(step(rng));
      t[i] = now += 1 + (rng() % 3);
      if (series >= 2 && rng() % 50 == 0) p[i] = (i % 2) ? 0.0 : -p[i];  // unusable now and then
    }
    const double gain = 0.03 + 0.01 * series;
    reseed();
    int16_t found;
    const std::vector<double> r = variant(500, p, t, gain, &found);
    reseed();
    const std::vector<double> want = reference_durations(500, p, t, gain);
    ASSERT_EQ(static_cast<size_t>(found), want.size());
    ASSERT_GE(found, 4);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(r[6 + i], want[i]);
    const std::vector<double> stats = two_pass_statistics(want);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[i], stats[i], 1e-8 * (1 + std::fabs(stats[i]))) << "slot " << i;
    EXPECT_EQ(r[5], 0);
    EXPECT_EQ(r[6 + found], kept);
  }
}

TEST(VintropeVariant, EqualDurationsHaveLambdaZero) {
  for (double step : equal_steps) {
    std::vector<double> p, t;
    doubling_series(step, 7, &p, &t);
    reseed();
    int16_t found;
    const std::vector<double> r = variant(20, p, t, 0.5, &found);
    ASSERT_EQ(found, 20) << step;
    EXPECT_EQ(r[4], 0) << step;
    EXPECT_EQ(r[0], step) << step;
    for (int i = 1; i < 4; ++i) EXPECT_EQ(r[i], 0) << step << " slot " << i;
  }
}

TEST(VintropeVariant, StatisticsOnlyFromFourDurations) {
  // Doubling prices: every start passes at the next element, one time unit on.
  const std::vector<double> p = {100, 200, 400, 800, 1600};
  const std::vector<double> t = day_numbers(5);
  int16_t found;
  std::vector<double> r = variant(3, p, t, 0.5, &found);
  EXPECT_EQ(found, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r[i], 0);
  for (int i = 6; i < 9; ++i) EXPECT_EQ(r[i], 1);
  r = variant(4, p, t, 0.5, &found);
  EXPECT_EQ(found, 4);
  EXPECT_EQ(r[0], 1);  // mean; no spread, so the rest are 0
  for (int i = 1; i < 6; ++i) EXPECT_EQ(r[i], 0);
}

TEST(VintropeVariant, DrawsOncePerSampleWhateverTheInputs) {
  // After the call, the next draw is the one that follows `samples` draws.
  const std::vector<double> p = {100, 200, 400, 800, 1600};
  const std::vector<double> t = day_numbers(5);
  struct Case {
    const char *what;
    int16_t samples, count;
    double gain;
    int draws;
  } cases[] = {
      {"gain of -1", 7, 5, -1.0, 7}, {"gain below -1", 5, 5, -2.0, 5}, {"one element", 6, 1, 0.5, 6},
      {"no element", 3, 0, 0.5, 3},  {"no samples", 0, 5, 0.5, 0},     {"negative samples", -4, 5, 0.5, 0},
      {"passages", 9, 5, 0.5, 9},
  };
  for (const Case &c : cases) {
    reseed();
    int16_t found;
    const std::vector<double> r = variant(c.samples, p, t, c.gain, &found, c.count);
    const int16_t after_call = quendar::random_int_between(0, 30000);
    reseed();
    for (int i = 0; i < c.draws; ++i) quendar::random_int_between(0, 4);
    EXPECT_EQ(after_call, quendar::random_int_between(0, 30000)) << c.what;
    if (c.draws != 9) {
      EXPECT_EQ(found, 0) << c.what;
      for (int i = 0; i < 6; ++i) EXPECT_EQ(r[i], 0) << c.what;
    }
  }
}

// The shared library's own stream, observed through its RandNormal export: a
// reseeding pair, its spare, then the next pair (returned) and its spare, with
// `between` called after the reseeding. No other test uses that stream's normals.
template <class F>
double normal_after(F between) {
  RandNormal(0, 1, -1);
  RandNormal(0, 1, 1);
  between();
  const double next = RandNormal(0, 1, 1);
  RandNormal(0, 1, 1);
  return next;
}

TEST(VintropeVariant, NullPointersAreRefusedBeforeAnyDraw) {
  const std::vector<double> p = {100, 200, 400};
  const std::vector<double> t = day_numbers(3);
  std::vector<double> r(9, kept);
  const double undisturbed = normal_after([] {});
  EXPECT_EQ(normal_after([&] {
              EXPECT_EQ(VintropeVariant(3, 3, 0.5, nullptr, p.data(), r.data()), 0);
              EXPECT_EQ(VintropeVariant(3, 3, 0.5, t.data(), nullptr, r.data()), 0);
              EXPECT_EQ(VintropeVariant(3, 3, 0.5, t.data(), p.data(), nullptr), 0);
            }),
            undisturbed);
  for (double v : r) EXPECT_EQ(v, kept);
  // A call that draws moves the stream; every start of a doubling series passes one step on.
  EXPECT_NE(normal_after([&] { EXPECT_EQ(VintropeVariant(3, 3, 0.5, t.data(), p.data(), r.data()), 3); }),
            undisturbed);
  for (int i = 6; i < 9; ++i) EXPECT_EQ(r[i], 1);
}

}  // namespace
