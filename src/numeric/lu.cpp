#include "numeric/lu.h"

#include <cmath>

#include "numeric/bounded_owner.h"
#include "numeric/work_bound.h"

namespace quendar {

int32_t lu_decompose(double **a, int32_t n, int32_t *indx, double *d) {
  int32_t replaced = 0;
  return lu_decompose_counting(a, n, indx, d, &replaced);
}

int32_t lu_decompose_counting(double **a, int32_t n, int32_t *indx, double *d, int32_t *replaced) {
  *d = 1.0;
  *replaced = 0;
  OwnedVector<double> vv(1, n);
  if (!vv) return 0;
  for (int32_t i = 1; i <= n; ++i) {
    double big = 0.0;
    for (int32_t j = 1; j <= n; ++j)
      if (std::fabs(a[i][j]) > big) big = std::fabs(a[i][j]);
    if (big == 0.0) return 0;
    vv[i] = 1.0 / big;
  }
  for (int32_t j = 1; j <= n; ++j) {
    for (int32_t i = 1; i < j; ++i) {
      double sum = a[i][j];
      for (int32_t k = 1; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    // The pivot row starts at j, so a NaN candidate cannot leave it unset.
    int32_t imax = j;
    double big = 0.0;
    for (int32_t i = j; i <= n; ++i) {
      double sum = a[i][j];
      for (int32_t k = 1; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const double dum = vv[i] * std::fabs(sum);
      if (dum >= big) {
        big = dum;
        imax = i;
      }
    }
    if (imax != j) {
      for (int32_t k = 1; k <= n; ++k) {
        const double t = a[imax][k];
        a[imax][k] = a[j][k];
        a[j][k] = t;
      }
      *d = -*d;
      vv[imax] = vv[j];
    }
    indx[j] = imax;
    if (a[j][j] == 0.0) {
      a[j][j] = 1e-20;
      ++*replaced;
    }
    if (j < n) {
      const double dum = 1.0 / a[j][j];
      for (int32_t i = j + 1; i <= n; ++i) a[i][j] *= dum;
    }
  }
  return 1;
}

void lu_back_substitute(double *const *a, int32_t n, const int32_t *indx, double *b) {
  int32_t ii = 0;  // first index of a non-zero entry of the permuted right-hand side
  for (int32_t i = 1; i <= n; ++i) {
    // Undoes the row exchanges in the order they were made, while L, whose unit diagonal is not
    // stored, is solved forwards.
    const int32_t p = indx[i];
    double sum = b[p];
    b[p] = b[i];
    // Leading zeros contribute nothing, so the sums start at ii; 0 can mean "none yet" because
    // indices begin at 1.
    if (ii) {
      for (int32_t j = ii; j < i; ++j) sum -= a[i][j] * b[j];
    } else if (sum != 0.0) {
      ii = i;
    }
    b[i] = sum;
  }
  for (int32_t i = n; i >= 1; --i) {
    double sum = b[i];
    for (int32_t j = i + 1; j <= n; ++j) sum -= a[i][j] * b[j];
    b[i] = sum / a[i][i];
  }
}

namespace {

// invert; with strict, a zero pivot also leaves y untouched and gives 0.
int32_t invert_checked(double *const *a, double *const *y, int32_t n, bool strict) {
  if (n < 1 || !a || !y) return 0;
  if (!work_fits({invert_work_bytes(n)})) return 0;
  // The rows are read only once n is known to be of a size that can be worked on.
  for (int32_t i = 1; i <= n; ++i)
    if (!a[i] || !y[i]) return 0;
  OwnedMatrix<double> work(1, n, 1, n);
  OwnedVector<double> col(1, n);
  OwnedVector<int32_t> indx(1, n);
  if (!work || !col || !indx) return 0;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) work[i][j] = a[i][j];
  double d;
  int32_t replaced = 0;
  int32_t status = lu_decompose_counting(work, n, indx, &d, &replaced);
  if (strict && replaced > 0) status = 0;
  if (status == 1) {
    for (int32_t j = 1; j <= n; ++j) {
      for (int32_t i = 1; i <= n; ++i) col[i] = 0.0;
      col[j] = 1.0;
      lu_back_substitute(work, n, indx, col);
      for (int32_t i = 1; i <= n; ++i) y[i][j] = col[i];
    }
  }
  return status;
}

}  // namespace

int32_t invert(double *const *a, double *const *y, int32_t n) { return invert_checked(a, y, n, false); }

int32_t invert_nonsingular(double *const *a, double *const *y, int32_t n) { return invert_checked(a, y, n, true); }

int32_t invert_self_check() {
  OwnedMatrix<double> a(1, 2, 1, 2);
  OwnedMatrix<double> y(1, 2, 1, 2);
  if (!a || !y) return 0;
  a[1][1] = 2.0, a[1][2] = 1.0;
  a[2][1] = 2.0, a[2][2] = 4.0;
  // The inverse is not passed out; invert fails only for want of storage here.
  return invert(a, y, 2) == 1 ? 2 : 0;
}

}  // namespace quendar
