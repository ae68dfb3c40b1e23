// A clamped or natural cubic spline worked out a second way, for the tests:
// the moment equations are set up as a dense system, solved by Gaussian
// elimination with partial pivoting, and the spline evaluated in its
// power-of-distance form.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

namespace quendar_test {

struct ReferenceSpline {
  std::vector<double> x, y, m;  // 0-based knots, ordinates and second derivatives (moments)

  // A slope above 9.9e29 makes that end natural (moment 0).
  ReferenceSpline(std::vector<double> xs, std::vector<double> ys, double slope_lo, double slope_hi)
      : x(std::move(xs)), y(std::move(ys)), m(x.size(), 0.0) {
    const size_t n = x.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    auto h = [&](size_t i) { return x[i + 1] - x[i]; };
    auto s = [&](size_t i) { return (y[i + 1] - y[i]) / h(i); };
    if (slope_lo > 9.9e29) {
      a[0][0] = 1;
    } else {
      a[0][0] = 2 * h(0), a[0][1] = h(0), a[0][n] = 6 * (s(0) - slope_lo);
    }
    for (size_t i = 1; i + 1 < n; ++i) {
      a[i][i - 1] = h(i - 1), a[i][i] = 2 * (h(i - 1) + h(i)), a[i][i + 1] = h(i);
      a[i][n] = 6 * (s(i) - s(i - 1));
    }
    if (slope_hi > 9.9e29) {
      a[n - 1][n - 1] = 1;
    } else {
      a[n - 1][n - 2] = h(n - 2), a[n - 1][n - 1] = 2 * h(n - 2), a[n - 1][n] = 6 * (slope_hi - s(n - 2));
    }
    for (size_t c = 0; c < n; ++c) {
      size_t p = c;
      for (size_t r = c + 1; r < n; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
      std::swap(a[c], a[p]);
      for (size_t r = c + 1; r < n; ++r) {
        const double f = a[r][c] / a[c][c];
        for (size_t k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
      }
    }
    for (size_t c = n; c-- > 0;) {
      double v = a[c][n];
      for (size_t k = c + 1; k < n; ++k) v -= a[c][k] * m[k];
      m[c] = v / a[c][c];
    }
  }

  // The piece of the interval holding t; outside the knots the end pieces extend.
  double operator()(double t) const {
    size_t i = 0;
    while (i + 2 < x.size() && t >= x[i + 1]) ++i;
    const double hh = x[i + 1] - x[i], l = x[i + 1] - t, r = t - x[i];
    return m[i] * l * l * l / (6 * hh) + m[i + 1] * r * r * r / (6 * hh) + (y[i] / hh - m[i] * hh / 6) * l +
           (y[i + 1] / hh - m[i + 1] * hh / 6) * r;
  }
};

}  // namespace quendar_test
