#include "statistics/polynomial_regression.h"

#include <cmath>

#include "statistics/normal_equations.h"

namespace quendar {

namespace {

enum class Abscissa { as_given, annuity, inverse };

// Present value of 1 per period over x periods at rate 0.1: x = 1 gives about 0.909, x = 2 about
// 1.736.
double annuity_transform(double x) {
  const double r = 0.1, v = 1 / (1 + r);
  return (1 - std::pow(v, -x)) / r;
}

// x = -1 would divide by zero and gets a large fixed value instead; x = 3 gives 0.25.
double inverse_transform(double x) { return x == -1.0 ? 1000000.0 : 1 / (1 + x); }

void transform_in_place(double (*f)(double), double *values, int32_t count) {
  for (int32_t i = 0; i < count; ++i) values[i] = f(values[i]);
}

int16_t polynomial_fit(Abscissa abscissa, int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                       double *xe, double *fit) {
  // The transforming fits need a degree of 1 at least; the query arrays are read only when m > 0.
  const int16_t lowest_degree = abscissa == Abscissa::as_given ? 0 : 1;
  if (n <= 0 || deg < lowest_degree || n < deg || !x || !y || (m > 0 && (!xe || !fit))) return 0;
  const int32_t p = deg + 1;
  // The arrays are changed only once all work storage stands, so that a
  // failure to get it leaves every array as it was.
  const auto fill = [&](double *const *X, double *Y) {
    if (abscissa != Abscissa::as_given) {
      double (*f)(double) = abscissa == Abscissa::annuity ? annuity_transform : inverse_transform;
      transform_in_place(f, x, n);
      transform_in_place(f, xe, m);
    }
    double min = x[0], max = x[0];
    for (int32_t i = 1; i < n; ++i) {
      if (min > x[i])
        min = x[i];
      else if (max < x[i])
        max = x[i];
    }
    if (!(min < max)) return false;
    const double range = max - min;
    for (int32_t i = 0; i < n; ++i) x[i] = (x[i] - min) / range;
    for (int32_t j = 0; j < m; ++j) xe[j] = (xe[j] - min) / range;
    for (int32_t i = 1; i <= n; ++i) {
      X[i][1] = 1.0;
      for (int32_t c = 1; c <= deg; ++c) X[i][c + 1] = X[i][c] * x[i - 1];
      Y[i] = y[i - 1];
    }
    return true;
  };
  const auto evaluate = [&](const double *b) {
    for (int32_t j = 0; j < m; ++j) {
      double value = 0.0, power = 1.0;
      for (int32_t c = 1; c <= p; ++c) {
        value = b[c] * power + value;
        power = power * xe[j];
      }
      fit[j] = value;
    }
  };
  // The column of ones and the abscissa scaled to 1 fill every row of X'X;
  // only NaN abscissae can leave a row empty, and then nothing is solved.
  return fit_normal_equations(n, p, fill, evaluate) ? deg : 0;
}

}  // namespace

int16_t PolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit) {
  return polynomial_fit(Abscissa::as_given, n, deg, m, x, y, xe, fit);
}

int16_t AnnPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit) {
  return polynomial_fit(Abscissa::annuity, n, deg, m, x, y, xe, fit);
}

int16_t InvPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit) {
  return polynomial_fit(Abscissa::inverse, n, deg, m, x, y, xe, fit);
}

}  // namespace quendar
