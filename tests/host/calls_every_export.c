/*
 * Every export of Quendar.dll called through a pointer of its exact type, as a
 * host binds it: once resolved by name and once by ordinal (the ordinals here
 * are written out independently of the module definition). Arguments are
 * small, arrays sized exactly as each export reads and writes them; besides
 * valid calls, a few refused ones (a bad count, a null text) check the
 * rejected value and that nothing is written. Every result is checked against
 * a value worked out by hand or a closed form. Every call runs inside
 * HOST_CALL_BALANCED: the stack pointer must be where it was, so a stdcall
 * export removes its own arguments; the three cdecl exports (invert, jacobi,
 * BondZero2PriceLinearInt) are called through __cdecl pointers.
 */
#include <string.h>

#include "host_support.h"

/* "Name by name" or "Name by ordinal N": the binding the current checks run on. */
static char label[96];
static int failures_here;

static FARPROC bind_one(HMODULE dll, const char *name, int ordinal, int by_ordinal) {
  FARPROC f = by_ordinal ? GetProcAddress(dll, MAKEINTRESOURCEA(ordinal)) : GetProcAddress(dll, name);
  if (by_ordinal)
    snprintf(label, sizeof label, "%s by ordinal %d", name, ordinal);
  else
    snprintf(label, sizeof label, "%s by name", name);
  if (!f) {
    printf("FAIL %s: not found\n", label);
    ++failures_here;
  }
  return f;
}

/* Runs the block that follows twice, with fn bound by name and then by ordinal. */
#define EACH_BINDING(type, fn, name, ordinal)        \
  for (int pass_ = 0; pass_ < 2; ++pass_)           \
    for (type fn = (type)bind_one(dll, name, ordinal, pass_); fn; fn = 0)

#define CALL(call) HOST_CALL_BALANCED(failures_here, label, call)

static void expect(const char *check, double got, double want, double tol) {
  char what[160];
  snprintf(what, sizeof what, "%s: %s", label, check);
  failures_here += host_expect_near(what, got, want, tol);
}

static void expect_between(const char *check, double got, double lo, double hi) {
  if (!(got >= lo && got <= hi)) {
    printf("FAIL %s: %s: got %.17g, want within [%g, %g]\n", label, check, got, lo, hi);
    ++failures_here;
  }
}

/*
 * Reference bond: n flows at frac, frac + 1, ... periods, a coupon of 100·c/f
 * each and the redemption with the last, discounted at the periodic yield y/f.
 * Dirty price per 100; *mac receives the Macaulay duration in years and *convex
 * the convexity, the sum of t(t + 1)·pv over the price, (1 + y/f)^2 and f^2.
 */
static double ref_bond(double frac, int n, double c, double y, int f, double *mac, double *convex) {
  double v = 1.0 / (1.0 + y / f), p = 0.0, s1 = 0.0, s2 = 0.0;
  for (int j = 0; j < n; ++j) {
    double t = frac + j, cf = 100.0 * c / f + (j == n - 1 ? 100.0 : 0.0), pv = cf * pow(v, t);
    p += pv;
    s1 += t * pv;
    s2 += t * (t + 1) * pv;
  }
  if (mac) *mac = s1 / p / f;
  if (convex) *convex = s2 / p * v * v / ((double)f * f);
  return p;
}

static double ref_flows(double frac, int n, double c, double y, int f, double *mac) {
  return ref_bond(frac, n, c, y, f, mac, 0);
}

/* On a coupon date (frac 1): n flows from one period away. */
static double ref_price(int n, double c, double y, int f) { return ref_flows(1.0, n, c, y, f, 0); }

static double ref_macaulay(int n, double c, double y, int f) {
  double mac = 0;
  ref_flows(1.0, n, c, y, f, &mac);
  return mac;
}

/* ---- Numerical foundations ---- */
typedef int16_t(__stdcall *linint_fn)(const double *, const double *, const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *cubspline_fn)(const double *, const double *, const double *, double *, int16_t, int16_t,
                                         double, double);
typedef int32_t(__cdecl *jacobi_fn)(double **, int32_t, double *, double **);
typedef int16_t(__stdcall *normal_fn)(int16_t, double, double, double *);
typedef double(__stdcall *randnormal_fn)(double, double, int32_t);
typedef int16_t(__stdcall *charroots_fn)(const double *, int32_t, double *);
typedef int32_t(__cdecl *invert_fn)(double **, double **, int32_t);

static void numeric_exports(HMODULE dll) {
  /* Seed -1 reseeds the stream and draws a pair of deviates: the call returns one
   * and keeps the other, which the next call returns without drawing, so calls
   * with -1 alternate the pair's two values. Nothing has drawn from the stream
   * before this block, and each pass draws an even number of deviates, so no
   * deviate is waiting when a pass starts. */
  EACH_BINDING(randnormal_fn, f, "RandNormal", 61) {
    double r[4] = {0, 0, 0, 0}, m = 0, z = 0;
    for (int k = 0; k < 4; ++k) CALL(r[k] = f(0, 1, -1));
    expect("seed -1: first of the pair", r[0], -1.15, 0.005);
    expect("seed -1: second of the pair", r[1], -0.38, 0.005);
    expect("seed -1 again: the first", r[2], r[0], 0);
    expect("seed -1 again: the second", r[3], r[1], 0);
    CALL(m = f(3.5, 0, -7));
    expect("sd 0 gives the mean", m, 3.5, 0);
    CALL(z = f(0, 1, 5));
    expect_between("a standard normal deviate", z, -10, 10);
  }
  /* Points on y = 2x + 1: the chord end slopes are 2 and both methods give the line. */
  const double xs[4] = {0, 1, 2, 3}, ys[4] = {1, 3, 5, 7}, xq[2] = {1.5, 4};
  EACH_BINDING(cubspline_fn, f, "CubSpline", 20) {
    double out[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(xs, ys, xq, out, 4, 2, 0, 0));
    expect("status", s, 1, 0);
    expect("inside", out[0], 4, 1e-13);
    expect("beyond", out[1], 9, 1e-13);
    /* The end slopes passed are not read: 5 and -5 give the same line, below the range too. */
    const double outside[2] = {-1, 4};
    CALL(s = f(xs, ys, outside, out, 4, 2, 5, -5));
    expect("end slopes 5, -5: status", s, 1, 0);
    expect("end slopes 5, -5: below", out[0], -1, 1e-14);
    expect("end slopes 5, -5: above", out[1], 9, 1e-14);
    /* One point is refused, nothing written. */
    out[0] = 7;
    CALL(s = f(xs, ys, outside, out, 1, 2, 0, 0));
    expect("one point refused", s, 0, 0);
    expect("one point: out untouched", out[0], 7, 0);
  }
  EACH_BINDING(linint_fn, f, "LinInt", 31) {
    double out[4] = {0, 0, 0, 0};
    int16_t s = 0;
    CALL(s = f(xs, ys, xq, out, 4, 2));
    expect("status", s, 1, 0);
    expect("inside", out[0], 4, 0);
    expect("extrapolated", out[1], 9, 0);
    /* Abscissae in any order, extrapolated at both ends. */
    const double ux[3] = {3, 1, 2}, uy[3] = {30, 10, 20}, uq[4] = {0, 1.5, 2, 4};
    CALL(s = f(ux, uy, uq, out, 3, 4));
    expect("unordered: status", s, 1, 0);
    expect("unordered: below", out[0], 0, 0);
    expect("unordered: inside", out[1], 15, 0);
    expect("unordered: above", out[3], 40, 0);
  }
  /* (2 1; 1 2) has the eigenvalues 1 and 3, eigenvectors (1, -1) and (1, 1) over sqrt 2;
   * the one rotation leaves them in that order. */
  EACH_BINDING(jacobi_fn, f, "jacobi", 39) {
    double a1[3] = {0, 2, 1}, a2[3] = {0, 1, 2}, v1[3], v2[3], d[3] = {0, 0, 0};
    double *a[3] = {0, a1, a2}, *v[3] = {0, v1, v2};
    int32_t s = 0;
    CALL(s = f(a, 2, d, v));
    expect("converged", s, 1, 0);
    expect("first eigenvalue", d[1], 1, 1e-15);
    expect("second eigenvalue", d[2], 3, 1e-15);
    expect("eigenvector component", fabs(v1[1]), sqrt(0.5), 1e-14);
    expect("lower triangle kept", a2[1], 1, 0);
  }
  /* Standard deviation 0: every deviate is the mean; the end slots stay as they were. */
  EACH_BINDING(normal_fn, f, "Normal", 60) {
    double out[5] = {-1, 0, 0, 0, -1};
    int16_t s = 0;
    CALL(s = f(5, 10, 0, out));
    expect("status", s, 1, 0);
    expect("out[1]", out[1], 10, 0);
    expect("out[3]", out[3], 10, 0);
    expect("out[0] untouched", out[0], -1, 0);
    expect("out[4] untouched", out[4], -1, 0);
  }
  EACH_BINDING(charroots_fn, f, "CharRoots", 67) {
    const double in[4] = {2, 1, 1, 2};
    double out[6] = {0, 0, 0, 0, 0, 0};
    int16_t s = 0;
    CALL(s = f(in, 2, out));
    expect("fixed result", s, 25, 0);
    expect("eigenvalue sum", out[0] + out[1], 4, 1e-14);
    expect("eigenvalue product", out[0] * out[1], 3, 1e-13);
    expect("eigenvector 1 length", out[2] * out[2] + out[3] * out[3], 1, 1e-14);
    expect("first eigenvalue", out[0], 1, 1e-15);
    expect("eigenvector 1, second component", out[3], -sqrt(0.5), 1e-15);
  }
  /* (4 7; 2 6) has determinant 10 and the inverse (6 -7; -2 4) / 10. */
  EACH_BINDING(invert_fn, f, "invert", 72) {
    double a1[3] = {0, 4, 7}, a2[3] = {0, 2, 6}, y1[3] = {0, 0, 0}, y2[3] = {0, 0, 0};
    double *a[3] = {0, a1, a2}, *y[3] = {0, y1, y2};
    int32_t s = 0;
    CALL(s = f(a, y, 2));
    expect("status", s, 1, 0);
    expect("y11", y1[1], 0.6, 1e-15);
    expect("y12", y1[2], -0.7, 1e-15);
    expect("y21", y2[1], -0.2, 1e-15);
    expect("y22", y2[2], 0.4, 1e-15);
    expect("a unchanged", a1[2], 7, 0);
    CALL(s = f(a, y, 0));
    expect("order 0 refused", s, 0, 0);
    expect("order 0: y untouched", y1[1], 0.6, 1e-15);
  }
}

