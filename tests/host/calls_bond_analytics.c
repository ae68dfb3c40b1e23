/* Durations, batch analytics, date-driven analytics, the constant export, coupon
   reinvestment and the portfolio yield, called as a Visual Basic host binds them. */
#include "host_support.h"

typedef double(__stdcall *analytic_fn)(double, double, int16_t, int16_t, double, double);
typedef double(__stdcall *moment_fn)(double, double, int16_t, int16_t, double, double, int16_t, double);
typedef int16_t(__stdcall *batch_fn)(const double *, double *, int16_t);
typedef double(__stdcall *dated_fn)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t, int16_t);
typedef double(__stdcall *test_fn)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef double(__stdcall *reinvest_fn)(int32_t, int32_t, int32_t, double, double, int16_t, int16_t);
typedef double(__stdcall *irr_fn)(double *);

int calls_bond_analytics(HMODULE dll) {
  int failures = 0;
  analytic_fn mac = (analytic_fn)host_bind(dll, "BondMacDur");
  analytic_fn convex = (analytic_fn)host_bind(dll, "BondConvex");
  moment_fn moment = (moment_fn)host_bind(dll, "BondMPower");
  batch_fn batch = (batch_fn)host_bind(dll, "vbBond");
  dated_fn dated_mod = (dated_fn)host_bind(dll, "BondAustTreasuryModDuration");
  test_fn test = (test_fn)host_bind(dll, "Test");
  reinvest_fn reinvest = (reinvest_fn)host_bind(dll, "CouponReinvestmentSum");
  irr_fn irr = (irr_fn)host_bind(dll, "BondIRR");
  if (!mac || !convex || !moment || !batch || !dated_mod || !test || !reinvest || !irr) return 1;

  double d = 0, c = 0, m = 0, t = 0, r = 0, y = 0;
  int16_t status = -1;
  /* A zero-coupon bond: one flow at n + frac periods, so MacDur = T + frac/f. */
  HOST_CALL_BALANCED(failures, "BondMacDur", d = mac(4.0, 0.25, 0, 2, 0.0, 0.07));
  failures += host_expect_near("BondMacDur zero coupon", d, 4.125, 1e-13);
  /* One flow at frac = 0.4 periods: convexity t(t+1)/(v^2 f^2). */
  HOST_CALL_BALANCED(failures, "BondConvex", c = convex(0.0, 0.4, 0, 2, 0.06, 0.05));
  failures += host_expect_near("BondConvex one flow", c, 0.4 * 1.4 / (1.025 * 1.025 * 4), 1e-14);
  HOST_CALL_BALANCED(failures, "BondMPower", m = moment(5.0, 0.5, 0, 2, 0.06, 0.08, 0, 3.0));
  failures += host_expect_near("BondMPower k = 0", m, 1.0, 1e-14);

  /* Row 0 a last coupon paying 103 at 0.4 periods, row 1 rejected (frequency 0). */
  const double rows[12] = {0, 0.4, 1, 2, 0.06, 0.05, 5, 0.5, 0, 0, 0.06, 0.08};
  double out[6] = {-1, -1, -1, -1, -1, -1};
  HOST_CALL_BALANCED(failures, "vbBond", status = batch(rows, out, 2));
  failures += host_expect_near("vbBond status", status, 0, 0);
  failures += host_expect_near("vbBond price", out[0], 103 / pow(1.025, 0.4), 1e-12);
  failures += host_expect_near("vbBond duration", out[1], 0.4 / 2.05, 1e-15);
  failures += host_expect_near("vbBond rejected row", out[3] + out[4] + out[5], 0, 0);

  /* Dates outside the calendar: one flow at one period, ModDur 1/(f v). */
  HOST_CALL_BALANCED(failures, "BondAustTreasuryModDuration",
                     d = dated_mod(-1000000, 42323, 0.06, 0.05, 0, 7, 2, 0));
  failures += host_expect_near("BondAustTreasuryModDuration no date", d, 1 / 2.05, 1e-15);

  /* Six 32-bit slots: the callee must remove all 24 bytes. */
  HOST_CALL_BALANCED(failures, "Test", t = test(1, 2, 3, 4, 5, 6));
  failures += host_expect_near("Test", t, 22.22, 0);

  /* Coupons of 3 on 15 May and 15 November 2010, 5 % simple to 1 January 2011. */
  HOST_CALL_BALANCED(failures, "CouponReinvestmentSum", r = reinvest(40252, 42323, 40544, 0.06, 0.05, 2, 0));
  failures += host_expect_near("CouponReinvestmentSum", r,
                               (3 * (1 + 184 * 0.05 / 365) + 3) * (1 + 47 * 0.05 / 365), 1e-12);
  HOST_CALL_BALANCED(failures, "CouponReinvestmentSum", r = reinvest(40252, 42323, 40544, 0.06, 0.05, 0, 0));
  failures += host_expect_near("CouponReinvestmentSum frequency 0", r, 0, 0);

  /* One bond at its own yield of 6 %. */
  double portfolio[8] = {1, 5, 0.5, 0, 2, 0.05, 0.06, 1};
  HOST_CALL_BALANCED(failures, "BondIRR", y = irr(portfolio));
  failures += host_expect_near("BondIRR", y, 0.06, 1e-8);
  portfolio[0] = 0;
  HOST_CALL_BALANCED(failures, "BondIRR", y = irr(portfolio));
  failures += host_expect_near("BondIRR empty", y, 0, 0);
  return failures;
}
