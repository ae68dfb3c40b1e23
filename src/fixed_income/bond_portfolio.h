// Internal rate of return of a bond portfolio held in one packed array of
// 1 + 7N doubles: a[0] = N, then per bond j = 1..N the columns T (a[j]),
// frac (a[N+j]), exInterest (a[2N+j]), frequency (a[3N+j]), coupon (a[4N+j]),
// yield (a[5N+j]) and quantity (a[6N+j]).
#pragma once

#include <cstdint>

namespace quendar {

// N from a[0]: 0 unless a[0] is finite and at least 1, and small enough that
// 1 + 7N fits a 32-bit count.
int32_t portfolio_count(const double *a);

// Sum of quantity times dirty price per 100, each bond priced in closed form at
// its own yield and frequency.
double BondPortfolioValue(const double *a);

// Writes the trial yield into every yield element, then gives value - target.
double BondPortfolioError(double *a, double trial_yield, double target);

// Brent search of BondPortfolioError on [a, b]; the root, or 0.0 (converged, when
// given, tells a root from giving up).
double BondPortfolioRoot(double a, double b, double fa, double fb, double tol, double *array,
                         double target, bool *converged = nullptr);

// The one yield that, applied to every bond at the largest frequency, gives the
// value the portfolio has at its own yields. Rewrites the frequency column with
// that frequency and the yield column with the returned yield (the last trial when
// no yield is found). 0.0, the array unchanged, for a null array, a bad count or a
// largest frequency that is not finite or below 1.
double BondIRR(double *a);

}  // namespace quendar
