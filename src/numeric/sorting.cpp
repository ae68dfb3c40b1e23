#include "numeric/sorting.h"

namespace quendar {

void sort_index(int32_t n, const double *a, int32_t *indx) {
  for (int32_t j = 1; j <= n; ++j) indx[j] = j;
  if (n < 2) return;  // the trivial index is already the order
  int64_t l = n / 2 + 1, ir = n;
  for (;;) {
    int32_t t;
    double q;
    if (l > 1) {
      t = indx[--l];
      q = a[t];
    } else {
      t = indx[ir];
      q = a[t];
      indx[ir] = indx[1];
      if (--ir == 1) {
        indx[1] = t;
        return;
      }
    }
    // Sift t down from place l; indices in 64 bits so that 2j cannot overflow.
    int64_t i = l, j = l + l;
    while (j <= ir) {
      if (j < ir && a[indx[j + 1]] > a[indx[j]]) ++j;
      if (a[indx[j]] > q) {
        indx[i] = indx[j];
        i = j;
        j += j;
      } else {
        j = ir + 1;
      }
    }
    indx[i] = t;
  }
}

void insertion_sort(int32_t n, double *a) {
  for (int32_t j = 2; j <= n; ++j) {
    const double v = a[j];
    int32_t i = j - 1;
    while (i >= 1 && a[i] > v) {
      a[i + 1] = a[i];
      --i;
    }
    a[i + 1] = v;
  }
}

}  // namespace quendar
