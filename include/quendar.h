/*
 * Quendar: numerical routines for quantitative finance, as plain C exports.
 *
 * Windows (Quendar.dll, 32-bit): every export is stdcall except invert, jacobi
 * and BondZero2PriceLinearInt, which are cdecl. Linux (libquendar.so): the
 * platform's one C convention. Counts and flags are int16_t unless noted,
 * serial dates count days from 30 December 1899, arrays are pointers to the
 * caller's element 0 unless an export says otherwise. A call whose own work
 * storage would pass 2 GiB gets the export's rejected value, nothing written.
 *
 * Each section below names where its exports are defined: the export files
 * in src/exports/ and the area folder of src/ that holds their routines.
 */
#ifndef QUENDAR_H
#define QUENDAR_H

#include <stdint.h>

#if defined(_WIN32)
#define QUENDAR_STDCALL __stdcall
#define QUENDAR_API
#else
#define QUENDAR_STDCALL
#define QUENDAR_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Numerical foundations ---- */
/* src/exports/interpolation_exports.cpp, eigen_exports.cpp, random_exports.cpp,
   linear_algebra_exports.cpp; the routines in src/numeric/. */
/* Cubic spline with chord end slopes over strictly ascending xs[0..n-1]; yp1, ypn not read; 1, or 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL CubSpline(const double *xs, const double *ys, const double *xq, double *out, int16_t n, int16_t nq, double yp1, double ypn);
/* Linear interpolation over xs[0..n-1] in any order, extrapolating the end segments; 1, or 0 when n < 2. */
QUENDAR_API int16_t QUENDAR_STDCALL LinInt(const double *xs, const double *ys, const double *xq, double *out, int16_t n, int16_t nq);
/* cdecl. Eigenvalues d[1..n] and eigenvector columns v of the symmetric a (1-based row tables, upper triangle read and overwritten); 1 converged, else the rotation count, 0 when rejected. */
QUENDAR_API int32_t jacobi(double **a, int32_t n, double *d, double **v);
/* out[1..n-2] = mean + sd * z, each z a fresh normal deviate; out[0], out[n-1] not written; 1 (0 for a null out when n > 2). */
QUENDAR_API int16_t QUENDAR_STDCALL Normal(int16_t n, double mean, double sd, double *out);
/* mean + sd * z for one normal deviate; a negative seed reseeds the stream when uniforms are drawn. */
QUENDAR_API double QUENDAR_STDCALL RandNormal(double mean, double sd, int32_t seed);
/* Eigenvalues out[0..n-1] and eigenvectors out[n..n+n*n-1] of the column-by-column in[0..n*n-1]; 25 always. */
QUENDAR_API int16_t QUENDAR_STDCALL CharRoots(const double *in, int32_t n, double *out);
/* cdecl. Inverse of a[1..n][1..n] (1-based row tables) into y; 1 done, 0 with y untouched when a row is all zero, n < 1 or its work would pass 2 GiB. */
QUENDAR_API int32_t invert(double **a, double **y, int32_t n);

/* ---- Fixed income: coupon periods, price and yield ---- */
/* src/exports/bond_price_exports.cpp, coupon_period_exports.cpp; the routines in
   src/fixed_income/ (dates through src/calendar/). */
/* Yield (fraction a year) from a dirty price per 100 and the coupon-period decomposition; 0.0 when none. */
QUENDAR_API double QUENDAR_STDCALL BondIY(double price, double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon);
/* Dirty price per 100 from the coupon-period decomposition and an annual yield. */
QUENDAR_API double QUENDAR_STDCALL BondPrice(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, double yield);
/* Price at one basis point lower yield minus price at the yield. */
QUENDAR_API double QUENDAR_STDCALL BondBPV(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, double yield);
/* Semi-annual convention: years from the next coupon date to maturity (frequency not read). */
QUENDAR_API double QUENDAR_STDCALL BondWholeTerm(int16_t frequency, int32_t settlement, int32_t maturity);
/* Semi-annual convention: share of the current coupon period still to run. */
QUENDAR_API double QUENDAR_STDCALL BondFraction(int16_t frequency, int32_t settlement, int32_t maturity);
/* Semi-annual convention: 1 when the next coupon is ex-interest. */
QUENDAR_API int16_t QUENDAR_STDCALL BondExInt(int16_t frequency, int32_t settlement, int32_t maturity);
/* General convention: writes frac, yearsAfterNext, exInterest and the clamped frequency; 1, or 0 for a null pointer. */
QUENDAR_API int32_t QUENDAR_STDCALL BondTreasuryParametersIntRet(int32_t settlement, int32_t maturity, int16_t basis, int16_t ex_interest_days, double *frac, double *yearsAfterNext, int16_t *exInterest, int16_t *frequency);