/* ---- Fixed income: coupon periods, price, yield, durations, dates ---- */
typedef double(__stdcall *bond6_fn)(double, double, int16_t, int16_t, double, double);
typedef double(__stdcall *bond_iy_fn)(double, double, double, int16_t, int16_t, double);
typedef double(__stdcall *semiannual_fn)(int16_t, int32_t, int32_t);
typedef int16_t(__stdcall *semiannual_flag_fn)(int16_t, int32_t, int32_t);
typedef int32_t(__stdcall *params_fn)(int32_t, int32_t, int16_t, int16_t, double *, double *, int16_t *, int16_t *);
typedef int16_t(__stdcall *vbbond_fn)(const double *, double *, int16_t);
typedef double(__stdcall *bond_irr_fn)(double *);
typedef double(__stdcall *mpower_fn)(double, double, int16_t, int16_t, double, double, int16_t, double);
typedef double(__stdcall *dated_fn)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t, int16_t);
typedef double(__stdcall *test_fn)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef double(__stdcall *reinvest_fn)(int32_t, int32_t, int32_t, double, double, int16_t, int16_t);

/* 15 March 2010 and 15 November 2015 as serial days: next coupon 15 May 2010,
 * 61 of the 181 days from 15 November 2009 still to run, 5.5 years after it. */
enum { SETTLE = 40252, MATURE = 42323 };
#define FRAC_MAR15 (61.0 / 181.0)

