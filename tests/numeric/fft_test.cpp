/*
 * Checks the Fourier transforms and the smoother built on them against slow sums written straight
 * from the definition. Seeded random data goes into 1-based buffers, direct_dft or direct_smooth
 * works out the expected result from the same values, and the routine under test then overwrites
 * its buffer in place. The expected values must therefore be computed, or the input copied, before
 * the call. Round trips, flat and straight-line inputs and rejected arguments cover what can be
 * stated without a reference.
 */
#include "numeric/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

using cplx = std::complex<double>;
using quendar::complex_fft;
using quendar::fft_smooth;
using quendar::real_fft;

const double kPi = std::acos(-1.0);

// The discrete transform by its definition: X_j = sum_k x_k exp(sign 2 pi i jk / n).
std::vector<cplx> direct_dft(const std::vector<cplx> &x, int sign) {
  const size_t n = x.size();
  std::vector<cplx> out(n);
  // Reducing j * k modulo n keeps the angle within one turn, so large products lose no accuracy in
  // the sine and cosine.
  for (size_t j = 0; j < n; ++j)
    for (size_t k = 0; k < n; ++k) out[j] += x[k] * std::polar(1.0, sign * 2 * kPi * double(j * k % n) / n);
  return out;
}

std::vector<double> random_values(size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  // Element 0 stays 0.0 and only offsets the indices; a count of 0 still gives a one-element
  // vector, so data() can be passed on.
  std::vector<double> v(count + 1, 0.0);  // 1-based
  for (size_t i = 1; i <= count; ++i) v[i] = u(gen);
  return v;
}

TEST(ComplexFft, AgainstTheDirectTransform) {
  for (int32_t n : {1, 2, 4, 8, 32, 256}) {
    for (int32_t dir : {1, -1}) {
      std::vector<double> data = random_values(2 * n, n);
      std::vector<cplx> x(n);
      // Point k counts from 0 while the buffer counts from 1: point 0 is in elements 1 and 2,
      // point 3 in elements 7 and 8.
      for (int32_t k = 0; k < n; ++k) x[k] = cplx(data[2 * k + 1], data[2 * k + 2]);
      const std::vector<cplx> want = direct_dft(x, dir);
      complex_fft(data.data(), n, dir);
      for (int32_t j = 0; j < n; ++j) {
        EXPECT_NEAR(data[2 * j + 1], want[j].real(), 1e-12 * n) << n << " " << dir << " " << j;
        EXPECT_NEAR(data[2 * j + 2], want[j].imag(), 1e-12 * n);
      }
    }
  }
}

TEST(Fft, ForwardThenBackwardScalesByN) {
  const int32_t n = 64;
  for (auto transform : {complex_fft, real_fft}) {
    const std::vector<double> orig = random_values(2 * n, 2);
    std::vector<double> data = orig;
    transform(data.data(), n, 1);
    transform(data.data(), n, -1);
    // Neither direction divides, so the result is n times the input. For real_fft the 2n = 128
    // real values also come back scaled by n = 64, not by 128.
    for (int32_t i = 1; i <= 2 * n; ++i) EXPECT_NEAR(data[i], n * orig[i], 1e-12);
  }
}

TEST(RealFft, HalfSpectrumAgainstTheDirectTransform) {
  for (int32_t n : {1, 2, 4, 16, 128}) {
    std::vector<double> data = random_values(2 * n, 40 + n);
    std::vector<cplx> x(2 * n);
    for (int32_t t = 0; t < 2 * n; ++t) x[t] = data[t + 1];
    const std::vector<cplx> f = direct_dft(x, 1);
    real_fft(data.data(), n, 1);
    const double tol = 1e-12 * n;
    EXPECT_NEAR(data[1], f[0].real(), tol) << n;
    // Frequencies 0 and n of real input have no imaginary part, so the two real values share the
    // first pair. With n = 4, elements 1 and 2 hold frequencies 0 and 4, and elements 3 to 8 hold
    // frequencies 1 to 3.
    EXPECT_NEAR(data[2], f[n].real(), tol) << n;
    for (int32_t k = 1; k < n; ++k) {
      EXPECT_NEAR(data[2 * k + 1], f[k].real(), tol) << n << " " << k;
      EXPECT_NEAR(data[2 * k + 2], f[k].imag(), tol) << n << " " << k;
    }
  }
}

TEST(RealFft, EqualValuesGoToFrequencyZero) {
  const int32_t n = 32;
  // 2n equal values c: everything at frequency 0, 2n c.
  std::vector<double> flat(2 * n + 1, 1.5);
  real_fft(flat.data(), n, 1);
  EXPECT_NEAR(flat[1], 2 * n * 1.5, 1e-12);
  for (int32_t i = 2; i <= 2 * n; ++i) EXPECT_NEAR(flat[i], 0.0, 1e-12) << i;
}