/* ---- Fixed income: durations, convexity, batch and date-driven exports ---- */
/* src/exports/bond_analytics_exports.cpp, bond_portfolio_exports.cpp,
   date_driven_exports.cpp; the routines in src/fixed_income/ (dates through
   src/calendar/). */
/* Batch analytics: rows of six doubles (T, frac, exInterest, frequency, coupon, yield) in, rows of (dirty price, modified duration, convexity) out; always 0. */
QUENDAR_API int16_t QUENDAR_STDCALL vbBond(const double *rows, double *out, int16_t count);
/* Macaulay duration in years, flows summed one by one; 0.0 for a frequency below 1. */
QUENDAR_API double QUENDAR_STDCALL BondMacDur(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, double yield);
/* Modified duration in years: the Macaulay duration over 1 + yield/frequency. */
QUENDAR_API double QUENDAR_STDCALL BondModDur(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, double yield);
/* Convexity in years squared. */
QUENDAR_API double QUENDAR_STDCALL BondConvex(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, double yield);
/* Portfolio yield of 1 + 7N packed doubles; rewrites the frequency and yield columns; 0.0 when none. */
QUENDAR_API double QUENDAR_STDCALL BondIRR(double *portfolio);
/* k-th moment of flow times about a horizon in years, over whole coupon periods. */
QUENDAR_API double QUENDAR_STDCALL BondMPower(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, double yield, int16_t power, double horizon);
/* Dirty price per 100 from dates (serial days); clean when clean is 1. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean);
/* Macaulay duration in years from dates (serial days); clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryMacDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean);
/* Modified duration in years from dates; clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryModDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean);
/* Convexity in years squared from dates; clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryConvexity(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean);
/* Basis-point value per 100 from dates; clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryBPV(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean);
/* Yield from dates and a price per 100 (clean when clean is 1); 0.0 when none. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon, double price, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean);
/* Returns 22.22; its six 32-bit slots are not read. */
QUENDAR_API double QUENDAR_STDCALL Test(int32_t slot1, int32_t slot2, int32_t slot3, int32_t slot4, int32_t slot5, int32_t slot6);
/* Coupons from the next coupon date to the horizon (serial days), reinvested at simple interest; per 100 at the horizon. */
QUENDAR_API double QUENDAR_STDCALL CouponReinvestmentSum(int32_t settlement, int32_t maturity, int32_t horizon, double coupon, double rate, int16_t frequency, int16_t ex_interest_days);

/* ---- Fixed income: curves and cash flows ---- */
/* src/exports/curve_exports.cpp; the routines in src/fixed_income/ (splines,
   interpolation and sorting from src/numeric/, dates through src/calendar/). */