static void bond_exports(HMODULE dll) {
  /* T = 5, frac = 1: eleven flows one period apart from one period away. */
  const double par_mac = ref_macaulay(11, 0.06, 0.06, 2);
  EACH_BINDING(bond_iy_fn, f, "BondIY", 3) {
    double y = 0;
    CALL(y = f(ref_price(11, 0.06, 0.05, 2), 5.0, 1.0, 0, 2, 0.06));
    expect("yield of the 5 % price", y, 0.05, 1e-8);
    CALL(y = f(100.0, 5.0, 1.0, 0, 2, 0.06));
    expect("yield of the par price", y, 0.06, 1e-8);
  }
  EACH_BINDING(bond6_fn, f, "BondPrice", 24) {
    double p = 0;
    CALL(p = f(5.0, 1.0, 0, 2, 0.06, 0.05));
    expect("price at 5 %", p, ref_price(11, 0.06, 0.05, 2), 1e-9);
    CALL(p = f(5.0, 1.0, 0, 2, 0.06, 0.06));
    expect("par on a coupon date", p, 100.0, 1e-12);
    CALL(p = f(5.0, 0.5, 0, 2, 0.06, 0.0));
    expect("zero yield: 11 coupons of 3 and the redemption", p, 133.0, 1e-12);
  }
  EACH_BINDING(bond6_fn, f, "BondBPV", 52) {
    double b = 0;
    CALL(b = f(5.0, 1.0, 0, 2, 0.06, 0.06));
    expect("price change for 1bp", b, ref_price(11, 0.06, 0.0599, 2) - 100.0, 1e-9);
  }
  EACH_BINDING(bond6_fn, f, "BondMacDur", 25) {
    double d = 0;
    CALL(d = f(5.0, 1.0, 0, 2, 0.06, 0.06));
    expect("Macaulay duration", d, par_mac, 1e-9);
    /* A zero-coupon bond: one flow at 8 + 0.25 periods, so T + frac/f years. */
    CALL(d = f(4.0, 0.25, 0, 2, 0.0, 0.07));
    expect("zero coupon", d, 4.125, 1e-13);
  }
  EACH_BINDING(bond6_fn, f, "BondModDur", 26) {
    double d = 0;
    CALL(d = f(5.0, 1.0, 0, 2, 0.06, 0.06));
    expect("modified duration", d, par_mac / 1.03, 1e-9);
  }
  EACH_BINDING(bond6_fn, f, "BondConvex", 27) {
    double c = 0;
    CALL(c = f(5.0, 1.0, 0, 2, 0.06, 0.06));
    double want = 0;
    ref_bond(1.0, 11, 0.06, 0.06, 2, 0, &want);
    expect("convexity", c, want, 1e-9);
    /* One flow at frac = 0.4 periods: t(t + 1) / ((1 + y/f)^2 f^2). */
    CALL(c = f(0.0, 0.4, 0, 2, 0.06, 0.05));
    expect("one flow", c, 0.4 * 1.4 / (1.025 * 1.025 * 4), 1e-14);
  }
  EACH_BINDING(mpower_fn, f, "BondMPower", 32) {
    double m0 = 0, m1 = 0;
    CALL(m0 = f(5.0, 1.0, 0, 2, 0.06, 0.06, 0, 3.0));
    expect("zeroth moment", m0, 1, 1e-12);
    CALL(m0 = f(5.0, 0.5, 0, 2, 0.06, 0.08, 0, 3.0));
    expect("zeroth moment, part period and 8 %", m0, 1, 1e-14);
    /* Horizon 0: minus the Macaulay duration of the same eleven flows. */
    CALL(m1 = f(5.0, 1.0, 0, 2, 0.06, 0.06, 1, 0.0));
    expect("first moment about 0", m1, -par_mac, 1e-9);
  }
  EACH_BINDING(vbbond_fn, f, "vbBond", 17) {
    const double rows[12] = {5, 1, 0, 2, 0.06, 0.06, 5, 0.5, 0, 2, 0.06, 0};
    double out[6] = {0, 0, 0, 0, 0, 0};
    int16_t s = -1;
    CALL(s = f(rows, out, 2));
    expect("always 0", s, 0, 0);
    expect("par price", out[0], 100, 1e-9);
    expect("modified duration", out[1], par_mac / 1.03, 1e-9);
    double convex = 0;
    ref_bond(1.0, 11, 0.06, 0.06, 2, 0, &convex);
    expect("convexity", out[2], convex, 1e-9);
    expect("zero-yield price", out[3], 133, 1e-12);
    expect("row untouched", rows[4], 0.06, 0);
    /* Row 0 a last coupon paying 103 at 0.4 periods, ex-interest; row 1 refused
     * (frequency 0): its three slots are written as 0. */
    const double last_and_refused[12] = {0, 0.4, 1, 2, 0.06, 0.05, 5, 0.5, 0, 0, 0.06, 0.08};
    double slots[6] = {-1, -1, -1, -1, -1, -1};
    CALL(s = f(last_and_refused, slots, 2));
    expect("last coupon: always 0", s, 0, 0);
    expect("last coupon: price", slots[0], 103 / pow(1.025, 0.4), 1e-12);
    expect("last coupon: modified duration", slots[1], 0.4 / 2.05, 1e-15);
    for (int i = 3; i < 6; ++i) expect("refused row: 0", slots[i], 0, 0);
  }
  /* Two bonds at the same 6 % yield: the portfolio yield is 6 %. */
  EACH_BINDING(bond_irr_fn, f, "BondIRR", 28) {
    double a[15] = {2, 5, 3, 1, 0.5, 0, 0, 2, 2, 0.06, 0.04, 0.06, 0.06, 1, 2};
    double y = 0;
    CALL(y = f(a));
    expect("portfolio yield", y, 0.06, 1e-8);
    expect("yield column holds the result", a[11], y, 0);
    expect("yield column holds the result", a[12], y, 0);
    double one[8] = {1, 5, 0.5, 0, 2, 0.05, 0.06, 1};
    CALL(y = f(one));
    expect("one bond at its own yield", y, 0.06, 1e-8);
    one[0] = 0;
    CALL(y = f(one));
    expect("no bonds", y, 0, 0);
  }
  EACH_BINDING(semiannual_fn, f, "BondWholeTerm", 42) {
    double t = 0;
    CALL(t = f(4, SETTLE, MATURE));
    expect("years after 15 May 2010", t, 5.5, 0);
  }
  EACH_BINDING(semiannual_fn, f, "BondFraction", 43) {
    double x = 0;
    CALL(x = f(4, SETTLE, MATURE));
    expect("61 of 181 days", x, FRAC_MAR15, 1e-15);
  }
  EACH_BINDING(semiannual_flag_fn, f, "BondExInt", 44) {
    int16_t e = -1;
    CALL(e = f(2, SETTLE, MATURE));
    expect("61 days before the coupon", e, 0, 0);
    /* 10 May 2010: five days before the coupon, inside the seven-day window. */
    CALL(e = f(2, SETTLE + 56, MATURE));
    expect("5 days before the coupon", e, 1, 0);
  }
  EACH_BINDING(params_fn, f, "BondTreasuryParametersIntRet", 82) {
    double frac = 0, years = 0;
    int16_t ex = 9, freq = 0;
    int32_t s = 0;
    CALL(s = f(SETTLE, MATURE, 0, 7, &frac, &years, &ex, &freq));
    expect("status", s, 1, 0);
    expect("frequency 0 clamped to 1", freq, 1, 0);
    expect("annual: next coupon 15 November 2010", years, 5.0, 0);
    expect("exInterest", ex, 0, 0);
    freq = 2;
    CALL(s = f(SETTLE, MATURE, 0, 7, &frac, &years, &ex, &freq));
    expect("status", s, 1, 0);
    expect("frac", frac, 61.0 / 181.0, 0);
    expect("semi-annual: 5.5 years after 15 May 2010", years, 5.5, 0);
    /* Frequency 13 is clamped to 12 and written back; settlement is then a coupon date. */
    freq = 13;
    CALL(s = f(SETTLE, MATURE, 0, 7, &frac, &years, &ex, &freq));
    expect("frequency 13 clamped to 12", freq, 12, 0);
    expect("monthly: a whole period to run", frac, 1.0, 0);
  }
  /* Coupon and yield 6 %: twelve flows from 61/181 of a period away, so 103 at
   * the next coupon date discounted over the 61 days. */
  double ref_mac = 0;
  const double dirty = ref_flows(FRAC_MAR15, 12, 0.06, 0.06, 2, &ref_mac);
  expect("reference dirty price", dirty, 103.0 / pow(1.03, FRAC_MAR15), 1e-9);
  EACH_BINDING(dated_fn, f, "BondAustTreasuryPrice", 47) {
    double d = 0, c = 0;
    CALL(d = f(SETTLE, MATURE, 0.06, 0.06, 0, 7, 2, 0));
    CALL(c = f(SETTLE, MATURE, 0.06, 0.06, 0, 7, 2, 1));
    expect("dirty", d, dirty, 1e-9);
    expect("accrued", d - c, (1 - FRAC_MAR15) * 3.0, 1e-12);
  }
  EACH_BINDING(dated_fn, f, "BondAustTreasuryMacDuration", 48) {
    double d = 0;
    CALL(d = f(SETTLE, MATURE, 0.06, 0.06, 0, 7, 2, 0));
    expect("Macaulay duration", d, ref_mac, 1e-9);
  }
  EACH_BINDING(dated_fn, f, "BondAustTreasuryModDuration", 49) {
    double d = 0;
    CALL(d = f(SETTLE, MATURE, 0.06, 0.06, 0, 7, 2, 1));
    expect("Macaulay over 1.03", d, ref_mac / 1.03, 1e-9);
    /* A settlement outside the calendar: one flow one period away, 1 / (f (1 + y/f)). */
    CALL(d = f(-1000000, MATURE, 0.06, 0.05, 0, 7, 2, 0));
    expect("settlement without a date", d, 1 / 2.05, 1e-15);
  }
  EACH_BINDING(dated_fn, f, "BondAustTreasuryConvexity", 50) {
    double c = 0;
    CALL(c = f(SETTLE, MATURE, 0.06, 0.06, 0, 7, 2, 0));
    double want = 0;
    ref_bond(FRAC_MAR15, 12, 0.06, 0.06, 2, 0, &want);
    expect("convexity", c, want, 1e-9);
  }
  EACH_BINDING(dated_fn, f, "BondAustTreasuryBPV", 51) {
    double b = 0;
    CALL(b = f(SETTLE, MATURE, 0.06, 0.06, 0, 7, 2, 0));
    expect("1bp change", b, ref_flows(FRAC_MAR15, 12, 0.06, 0.0599, 2, 0) - dirty, 1e-9);
  }
  EACH_BINDING(dated_fn, f, "BondAustTreasuryIY", 57) {
    double y = 0;
    CALL(y = f(SETTLE, MATURE, 0.06, dirty - (1 - FRAC_MAR15) * 3.0, 0, 7, 2, 1));
    expect("yield from the clean price", y, 0.06, 1e-8);
  }
  EACH_BINDING(test_fn, f, "Test", 75) {
    double t = 0;
    CALL(t = f(1, 2, 3, 4, 5, 6));
    expect("fixed value", t, 22.22, 0);
  }
  /* Coupons of 3 on 15 May and 15 November 2010; 184 and then 120 days of simple
   * interest at 5 % to the horizon 15 March 2011. */
  EACH_BINDING(reinvest_fn, f, "CouponReinvestmentSum", 84) {
    double s = 0;
    CALL(s = f(SETTLE, MATURE, SETTLE + 365, 0.06, 0.05, 2, 7));
    expect("reinvested sum", s, (3.0 * (1 + 184 * 0.05 / 365) + 3.0) * (1 + 120 * 0.05 / 365), 1e-12);
    /* The same coupons to 1 January 2011, 47 days after the second. */
    CALL(s = f(SETTLE, MATURE, 40544, 0.06, 0.05, 2, 0));
    expect("to 1 January 2011", s, (3.0 * (1 + 184 * 0.05 / 365) + 3.0) * (1 + 47 * 0.05 / 365), 1e-12);
    CALL(s = f(SETTLE, MATURE, 40544, 0.06, 0.05, 0, 0));
    expect("frequency 0", s, 0, 0);
  }
}

/* ---- Fixed income: curves and cash flows ---- */
typedef double(__stdcall *cash_fn)(int16_t, int16_t, const int16_t *, double, const double *, const double *,
                                   const int16_t *, const double *, const double *, const double *, const double *,
                                   const double *, double *, int16_t);
typedef int16_t(__stdcall *par2zero_fn)(int16_t, int16_t, const double *, const double *, double *);
typedef double(__stdcall *zero2price_fn)(double, double, double, int16_t, int16_t, double, int16_t, const double *,
                                         const double *, int32_t);
