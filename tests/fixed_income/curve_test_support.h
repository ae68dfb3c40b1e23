// Fixtures shared by the curve and cash-flow tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace curve_test {

// A value no routine writes, to show that an output was left alone.
constexpr double untouched = -12345.5;

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// Dirty price per 100 by discounting each flow at its own rate: coupons 100c/f at
// frac + i periods for i = 0..n, redemption at frac + n, the first coupon dropped when
// drop_first; rate(t) gives the zero rate at t years, compounded f times a year.
template <class Rate>
double flow_price(int n, double frac, bool drop_first, int f, double coupon, Rate rate) {
  const double K = 100 * coupon / f;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double p = i + frac;
    double amount = (i == 0 && drop_first) ? 0.0 : K;
    if (i == n) amount += 100;
    sum += amount / std::pow(1 + rate(p / f) / f, p);
  }
  return sum;
}

}  // namespace curve_test