/* Dated cash-flow table (4 doubles a row: serial date, amount, zero rate, present value) off a zero curve, spline when interpolation is 0; returns the sum of present values. */
QUENDAR_API double QUENDAR_STDCALL cash(int16_t nInstr, int16_t nCurve, const int16_t *kinds, double value_date, const double *notionals, const double *maturities, const int16_t *frequencies, const double *coupons, const double *multipliers, const double *fixed_amounts, const double *curve_times, const double *curve_rates, double *table, int16_t interpolation);
/* Zero rates at the n par times from a par curve on a grid of m periods a year; 1, or 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL par2zero(int16_t n, int16_t m, const double *par_times, const double *par_rates, double *zero_rates);
/* Dirty price per 100 off a zero curve, each flow moved by shift years; LinInt when interpolation is 0, else cubic spline. */
QUENDAR_API double QUENDAR_STDCALL BondZero2Price(double yearsAfterNext, double frac, double shift, int16_t exInterest, int16_t frequency, double coupon, int16_t nCurve, const double *curve_times, const double *curve_rates, int32_t interpolation);
/* Annual coupon at which the bond is worth par on a spline of the zero curve. */
QUENDAR_API double QUENDAR_STDCALL BondZero2Par(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, int16_t nCurve, const double *curve_times, const double *curve_rates);
/* Zero rates at k requested times from a par curve on a grid of m periods a year; 1 (also for k <= 0, nothing read), or 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL BondPar2Z2(int16_t m, int16_t n, int16_t k, const double *par_times, const double *par_rates, const double *requested_times, double *zero_rates);
/* Zero curve bootstrapped from coupon bonds quoted by yield: writes zero rates of the bonds maturing after settlement and returns 0; nothing written when their maturities do not strictly ascend or two fall at one curve time. */
QUENDAR_API int16_t QUENDAR_STDCALL BondCoupon2Zero(int16_t n, int32_t settlement, const int32_t *maturities, const double *coupons, const double *yields, double *zero_rates, int16_t basis, int16_t ex_interest_days, int16_t frequency, int32_t unused, int32_t interpolation);
/* Dirty price per 100 off a zero curve (cdecl); LinInt when interpolation is 0, else cubic spline. */
QUENDAR_API double BondZero2PriceLinearInt(double yearsAfterNext, double frac, int16_t exInterest, int16_t frequency, double coupon, int16_t nCurve, const double *curve_times, const double *curve_rates, int32_t interpolation);
/* Dirty price per 100 from dates on a spline of the zero curve at curve frequency m, carried forward to a horizon in years. */
QUENDAR_API double QUENDAR_STDCALL BondTreasuryZero2Price(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t ex_interest_days, int16_t frequency, int16_t clean, double horizon, int16_t curve_frequency, int16_t nCurve, const double *curve_times, const double *curve_rates);
/* Discount factors at k requested times from a par curve on a grid of m periods a year; 1, or 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL Par2Discount(int32_t m, int32_t n, int32_t k, const double *par_times, const double *par_rates, const double *requested_times, double *discount_factors);
/* Writes each semi-annual bond's price on a parametric zero curve (type 1 in t, 2 in 1/t) and returns the sum of squared differences from its yield price; 0.0 when n <= 5. */
QUENDAR_API double QUENDAR_STDCALL FitZeroCurve(int16_t n, int32_t settlement, const int32_t *maturities, const double *coupons, const double *yields, const double *coefficients, double *curve_prices, int16_t type, int16_t nCoef);

/* ---- Portfolio optimisation ---- */
/* src/exports/closed_form_weight_exports.cpp (the ...SSA, ...MLA and vbWRML1
   exports), no_short_sales_exports.cpp (the ...SSN and ...MLN exports),
   nearest_asset_exports.cpp (WNearestA, WNearestN); the routines in src/portfolio/. */