typedef double(__stdcall *zero2par_fn)(double, double, int16_t, int16_t, int16_t, const double *, const double *);
typedef int16_t(__stdcall *par2z2_fn)(int16_t, int16_t, int16_t, const double *, const double *, const double *,
                                      double *);
typedef int16_t(__stdcall *coupon2zero_fn)(int16_t, int32_t, const int32_t *, const double *, const double *, double *,
                                           int16_t, int16_t, int16_t, int32_t, int32_t);
typedef double(__cdecl *zero2price_linear_fn)(double, double, int16_t, int16_t, double, int16_t, const double *,
                                              const double *, int32_t);
typedef double(__stdcall *treasury_zero2price_fn)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t,
                                                  int16_t, double, int16_t, int16_t, const double *, const double *);
typedef int16_t(__stdcall *par2discount_fn)(int32_t, int32_t, int32_t, const double *, const double *, const double *,
                                            double *);
typedef double(__stdcall *fit_fn)(int16_t, int32_t, const int32_t *, const double *, const double *, const double *,
                                  double *, int16_t, int16_t);

/* Coupon dates 15 May and 15 November 2010 to 2013 as serial days. */
static const int32_t coupon_dates[7] = {40313, 40497, 40678, 40862, 41044, 41228, 41409};

/*
 * A flat curve of 6 % compounded twice a year, read at any time: par rates,
 * zero rates and yields all 6 %, so a 6 % coupon bond is at par on its coupon
 * dates and worth 103 discounted over the part period before them.
 */
static void curve_exports(HMODULE dll) {
  const double ct[4] = {0.5, 2, 5, 10}, flat[4] = {0.06, 0.06, 0.06, 0.06};
  const double dirty = 103.0 / pow(1.03, FRAC_MAR15);
  /* A flat zero curve of 5 %: a 6 % bond with ten flows from one period away is
   * worth its flows at 2.5 % a period. */
  const double flat5[4] = {0.05, 0.05, 0.05, 0.05};
  const double ten_flows_at5 = ref_price(10, 0.06, 0.05, 2);
  /* Value date 15 March 2010; a 6 % bond of 100 to 15 November 2011 that repays at maturity.
   * Four payment dates; the first period began before the value date and pays the fixed amount. */
  EACH_BINDING(cash_fn, f, "cash", 29) {
    const int16_t kinds[1] = {1}, freqs[1] = {2};
    const double notional[1] = {100}, maturity[1] = {40862}, coupon[1] = {0.06}, mult[1] = {0}, fixed[1] = {2.5};
    double table[16];
    double sum = 0, want = 0;
    const double pay[4] = {2.5, 3, 3, 103};
    CALL(sum = f(1, 4, kinds, 40252, notional, maturity, freqs, coupon, mult, fixed, ct, flat, table, 1));
    for (int r = 0; r < 4; ++r) {
      double tp = (coupon_dates[r] - 40252) / (365.25 / 2);
      want += pay[r] / pow(1.03, tp);
      expect("row date", table[4 * r], coupon_dates[r], 0);
      expect("row amount", table[4 * r + 1], pay[r], 1e-12);
      expect("row zero rate", table[4 * r + 2], 0.06, 1e-15);
      expect("row present value", table[4 * r + 3], pay[r] / pow(1.03, tp), 1e-9);
    }
    expect("sum of present values", sum, want, 1e-9);
    /* Valued on 15 May 2014, a payment date: that day's payment (its period began
     * before) is the fixed 5, worth its amount; the maturity row 184 days on pays
     * 3 % of 1000 and the notional. */
    const double notional2[1] = {1000}, maturity2[1] = {41958}, fixed2[1] = {5};
    CALL(sum = f(1, 4, kinds, 41774, notional2, maturity2, freqs, coupon, mult, fixed2, ct, flat5, table, 1));
    expect("on a payment date: first date", table[0], 41774, 0);
    expect("on a payment date: fixed amount", table[1], 5, 0);
    expect("on a payment date: maturity amount", table[5], 1030, 1e-12);
    expect("on a payment date: sum", sum, 5 + 1030 / pow(1.025, 184 * 2 / 365.25), 1e-10);
  }
  EACH_BINDING(par2zero_fn, f, "par2zero", 30) {
    double z[4] = {0, 0, 0, 0};
    int16_t s = 0;
    CALL(s = f(4, 2, ct, flat, z));
    expect("status", s, 1, 0);
    for (int i = 0; i < 4; ++i) expect("flat zero rate", z[i], 0.06, 1e-12);
    const double par_t[3] = {1, 2, 5};
    CALL(s = f(3, 2, par_t, flat, z));
    expect("three par points: status", s, 1, 0);
    expect("three par points: 5 years", z[2], 0.06, 1e-13);
  }
  EACH_BINDING(zero2price_fn, f, "BondZero2Price", 33) {
    double p = 0;
    CALL(p = f(5.0, 1.0, 0.0, 0, 2, 0.06, 4, ct, flat, 0));
    expect("par on a coupon date, linear", p, 100, 1e-9);
    CALL(p = f(5.0, 1.0, 0.0, 0, 2, 0.06, 4, ct, flat, 1));
    expect("par on a coupon date, spline", p, 100, 1e-9);
    /* Every flow half a year later: one more period of discount. */
    CALL(p = f(4.5, 1.0, 0.5, 0, 2, 0.06, 4, ct, flat5, 1));
    expect("shifted half a year, 5 % curve", p, ten_flows_at5 / 1.025, 1e-9);
  }
  EACH_BINDING(zero2par_fn, f, "BondZero2Par", 34) {
    double c = 0;
    CALL(c = f(5.0, 1.0, 0, 2, 4, ct, flat));
    expect("par coupon", c, 0.06, 1e-12);
  }
  EACH_BINDING(par2z2_fn, f, "BondPar2Z2", 40) {
    const double at[3] = {0.75, 1.5, 7};
    double z[3] = {0, 0, 0};
    int16_t s = 0;
    CALL(s = f(2, 4, 3, ct, flat, at, z));
    expect("status", s, 1, 0);
    for (int i = 0; i < 3; ++i) expect("flat zero rate", z[i], 0.06, 1e-12);
  }
  /* Three 6 % bonds at a 6 % yield maturing on coupon dates: every zero rate is 6 %. */
  EACH_BINDING(coupon2zero_fn, f, "BondCoupon2Zero", 46) {
    const int32_t mats[3] = {coupon_dates[1], coupon_dates[3], coupon_dates[5]};
    const double coupons[3] = {0.06, 0.06, 0.06};
    double z[3] = {0, 0, 0};
    int16_t s = -1;
    CALL(s = f(3, SETTLE, mats, coupons, coupons, z, 0, 7, 2, 0, 1));
    expect("always 0", s, 0, 0);
    for (int i = 0; i < 3; ++i) expect("bootstrapped zero rate", z[i], 0.06, 1e-7);
    /* Two 5 % bonds at 5 % to 15 May 2011 and 15 November 2014, linear interpolation. */
    const int32_t two_mats[2] = {40678, 41958};
    const double fives[2] = {0.05, 0.05};
    s = -1;
    CALL(s = f(2, SETTLE, two_mats, fives, fives, z, 0, 7, 2, 0, 0));
    expect("linear: always 0", s, 0, 0);
    expect("linear: bootstrapped zero rate", z[1], 0.05, 1e-8);
  }
  EACH_BINDING(zero2price_linear_fn, f, "BondZero2PriceLinearInt", 54) {
    double p = 0;
    CALL(p = f(5.0, 1.0, 0, 2, 0.06, 4, ct, flat, 0));
    expect("par on a coupon date", p, 100, 1e-9);
    CALL(p = f(4.5, 1.0, 0, 2, 0.06, 4, ct, flat5, 0));
    expect("6 % bond on the 5 % curve", p, ten_flows_at5, 1e-11);
  }
  EACH_BINDING(treasury_zero2price_fn, f, "BondTreasuryZero2Price", 73) {
    double p = 0;
    CALL(p = f(SETTLE, MATURE, 0.06, 0.0, 0, 7, 2, 0, 0.0, 2, 4, ct, flat));
    expect("dirty price", p, dirty, 1e-9);
    /* Maturity 1 January 5001: no coupon dates in the calendar's years, par. */
    CALL(p = f(SETTLE, 1132619, 0.06, 0.0, 0, 7, 2, 0, 0.0, 2, 4, ct, flat));
    expect("par without coupon dates", p, 100, 0);
  }
  /* Discount factors at grid times: 1.03^-2 and 1.03^-6. */
  EACH_BINDING(par2discount_fn, f, "Par2Discount", 79) {
    const double at[2] = {1, 3};
    double df[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(2, 4, 2, ct, flat, at, df));
    expect("status", s, 1, 0);
    expect("one year", df[0], pow(1.03, -2), 1e-12);
    expect("three years", df[1], pow(1.03, -6), 1e-12);
    const double par_t[3] = {1, 2, 5}, quarters[4] = {0.5, 1.0, 1.5, 2.0};
    double df4[4] = {0, 0, 0, 0};
    CALL(s = f(2, 3, 4, par_t, flat, quarters, df4));
    expect("three par points: status", s, 1, 0);
    expect("three par points: two years", df4[3], 1 / (1.03 * 1.03 * 1.03 * 1.03), 1e-14);
  }
  /* Six par bonds and the flat 6 % curve as a polynomial of degree 0: no error. */
  EACH_BINDING(fit_fn, f, "FitZeroCurve", 80) {
    const double coupons[6] = {0.06, 0.06, 0.06, 0.06, 0.06, 0.06}, coef[1] = {0.06};
    double prices[6] = {0, 0, 0, 0, 0, 0}, e = -1;
    CALL(e = f(6, SETTLE, coupon_dates + 1, coupons, coupons, coef, prices, 1, 1));
    expect("sum of squared differences", e, 0, 1e-18);
    for (int i = 0; i < 6; ++i) expect("curve price", prices[i], dirty, 1e-9);
    /* Five bonds are too few: 0.0, nothing written. */
    double untouched[6] = {-1, -1, -1, -1, -1, -1};
    e = 1;
    CALL(e = f(5, SETTLE, coupon_dates + 1, coupons, coupons, coef, untouched, 1, 1));
    expect("five bonds refused", e, 0, 0);
    expect("five bonds: prices untouched", untouched[0], -1, 0);
  }
}

