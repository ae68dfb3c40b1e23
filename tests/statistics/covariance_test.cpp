/*
 * Checks covariance and correlation matrices computed from a panel of T observations of n series,
 * stored one row per observation, against values worked by hand and two reference computations.
 * plain_covariance repeats the one-pass recipe in the same order of operations, so its results are
 * compared bit for bit; two_pass_covariance takes a different route and is compared within a
 * tolerance. Outputs start out filled with a marker value, which reveals entries left unwritten as
 * well as writes made by calls that should have written nothing. The calls return 1 on success,
 * also for zero series, and 0 on rejected arguments.
 */
#include "statistics/covariance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "numeric/uniform_values.h"
#include "numeric/vector_units.h"
#include "quendar.h"

namespace {

using quendar::VectorUnit;

// A whole number that a double holds exactly, so finding it again with == is reliable.
constexpr double unwritten = -12345.0;

std::vector<double> filled(size_t count) { return std::vector<double>(count, unwritten); }

bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  // The size test comes first so that memcmp cannot read past the shorter vector. Comparing bytes
  // is stricter than ==: 0.0 and -0.0 differ here, while NaNs with the same bits match.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The recipe written plainly: column sums over t, then for each pair of the
// upper triangle P = x(t,i) x(t,j) + P over t, (P - Si Sj / T) / T, mirrored.
// Sum is the precision of the column sums and observations.
template <class Sum>
std::vector<double> plain_covariance(const std::vector<Sum> &x, int T, int n) {
  // Kept in Sum, not double: with float input each addition below rounds to single precision, and
  // that rounding is part of the result being reproduced.
  std::vector<Sum> s(n);
  for (int i = 0; i < n; ++i) {
    s[i] = 0;
    for (int t = 0; t < T; ++t) s[i] = s[i] + x[t * n + i];
  }
  // The cast makes n * n a size_t product.
  std::vector<double> c(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) {
      double p = 0.0;
      // Runs over t in ascending order because floating-point sums depend on order. The products
      // are formed in double even for float input, where a product of two 24-bit significands is
      // exact.
      for (int t = 0; t < T; ++t)
        p = static_cast<double>(x[t * n + i]) * static_cast<double>(x[t * n + j]) + p;
      // For series (1, 3) and (2, 6): P = 2 + 18 = 20, Si = 4, Sj = 8, so (20 - 32 / 2) / 2 = 2.
      c[i * n + j] = (p - static_cast<double>(s[i]) * static_cast<double>(s[j]) / T) / T;
      c[j * n + i] = c[i * n + j];
    }
  return c;
}

// Independent: means first, then the centred products divided by T.
std::vector<double> two_pass_covariance(const std::vector<double> &x, int T, int n) {
  std::vector<double> mean(n, 0.0), c(static_cast<size_t>(n) * n, 0.0);
  for (int t = 0; t < T; ++t)
    for (int i = 0; i < n; ++i) mean[i] += x[t * n + i] / T;
  // Both triangles are computed in full, so this reference does not rely on symmetry.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      for (int t = 0; t < T; ++t) c[i * n + j] += (x[t * n + i] - mean[i]) * (x[t * n + j] - mean[j]);
      c[i * n + j] /= T;
    }
  return c;
}

TEST(Covariance, WorkedExamples) {
  // Series (1, 3) and (2, 6): variances 1 and 4, covariance 2, perfectly correlated.
  const std::vector<double> x = {1, 2, 3, 6};
  std::vector<double> c = filled(4), r = filled(4);
  EXPECT_EQ(vbCovar(x.data(), c.data(), 2, 2), 1);
  EXPECT_EQ(c, (std::vector<double>{1, 2, 2, 4}));
  EXPECT_EQ(vbCorrel(x.data(), r.data(), 2, 2), 1);
  EXPECT_EQ(r, (std::vector<double>{1, 1, 1, 1}));
  const std::vector<float> xf = {1, 2, 3, 6};
  // Marked afresh, since the expected matrix equals the one vbCovar just left here.
  c = filled(4);
  EXPECT_EQ(vbCovarFloat(xf.data(), c.data(), 2, 2), 1);
  EXPECT_EQ(c, (std::vector<double>{1, 2, 2, 4}));
}

