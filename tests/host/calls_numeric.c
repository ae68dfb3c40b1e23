/* Numerical-foundation exports called as a Visual Basic host binds them. */
#include "host_support.h"

/* Checks seven numerical exports on inputs small enough to work out by hand and returns how many
   expectations or stack checks failed. Pointers come from host_bind first, then each call writes
   into local buffers that are compared straight afterwards. The buffers out, a and y serve more
   than one call, so a later check can rest on what an earlier call left there. The random draws
   also depend on order, since their expected values hold only for the first draws of the stream. */
typedef int16_t(__stdcall *linint_fn)(const double *, const double *, const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *cubspline_fn)(const double *, const double *, const double *, double *, int16_t, int16_t,
                                         double, double);
/* invert and jacobi are cdecl, so the caller removes the arguments; the other exports here are
   stdcall and remove their own. A wrong convention in the typedef would move the stack pointer. */
typedef int32_t(__cdecl *invert_fn)(double **, double **, int32_t);
typedef double(__stdcall *randnormal_fn)(double, double, int32_t);
typedef int16_t(__stdcall *normal_fn)(int16_t, double, double, double *);
typedef int32_t(__cdecl *jacobi_fn)(double **, int32_t, double *, double **);
typedef int16_t(__stdcall *charroots_fn)(const double *, int32_t, double *);