/* ---- Portfolio optimisation ---- */
typedef int16_t(__stdcall *weights_n_fn)(const double *, double *, int16_t);
typedef double(__stdcall *variance_n_fn)(const double *, int16_t);
typedef int16_t(__stdcall *weights_nk_fn)(const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *weights_nkm_fn)(const double *, double *, int16_t, int16_t, int16_t);
typedef double(__stdcall *variance_nk_fn)(const double *, int16_t, int16_t);
typedef double(__stdcall *variance_nkm_fn)(const double *, int16_t, int16_t, int16_t);
typedef int16_t(__stdcall *weights_lambda_fn)(const double *, double *, int16_t, double);

static void expect_weights_within(const char *check, const double *w, const double *want, int n, double tol) {
  char what[64];
  for (int i = 0; i < n; ++i) {
    snprintf(what, sizeof what, "%s w[%d]", check, i);
    expect(what, w[i], want[i], tol);
  }
}

static void expect_weights(const char *check, const double *w, const double *want, int n) {
  expect_weights_within(check, w, want, n, 1e-9);
}

/*
 * Worked problems (Σ diagonal, so each optimum follows from the constraints or
 * from one Lagrange multiplier):
 * - target: means (0.1, 0.2), Σ = I, target 0.15: the sum and the mean fix (0.5, 0.5), variance 0.5;
 * - three assets, means (0.1, 0.2, 0.3), Σ = I, target 0.2, equality x3 = 0: (0, 1, 0), variance 1;
 * - minimum variance, Σ = diag(1, 4): weights proportional to (1, 1/4), so (0.8, 0.2);
 * - growth, means (0.1, 0.3), Σ = I: x = mu - λ with a sum of 1, so (0.4, 0.6);
 * - least squares with x1 = 0.25 and a sum of 1: (0.25, 0.75), sum of squares 0.625;
 * - least squares with x1 + x2 = 1 alone: (0.5, 0.5), sum of squares 0.5;
 * - first weight fixed at 1 and x1 + x2 = 3: (1, 2).
 * And correlated assets, means (0.05, 0.10), Σ = (0.04, 0.01; 0.01, 0.09):
 * - target 3/40: the sum and the mean fix (0.5, 0.5), variance 0.0375; behind it
 *   no equality and two inequalities, x2 <= 2 and x1 <= 0.4, which leave no solution;
 * - target 1/8: (-0.5, 1.5), a short sale, variance 0.25·0.04 - 2·0.75·0.01 + 2.25·0.09;
 * - risk aversion 1: equal marginal returns 0.05 - (0.04 x1 + 0.01 x2) = 0.10 -
 *   (0.01 x1 + 0.09 x2) with x2 = 1 - x1 give 0.11 x1 = 0.03, an interior optimum;
 * - least squares with x1 + x2 = 3 alone: (1.5, 1.5).
 */
