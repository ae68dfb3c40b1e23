// The root search of the library's yields and rates, for an error function that falls
// as the rate rises: a bracket scan from 0 in steps of 0.2 up to 100, then Brent's
// method of at most 100 iterations.
#pragma once

namespace quendar {

// An error function of the trial rate; context carries the caller's fixed arguments.
using RootErrorFunction = double (*)(double rate, const void *context);

// Scans x = 0, 0.2, 0.4, ... while f(x) > 0 and x < 100, starting from f0 = f(0).
// Leaves the stopping point and its error value in x and fx.
void root_bracket_scan(RootErrorFunction f, const void *context, double f0, double *x, double *fx);

// Brent's method on the bracket [a, b] with fa = f(a), fb = f(b) and tolerance tol.
// Returns the root, or 0.0 after 100 iterations or on a non-finite error value; when
// converged is given it tells the two apart. The root is the best point found, which
// need not be the last one f was called at.
double root_brent_search(double a, double b, double tol, double fa, double fb, RootErrorFunction f, const void *context,
                         bool *converged = nullptr);

}  // namespace quendar