TEST(Fft, CountsThatAreNotPowersOfTwoChangeNothing) {
  for (int32_t n : {0, -4, 3, 6, 12, 100}) {
    const int32_t size = n > 0 ? 2 * n + 1 : 1;
    const std::vector<double> orig = random_values(size - 1, 3);
    std::vector<double> data = orig;
    complex_fft(data.data(), n, 1);
    real_fft(data.data(), n, 1);
    real_fft(data.data(), n, -1);
    EXPECT_EQ(data, orig) << n;
  }
  // Neither 1 nor -1 as the direction: nothing done either.
  const std::vector<double> orig = random_values(8, 4);
  std::vector<double> data = orig;
  complex_fft(data.data(), 4, 0);
  real_fft(data.data(), 4, 2);
  EXPECT_EQ(data, orig);
}

// The smoother worked out directly: detrend, pad to m with zeros, take the discrete
// transform by its definition, scale frequency k by max(0, 1 - k^2 (w/m)^2) and the
// highest by max(0, 1 - w^2 / 4), invert by definition and restore the trend.
std::vector<double> direct_smooth(const std::vector<double> &y, int32_t n, int32_t w, int32_t m) {
  const double r = 1.0 / (n - 1), y1 = y[1], yn = y[n];
  std::vector<cplx> z(m);
  // The trend is the line through the first and last points, so z is 0 at both ends and the zero
  // padding joins on without a jump. It needs n of at least 2, since r divides by n - 1.
  for (int32_t j = 1; j <= n; ++j) z[j - 1] = y[j] - r * (y1 * (n - j) + yn * (j - 1));
  std::vector<cplx> f = direct_dft(z, 1);
  const double k2 = double(w) * w / (double(m) * m);
  for (int32_t k = 1; k < m / 2; ++k) {
    const double g = std::fmax(0.0, 1 - k2 * k * k);
    f[k] *= g;
    // Frequency m - k mirrors k for real input; giving both the same factor keeps the inverse
    // real.
    f[m - k] *= g;
  }
  // The highest frequency is its own mirror and is scaled once: w = 1 leaves 0.75 of it, w = 2 or
  // more nothing.
  f[m / 2] *= std::fmax(0.0, 1 - 0.25 * w * w);
  const std::vector<cplx> back = direct_dft(f, -1);
  std::vector<double> out(y.size(), 0.0);
  for (int32_t j = 1; j <= n; ++j) out[j] = back[j - 1].real() / m + r * (y1 * (n - j) + yn * (j - 1));
  return out;
}

TEST(FftSmooth, AgainstTheDirectComputation) {
  // n = 100, w = 10 works with m = 128: frequencies 1..12 keep 1 - k^2 (10/128)^2 > 0,
  // 13 and above and the highest are zeroed.
  const struct {
    // Each m here is the smallest power of two not below n + 2w: 64 points with w = 1 need 66,
    // hence 128.
    int32_t n, w, m;
  } cases[] = {{100, 10, 128}, {100, 0, 128}, {37, 3, 64}, {5, 1, 8}, {2, 0, 2}, {64, 1, 128}};
  for (const auto &c : cases) {
    // The buffer has room for all m values, and those after n start as random noise. The reference
    // ignores them, so a match shows that they do not affect the result.
    std::vector<double> y = random_values(c.m, c.n + 7 * c.w);
    for (int32_t j = 1; j <= c.n; ++j) y[j] += 0.05 * j;  // a trend under the noise
    const std::vector<double> want = direct_smooth(y, c.n, c.w, c.m);
    fft_smooth(y.data(), c.n, c.w);
    for (int32_t j = 1; j <= c.n; ++j) EXPECT_NEAR(y[j], want[j], 1e-12) << c.n << " " << c.w << " " << j;
  }
}

TEST(FftSmooth, StraightLinesAndRejections) {
  std::vector<double> line(129, 0.0);
  for (int32_t j = 1; j <= 100; ++j) line[j] = 3.0 - 0.25 * j;
  std::vector<double> y = line;
  fft_smooth(y.data(), 100, 10);
  for (int32_t j = 1; j <= 100; ++j) EXPECT_NEAR(y[j], line[j], 1e-12);
  // Fewer than two points or a negative width: unchanged.
  std::vector<double> one = {0, 4.0, 9.0, 9.0};
  fft_smooth(one.data(), 1, 0);
  fft_smooth(one.data(), 0, 3);
  fft_smooth(one.data(), -2, 3);
  fft_smooth(one.data(), 2, -1);
  EXPECT_EQ(one, (std::vector<double>{0, 4.0, 9.0, 9.0}));
}

}  // namespace