static void portfolio_exports(HMODULE dll) {
  const double target[7] = {0.1, 0.2, 1, 0, 0, 1, 0.15};
  const double target3[17] = {0.1, 0.2, 0.3, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0.2, 0, 0, 1, 0};
  const double cov_sum[7] = {1, 0, 0, 1, 1, 1, 1};
  const double mvp[6] = {0.1, 0.2, 1, 0, 0, 4};
  const double growth[6] = {0.1, 0.3, 1, 0, 0, 1};
  const double first_quarter[3] = {1, 0, 0.25};
  const double sum_one[3] = {1, 1, 1};
  const double sum_three[3] = {1, 1, 3};
  const double halves[2] = {0.5, 0.5}, middle[3] = {0, 1, 0}, mv[2] = {0.8, 0.2}, gw[2] = {0.4, 0.6};
  const double quarter[2] = {0.25, 0.75}, one_two[2] = {1, 2};
  const double correlated[13] = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09, 3.0 / 40, 0, 1, 2.0, 1, 0, 0.4};
  const double correlated_short[7] = {0.05, 0.10, 0.04, 0.01, 0.01, 0.09, 1.0 / 8};
  const double short_sale[2] = {-0.5, 1.5}, three_halves[2] = {1.5, 1.5};

  EACH_BINDING(weights_nk_fn, f, "vbWRMLA", 1) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(first_quarter, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights("least squares", w, quarter, 2);
  }
  EACH_BINDING(weights_nk_fn, f, "vbWRMLN", 2) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(first_quarter, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights("least squares", w, quarter, 2);
  }
  EACH_BINDING(variance_n_fn, f, "vbVSSA", 4) {
    double v = 0;
    CALL(v = f(target, 2));
    expect("variance", v, 0.5, 1e-12);
    CALL(v = f(correlated_short, 2));
    expect("correlated, short sale: variance", v, 0.25 * 0.04 - 2 * 0.75 * 0.01 + 2.25 * 0.09, 1e-12);
  }
  EACH_BINDING(weights_n_fn, f, "vbWSSA", 5) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(target, w, 2));
    expect("status", s, 1, 0);
    expect_weights("target", w, halves, 2);
    CALL(s = f(correlated_short, w, 2));
    expect("correlated, short sale: status", s, 1, 0);
    expect_weights_within("correlated, short sale", w, short_sale, 2, 1e-12);
  }
  EACH_BINDING(variance_nk_fn, f, "vbVRSSA", 6) {
    double v = 0;
    CALL(v = f(target3, 3, 1));
    expect("variance", v, 1, 1e-12);
  }
  EACH_BINDING(weights_nkm_fn, f, "vbWRSSA", 7) {
    double w[3] = {0, 0, 0};
    int16_t s = 0;
    CALL(s = f(target3, w, 3, 1, 99));
    expect("status", s, 1, 0);
    expect_weights("target and x3 = 0", w, middle, 3);
    CALL(s = f(correlated_short, w, 2, 0, -7));
    expect("correlated, short sale, no block: status", s, 1, 0);
    expect_weights_within("correlated, short sale, no block", w, short_sale, 2, 1e-12);
  }
  EACH_BINDING(variance_nk_fn, f, "vbVMLA", 8) {
    double v = 0;
    CALL(v = f(sum_one, 2, 1));
    expect("sum of squares", v, 0.5, 1e-12);
  }
  EACH_BINDING(weights_nk_fn, f, "vbWMLA", 9) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(sum_one, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights("sum of 1", w, halves, 2);
  }
  EACH_BINDING(variance_n_fn, f, "vbVSSN", 10) {
    double v = 0;
    CALL(v = f(target, 2));
    expect("variance", v, 0.5, 1e-9);
    CALL(v = f(correlated, 2));
    expect("correlated: variance", v, 0.0375, 1e-12);
  }
  EACH_BINDING(weights_n_fn, f, "vbWSSN", 11) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(target, w, 2));
    expect("status", s, 1, 0);
    expect_weights("target", w, halves, 2);
    CALL(s = f(correlated, w, 2));
    expect("correlated: status", s, 1, 0);
    expect_weights_within("correlated", w, halves, 2, 1e-12);
  }
  EACH_BINDING(variance_nkm_fn, f, "vbVRSSN", 12) {
    double v = 0;
    CALL(v = f(target3, 3, 1, 0));
    expect("variance", v, 1, 1e-9);
  }
  EACH_BINDING(weights_nkm_fn, f, "vbWRSSN", 13) {
    double w[3] = {0, 0, 0};
    int16_t s = 0;
    CALL(s = f(target3, w, 3, 1, 0));
    expect("status", s, 1, 0);
    expect_weights("target and x3 = 0", w, middle, 3);
    /* x1 <= 0.4 against the target's (0.5, 0.5): no solution, weights 0, result 1. */
    CALL(s = f(correlated, w, 2, 0, 2));
    expect("no solution: status", s, 1, 0);
    expect("no solution: w[0]", w[0], 0, 0);
  }
  EACH_BINDING(weights_nkm_fn, f, "vbWGSSN", 14) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(cov_sum, w, 2, 1, 0));
    expect("status", s, 1, 0);
    expect_weights("sum of 1", w, halves, 2);
  }
  EACH_BINDING(variance_nk_fn, f, "vbVRMLA", 19) {
    double v = 0;
    CALL(v = f(first_quarter, 2, 1));
    expect("sum of squares", v, 0.625, 1e-12);
  }
  EACH_BINDING(weights_nk_fn, f, "vbWRML1", 41) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(sum_three, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights_within("first weight 1", w, one_two, 2, 1e-12);
  }
  EACH_BINDING(weights_nk_fn, f, "vbWGSSA", 45) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(cov_sum, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights("sum of 1", w, halves, 2);
  }
  EACH_BINDING(weights_nk_fn, f, "vbQRMLA", 55) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(sum_one, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights("x1 + x2 = 1", w, halves, 2);
  }
  EACH_BINDING(weights_nk_fn, f, "vbQRMLN", 56) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(sum_one, w, 2, 1));
    expect("status", s, 1, 0);
    expect_weights("x1 + x2 = 1", w, halves, 2);
    CALL(s = f(sum_three, w, 2, 1));
    expect("x1 + x2 = 3: status", s, 1, 0);
    expect_weights_within("x1 + x2 = 3", w, three_halves, 2, 1e-12);
  }
  /* Attributes (1, 2, 4), target 3: assets 2 and 3 bracket it, half each. */
  const double attributes[4] = {1, 2, 4, 3}, bracket[3] = {0, 0.5, 0.5};
  EACH_BINDING(weights_nk_fn, f, "WNearestA", 58) {
    double w[3] = {9, 9, 9};
    int16_t s = 0;
    CALL(s = f(attributes, w, 3, 1));
    expect("status", s, 1, 0);
    expect_weights("nearest two", w, bracket, 3);
  }
  EACH_BINDING(weights_nk_fn, f, "WNearestN", 59) {
    double w[3] = {9, 9, 9};
    int16_t s = 0;
    CALL(s = f(attributes, w, 3, 1));
    expect("status", s, 1, 0);
    expect_weights("bracketing pair", w, bracket, 3);
    /* Target 5, beyond every asset: the nearest, asset 3, mixed with the farthest,
     * asset 1, as -1/3 · 1 + 4/3 · 4 = 5. */
    const double beyond[4] = {1, 2, 4, 5};
    CALL(s = f(beyond, w, 3, 1));
    expect("target beyond the assets: status", s, 1, 0);
    expect("target beyond the assets: w[0]", w[0], -1.0 / 3, 1e-12);
    expect("target beyond the assets: w[2]", w[2], 4.0 / 3, 1e-12);
  }
  EACH_BINDING(weights_n_fn, f, "WMVPSSA", 68) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(mvp, w, 2));
    expect("status", s, 1, 0);
    expect_weights("minimum variance", w, mv, 2);
  }
  EACH_BINDING(weights_n_fn, f, "WGrowthSSA", 69) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(growth, w, 2));
    expect("status", s, 1, 0);
    expect_weights("growth", w, gw, 2);
  }
  EACH_BINDING(weights_n_fn, f, "WMVPSSN", 70) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(mvp, w, 2));
    expect("status", s, 1, 0);
    expect_weights("minimum variance", w, mv, 2);
  }
  EACH_BINDING(weights_n_fn, f, "WGrowthSSN", 71) {
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(growth, w, 2));
    expect("status", s, 1, 0);
    expect_weights("growth", w, gw, 2);
  }
  /* Risk aversion 2: x = (mu - λ) / 2 with a sum of 1, so (0.45, 0.55). */
  EACH_BINDING(weights_lambda_fn, f, "WGeneralSSN", 74) {
    const double averse[2] = {0.45, 0.55};
    double w[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(growth, w, 2, 2.0));
    expect("status", s, 1, 0);
    expect_weights("risk aversion 2", w, averse, 2);
    CALL(s = f(correlated, w, 2, 1.0));
    expect("correlated, risk aversion 1: status", s, 1, 0);
    expect("correlated, risk aversion 1: w[0]", w[0], 3.0 / 11, 1e-12);
  }
}

/* ---- Option and rate-derivative valuation ---- */
typedef double(__stdcall *gen_option_fn)(int32_t, const char *, const char *, const char *, double, double, double,
                                         double, double, double, double, int16_t, double *);
typedef double(__stdcall *swap_fn)(int32_t, const double *, const double *, double, double, double);
typedef double(__stdcall *cap_fn)(int32_t, const double *, const double *, double, double, double, double);

/* The normal distribution function as the library's closed form takes it: Abramowitz
 * and Stegun 26.2.16, good to about 1e-5. */
static double ref_normal_cdf(double x) {
  double t = 1 / (1 + 0.33267 * fabs(x));
  double tail = 0.39894228 * exp(-x * x / 2) * t * (0.4361836 + t * (-0.1201676 + 0.937298 * t));
  return x >= 0 ? 1 - tail : tail;
}

/* Black's formula on a forward, undiscounted; the intrinsic value at expiry 0. */
static double ref_black(int call, double f, double k, double t, double vol) {
  if (t <= 0) return call ? fmax(f - k, 0) : fmax(k - f, 0);
  double sd = vol * sqrt(t), d1 = (log(f / k) + 0.5 * sd * sd) / sd, d2 = d1 - sd;
  double n1 = ref_normal_cdf(d1), n2 = ref_normal_cdf(d2), c = f * n1 - k * n2;
  return call ? c : c - f + k;
}

