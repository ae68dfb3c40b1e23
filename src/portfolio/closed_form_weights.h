// Weights of either sign in closed form: the routines behind the A exports,
// with the exports' arguments. Each builds the symmetric bordered system of an
// equality-constrained quadratic programme, inverts it (invert_nonsingular)
// and takes s = inverse x b; s[1..n] are the weights, the rest the multipliers.
//
// W routines write w[0..n-1] and return 1; V routines return the quadratic
// form of the weights. Rejections, before anything is allocated or written (a
// count below 1, k or m below 0, sizes the process cannot address or work
// storage beyond the work bound, a null pointer), failed work storage, and a
// singular system (a row entirely zero or a zero pivot, or weights that miss
// a constraint beyond the tolerance of equality_check.h): W routines return 0
// with w untouched, V routines 0.0.
#pragma once

#include <cstdint>

namespace quendar {

int16_t vbWRMLA(const double *array, double *w, int16_t a, int16_t m);
double vbVSSA(const double *array, int16_t n);
int16_t vbWSSA(const double *array, double *w, int16_t n);
double vbVRSSA(const double *array, int16_t n, int16_t k);
// The fifth argument is not read.
int16_t vbWRSSA(const double *array, double *w, int16_t n, int16_t k, int16_t unused);
double vbVMLA(const double *array, int16_t a, int16_t m);
int16_t vbWMLA(const double *array, double *w, int16_t a, int16_t m);
double vbVRMLA(const double *array, int16_t a, int16_t m);
int16_t vbWRML1(const double *array, double *w, int16_t a, int16_t m);
int16_t vbWGSSA(const double *array, double *w, int16_t n, int16_t k);
int16_t vbQRMLA(const double *array, double *w, int16_t a, int16_t m);
// Sigma^-1 1 scaled to sum 1; also 0 with w untouched when the inverse sums to
// 0 or the weights miss a sum of 1 beyond the tolerance.
int16_t WMVPSSA(const double *array, double *w, int16_t n);
int16_t WGrowthSSA(const double *array, double *w, int16_t n);

// Routines of the family that nothing calls.
double vbVGSSA(const double *array, int16_t n, int16_t k);
// Reads elements 0..n-1 and returns n; 1 when n < 1 (or array is null).
int16_t vbArrayLength(const double *array, int16_t n);
// Sum over i <= j of v_i v_j K(i, j), v at 0..n-1 and K row by row from
// element n; 0.0 when n < 1 or array is null.
double vbUpperTriangleForm(const double *array, int16_t n);
// Sum of y_i x_i, i = 1..n, over bounded vectors.
double DotProductAlt(const double *x, const double *y, int32_t n);
// Empty: they take nothing and do nothing.
void NoopHookA();
void NoopHookB();
void NoopHookC();

}  // namespace quendar
