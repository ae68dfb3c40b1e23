// Exports of covariance and correlation matrices and of the regressions.
#include "exports/boundary.h"
#include "statistics/covariance.h"
#include "statistics/linear_regression.h"
#include "statistics/polynomial_regression.h"

namespace {

// The polynomial fits' count checks; the query arrays are needed only when m > 0.
bool polynomial_arguments_pass(int16_t n, int16_t deg, int16_t lowest_degree, int16_t m, const double *x,
                               const double *y, const double *xe, const double *fit) {
  // The caller sets the lowest degree: 0 for PolyReg, 1 for InvPolyReg and AnnPolyReg. The degree
  // may not exceed n, so with n = 3 a degree of 4 is refused.
  if (n <= 0 || deg < lowest_degree || n < deg) return false;
  // With m at 0 or below the second half is already true, and null query arrays pass.
  return x && y && (m <= 0 || (xe && fit));
}

}  // namespace

extern "C" {

// T below 1 (the divisor) or n below 0 is refused: 0, nothing written.
QUENDAR_API int16_t QUENDAR_STDCALL vbCovar(const double *observations, double *covariance, int16_t T,
                                            int16_t n) {
  // T = 1 and n = 0 are the lowest counts that pass, and both arrays are required even then.
  if (T < 1 || n < 0 || !observations || !covariance) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::vbCovar(observations, covariance, T, n); });
}

QUENDAR_API int16_t QUENDAR_STDCALL vbCorrel(const double *observations, double *correlation, int16_t T,
                                             int16_t n) {
  // The limits match vbCovar's, and a refusal leaves the correlation array as it was.
  if (T < 1 || n < 0 || !observations || !correlation) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::vbCorrel(observations, correlation, T, n); });
}

QUENDAR_API int16_t QUENDAR_STDCALL vbCovarFloat(const float *observations, double *covariance, int16_t T,
                                                 int16_t n) {
  // Only the observations are single precision; the covariance array must still have room for
  // doubles.
  if (T < 1 || n < 0 || !observations || !covariance) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::vbCovarFloat(observations, covariance, T, n); });
}

// x and xe are not const, unlike y, so the routine is free to change them. A caller that needs the
// original values afterwards should keep a copy.
QUENDAR_API int16_t QUENDAR_STDCALL PolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                                            double *xe, double *fit) {
  // Degree 0, a constant, is allowed here.
  if (!polynomial_arguments_pass(n, deg, 0, m, x, y, xe, fit)) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::PolyReg(n, deg, m, x, y, xe, fit); });
}

QUENDAR_API int16_t QUENDAR_STDCALL InvPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                                               double *xe, double *fit) {
  // Degree 0 is refused here, before the routine sees it.
  if (!polynomial_arguments_pass(n, deg, 1, m, x, y, xe, fit)) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::InvPolyReg(n, deg, m, x, y, xe, fit); });
}

QUENDAR_API int16_t QUENDAR_STDCALL AnnPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                                               double *xe, double *fit) {
  // The limits are those of InvPolyReg, so the two accept the same counts and pointers.
  if (!polynomial_arguments_pass(n, deg, 1, m, x, y, xe, fit)) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::AnnPolyReg(n, deg, m, x, y, xe, fit); });
}

QUENDAR_API int16_t QUENDAR_STDCALL LinearRegression(int16_t n, int16_t k, const double *data, double *coef) {
  // There must be more rows than k: with k = 2, n = 2 is refused and n = 3 passes.
  if (k <= 0 || n <= 0 || n <= k || !data || !coef) return 0;
  return quendar::guarded<int16_t>(0, [&] { return quendar::LinearRegression(n, k, data, coef); });
}

}  // extern "C"
