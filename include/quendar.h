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
/* Dirty price per 100 from dates (serial days); clean when clean is 1. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryPrice(int32_t settlement, int32_t maturity, double coupon, double yield, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);
/* Yield from dates and a price per 100 (clean when clean is 1); 0.0 when none. */
QUENDAR_API double QUENDAR_STDCALL BondAustTreasuryIY(int32_t settlement, int32_t maturity, double coupon, double price, int16_t basis, int16_t exInterestDays, int16_t frequency, int16_t clean);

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