int calls_numeric(HMODULE dll) {
  int failures = 0;
  linint_fn linint = (linint_fn)host_bind(dll, "LinInt");
  cubspline_fn cubspline = (cubspline_fn)host_bind(dll, "CubSpline");
  invert_fn inv = (invert_fn)host_bind(dll, "invert");
  randnormal_fn randnormal = (randnormal_fn)host_bind(dll, "RandNormal");
  normal_fn normal = (normal_fn)host_bind(dll, "Normal");
  jacobi_fn jac = (jacobi_fn)host_bind(dll, "jacobi");
  charroots_fn charroots = (charroots_fn)host_bind(dll, "CharRoots");
  /* One unresolved export ends the function with a count of 1, before a null pointer could be
     called. */
  if (!linint || !cubspline || !inv || !randnormal || !normal || !jac || !charroots) return 1;

  int16_t status = 0;
  /* Unordered abscissae, extrapolated at both ends. */
  const double xs[] = {3, 1, 2}, ys[] = {30, 10, 20}, xq[] = {0, 1.5, 2, 4};
  double out[4] = {0, 0, 0, 0};
  /* Queries 0, 1.5 and 4 follow the slope of 10 per unit: 10 - 10 = 0, halfway between 10 and 20 =
     15, and 30 + 10 = 40. All are exact in binary, hence the zero tolerance. */
  HOST_CALL_BALANCED(failures, "LinInt", status = linint(xs, ys, xq, out, 3, 4));
  failures += host_expect_near("LinInt status", status, 1, 0);
  failures += host_expect_near("LinInt below", out[0], 0, 0);
  failures += host_expect_near("LinInt inside", out[1], 15, 0);
  failures += host_expect_near("LinInt above", out[3], 40, 0);

  /* A straight line is reproduced inside and outside the range. */
  const double lx[] = {0, 1, 2, 3}, ly[] = {1, 3, 5, 7}, lq[] = {-1, 0.5, 2.5, 4};
  /* The line is y = 1 + 2x, so -1 gives -1 and 4 gives 9, even with 5.0 and -5.0 as the last two
     arguments. */
  HOST_CALL_BALANCED(failures, "CubSpline", status = cubspline(lx, ly, lq, out, 4, 4, 5.0, -5.0));
  failures += host_expect_near("CubSpline status", status, 1, 0);
  failures += host_expect_near("CubSpline below", out[0], -1, 1e-14);
  failures += host_expect_near("CubSpline above", out[3], 9, 1e-14);
  /* The previous call left out[0] near -1 only within rounding; setting it exactly lets the later
     check use a tolerance of 0. */
  out[0] = -1;
  HOST_CALL_BALANCED(failures, "CubSpline", status = cubspline(lx, ly, lq, out, 1, 4, 0.0, 0.0));
  failures += host_expect_near("CubSpline one point", status, 0, 0);
  failures += host_expect_near("CubSpline untouched", out[0], -1, 0);

  /* invert (cdecl) on 1-based row tables: rows (2, 1), (2, 4) have the inverse (4, -1), (-2, 2) / 6. */
  double a1[3] = {0, 2, 1}, a2[3] = {0, 2, 4}, y1[3] = {0}, y2[3] = {0};
  /* Entry 0 of the tables and of every row is padding, because the callee counts from 1. */
  double *a[3] = {NULL, a1, a2}, *y[3] = {NULL, y1, y2};
  int32_t istatus = 0;
  HOST_CALL_BALANCED(failures, "invert", istatus = inv(a, y, 2));
  failures += host_expect_near("invert status", istatus, 1, 0);
  failures += host_expect_near("invert y11", y1[1], 4.0 / 6, 1e-15);
  failures += host_expect_near("invert y12", y1[2], -1.0 / 6, 1e-15);
  failures += host_expect_near("invert y21", y2[1], -2.0 / 6, 1e-15);
  failures += host_expect_near("invert y22", y2[2], 2.0 / 6, 1e-15);
  HOST_CALL_BALANCED(failures, "invert", istatus = inv(a, y, 0));
  failures += host_expect_near("invert n 0", istatus, 0, 0);

  /* The stream's first draws in this process: a repeated seed of -1 alternates two values. */
  double r[4] = {0, 0, 0, 0};
  /* Any earlier draw from the same stream would shift these values. The first two are compared to
     about two decimals, the repeats exactly. */
  for (int k = 0; k < 4; ++k) HOST_CALL_BALANCED(failures, "RandNormal", r[k] = randnormal(0.0, 1.0, -1));
  failures += host_expect_near("RandNormal first", r[0], -1.15, 0.005);
  failures += host_expect_near("RandNormal second", r[1], -0.38, 0.005);
  failures += host_expect_near("RandNormal third", r[2], r[0], 0);
  failures += host_expect_near("RandNormal fourth", r[3], r[1], 0);
  /* The -7 marks untouched slots: with a count of 5, the first and last must keep it. */
  double slots[5] = {-7, -7, -7, -7, -7};
  HOST_CALL_BALANCED(failures, "Normal", status = normal(5, 10.0, 2.0, slots));
  failures += host_expect_near("Normal status", status, 1, 0);
  failures += host_expect_near("Normal first slot", slots[0], -7, 0);
  failures += host_expect_near("Normal last slot", slots[4], -7, 0);
  failures += host_expect_near("Normal inner slot", slots[2], 10.0, 20.0);

  /* Rows (2, 1), (1, 2): one rotation, eigenvalues 1 and 3. */
  double j1[3] = {0, 2, 1}, j2[3] = {0, 1, 2}, v1[3] = {0}, v2[3] = {0}, d[3] = {0};
  double *ja[3] = {NULL, j1, j2}, *jv[3] = {NULL, v1, v2};
  HOST_CALL_BALANCED(failures, "jacobi", istatus = jac(ja, 2, d, jv));
  failures += host_expect_near("jacobi status", istatus, 1, 0);
  failures += host_expect_near("jacobi d1", d[1], 1, 1e-15);
  failures += host_expect_near("jacobi d2", d[2], 3, 1e-15);
  /* The entry below the diagonal must still hold its input value after the rotation. */
  failures += host_expect_near("jacobi lower triangle", j2[1], 1, 0);
  const double in[4] = {2, 1, 1, 2};
  /* Order 2 takes six slots: two roots and four vector components. The unit vector for root 1 is
     (1, -1) / sqrt(2) up to sign, which gives the -sqrt(0.5) expected in slot 3. */
  double roots[6] = {0, 0, 0, 0, 0, 0};
  HOST_CALL_BALANCED(failures, "CharRoots", status = charroots(in, 2, roots));
  failures += host_expect_near("CharRoots status", status, 25, 0);
  failures += host_expect_near("CharRoots first root", roots[0], 1, 1e-15);
  failures += host_expect_near("CharRoots vector", roots[3], -sqrt(0.5), 1e-15);
  return failures;
}