/* Weights x sum to 1 and meet the asset-major constraints, least sum of squares, short sales allowed (writes w[0..a-1]); invert's status, 0 with w untouched when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWRMLA(const double *array, double *w, int16_t a, int16_t m);
/* As vbWRMLA with weights of at least 0, through the complementary-pivot solver; 1 (also when rejected, w untouched; no solution gives weights 0). */
QUENDAR_API int16_t QUENDAR_STDCALL vbWRMLN(const double *array, double *w, int16_t a, int16_t m);
/* Variance of the minimum-variance weights of target mean t, short sales allowed; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL vbVSSA(const double *array, int16_t n);
/* Minimum-variance weights summing to 1 with target mean t, short sales allowed; invert's status, 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWSSA(const double *array, double *w, int16_t n);
/* As vbVSSA with k further equality blocks behind t. */
QUENDAR_API double QUENDAR_STDCALL vbVRSSA(const double *array, int16_t n, int16_t k);
/* As vbWSSA with k further equality blocks behind t; the fifth argument is not read. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWRSSA(const double *array, double *w, int16_t n, int16_t k, int16_t unused);
/* Sum of squared weights of the least-squares weights under m constraint-row blocks; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL vbVMLA(const double *array, int16_t a, int16_t m);
/* Least sum of squared weights under m constraint-row blocks; invert's status, 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWMLA(const double *array, double *w, int16_t a, int16_t m);
/* Variance of the no-short-sales minimum-variance weights of target mean t; 0.0 when rejected or without a solution. */
QUENDAR_API double QUENDAR_STDCALL vbVSSN(const double *array, int16_t n);
/* No-short-sales minimum-variance weights summing to 1 with target mean t; 1 (weights 0 when t is outside the means or no solution). */
QUENDAR_API int16_t QUENDAR_STDCALL vbWSSN(const double *array, double *w, int16_t n);
/* As vbVSSN with k equality and m inequality blocks behind t. */
QUENDAR_API double QUENDAR_STDCALL vbVRSSN(const double *array, int16_t n, int16_t k, int16_t m);
/* As vbWSSN with k equality and m inequality blocks behind t. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWRSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m);
/* No-short-sales minimum-variance weights under the covariance-constraint array's k equalities and m inequalities; 1. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWGSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m);
/* Sum of squared weights of vbWRMLA's weights; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL vbVRMLA(const double *array, int16_t a, int16_t m);
/* Least sum of squares under the asset-major constraints with the first weight fixed at 1; invert's status, 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWRML1(const double *array, double *w, int16_t a, int16_t m);
/* Minimum-variance weights under the covariance-constraint array's k equalities, short sales allowed; invert's status, 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL vbWGSSA(const double *array, double *w, int16_t n, int16_t k);
/* Least sum of squares under the asset-major constraints alone, short sales allowed; invert's status, 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL vbQRMLA(const double *array, double *w, int16_t a, int16_t m);
/* As vbQRMLA with weights of at least 0; 1. */
QUENDAR_API int16_t QUENDAR_STDCALL vbQRMLN(const double *array, double *w, int16_t a, int16_t m);
/* Weights on the k + 1 assets nearest the target attributes, reproducing them; 1, 0 (w untouched) for a zero spread or a singular system. */
QUENDAR_API int16_t QUENDAR_STDCALL WNearestA(const double *array, double *w, int16_t a, int16_t k);
/* For one attribute, weights on the nearest asset and one across the target; 1, 0 (w untouched) for a zero spread. */
QUENDAR_API int16_t QUENDAR_STDCALL WNearestN(const double *array, double *w, int16_t a, int16_t k);
/* Minimum-variance weights summing to 1, short sales allowed; invert's status, 0 when rejected or the inverse sums to 0. */
QUENDAR_API int16_t QUENDAR_STDCALL WMVPSSA(const double *array, double *w, int16_t n);
/* Weights summing to 1 that maximise mean less half the variance, short sales allowed; invert's status, 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL WGrowthSSA(const double *array, double *w, int16_t n);
/* No-short-sales minimum-variance weights summing to 1; 1. */
QUENDAR_API int16_t QUENDAR_STDCALL WMVPSSN(const double *array, double *w, int16_t n);
/* No-short-sales weights maximising mean less half the variance; rewrites the growth dump; 1. */
QUENDAR_API int16_t QUENDAR_STDCALL WGrowthSSN(const double *array, double *w, int16_t n);
/* No-short-sales weights maximising mean less lambda times half the variance; 1. */
QUENDAR_API int16_t QUENDAR_STDCALL WGeneralSSN(const double *array, double *w, int16_t n, double lambda);

/* ---- Option and rate-derivative valuation ---- */
/* src/exports/derivatives_exports.cpp; the routines in src/derivatives/. */
/* One option (type "C"/"P", style "A"/"E", method "A" closed form, "B" tree, other mixed); tree steps of 0 or below are taken as 10, and steps above 198 are valued at 198; writes out[6]: value, delta, gamma, theta per day, vega per point, implied volatility (fraction); 0.0 with nothing written for a null or empty text or null out. */
QUENDAR_API double QUENDAR_STDCALL GenOption(int32_t mode, const char *type, const char *style, const char *method, double spot, double strike, double term, double volatility, double rate, double yield, double market_price, int16_t steps, double *out);
/* Swap receiving the forward curve's rates and paying a fixed rate, per 100; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL SwapValue(int32_t n, const double *times, const double *rates, double frequency, double fixed_rate, double maturity);
/* Cap on a curve of simple forward rates, per 100; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL CapValue(int32_t n, const double *times, const double *rates, double frequency, double strike_rate, double volatility, double maturity);
/* Floor on a curve of simple forward rates, per 100; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL FloorValue(int32_t n, const double *times, const double *rates, double frequency, double strike_rate, double volatility, double maturity);
/* Swap on a curve of discount factors, per 100; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL DiscSwapValue(int32_t n, const double *times, const double *discounts, double frequency, double fixed_rate, double maturity);
/* Floor on a curve of discount factors, per 100; 0.0 when rejected. */
QUENDAR_API double QUENDAR_STDCALL DiscFloorValue(int32_t n, const double *times, const double *discounts, double frequency, double strike_rate, double volatility, double maturity);

