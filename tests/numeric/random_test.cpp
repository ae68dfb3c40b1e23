#include "numeric/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "quendar.h"

namespace {

using namespace quendar;

// The state of a process that has drawn nothing yet.
void fresh_process() {
  uniform_generator = {};
  gaussian_spare = 0;
  gaussian_spare_ready = 0;
}

// The stream transcribed a second time from its definition, in 64-bit integers, for
// seeds inside the valid range: the first `count` uniforms after seeding with `seed`.
std::vector<double> reference_stream(int64_t seed, int count) {
  auto step = [](int64_t &s, int64_t a, int64_t c, int64_t m) { s = (a * s + c) % m; };
  auto value = [](int64_t s1, int64_t s2) { return (s1 + s2 * (1.0 / 134456)) * (1.0 / 259200); };
  int64_t s1 = (54773 - seed) % 259200, s2, s3;
  step(s1, 7141, 54773, 259200);
  s2 = s1 % 134456;
  step(s1, 7141, 54773, 259200);
  s3 = s1 % 243000;
  double slot[98];
  for (int j = 1; j <= 97; ++j) {
    step(s1, 7141, 54773, 259200);
    step(s2, 8121, 28411, 134456);
    slot[j] = value(s1, s2);
  }
  std::vector<double> out;
  for (int k = 0; k < count; ++k) {
    step(s1, 7141, 54773, 259200);
    step(s2, 8121, 28411, 134456);
    step(s3, 4561, 51349, 243000);
    const int64_t j = 1 + 97 * s3 / 243000;
    out.push_back(slot[j]);
    slot[j] = value(s1, s2);
  }
  return out;
}

TEST(UniformDeviate, FirstDrawsOfAFreshProcess) {
  fresh_process();
  int32_t seed = 1;
  const double u1 = uniform_deviate(&seed), u2 = uniform_deviate(&seed), u3 = uniform_deviate(&seed);
  EXPECT_NEAR(u1, 0.87, 0.005);
  EXPECT_NEAR(u2, 0.40, 0.005);
  EXPECT_NEAR(u3, 0.45, 0.005);
  EXPECT_EQ(seed, 1);
  const std::vector<double> want = reference_stream(1, 3);
  EXPECT_EQ(u1, want[0]);
  EXPECT_EQ(u2, want[1]);
  EXPECT_EQ(u3, want[2]);
}

TEST(UniformDeviate, EveryValidSeedGivesItsOwnStreamBitForBit) {
  const int32_t lowest = 54773 - 2147483647, highest = 54773 + 7;
  for (int32_t s : {1, 0, 5, 54773, -1, -2, -987654, highest, highest - 1, 54773 + 1, lowest, lowest + 1}) {
    fresh_process();
    const std::vector<double> want = reference_stream(s, 500);
    int32_t seed = s;
    for (int k = 0; k < 500; ++k) ASSERT_EQ(uniform_deviate(&seed), want[k]) << s << " draw " << k;
    // Only a negative seed reseeds a seeded stream.
    if (s >= 0) {
      int32_t again = s;
      uniform_deviate(&again);
      EXPECT_EQ(again, s);
    }
  }
}

TEST(UniformDeviate, SeedsOutsideTheRangeKeepEveryStateNonNegative) {
  for (int32_t s : {54773 + 8, 54773 + 100000, INT32_MAX, INT32_MIN, 54773 - 2147483647 - 1}) {
    fresh_process();
    int32_t seed = s;
    for (int k = 0; k < 2000; ++k) {
      const double u = uniform_deviate(&seed);
      ASSERT_GE(u, 0.0) << s;
      ASSERT_LT(u, 1.0) << s;
      ASSERT_GE(uniform_generator.s1, 0);
      ASSERT_GE(uniform_generator.s2, 0);
      ASSERT_GE(uniform_generator.s3, 0);
    }
    EXPECT_EQ(seed, 1);
  }
}

TEST(GaussianDeviate, RepeatedNegativeSeedAlternatesTwoValues) {
  fresh_process();
  const double v[] = {quendar::RandNormal(0, 1, -1), quendar::RandNormal(0, 1, -1), quendar::RandNormal(0, 1, -1),
                      quendar::RandNormal(0, 1, -1)};
  EXPECT_NEAR(v[0], -1.15, 0.005);
  EXPECT_NEAR(v[1], -0.38, 0.005);
  EXPECT_EQ(v[2], v[0]);
  EXPECT_EQ(v[3], v[1]);
  // The pair is the polar transform of the first two uniforms after seeding with -1.
  const std::vector<double> u = reference_stream(-1, 2);
  const double a = 2 * u[0] - 1, b = 2 * u[1] - 1, r = a * a + b * b;
  ASSERT_LT(r, 1.0);
  EXPECT_NEAR(v[0], b * std::sqrt(-2 * std::log(r) / r), 1e-14);
  EXPECT_NEAR(v[1], a * std::sqrt(-2 * std::log(r) / r), 1e-14);
}

TEST(GaussianDeviate, MeanAndDeviationScaleTheSameDeviate) {
  // Each call in turn, from the same state: with and without a spare waiting, reseeding or not.
  for (int32_t s : {3, -5}) {
    fresh_process();
    quendar::RandNormal(0, 1, 7);
    for (int call = 0; call < 3; ++call) {
      const UniformGeneratorState before = uniform_generator;
      const double spare = gaussian_spare;
      const int32_t ready = gaussian_spare_ready;
      const double z = quendar::RandNormal(0, 1, s);
      uniform_generator = before, gaussian_spare = spare, gaussian_spare_ready = ready;
      EXPECT_EQ(quendar::RandNormal(10, 2, s), z * 2 + 10);
    }
  }
}

TEST(GaussianDeviate, APairAtTheCentreIsDrawnAgain) {
  fresh_process();
  int32_t seed = 1;
  uniform_deviate(&seed);
  // Every slot holding 0.5 makes the next pair (0, 0), unless the second draw hits the
  // slot just refilled.
  for (int j = 1; j <= 97; ++j) uniform_generator.shuffle[j] = 0.5;
  gaussian_spare_ready = 0;
  const double z = gaussian_deviate(&seed);
  EXPECT_TRUE(std::isfinite(z));
  EXPECT_TRUE(std::isfinite(gaussian_spare));
  EXPECT_FALSE(z == 0.0 && gaussian_spare == 0.0);
}

// Chi-square statistic of counts against expected probabilities.
double chi_square(const std::vector<int> &counts, const std::vector<double> &p, int draws) {
  double x2 = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    const double e = p[i] * draws;
    x2 += (counts[i] - e) * (counts[i] - e) / e;
  }
  return x2;
}

