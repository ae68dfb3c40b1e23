#include "numeric/interpolation.h"

#include <limits>

#include "numeric/bounded_owner.h"
#include "numeric/sorting.h"
#include "numeric/spline.h"
#include "numeric/spline_table.h"

namespace quendar {

namespace {

// Copies src[0..n-1] into v[1..n].
void copy_to_one_based(const double *src, int32_t n, double *v) {
  for (int32_t i = 1; i <= n; ++i) v[i] = src[i - 1];
}

// The first sorted position 1..n-1 whose abscissa lies above q, else n, found by
// bisection over top[1..n-1], the running largest abscissa along the sorted order
// (NaN adds nothing). top first exceeds q exactly where an abscissa first does, so
// the answer is that of a scan along the sorted order even when a NaN leaves the
// order not ascending, at a cost of log n per query point.
int32_t first_above(const double *top, int32_t n, double q) {
  int32_t lo = 1, hi = n;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (top[mid] > q) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

}  // namespace

int16_t LinInt(const double *xs, const double *ys, const double *xq, double *out, int16_t n, int16_t nq) {
  if (n < 2) return 0;
  if (!xs || !ys || (nq > 0 && (!xq || !out))) return 0;
  OwnedVector<double> x(1, n);
  OwnedVector<int32_t> indx(1, n);
  if (!x || !indx) return 0;
  copy_to_one_based(xs, n, x);
  sort_index(n, x, indx);
  // x is no longer needed for the sort: it becomes the running largest abscissa.
  double top = -std::numeric_limits<double>::infinity();
  for (int32_t i = 1; i <= n; ++i) {
    --indx[i];  // positions 0..n-1 of xs
    if (xs[indx[i]] > top) top = xs[indx[i]];
    x[i] = top;
  }
  for (int32_t k = 0; k < nq; ++k) {
    const double q = xq[k];
    const int32_t j = first_above(x, n, q);
    const int32_t upper = j == 1 ? 2 : j;
    const int32_t lo = indx[upper - 1], hi = indx[upper];
    const double d = xs[hi] - xs[lo];
    out[k] = d == 0.0 ? ys[hi] : ((ys[hi] - ys[lo]) * (q - xs[lo])) / d + ys[lo];
  }
  return 1;
}

int16_t CubSpline(const double *xs, const double *ys, const double *xq, double *out, int16_t n, int16_t nq,
                  double, double) {
  if (n < 2) return 0;  // the end slopes need two points
  if (!xs || !ys || (nq > 0 && (!xq || !out))) return 0;
  if (!strictly_ascending(xs, n)) return 0;  // also refuses NaN abscissae
  if (nq <= 0) return 1;
  SplineTable s(n);
  if (!spline_table_from_arrays(s, xs, ys)) return 0;
  // The abscissae ascend strictly, so no query meets a zero-width interval.
  for (int32_t k = 0; k < nq; ++k) spline_table_value(s, xq[k], &out[k]);
  return 1;
}

}  // namespace quendar
