// Exports of covariance and correlation matrices and of the regressions; each
// routine checks its own arguments.
#include "quendar.h"
#include "statistics/covariance.h"
#include "statistics/linear_regression.h"
#include "statistics/polynomial_regression.h"

extern "C" {

// Both arrays come before the counts, and T comes before n. The counts share a type, so reversing
// them compiles but describes a matrix of another shape.
QUENDAR_API int16_t QUENDAR_STDCALL vbCovar(const double *observations, double *covariance, int16_t T,
                                            int16_t n) {
  return quendar::vbCovar(observations, covariance, T, n);
}

QUENDAR_API int16_t QUENDAR_STDCALL vbCorrel(const double *observations, double *correlation, int16_t T,
                                             int16_t n) {
  return quendar::vbCorrel(observations, correlation, T, n);
}

// The input elements are four-byte floats while the output stays double. A caller that passes an
// untyped address of doubles would have each value read as two floats.
QUENDAR_API int16_t QUENDAR_STDCALL vbCovarFloat(const float *observations, double *covariance, int16_t T,
                                                 int16_t n) {
  return quendar::vbCovarFloat(observations, covariance, T, n);
}

// x and xe are not const, so the routine may write to them: a caller that needs its original
// values should pass copies. y is read-only. InvPolyReg and AnnPolyReg take the same list.
QUENDAR_API int16_t QUENDAR_STDCALL PolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                                            double *xe, double *fit) {
  return quendar::PolyReg(n, deg, m, x, y, xe, fit);
}

QUENDAR_API int16_t QUENDAR_STDCALL InvPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                                               double *xe, double *fit) {
  return quendar::InvPolyReg(n, deg, m, x, y, xe, fit);
}

QUENDAR_API int16_t QUENDAR_STDCALL AnnPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y,
                                               double *xe, double *fit) {
  return quendar::AnnPolyReg(n, deg, m, x, y, xe, fit);
}

// Here the input is one const block and coef is the one writable array.
QUENDAR_API int16_t QUENDAR_STDCALL LinearRegression(int16_t n, int16_t k, const double *data, double *coef) {
  return quendar::LinearRegression(n, k, data, coef);
}

}  // extern "C"
