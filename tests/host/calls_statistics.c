/* Statistics and regression exports called as a Visual Basic host binds them. */
#include "host_support.h"

/* Checks covariance, correlation and regression exports on tiny samples and returns the number of
   failures. Input layouts differ between them: the covariance calls take values observation by
   observation, the linear regression takes whole columns. Some exports also write into their input
   arrays, which is why those are not const and are checked after the call. The refused covariance
   call relies on the matrix left by the first one. */
typedef int16_t(__stdcall *covar_fn)(const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *covar_float_fn)(const float *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *poly_fn)(int16_t, int16_t, int16_t, double *, const double *, double *, double *);
typedef int16_t(__stdcall *linear_fn)(int16_t, int16_t, const double *, double *);

int calls_statistics(HMODULE dll) {
  int failures = 0;
  covar_fn covar = (covar_fn)host_bind(dll, "vbCovar");
  covar_fn correl = (covar_fn)host_bind(dll, "vbCorrel");
  covar_float_fn covar_float = (covar_float_fn)host_bind(dll, "vbCovarFloat");
  poly_fn poly = (poly_fn)host_bind(dll, "PolyReg");
  poly_fn inv_poly = (poly_fn)host_bind(dll, "InvPolyReg");
  linear_fn linear = (linear_fn)host_bind(dll, "LinearRegression");
  if (!covar || !correl || !covar_float || !poly || !inv_poly || !linear) return 1;

  /* Series (1, 3) and (2, 6): variances 1 and 4, covariance 2, correlation 1. */
  const double x[4] = {1, 2, 3, 6};
  /* Small whole numbers are exact in single precision, so the float variant must give exactly the
     same result, still returned as double. */
  const float xf[4] = {1, 2, 3, 6};
  double c[4] = {0, 0, 0, 0}, r[4] = {0, 0, 0, 0}, cf[4] = {0, 0, 0, 0};
  int16_t status = 0;
  /* The pairs (1, 2) and (3, 6) are the two observations. Deviations are 1 and 2 in size and sums
     are divided by T = 2, not T - 1: (1 + 1) / 2 = 1, (2 + 2) / 2 = 2, (4 + 4) / 2 = 4. */
  HOST_CALL_BALANCED(failures, "vbCovar", status = covar(x, c, 2, 2));
  failures += host_expect_near("vbCovar status", status, 1, 0);
  failures += host_expect_near("vbCovar (1,1)", c[0], 1, 0);
  failures += host_expect_near("vbCovar (1,2)", c[1], 2, 0);
  failures += host_expect_near("vbCovar (2,1)", c[2], 2, 0);
  failures += host_expect_near("vbCovar (2,2)", c[3], 4, 0);
  HOST_CALL_BALANCED(failures, "vbCorrel", status = correl(x, r, 2, 2));
  failures += host_expect_near("vbCorrel (1,2)", r[1], 1, 0);
  failures += host_expect_near("vbCorrel (2,2)", r[3], 1, 0);
  HOST_CALL_BALANCED(failures, "vbCovarFloat", status = covar_float(xf, cf, 2, 2));
  failures += host_expect_near("vbCovarFloat (2,2)", cf[3], 4, 0);
  /* No observations: refused, nothing written. */
  HOST_CALL_BALANCED(failures, "vbCovar", status = covar(x, c, 0, 2));
  failures += host_expect_near("vbCovar T = 0", status, 0, 0);
  /* c still holds the first call's result, so the 4 shows that the refusal left the output alone. */
  failures += host_expect_near("vbCovar T = 0 untouched", c[3], 4, 0);

  /* The line y = 1 + 2x through (0, 1), (1, 3), (2, 5). */
  const double data[9] = {1, 3, 5, 1, 1, 1, 0, 1, 2};
  double coef[2] = {0, 0};
  /* The data columns are y, a constant 1 for the intercept, then x. Success is reported here as 2,
     not 1. */
  HOST_CALL_BALANCED(failures, "LinearRegression", status = linear(3, 2, data, coef));
  failures += host_expect_near("LinearRegression status", status, 2, 0);
  failures += host_expect_near("LinearRegression intercept", coef[0], 1, 1e-12);
  failures += host_expect_near("LinearRegression slope", coef[1], 2, 1e-12);
  double px[3] = {0, 1, 2}, py[3] = {1, 3, 5}, pxe[1] = {3}, pfit[1] = {0};
  HOST_CALL_BALANCED(failures, "PolyReg", status = poly(3, 1, 1, px, py, pxe, pfit));
  failures += host_expect_near("PolyReg status", status, 1, 0);
  failures += host_expect_near("PolyReg fit", pfit[0], 7, 1e-12);
  /* The query array is rescaled in place: 3 becomes 1.5, which is 3 over the largest abscissa, 2.
     A host that needs the original values must keep a copy. */
  failures += host_expect_near("PolyReg scaled query", pxe[0], 1.5, 0);
  /* Abscissae (1, 1) become (0.5, 0.5): no range, refused. */
  double ix[2] = {1, 1};
  HOST_CALL_BALANCED(failures, "InvPolyReg", status = inv_poly(2, 1, 1, ix, py, pxe, pfit));
  failures += host_expect_near("InvPolyReg status", status, 0, 0);
  /* The abscissae are already transformed when the call is refused, so a status of 0 does not mean
     the inputs are unchanged. */
  failures += host_expect_near("InvPolyReg transformed", ix[0], 0.5, 0);
  return failures;
}
