/* Fixed-income exports called as a Visual Basic host binds them. */
#include "host_support.h"

typedef double(__stdcall *price_fn)(double, double, int16_t, int16_t, double, double);
typedef double(__stdcall *yield_fn)(double, double, double, int16_t, int16_t, double);
typedef double(__stdcall *dated_fn)(int32_t, int32_t, double, double, int16_t, int16_t, int16_t, int16_t);
typedef int32_t(__stdcall *params_fn)(int32_t, int32_t, int16_t, int16_t, double *, double *, int16_t *,
                                      int16_t *);

int calls_fixed_income(HMODULE dll) {
  int failures = 0;
  price_fn price = (price_fn)host_bind(dll, "BondPrice");
  yield_fn yield = (yield_fn)host_bind(dll, "BondIY");
  dated_fn dated = (dated_fn)host_bind(dll, "BondAustTreasuryPrice");
  params_fn params = (params_fn)host_bind(dll, "BondTreasuryParametersIntRet");
  if (!price || !yield || !dated || !params) return 1;

  double p = 0, y = 0, dirty = 0, clean = 0;
  /* A par bond on a coupon date prices at 100. */
  HOST_CALL_BALANCED(failures, "BondPrice", p = price(5.0, 1.0, 0, 2, 0.06, 0.06));
  failures += host_expect_near("BondPrice par", p, 100.0, 1e-12);
  /* Zero yield: the undiscounted flows, 11 coupons of 3 and the redemption. */
  HOST_CALL_BALANCED(failures, "BondPrice", p = price(5.0, 0.5, 0, 2, 0.06, 0.0));
  failures += host_expect_near("BondPrice zero yield", p, 133.0, 1e-12);
  HOST_CALL_BALANCED(failures, "BondIY", y = yield(100.0, 5.0, 1.0, 0, 2, 0.06));
  failures += host_expect_near("BondIY par", y, 0.06, 1e-8);

  /* 15 March 2010 to 15 November 2015: 61 of 181 days of the period to run. */
  double frac = 0, years = 0;
  int16_t ex = 9, freq = 2;
  int32_t status = 0;
  HOST_CALL_BALANCED(failures, "BondTreasuryParametersIntRet",
                     status = params(40252, 42323, 0, 7, &frac, &years, &ex, &freq));
  failures += host_expect_near("IntRet status", status, 1, 0);
  failures += host_expect_near("IntRet frac", frac, 61.0 / 181.0, 0);
  failures += host_expect_near("IntRet years", years, 5.5, 0);
  /* Frequency 13 is clamped to 12 and written back; settlement is then a coupon date. */
  freq = 13;
  HOST_CALL_BALANCED(failures, "BondTreasuryParametersIntRet",
                     status = params(40252, 42323, 0, 7, &frac, &years, &ex, &freq));
  failures += host_expect_near("IntRet frequency", freq, 12, 0);
  failures += host_expect_near("IntRet frac monthly", frac, 1.0, 0);

  HOST_CALL_BALANCED(failures, "BondAustTreasuryPrice", dirty = dated(40252, 42323, 0.06, 0.06, 0, 7, 2, 0));
  HOST_CALL_BALANCED(failures, "BondAustTreasuryPrice", clean = dated(40252, 42323, 0.06, 0.06, 0, 7, 2, 1));
  failures += host_expect_near("accrued", dirty - clean, (1 - 61.0 / 181.0) * 3.0, 1e-12);
  return failures;
}
