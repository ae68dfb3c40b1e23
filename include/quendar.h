/*
 * Quendar: numerical routines for quantitative finance, as plain C exports.
 *
 * Windows (Quendar.dll, 32-bit): every export is stdcall except invert, jacobi
 * and BondZero2PriceLinearInt, which are cdecl. Linux (libquendar.so): the
 * platform's one C convention. Counts and flags are int16_t unless noted,
 * serial dates count days from 30 December 1899, arrays are pointers to the
 * caller's element 0 unless an export says otherwise.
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
/* cdecl. Inverse of a[1..n][1..n] (1-based row tables) into y; 1 done, 0 with y untouched when a row is all zero or n < 1. */
QUENDAR_API int32_t invert(double **a, double **y, int32_t n);

/* ---- Fixed income: coupon periods, price and yield ---- */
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
QUENDAR_API int32_t QUENDAR_STDCALL BondTreasuryParametersIntRet(int32_t settlement, int32_t maturity, int16_t basis, int16_t exInterestDays, double *frac, double *yearsAfterNext, int16_t *exInterest, int16_t *frequency);

/* ---- Fixed income: durations, convexity, batch and date-driven exports ---- */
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
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Macaulay duration in years from dates (serial days); clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryMacDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Modified duration in years from dates; clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryModDuration(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Convexity in years squared from dates; clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryConvexity(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Basis-point value per 100 from dates; clean flag not read. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryBPV(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Yield from dates and a price per 100 (clean when clean is 1); 0.0 when none. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon, double price, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Returns 22.22; its six 32-bit slots are not read. */
QUENDAR_API double QUENDAR_STDCALL Test(int32_t slot1, int32_t slot2, int32_t slot3, int32_t slot4, int32_t slot5, int32_t slot6);
/* Coupons from the next coupon date to the horizon (serial days), reinvested at simple interest; per 100 at the horizon. */
QUENDAR_API double QUENDAR_STDCALL CouponReinvestmentSum(int32_t settlement, int32_t maturity, int32_t horizon, double coupon, double rate, int16_t frequency, int16_t exInterestDays);

/* ---- Fixed income: curves and cash flows ---- */

/* ---- Portfolio optimisation ---- */

/* ---- Option and rate-derivative valuation ---- */

/* ---- Statistics and regression ---- */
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

#ifdef __cplusplus
}
#endif

#endif /* QUENDAR_H */
