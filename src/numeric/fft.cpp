/*
 * Transforms arrays in place and smooths data by damping its spectrum. complex_fft does the basic
 * work; real_fft treats 2n reals as n complex values, separating the spectrum after the forward
 * transform and recombining it before the inverse. fft_smooth runs real_fft both ways around its
 * window and must divide by the transform length itself, since no transform here scales its result
 * down.
 */
#include "numeric/fft.h"

#include <cmath>

namespace quendar {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.28318530717959;  // as the transforms have always used it

// Clearing the lowest set bit leaves 0 only for a power of 2: 8 & 7 is 0, 6 & 5 is 4. The value 1
// passes.
bool is_power_of_two(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

inline void swap(double &a, double &b) {
  const double t = a;
  a = b;
  b = t;
}

// One step of the twiddle recurrence: (wr, wi) times (1 + wpr, wpi).
inline void advance(double &wr, double &wi, double wpr, double wpi) {
  const double t = wr;
  wr = t * wpr - wi * wpi + wr;
  wi = wi * wpr + t * wpi + wi;
}

}  // namespace

void complex_fft(double *data, int32_t n, int32_t direction) {
  if (!is_power_of_two(n) || (direction != 1 && direction != -1)) return;
  const int64_t nn = 2 * static_cast<int64_t>(n);
  int64_t j = 1;
  for (int64_t i = 1; i < nn; i += 2) {
    // j is the bit-reversed partner of i, and testing j > i swaps each pair once. For n = 4 the
    // values 0, 1, 2, 3 end up as 0, 2, 1, 3.
    if (j > i) {
      swap(data[j], data[i]);
      swap(data[j + 1], data[i + 1]);
    }
    int64_t m = n;
    while (m >= 2 && j > m) {
      j -= m;
      m /= 2;
    }
    j += m;
  }
  int64_t mmax = 2;
  // Each pass merges neighbouring transforms of mmax / 2 complex values into ones twice as long; n
  // = 4 takes two passes, mmax = 2 and 4.
  while (nn > mmax) {
    const int64_t step = 2 * mmax;
    const double theta = two_pi / (direction * static_cast<double>(mmax));
    const double s = std::sin(theta / 2);
    // wpr is cos(theta) - 1 in a form that keeps its digits when theta is small.
    const double wpr = -2.0 * s * s, wpi = std::sin(theta);
    double wr = 1.0, wi = 0.0;
    for (int64_t m = 1; m < mmax; m += 2) {
      for (int64_t i = m; i <= nn; i += step) {
        const int64_t k = i + mmax;
        const double tr = wr * data[k] - wi * data[k + 1];
        const double ti = wr * data[k + 1] + wi * data[k];
        data[k] = data[i] - tr;
        data[k + 1] = data[i + 1] - ti;
        data[i] += tr;
        data[i + 1] += ti;
      }
      advance(wr, wi, wpr, wpi);
    }
    mmax = step;
  }
}

void real_fft(double *data, int32_t n, int32_t direction) {
  if (!is_power_of_two(n) || (direction != 1 && direction != -1)) return;
  double theta = pi / n;
  const double c1 = 0.5;
  double c2;
  if (direction == 1) {
    c2 = -0.5;
    complex_fft(data, n, 1);
  } else {
    c2 = 0.5;
    theta = -theta;
  }
  const double s = std::sin(theta / 2);
  const double wpr = -2.0 * s * s, wpi = std::sin(theta);
  double wr = 1.0 + wpr, wi = wpi;
  const int64_t np3 = 2 * static_cast<int64_t>(n) + 3;
  // Pairs frequency i - 1 with n - (i - 1), as both mix the same two complex values. Frequency n /
  // 2 is its own partner and needs no change.
  for (int64_t i = 2; i <= n / 2; ++i) {
    const int64_t i1 = 2 * i - 1, i2 = i1 + 1, i3 = np3 - i2, i4 = i3 + 1;
    const double h1r = c1 * (data[i1] + data[i3]);
    const double h1i = c1 * (data[i2] - data[i4]);
    const double h2r = -c2 * (data[i2] + data[i4]);
    const double h2i = c2 * (data[i1] - data[i3]);
    data[i1] = h1r + wr * h2r - wi * h2i;
    data[i2] = h1i + wr * h2i + wi * h2r;
    data[i3] = h1r - wr * h2r + wi * h2i;
    data[i4] = -h1i + wr * h2i + wi * h2r;
    advance(wr, wi, wpr, wpi);
  }
  // Frequencies 0 and n are both real and share the first slot: for n = 1 the reals 3, 1 become 4,
  // 2, and the inverse gives 3, 1 back.
  const double d1 = data[1];
  if (direction == 1) {
    data[1] = d1 + data[2];
    data[2] = d1 - data[2];
  } else {
    data[1] = c1 * (d1 + data[2]);
    data[2] = c1 * (d1 - data[2]);
    complex_fft(data, n, -1);
  }
}

void fft_smooth(double *y, int32_t n, int32_t w) {
  if (n < 2 || w < 0) return;  // the trend needs two ends; a width is never negative
  const int64_t need = static_cast<int64_t>(n) + static_cast<int64_t>(2.0 * w + 0.5);
  if (need > (int64_t{1} << 30)) return;
  int64_t m = 2;
  while (m < need) m *= 2;
  const double k = (static_cast<double>(w) / m) * (static_cast<double>(w) / m);
  const double y1 = y[1], yn = y[n], r = 1.0 / (n - 1);
  // Subtracting the line through both end points brings the ends to 0, so the zero padding joins
  // on without a step.
  for (int64_t j = 1; j <= n; ++j) y[j] -= r * (y1 * (n - j) + yn * (j - 1));
  for (int64_t j = n + 1; j <= m; ++j) y[j] = 0.0;
  const int64_t h = m / 2;
  const double hd = static_cast<double>(h);
  real_fft(y, static_cast<int32_t>(h), 1);
  y[1] = y[1] / hd;
  double f = 1.0;
  for (int64_t j = 1; j < h; ++j) {
    const int64_t q = 2 * j + 1;
    // The window falls as j grows, so once f reaches 0 the rest is cleared. With n = 100 and w =
    // 5, m is 128 and the cut comes at j = 26.
    if (f != 0.0) {
      f = (1.0 - k * (static_cast<double>(j) * j)) / hd;
      if (f < 0.0) f = 0.0;
      y[q] *= f;
      y[q + 1] *= f;
    } else {
      y[q] = y[q + 1] = 0.0;
    }
  }
  // The same window at j = h, where k * h * h is w * w / 4; this frequency sits alone in y[2].
  double top = (1.0 - 0.25 * (static_cast<double>(w) * w)) / hd;
  if (top < 0.0) top = 0.0;
  y[2] *= top;
  real_fft(y, static_cast<int32_t>(h), -1);
  for (int64_t j = 1; j <= n; ++j) y[j] += r * (y1 * (n - j) + yn * (j - 1));
}

}  // namespace quendar