static void derivative_exports(HMODULE dll) {
  /* Black-Scholes, spot = strike = 100, one year, 20 %, 5 %: d1 = 0.35, d2 = 0.15, the value
   * 100 N(d1) - 100 e^-0.05 N(d2) and the delta N(d1): 10.4491 with the approximate N, 10.4506
   * with the exact one. */
  EACH_BINDING(gen_option_fn, f, "GenOption", 35) {
    double out[6] = {0, 0, 0, 0, 0, 0}, v = 0;
    CALL(v = f(1, "C", "E", "A", 100, 100, 1, 0.2, 0.05, 0, 0, 0, out));
    expect("value", v, 100 * ref_normal_cdf(0.35) - 100 * exp(-0.05) * ref_normal_cdf(0.15), 1e-9);
    expect("out value", out[0], v, 0);
    expect("delta", out[1], ref_normal_cdf(0.35), 1e-12);
    expect("implied volatility not asked", out[5], 0, 0);
    /* Term 0: the intrinsic value and a delta of 1. */
    CALL(v = f(1, "C", "E", "A", 110, 100, 0, 0.2, 0.05, 0, 0, 50, out));
    expect("term 0: intrinsic value", v, 10, 0);
    expect("term 0: delta", out[1], 1, 0);
    /* The tree's implied volatility of its own price at 25 % is 25 %. */
    double price = 0, back[6] = {0, 0, 0, 0, 0, 0};
    CALL(price = f(1, "P", "A", "B", 100, 100, 1, 0.25, 0.05, 0, 0, 100, out));
    CALL(f(1, "P", "A", "B", 100, 100, 1, 0.2, 0.05, 0, price, 100, back));
    expect("tree: implied volatility of its own price", back[5], 0.25, 1e-7);
    /* A null text is refused: 0.0, nothing written. */
    out[0] = 7;
    CALL(v = f(1, "C", 0, "A", 100, 100, 1, 0.2, 0.05, 0, 0, 0, out));
    expect("null style refused", v, 0, 0);
    expect("null style: out untouched", out[0], 7, 0);
  }
  /* Flat forward curve of 5 %, half-yearly to 4 years: a swap at 5 % is worth nothing; the
   * cap at 5 % is eight Black caplets expiring at each period's start, times the accrual 1/2
   * and discounted by 1.025 a period; at the money the floor is worth the same. */
  double want_cap = 0, grow = 1;
  for (int i = 1; i <= 8; ++i) {
    grow *= 1.025;
    want_cap += 100 * ref_black(1, 0.05, 0.05, (i - 1) / 2.0, 0.2) / (grow * 2);
  }
  const double t[3] = {0, 1, 5}, r[3] = {0.05, 0.05, 0.05};
  /* On a rising curve, struck at 4.5 %: a cap less a floor is the swap paying 4.5 %. */
  const double rising[3] = {0.04, 0.045, 0.05};
  double rising_swap = 0, rising_cap = 0;
  EACH_BINDING(swap_fn, f, "SwapValue", 36) {
    double s = 1;
    CALL(s = f(3, t, r, 2, 0.05, 4));
    expect("at the forward rate", s, 0, 1e-9);
    const double repeated[3] = {0, 1, 1};
    s = 1;
    CALL(s = f(3, repeated, r, 2, 0.05, 4));
    expect("repeated curve time refused", s, 0, 0);
    s = 1;
    CALL(s = f(1, t, r, 2, 0.05, 4));
    expect("one curve point refused", s, 0, 0);
    CALL(rising_swap = f(3, t, rising, 2, 0.045, 4));
  }
  double cap = 0;
  EACH_BINDING(cap_fn, f, "CapValue", 37) {
    CALL(cap = f(3, t, r, 2, 0.05, 0.2, 4));
    expect("eight caplets", cap, want_cap, 1e-9);
    CALL(rising_cap = f(3, t, rising, 2, 0.045, 0.2, 4));
  }
  EACH_BINDING(cap_fn, f, "FloorValue", 38) {
    double fl = 0;
    CALL(fl = f(3, t, r, 2, 0.05, 0.2, 4));
    expect("floor equals cap at the money", fl, cap, 1e-9);
    CALL(fl = f(3, t, rising, 2, 0.045, 0.2, 4));
    expect("rising curve: cap - floor = swap", rising_cap - fl, rising_swap, 1e-6);
  }
  /* Discount factors e^(-0.05 t) at the half-year bounds: the swap at the period forward is worth 0. */
  double dt[5], d[5];
  for (int i = 0; i < 5; ++i) {
    dt[i] = 0.5 * i;
    d[i] = exp(-0.05 * dt[i]);
  }
  EACH_BINDING(swap_fn, f, "DiscSwapValue", 77) {
    double s = 1;
    CALL(s = f(5, dt, d, 2, 2 * (exp(0.025) - 1), 2));
    expect("at the period forward", s, 0, 1e-12);
  }
  EACH_BINDING(cap_fn, f, "DiscFloorValue", 78) {
    double fl = 0;
    CALL(fl = f(5, dt, d, 2, 0.06, 0.2, 2));
    /* Four Black floorlets on the period forward 2(e^0.025 - 1), discounted by the period end. */
    double want = 0;
    for (int i = 1; i <= 4; ++i)
      want += 100 * ref_black(0, 2 * (exp(0.025) - 1), 0.06, (i - 1) / 2.0, 0.2) * d[i] / 2;
    expect("four floorlets", fl, want, 1e-9);
  }
}

/* ---- Statistics and regression ---- */
typedef int16_t(__stdcall *covar_fn)(const double *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *covar_float_fn)(const float *, double *, int16_t, int16_t);
typedef int16_t(__stdcall *polyreg_fn)(int16_t, int16_t, int16_t, double *, const double *, double *, double *);
typedef int16_t(__stdcall *linreg_fn)(int16_t, int16_t, const double *, double *);

static void statistics_exports(HMODULE dll) {
  /* Rows (1, 6), (2, 4), (3, 2): variances 2/3 and 8/3, covariance -4/3 (divisor 3), correlation -1. */
  const double obs[6] = {1, 6, 2, 4, 3, 2};
  const float fobs[6] = {1, 6, 2, 4, 3, 2};
  const double cov[4] = {2.0 / 3, -4.0 / 3, -4.0 / 3, 8.0 / 3};
  /* Rows (1, 2), (3, 6): variances 1 and 4, covariance 2, correlation 1, all exact. */
  const double pair[4] = {1, 2, 3, 6};
  const float fpair[4] = {1, 2, 3, 6};
  const double pair_cov[4] = {1, 2, 2, 4};
  EACH_BINDING(covar_fn, f, "vbCovar", 15) {
    double c[4] = {0, 0, 0, 0};
    int16_t s = 0;
    CALL(s = f(obs, c, 3, 2));
    expect("status", s, 1, 0);
    for (int i = 0; i < 4; ++i) expect("covariance", c[i], cov[i], 1e-14);
    CALL(s = f(pair, c, 2, 2));
    expect("two rows: status", s, 1, 0);
    for (int i = 0; i < 4; ++i) expect("two rows: covariance", c[i], pair_cov[i], 0);
    /* No observations: refused, nothing written. */
    CALL(s = f(pair, c, 0, 2));
    expect("no rows refused", s, 0, 0);
    expect("no rows: untouched", c[3], 4, 0);
  }
  EACH_BINDING(covar_fn, f, "vbCorrel", 16) {
    const double corr[4] = {1, -1, -1, 1};
    double c[4] = {0, 0, 0, 0};
    int16_t s = 0;
    CALL(s = f(obs, c, 3, 2));
    expect("status", s, 1, 0);
    for (int i = 0; i < 4; ++i) expect("correlation", c[i], corr[i], 1e-14);
    CALL(s = f(pair, c, 2, 2));
    expect("two rows: correlation", c[1], 1, 0);
    expect("two rows: diagonal", c[3], 1, 0);
  }
  EACH_BINDING(covar_float_fn, f, "vbCovarFloat", 83) {
    double c[4] = {0, 0, 0, 0};
    int16_t s = 0;
    CALL(s = f(fobs, c, 3, 2));
    expect("status", s, 1, 0);
    for (int i = 0; i < 4; ++i) expect("covariance", c[i], cov[i], 1e-6);
    CALL(s = f(fpair, c, 2, 2));
    expect("two rows: second variance", c[3], 4, 0);
  }
  /* y = x^2 at x = 0..3, degree 2: exact, 2.25 at 1.5. */
  EACH_BINDING(polyreg_fn, f, "PolyReg", 21) {
    double x[4] = {0, 1, 2, 3}, xe[1] = {1.5}, fit[1] = {0};
    const double y[4] = {0, 1, 4, 9};
    int16_t s = 0;
    CALL(s = f(4, 2, 1, x, y, xe, fit));
    expect("degree", s, 2, 0);
    expect("fit", fit[0], 2.25, 1e-9);
    /* The line y = 1 + 2x through x = 0, 1, 2: 7 at 3, and the query left scaled
     * into the abscissae's [0, 1], 3 / 2. */
    double lx[3] = {0, 1, 2}, lxe[1] = {3};
    const double ly[3] = {1, 3, 5};
    CALL(s = f(3, 1, 1, lx, ly, lxe, fit));
    expect("line: degree", s, 1, 0);
    expect("line: fit", fit[0], 7, 1e-12);
    expect("line: query left scaled", lxe[0], 1.5, 0);
  }
  /* y = 1 + 2u with u = 1 / (1 + x) at x = 0, 1, 3: 2 at x = 1 and 1.5 at x = 3. */
  EACH_BINDING(polyreg_fn, f, "InvPolyReg", 22) {
    double x[3] = {0, 1, 3}, xe[2] = {1, 3}, fit[2] = {0, 0};
    const double y[3] = {3, 2, 1.5};
    int16_t s = 0;
    CALL(s = f(3, 1, 2, x, y, xe, fit));
    expect("degree", s, 1, 0);
    expect("fit at 1", fit[0], 2, 1e-9);
    expect("fit at 3", fit[1], 1.5, 1e-9);
    /* Abscissae (1, 1) become (0.5, 0.5) in place: no range, refused. */
    double same[2] = {1, 1};
    CALL(s = f(2, 1, 1, same, y, xe, fit));
    expect("no range refused", s, 0, 0);
    expect("no range: abscissa transformed", same[0], 0.5, 0);
  }
  /* y = 1 + 2u with u = (1 - 1.1^x) / 0.1 at x = 0, 1, 2: -5.62 at x = 3. */
  EACH_BINDING(polyreg_fn, f, "AnnPolyReg", 23) {
    double x[3] = {0, 1, 2}, xe[1] = {3}, fit[1] = {0};
    const double y[3] = {1, -1, -3.2};
    int16_t s = 0;
    CALL(s = f(3, 1, 1, x, y, xe, fit));
    expect("degree", s, 1, 0);
    expect("fit at 3", fit[0], -5.62, 1e-9);
  }
  /* y = 2 x1 + 3 x2 exactly, no constant term. */
  EACH_BINDING(linreg_fn, f, "LinearRegression", 76) {
    const double data[12] = {5, 4, 9, 8, 1, 2, 3, 4, 1, 0, 1, 0};
    double coef[2] = {0, 0};
    int16_t s = 0;
    CALL(s = f(4, 2, data, coef));
    expect("regressors", s, 2, 0);
    expect("coefficient 1", coef[0], 2, 1e-12);
    expect("coefficient 2", coef[1], 3, 1e-12);
    /* The line y = 1 + 2x through (0, 1), (1, 3), (2, 5), a column of ones first. */
    const double line[9] = {1, 3, 5, 1, 1, 1, 0, 1, 2};
    CALL(s = f(3, 2, line, coef));
    expect("with a constant: regressors", s, 2, 0);
    expect("with a constant: intercept", coef[0], 1, 1e-12);
    expect("with a constant: slope", coef[1], 2, 1e-12);
  }
}