TEST(RandomStream, GoodnessOfFit) {
  fresh_process();
  const int draws = 200000, bins = 20;
  // 99.9 % point of the chi-square distribution with 19 degrees of freedom: 43.82.
  const double critical = 43.82;
  int32_t seed = 17;
  std::vector<int> ucount(bins, 0);
  for (int k = 0; k < draws; ++k) ++ucount[static_cast<int>(uniform_deviate(&seed) * bins)];
  EXPECT_LT(chi_square(ucount, std::vector<double>(bins, 1.0 / bins), draws), critical);

  // Normal deviates in 20 bins of equal width over [-3, 3) plus the two tails folded into
  // the end bins; probabilities from the normal distribution function via erfc.
  auto cdf = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
  std::vector<double> p(bins);
  for (int i = 0; i < bins; ++i) {
    const double lo = i == 0 ? -INFINITY : -3 + 0.3 * i, hi = i == bins - 1 ? INFINITY : -3 + 0.3 * (i + 1);
    p[i] = cdf(hi) - cdf(lo);
  }
  std::vector<int> ncount(bins, 0);
  for (int k = 0; k < draws; ++k) {
    const double z = gaussian_deviate(&seed);
    int i = static_cast<int>(std::floor((z + 3) / 0.3));
    ncount[i < 0 ? 0 : (i >= bins ? bins - 1 : i)]++;
  }
  EXPECT_LT(chi_square(ncount, p, draws), critical);
}

TEST(RandomIntBetween, BoundsAndOrder) {
  fresh_process();
  const UniformGeneratorState start = uniform_generator;
  std::vector<int16_t> forward, backward;
  for (int k = 0; k < 50; ++k) forward.push_back(random_int_between(0, 9));
  uniform_generator = start;
  for (int k = 0; k < 50; ++k) backward.push_back(random_int_between(9, 0));
  EXPECT_EQ(forward, backward);
  for (int16_t v : forward) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 8);  // for 0 <= lo < hi the integer part stays below hi
  }
  EXPECT_EQ(random_int_between(4, 4), 4);
  EXPECT_EQ(random_int_between(-4, -4), -4);
  for (int k = 0; k < 200; ++k) {
    const int16_t v = random_int_between(-3, 2);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 2);
  }
  // The widest range: no overflow of hi - lo.
  for (int k = 0; k < 20; ++k) random_int_between(INT32_MIN, INT32_MAX);
}

TEST(NormalExport, WritesOnlyTheInnerSlots) {
  const double mark = -777;
  double out[5] = {mark, mark, mark, mark, mark};
  EXPECT_EQ(::Normal(5, 3.0, 0.5, out), 1);
  EXPECT_EQ(out[0], mark);
  EXPECT_EQ(out[4], mark);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(out[i], mark);
    EXPECT_TRUE(std::isfinite(out[i]));
  }
  double two[2] = {mark, mark};
  for (int16_t n : {2, 1, 0, -5}) EXPECT_EQ(::Normal(n, 0, 1, two), 1);
  EXPECT_EQ(two[0], mark);
  EXPECT_EQ(two[1], mark);
  EXPECT_EQ(::Normal(2, 0, 1, nullptr), 1);
  EXPECT_EQ(::Normal(5, 0, 1, nullptr), 0);
  EXPECT_TRUE(std::isfinite(::RandNormal(1, 2, 3)));

  // The internal routine on a fresh stream: the loop counter 1 seeds it, as a seed of 1 would.
  fresh_process();
  double in[6] = {mark, mark, mark, mark, mark, mark};
  EXPECT_EQ(quendar::Normal(6, 0, 1, in), 1);
  fresh_process();
  int32_t seed = 1;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(in[i], gaussian_deviate(&seed)) << i;
  EXPECT_EQ(in[5], mark);
}

}  // namespace
