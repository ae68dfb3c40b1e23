/* Curve and cash-flow exports called as a Visual Basic host binds them. */
#include "host_support.h"

typedef int16_t(__stdcall *par2discount_fn)(int32_t, int32_t, int32_t, const double *, const double *,
                                            const double *, double *);
typedef int16_t(__stdcall *par2zero_fn)(int16_t, int16_t, const double *, const double *, double *);
typedef double(__stdcall *zero2price_fn)(double, double, double, int16_t, int16_t, double, int16_t, const double *,
                                         const double *, int32_t);
/* The one cdecl export of this group: the caller removes the arguments. */
typedef double(__cdecl *zero2price_linear_fn)(double, double, int16_t, int16_t, double, int16_t, const double *,
                                              const double *, int32_t);
typedef int16_t(__stdcall *coupon2zero_fn)(int16_t, int32_t, const int32_t *, const double *, const double *,
                                           double *, int16_t, int16_t, int16_t, int32_t, int32_t);
typedef double(__stdcall *fit_fn)(int16_t, int32_t, const int32_t *, const double *, const double *, const double *,
                                  double *, int16_t, int16_t);
typedef double(__stdcall *cash_fn)(int16_t, int16_t, const int16_t *, double, const double *, const double *,
                                   const int16_t *, const double *, const double *, const double *, const double *,
                                   const double *, double *, int16_t);

int calls_curves(HMODULE dll) {
  int failures = 0;
  par2discount_fn par2discount = (par2discount_fn)host_bind(dll, "Par2Discount");
  par2zero_fn par2zero = (par2zero_fn)host_bind(dll, "par2zero");
  zero2price_fn zero2price = (zero2price_fn)host_bind(dll, "BondZero2Price");
  zero2price_linear_fn zero2price_linear = (zero2price_linear_fn)host_bind(dll, "BondZero2PriceLinearInt");
  coupon2zero_fn coupon2zero = (coupon2zero_fn)host_bind(dll, "BondCoupon2Zero");
  fit_fn fit = (fit_fn)host_bind(dll, "FitZeroCurve");
  cash_fn cash = (cash_fn)host_bind(dll, "cash");
  if (!par2discount || !par2zero || !zero2price || !zero2price_linear || !coupon2zero || !fit || !cash) return 1;

  /* A flat par curve at 6 %, twice a year: discount factors 1.03^-j, zero rates 6 %. */
  const double par_t[] = {1, 2, 5}, par_r[] = {0.06, 0.06, 0.06}, at[] = {0.5, 1.0, 1.5, 2.0};
  double df[4] = {0}, z[3] = {0};
  int16_t status = 0;
  HOST_CALL_BALANCED(failures, "Par2Discount", status = par2discount(2, 3, 4, par_t, par_r, at, df));
  failures += host_expect_near("Par2Discount status", status, 1, 0);
  failures += host_expect_near("Par2Discount 2y", df[3], 1 / (1.03 * 1.03 * 1.03 * 1.03), 1e-14);
  HOST_CALL_BALANCED(failures, "par2zero", status = par2zero(3, 2, par_t, par_r, z));
  failures += host_expect_near("par2zero 5y", z[2], 0.06, 1e-13);

  /* Flat zero curve at 5 %: a 6 % bond on a coupon date, 5 years, prices as the flow sum. */
  const double curve_t[] = {0.5, 2, 5, 10}, curve_z[] = {0.05, 0.05, 0.05, 0.05};
  double want = 0, v = 1;
  for (int i = 0; i < 10; ++i) {
    v /= 1.025;
    want += 3 * v;
  }
  want += 100 * v;
  double p = 0, q = 0;
  HOST_CALL_BALANCED(failures, "BondZero2PriceLinearInt", p = zero2price_linear(4.5, 1, 0, 2, 0.06, 4, curve_t, curve_z, 0));
  failures += host_expect_near("BondZero2PriceLinearInt", p, want, 1e-11);
  HOST_CALL_BALANCED(failures, "BondZero2Price", q = zero2price(4.5, 1, 0.5, 0, 2, 0.06, 4, curve_t, curve_z, 1));
  failures += host_expect_near("BondZero2Price shifted", q, want / 1.025, 1e-9);

  /* The bootstrap of two bonds at one yield returns 0 and writes the flat rate. */
  const int32_t mats[] = {40678, 41958}; /* 15 May 2011, 15 November 2014 */
  const double coupons[] = {0.05, 0.05}, yields[] = {0.05, 0.05};
  double zeros[2] = {0, 0};
  HOST_CALL_BALANCED(failures, "BondCoupon2Zero", status = coupon2zero(2, 40252, mats, coupons, yields, zeros, 0, 7, 2, 0, 0));
  failures += host_expect_near("BondCoupon2Zero result", status, 0, 0);
  failures += host_expect_near("BondCoupon2Zero rate", zeros[1], 0.05, 1e-8);

  /* Five bonds are too few for the fit: 0.0, nothing written. */
  double prices[6] = {-1, -1, -1, -1, -1, -1}, sum = 1;
  const int32_t fit_mats[] = {40678, 41958, 40678, 41958, 40678, 41958};
  const double fit_c[] = {0.05, 0.05, 0.05, 0.05, 0.05, 0.05}, coef[] = {0.05};
  HOST_CALL_BALANCED(failures, "FitZeroCurve", sum = fit(5, 40252, fit_mats, fit_c, fit_c, coef, prices, 1, 1));
  failures += host_expect_near("FitZeroCurve n=5", sum, 0, 0) + host_expect_near("FitZeroCurve untouched", prices[0], -1, 0);
  HOST_CALL_BALANCED(failures, "FitZeroCurve", sum = fit(6, 40252, fit_mats, fit_c, fit_c, coef, prices, 1, 1));
  failures += host_expect_near("FitZeroCurve flat", sum, 0, 1e-18);

  /* Valued 15 May 2014: that day's payment (its period began before) is the fixed 5,
     worth its amount; the maturity row 184 days on pays 3 % of 1000 plus the notional. */
  const int16_t kind = 1, freq = 2;
  const double notional = 1000, maturity = 41958, coupon = 0.06, mult = 0, fixed = 5;
  double table[8] = {0};
  HOST_CALL_BALANCED(failures, "cash", sum = cash(1, 4, &kind, 41774, &notional, &maturity, &freq, &coupon, &mult,
                                                  &fixed, curve_t, curve_z, table, 1));
  failures += host_expect_near("cash first date", table[0], 41774, 0);
  failures += host_expect_near("cash fixed amount", table[1], 5, 0);
  failures += host_expect_near("cash maturity amount", table[5], 1030, 1e-12);
  failures += host_expect_near("cash sum", sum, 5 + 1030 / pow(1.025, 184 * 2 / 365.25), 1e-10);
  return failures;
}
