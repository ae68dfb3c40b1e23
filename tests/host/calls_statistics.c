/* Statistics and regression exports called as a Visual Basic host binds them. */
#include "host_support.h"

typedef int16_t(__stdcall *covar_fn)(const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *covar_float_fn)(const float *, double *, int16_t, int16_t);

int calls_statistics(HMODULE dll) {
  int failures = 0;
  covar_fn covar = (covar_fn)host_bind(dll, "vbCovar");
  covar_fn correl = (covar_fn)host_bind(dll, "vbCorrel");
  covar_float_fn covar_float = (covar_float_fn)host_bind(dll, "vbCovarFloat");
  if (!covar || !correl || !covar_float) return 1;

  /* Series (1, 3) and (2, 6): variances 1 and 4, covariance 2, correlation 1. */
  const double x[4] = {1, 2, 3, 6};
  const float xf[4] = {1, 2, 3, 6};
  double c[4] = {0, 0, 0, 0}, r[4] = {0, 0, 0, 0}, cf[4] = {0, 0, 0, 0};
  int16_t status = 0;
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
  failures += host_expect_near("vbCovar T = 0 untouched", c[3], 4, 0);
  return failures;
}