TEST(Covariance, OneObservationGivesZeroCovarianceAndIdentityCorrelation) {
  // P and Si Sj are the same product, so every entry is exactly 0.
  const std::vector<double> x = {0.1, -7.3, 1e10};
  std::vector<double> c = filled(9), r = filled(9);
  EXPECT_EQ(vbCovar(x.data(), c.data(), 1, 3), 1);
  for (double v : c) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(vbCorrel(x.data(), r.data(), 1, 3), 1);
  // All three variances are 0, yet the diagonal is 1 and the other entries are 0 rather than the
  // NaN of 0 / 0.
  EXPECT_EQ(r, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(Covariance, OneSeries) {
  // (1, 2, 3, 4, 10): mean 4, squared deviations 9 + 4 + 1 + 0 + 36 = 50, variance 10.
  const std::vector<double> x = {1, 2, 3, 4, 10};
  double c = unwritten, r = unwritten;
  EXPECT_EQ(vbCovar(x.data(), &c, 5, 1), 1);
  // By the one-pass formula: P = 130 and S = 20, so (130 - 400 / 5) / 5 = 10, with no rounding on
  // the way.
  EXPECT_EQ(c, 10.0);
  EXPECT_EQ(vbCorrel(x.data(), &r, 5, 1), 1);
  EXPECT_EQ(r, 1.0);
  const std::vector<double> constant = {2.5, 2.5};
  EXPECT_EQ(vbCorrel(constant.data(), &r, 2, 1), 1);
  EXPECT_EQ(r, 1.0);
}

TEST(Covariance, SeriesWithoutPositiveVarianceCorrelatesZero) {
  // Series 2 is all zeros: row and column 2 are 0 off the diagonal.
  const std::vector<double> x = {1, 0, 2, 2, 0, 1, 3, 0, 6};
  std::vector<double> r = filled(9);
  EXPECT_EQ(vbCorrel(x.data(), r.data(), 3, 3), 1);
  EXPECT_EQ(r[1], 0.0);
  EXPECT_EQ(r[3], 0.0);
  EXPECT_EQ(r[5], 0.0);
  EXPECT_EQ(r[7], 0.0);
  // The diagonal stays 1 even for the series of zeros.
  EXPECT_EQ(r[4], 1.0);
  // Series 1 = (1, 2, 3), series 3 = (2, 1, 6): deviations (-1, 0, 1) and (-1, -2, 3),
  // covariance 4/3, variances 2/3 and 14/3, r = (4/3) / sqrt(28/9) = 2 / sqrt(7).
  EXPECT_NEAR(r[2], 2 / std::sqrt(7.0), 1e-15);
  EXPECT_EQ(r[2], r[6]);

  // Series 1 constant 0.3: its variance comes out exactly 0 while its covariance
  // with series 2 is a rounding residue; both correlations are 0.
  const std::vector<double> y = {0.3, 0.5, 0.3, 1.5, 0.3, 2.5, 0.3, 3.5};
  std::vector<double> c = filled(4);
  EXPECT_EQ(vbCovar(y.data(), c.data(), 4, 2), 1);
  EXPECT_EQ(c[0], 0.0);
  // The covariance must be nonzero here: it shows that the zero correlation below follows from the
  // variance of 0 and not from a zero numerator.
  EXPECT_NE(c[1], 0.0);
  EXPECT_LT(std::fabs(c[1]), 1e-15);
  EXPECT_EQ(c[3], 1.25);  // P = 0.25 + 2.25 + 6.25 + 12.25 = 21, S = 8: (21 - 64 / 4) / 4
  r = filled(4);
  EXPECT_EQ(vbCorrel(y.data(), r.data(), 4, 2), 1);
  EXPECT_EQ(r, (std::vector<double>{1, 0, 0, 1}));
}

TEST(Covariance, SinglePrecisionColumnSums) {
  // 2^24 and 1: the exact variance is ((2^24 - 1) / 2)^2. In single precision
  // the column sum 2^24 + 1 rounds to 2^24: (2^48 + 1 - 2^48 / 2) / 2 = 2^46 + 1/2.
  const double big = 16777216.0;
  const std::vector<double> x = {big, 1};
  const std::vector<float> xf = {16777216.0f, 1.0f};
  double c = unwritten, cf = unwritten;
  EXPECT_EQ(vbCovar(x.data(), &c, 2, 1), 1);
  EXPECT_EQ(c, ((big - 1) / 2) * ((big - 1) / 2));
  EXPECT_EQ(vbCovarFloat(xf.data(), &cf, 2, 1), 1);
  EXPECT_EQ(cf, 70368744177664.5);
  // The lost 1 in the column sum makes the single-precision result larger by 2^23 + 1/4.
  EXPECT_GT(cf, c);
}

// With n = 0 and T positive the call succeeds with nothing to compute, unlike T = 0, which is
// rejected even when n is 0 too.
TEST(Covariance, NoSeriesWritesNothing) {
  const double x = 1.0;
  const float xf = 1.0f;
  double c = unwritten;
  EXPECT_EQ(vbCovar(&x, &c, 3, 0), 1);
  EXPECT_EQ(vbCorrel(&x, &c, 3, 0), 1);
  EXPECT_EQ(vbCovarFloat(&xf, &c, 3, 0), 1);
  EXPECT_EQ(c, unwritten);
}

TEST(Covariance, RejectsNoObservationsNegativeSeriesAndNullPointers) {
  const std::vector<double> x = {1, 2, 3, 6};
  const std::vector<float> xf = {1, 2, 3, 6};
  // -32768 is the lowest int16_t, whose negation does not fit the type. The last two rows have
  // valid counts, so the null pointer alone must cause the refusal.
  const struct {
    int16_t T, n;
    bool null_input, null_output;
  } cases[] = {{0, 2, false, false},  {-3, 2, false, false},     {-32768, 1, false, false},
               {2, -1, false, false}, {2, -32768, false, false}, {0, 0, false, false},
               {2, 2, true, false},   {2, 2, false, true}};
  for (const auto &k : cases) {
    std::vector<double> c = filled(4);
    const double *in = k.null_input ? nullptr : x.data();
    const float *inf = k.null_input ? nullptr : xf.data();
    double *out = k.null_output ? nullptr : c.data();
    EXPECT_EQ(vbCovar(in, out, k.T, k.n), 0) << k.T << " " << k.n;
    EXPECT_EQ(vbCorrel(in, out, k.T, k.n), 0) << k.T << " " << k.n;
    EXPECT_EQ(vbCovarFloat(inf, out, k.T, k.n), 0) << k.T << " " << k.n;
    EXPECT_EQ(c, filled(4));
  }
}

TEST(Covariance, AgreesWithTwoPassComputationOnRandomPanels) {
  // The last panel has more series than observations, which makes its covariance matrix singular;
  // the third has a mean near 1, well away from zero, where cancellation costs more.
  const struct {
    int T, n;
    double lo, hi;
  } cases[] = {{50, 7, -1, 1}, {300, 40, -0.05, 0.07}, {1000, 13, 0.5, 1.5}, {3, 5, -2, 2}};
  for (const auto &k : cases) {
    const std::vector<double> x =
        quendar_test::uniform_values(static_cast<size_t>(k.T) * k.n, k.T + k.n, k.lo, k.hi);
    const std::vector<double> want = two_pass_covariance(x, k.T, k.n);
    std::vector<double> c = filled(want.size()), r = filled(want.size());
    ASSERT_EQ(vbCovar(x.data(), c.data(), static_cast<int16_t>(k.T), static_cast<int16_t>(k.n)), 1);
    ASSERT_EQ(vbCorrel(x.data(), r.data(), static_cast<int16_t>(k.T), static_cast<int16_t>(k.n)), 1);
    // The one-pass formula loses about mean^2 / variance ulps to cancellation.
    const double scale = k.hi * k.hi + k.lo * k.lo;
    for (int i = 0; i < k.n; ++i)
      for (int j = 0; j < k.n; ++j) {
        const double vi = want[i * k.n + i], vj = want[j * k.n + j];
        EXPECT_NEAR(c[i * k.n + j], want[i * k.n + j], 1e-13 * scale) << k.T << " " << i << " " << j;
        const double rho = i == j ? 1.0 : want[i * k.n + j] / std::sqrt(vi * vj);
        // Dividing by sqrt(vi vj) magnifies the covariance error by the same factor, so the
        // tolerance grows with it.
        EXPECT_NEAR(r[i * k.n + j], rho, 1e-11 * scale / std::sqrt(vi * vj)) << k.T << " " << i << " " << j;
      }
    // The mirrored entries are copies, bit for bit.
    for (int i = 0; i < k.n; ++i)
      for (int j = 0; j < i; ++j) {
        EXPECT_EQ(std::memcmp(&c[i * k.n + j], &c[j * k.n + i], sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&r[i * k.n + j], &r[j * k.n + i], sizeof(double)), 0);
      }
  }
}

TEST(Covariance, BlockedMatricesBitIdenticalToThePlainRecipe) {
  // Both long panels with few series and panels with more series than observations, down to 2 by
  // 3, smaller than a typical vector block.
  const struct { int T, n; } shapes[] = {{300, 40}, {1500, 50}, {37, 70}, {5000, 11}, {2, 3}};
  for (const auto &k : shapes) {
    const size_t count = static_cast<size_t>(k.T) * k.n;
    const std::vector<double> x = quendar_test::uniform_values(count, k.n, -0.5, 2.0);
    const std::vector<double> want = plain_covariance(x, k.T, k.n);
    // Splitting one sum over t into partial sums would in general change the last bits, so
    // equality holds each unit to the recipe's order of additions.
    for (VectorUnit unit : quendar_test::available_vector_units()) {
      std::vector<double> c = filled(want.size());
      ASSERT_EQ(quendar::covariance_on_unit(unit, x.data(), c.data(), k.T, k.n), 1);
      EXPECT_TRUE(same_bits(c, want)) << "unit " << static_cast<int>(unit) << " T " << k.T << " n " << k.n;
    }
    // The exported function takes int16_t counts, which these shapes fit, and must give the same
    // bits as the calls on a chosen unit.
    std::vector<double> c = filled(want.size());
    ASSERT_EQ(vbCovar(x.data(), c.data(), static_cast<int16_t>(k.T), static_cast<int16_t>(k.n)), 1);
    EXPECT_TRUE(same_bits(c, want)) << "T " << k.T << " n " << k.n;

    std::vector<float> xf(count);
    for (size_t e = 0; e < count; ++e) xf[e] = static_cast<float>(x[e]);
    // Computed again from the narrowed values: the conversion to float rounds the observations and
    // the column sums round too, so want does not apply.
    const std::vector<double> want_float = plain_covariance(xf, k.T, k.n);
    c = filled(want.size());
    ASSERT_EQ(vbCovarFloat(xf.data(), c.data(), static_cast<int16_t>(k.T), static_cast<int16_t>(k.n)), 1);
    EXPECT_TRUE(same_bits(c, want_float)) << "float T " << k.T << " n " << k.n;
  }
}

}  // namespace