/* ---- Statistics and regression ---- */
/* src/exports/statistics_exports.cpp; the routines in src/statistics/. */
/* Population covariance matrix (divisor T) of T rows of n series; 1, or 0 when T < 1 or n < 0. */
QUENDAR_API int16_t QUENDAR_STDCALL vbCovar(const double *observations, double *covariance, int16_t T, int16_t n);
/* Correlation matrix of T rows of n series (0 for a series without positive variance); 1, or 0 when T < 1 or n < 0. */
QUENDAR_API int16_t QUENDAR_STDCALL vbCorrel(const double *observations, double *correlation, int16_t T, int16_t n);
/* Polynomial fit of degree deg in x scaled into [0, 1], values at xe into fit; x and xe left scaled; deg, or 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL PolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit);
/* As PolyReg on x and xe replaced by 1 / (1 + x) first (-1 by 1000000); deg >= 1. */
QUENDAR_API int16_t QUENDAR_STDCALL InvPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit);
/* As PolyReg on x and xe replaced by (1 - 1.1^x) / 0.1 first; deg >= 1. */
QUENDAR_API int16_t QUENDAR_STDCALL AnnPolyReg(int16_t n, int16_t deg, int16_t m, double *x, const double *y, double *xe, double *fit);
/* Regression of y on k regressors (data: y, then each regressor, n values each) into coef; k, or 0 when rejected. */
QUENDAR_API int16_t QUENDAR_STDCALL LinearRegression(int16_t n, int16_t k, const double *data, double *coef);
/* Covariance matrix as vbCovar from single-precision observations, column sums kept in single precision. */
QUENDAR_API int16_t QUENDAR_STDCALL vbCovarFloat(const float *observations, double *covariance, int16_t T, int16_t n);

/* ---- Trading-rule back-tests ---- */
/* src/exports/trading_exports.cpp; the routines in src/trading/ (months
   through src/calendar/). */
/* Moving-average crossover (lengthA's average first): per side closes, wins, days, profit, log return into results[10]; 1, or 0 with ten zeros. */
QUENDAR_API int16_t QUENDAR_STDCALL TwoMA(int16_t count, int16_t lengthA, int16_t lengthB, const double *dates, const double *prices, double cost, double *results);
/* Turn of the month: totals into results[0..8], per-month table into results[11..70]; 1 (0 only for a null pointer or no memory). */
QUENDAR_API int16_t QUENDAR_STDCALL MonthEndTrading(int16_t count, int16_t daysBefore, int16_t daysAfter, const double *dates, const double *prices, double cost, double *results);
/* Filter rule with log-ratio filters: per side gain, whole days, log returns and trades into results[10]; 1 (0 only for a null pointer). */
QUENDAR_API int16_t QUENDAR_STDCALL FilterTrading(int16_t count, double upFilter, double downFilter, const double *dates, const double *prices, double cost, double *results);
/* Crossover of the shorter and longer averages with per-day averages, equity (side -1, 1 or both) and signals; results[6]; 1, or 0 with six zeros. */
QUENDAR_API int16_t QUENDAR_STDCALL VelmorasTwoMA(int16_t count, int16_t lengthA, int16_t lengthB, const double *prices, double *shortAverage, double *longAverage, double *equity, int16_t *signal, double cost, int16_t side, double *results);
/* First passages of a gain over the series: statistics into results[0..5], durations from results[6]; returns their number. */
QUENDAR_API int16_t QUENDAR_STDCALL Vintrope(int16_t count, double gain, const double *times, const double *prices, double *results);
/* First passages of a gain from samples random starts (shared uniform stream): as Vintrope, statistics from four durations. */
QUENDAR_API int16_t QUENDAR_STDCALL VintropeVariant(int16_t samples, int16_t count, double gain, const double *times, const double *prices, double *results);

#ifdef __cplusplus
}
#endif

#endif /* QUENDAR_H */