/* ---- Trading-rule back-tests ---- */
typedef int16_t(__stdcall *two_ma_fn)(int16_t, int16_t, int16_t, const double *, const double *, double, double *);
typedef int16_t(__stdcall *velmoras_fn)(int16_t, int16_t, int16_t, const double *, double *, double *, double *,
                                        int16_t *, double, int16_t, double *);
typedef int16_t(__stdcall *filter_fn)(int16_t, double, double, const double *, const double *, double, double *);
typedef int16_t(__stdcall *vintrope_fn)(int16_t, double, const double *, const double *, double *);
typedef int16_t(__stdcall *variant_fn)(int16_t, int16_t, double, const double *, const double *, double *);

static void trading_exports(HMODULE dll) {
  double dates[9];
  for (int i = 0; i < 9; ++i) dates[i] = 40000 + i;
  /* A steady rise: the one-day average stays above the three-day one, no position closes. */
  const double rising[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
  /* Up and down, lengths 1 and 2, cost 0.2: one short 11 -> 10 and one long 10 -> 11 close. */
  const double zigzag[9] = {10, 11, 12, 11, 9, 10, 12, 11, 10};
  EACH_BINDING(two_ma_fn, f, "TwoMA", 53) {
    double r[10];
    for (int i = 0; i < 10; ++i) r[i] = -1;
    int16_t s = 0;
    CALL(s = f(9, 1, 3, dates, rising, 0, r));
    expect("status", s, 1, 0);
    expect("short closes", r[0], 0, 0);
    expect("short profit", r[3], 0, 0);
    CALL(s = f(9, 1, 2, dates, zigzag, 0.2, r));
    expect("up and down: status", s, 1, 0);
    expect("up and down: short closes", r[0], 1, 0);
    expect("up and down: short log return", r[4], log(10.9 / 10.1), 1e-12);
    expect("up and down: long profit", r[8], 0.8, 1e-12);
  }
  /* Daily from 20 January 2001 (serial 36911) for 22 days: one trade round the month end. */
  EACH_BINDING(two_ma_fn, f, "MonthEndTrading", 62) {
    double md[22], mp[22], r[71];
    for (int i = 0; i < 22; ++i) {
      md[i] = 36911 + i;
      mp[i] = 100 + i;
    }
    int16_t s = 0;
    CALL(s = f(22, 2, 2, md, mp, 0, r));
    expect("status", s, 1, 0);
    expect("trades", r[6], 1, 0);
    expect("gaining trades", r[7], 1, 0);
    expect("February trades", r[58 + 2], 1, 0);
    /* 30 January -> 3 February, whatever the cost. */
    CALL(s = f(22, 2, 2, md, mp, 0.5, r));
    expect("cost 0.5: status", s, 1, 0);
    expect("cost 0.5: trades", r[6], 1, 0);
    expect("cost 0.5: days held", r[2], 4, 0);
    expect("cost 0.5: February trades", r[58 + 2], 1, 0);
  }
  /* Filters of 10 %: bought at 105 (day 2), sold at 94 (day 4). */
  EACH_BINDING(filter_fn, f, "FilterTrading", 63) {
    const double fp[5] = {100, 95, 105, 104, 94};
    double r[10];
    int16_t s = 0;
    CALL(s = f(5, log(1.1), log(1.1), dates, fp, 0, r));
    expect("status", s, 1, 0);
    expect("long gain", r[0], -11, 0);
    expect("long days", r[1], 2, 0);
    expect("long log return", r[2], log(94.0 / 105.0), 1e-15);
    expect("long trades", r[3], 1, 0);
  }
  EACH_BINDING(velmoras_fn, f, "VelmorasTwoMA", 64) {
    double sa[9], la[9], eq[9], r[6];
    int16_t sig[9];
    int16_t s = 0;
    CALL(s = f(9, 1, 3, rising, sa, la, eq, sig, 0, 0, r));
    expect("status", s, 1, 0);
    /* Day 8: the last three prices average 17. */
    expect("long average", la[8], 17, 1e-12);
    expect("short average", sa[8], 18, 0);
    CALL(s = f(9, 2, 1, zigzag, sa, la, eq, sig, 0.2, 0, r));
    expect("up and down: status", s, 1, 0);
    expect("up and down: equity on day 8", eq[8], 2.5, 1e-12);
    expect("up and down: signal on day 5", sig[5], 1, 0);
    expect("up and down: longer average on day 5", la[5], 9.5, 0);
  }
  /* Gain 10 %: passages after 2 and 3 days; mean 2.5, standard deviation 0.5. */
  const double vp[7] = {100, 105, 111, 112, 116, 124, 130};
  EACH_BINDING(vintrope_fn, f, "Vintrope", 65) {
    double r[12];
    int16_t d = 0;
    CALL(d = f(7, 0.1, dates, vp, r));
    expect("passages", d, 2, 0);
    expect("mean", r[0], 2.5, 0);
    expect("standard deviation", r[1], 0.5, 0);
    expect("slot 5", r[5], 0, 0);
    expect("first duration", r[6], 2, 0);
    expect("second duration", r[7], 3, 0);
  }
  /* Doubling prices: whatever the drawn starts, each passes one day later. */
  EACH_BINDING(variant_fn, f, "VintropeVariant", 66) {
    const double doubling[4] = {100, 200, 400, 800};
    double r[11];
    int16_t d = 0;
    CALL(d = f(5, 4, 0.5, dates, doubling, r));
    expect("passages", d, 5, 0);
    expect("mean", r[0], 1, 0);
    expect("standard deviation", r[1], 0, 0);
    expect("lambda of equal durations", r[4], 0, 0);
    expect("last duration", r[10], 1, 0);
  }
}

int calls_every_export(HMODULE dll) {
  failures_here = 0;
  numeric_exports(dll);
  bond_exports(dll);
  curve_exports(dll);
  portfolio_exports(dll);
  derivative_exports(dll);
  statistics_exports(dll);
  trading_exports(dll);
  return failures_here;
}
