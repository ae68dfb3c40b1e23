/* Numerical-foundation exports called as a Visual Basic host binds them. */
#include "host_support.h"

typedef int16_t(__stdcall *linint_fn)(const double *, const double *, const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *cubspline_fn)(const double *, const double *, const double *, double *, int16_t, int16_t,
                                         double, double);

int calls_numeric(HMODULE dll) {
  int failures = 0;
  linint_fn linint = (linint_fn)host_bind(dll, "LinInt");
  cubspline_fn cubspline = (cubspline_fn)host_bind(dll, "CubSpline");
  if (!linint || !cubspline) return 1;

  int16_t status = 0;
  /* Unordered abscissae, extrapolated at both ends. */
  const double xs[] = {3, 1, 2}, ys[] = {30, 10, 20}, xq[] = {0, 1.5, 2, 4};
  double out[4] = {0, 0, 0, 0};
  HOST_CALL_BALANCED(failures, "LinInt", status = linint(xs, ys, xq, out, 3, 4));
  failures += host_expect_near("LinInt status", status, 1, 0);
  failures += host_expect_near("LinInt below", out[0], 0, 0);
  failures += host_expect_near("LinInt inside", out[1], 15, 0);
  failures += host_expect_near("LinInt above", out[3], 40, 0);

  /* A straight line is reproduced inside and outside the range. */
  const double lx[] = {0, 1, 2, 3}, ly[] = {1, 3, 5, 7}, lq[] = {-1, 0.5, 2.5, 4};
  HOST_CALL_BALANCED(failures, "CubSpline", status = cubspline(lx, ly, lq, out, 4, 4, 5.0, -5.0));
  failures += host_expect_near("CubSpline status", status, 1, 0);
  failures += host_expect_near("CubSpline below", out[0], -1, 1e-14);
  failures += host_expect_near("CubSpline above", out[3], 9, 1e-14);
  out[0] = -1;
  HOST_CALL_BALANCED(failures, "CubSpline", status = cubspline(lx, ly, lq, out, 1, 4, 0.0, 0.0));
  failures += host_expect_near("CubSpline one point", status, 0, 0);
  failures += host_expect_near("CubSpline untouched", out[0], -1, 0);
  return failures;
}
