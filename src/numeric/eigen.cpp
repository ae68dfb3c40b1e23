/*
 * Finds eigenvalues and eigenvectors of symmetric matrices by sweeps of plane rotations, with
 * separate in-place routines that order the results and reduce or balance general matrices. jacobi
 * and CharRoots check arguments and obtain storage first, then hand over to jacobi_sweeps, which
 * picks the pairs and leaves each rotation to rotate_pair. The diagonal of a is read once; after
 * that the current values live in d and their changes gather in z.
 */
#include "numeric/eigen.h"

#include <cmath>

#include "numeric/bounded_owner.h"
#include "numeric/work_bound.h"

namespace quendar {

namespace {

// The plane rotation of one pair of entries.
inline void rotate(double &x, double &y, double s, double tau) {
  // Both updates need both old values. With tau = s / (1 + c) they equal c*g - s*h and s*g + c*h,
  // written as small corrections to limit rounding.
  const double g = x, h = y;
  x = g - s * (h + g * tau);
  y = h + s * (g - h * tau);
}

// Zeroes a[p][q] using the smaller rotation angle, |t| <= 1. With d[p] = d[q] = 2 and a[p][q] = 1,
// theta is 0 and t is 1, so d becomes 1 and 3.
void rotate_pair(double *const *a, double *const *v, double *d, double *z, int32_t n, int32_t p, int32_t q, double g) {
  double h = d[q] - d[p];
  double t;
  // When g vanishes beside h, theta would be huge and its square could overflow; t = 1 / (2 theta)
  // is then accurate enough.
  if (std::fabs(h) + g == std::fabs(h)) {
    t = a[p][q] / h;
  } else {
    const double theta = 0.5 * h / a[p][q];
    t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
    if (theta < 0.0) t = -t;
  }
  const double c = 1.0 / std::sqrt(1 + t * t), s = t * c, tau = s / (1.0 + c);
  h = t * a[p][q];
  z[p] -= h;
  z[q] += h;
  d[p] -= h;
  d[q] += h;
  a[p][q] = 0.0;
  // Three ranges of j keep every access to a inside the strict upper triangle.
  for (int32_t j = 1; j < p; ++j) rotate(a[j][p], a[j][q], s, tau);
  for (int32_t j = p + 1; j < q; ++j) rotate(a[p][j], a[j][q], s, tau);
  for (int32_t j = q + 1; j <= n; ++j) rotate(a[p][j], a[q][j], s, tau);
  for (int32_t j = 1; j <= n; ++j) rotate(v[j][p], v[j][q], s, tau);
}

// The sweeps of jacobi over work vectors b and z of 1..n that the caller owns.
int32_t jacobi_sweeps(double *const *a, int32_t n, double *d, double *const *v, double *b, double *z) {
  for (int32_t p = 1; p <= n; ++p) {
    for (int32_t q = 1; q <= n; ++q) v[p][q] = 0.0;
    v[p][p] = 1.0;
    b[p] = d[p] = a[p][p];
    z[p] = 0.0;
  }
  int64_t nrot = 0;
  for (int32_t sweep = 1; sweep <= 50; ++sweep) {
    double sm = 0.0;
    for (int32_t p = 1; p < n; ++p)
      for (int32_t q = p + 1; q <= n; ++q) sm += std::fabs(a[p][q]);
    if (sm == 0.0) return 1;
    // The first three sweeps skip small elements: for n = 2 and sm = 1 the threshold is 0.05.
    // Later sweeps rotate any non-zero element.
    const double tresh = sweep < 4 ? 0.2 * sm / (static_cast<double>(n) * n) : 0.0;
    for (int32_t p = 1; p < n; ++p)
      for (int32_t q = p + 1; q <= n; ++q) {
        const double g = 100.0 * std::fabs(a[p][q]);
        if (sweep > 4 && std::fabs(d[p]) + g == std::fabs(d[p]) && std::fabs(d[q]) + g == std::fabs(d[q])) {
          a[p][q] = 0.0;
        } else if (std::fabs(a[p][q]) > tresh) {
          rotate_pair(a, v, d, z, n, p, q, g);
          ++nrot;
        }
      }
    // Rebuilding d from b plus the sweep's summed changes keeps rounding from the single updates
    // from piling up.
    for (int32_t p = 1; p <= n; ++p) {
      b[p] += z[p];
      d[p] = b[p];
      z[p] = 0.0;
    }
  }
  // 50 sweeps can pass INT32_MAX rotations from n = 9269 on, hence the 64-bit count and the cap.
  return nrot > INT32_MAX ? INT32_MAX : static_cast<int32_t>(nrot);
}

}  // namespace

int32_t jacobi(double *const *a, int32_t n, double *d, double *const *v) {
  if (n < 1 || !a || !d || !v) return 0;
  if (!work_fits({dvector_bytes(1, n), dvector_bytes(1, n)})) return 0;
  OwnedVector<double> b(1, n);
  if (!b) return 0;
  OwnedVector<double> z(1, n);
  if (!z) return 0;
  // A null row refuses the call; the rows are looked at only once the work vectors stand.
  for (int32_t i = 1; i <= n; ++i)
    if (!a[i] || !v[i]) return 0;
  return jacobi_sweeps(a, n, d, v, b, z);
}

void sort_eigen_descending(double *d, double *const *v, int32_t n) {
  for (int32_t i = 1; i < n; ++i) {
    int32_t k = i;
    double p = d[i];
    // With >= the last of equal values is chosen: (3, 5, 5) swaps positions 1 and 3.
    for (int32_t j = i + 1; j <= n; ++j)
      if (d[j] >= p) {
        k = j;
        p = d[j];
      }
    if (k != i) {
      d[k] = d[i];
      d[i] = p;
      for (int32_t j = 1; j <= n; ++j) {
        const double t = v[j][i];
        v[j][i] = v[j][k];
        v[j][k] = t;
      }
    }
  }
}

void reduce_to_hessenberg(float *const *a, int32_t n) {
  for (int32_t m = 2; m < n; ++m) {
    float x = 0.0f;
    int32_t i = m;
    for (int32_t j = m; j <= n; ++j)
      if (std::fabs(a[j][m - 1]) > std::fabs(x)) {
        x = a[j][m - 1];
        i = j;
      }
    if (i != m) {
      // Columns before m - 1 hold stored multipliers and stay out of the row exchange; the
      // matching column exchange keeps the matrix similar.
      for (int32_t j = m - 1; j <= n; ++j) {
        const float t = a[i][j];
        a[i][j] = a[m][j];
        a[m][j] = t;
      }
      for (int32_t j = 1; j <= n; ++j) {
        const float t = a[j][i];
        a[j][i] = a[j][m];
        a[j][m] = t;
      }
    }
    if (x != 0.0f) {
      for (i = m + 1; i <= n; ++i) {
        float y = a[i][m - 1];
        if (y != 0.0f) {
          y /= x;
          a[i][m - 1] = y;
          for (int32_t j = m; j <= n; ++j) a[i][j] -= y * a[m][j];
          // Adding y times column i to column m undoes the row step on the other side, which
          // preserves the eigenvalues.
          for (int32_t j = 1; j <= n; ++j) a[j][m] += y * a[j][i];
        }
      }
    }
  }
}

void balance_matrix(double *const *a, int32_t n) {
  // Finite input settles in a few passes; the cap only ends pathological ones.
  constexpr int32_t max_passes = 1000;
  bool scaled = true;
  for (int32_t pass = 0; scaled && pass < max_passes; ++pass) {
    scaled = false;
    for (int32_t i = 1; i <= n; ++i) {
      double c = 0.0, r = 0.0;
      for (int32_t j = 1; j <= n; ++j)
        if (j != i) {
          c += std::fabs(a[j][i]);
          r += std::fabs(a[i][j]);
        }
      // A zero c would stay zero however often it is multiplied by 4, and the loop below would not
      // end.
      if (c == 0.0 || r == 0.0 || !std::isfinite(c) || !std::isfinite(r)) continue;
      const double s = c + r;
      double f = 1.0;
      // c carries the factor f squared, so (c + r) / f is the sum after scaling. For c = 1 and r =
      // 16, f reaches 4 and the sum falls from 17 to 8.
      while (c < r / 2) {
        f *= 2;
        c *= 4;
      }
      while (c > 2 * r) {
        f /= 2;
        c /= 4;
      }
      if ((c + r) / f < 0.95 * s) {
        scaled = true;
        const double g = 1.0 / f;
        for (int32_t j = 1; j <= n; ++j) a[i][j] *= g;
        for (int32_t j = 1; j <= n; ++j) a[j][i] *= f;
      }
    }
  }
}

int16_t CharRoots(const double *in, int32_t n, double *out) {
  constexpr int16_t result = 25;
  if (n < 1 || !in || !out) return result;
  // Two matrices and the three vectors d, b and z.
  const uint64_t matrix = dmatrix_bytes(1, n, 1, n), column = dvector_bytes(1, n);
  if (!work_fits({matrix, matrix, work_times(3, column)})) return result;
  // Each item only after the one before it.
  OwnedMatrix<double> a(1, n, 1, n);
  if (!a) return result;
  OwnedMatrix<double> v(1, n, 1, n);
  if (!v) return result;
  OwnedVector<double> d(1, n);
  if (!d) return result;
  OwnedVector<double> b(1, n);
  if (!b) return result;
  OwnedVector<double> z(1, n);
  if (!z) return result;
  // The 64-bit n keeps the index products below from overflowing int32_t.
  const int64_t nn = n;
  for (int32_t k = 1; k <= n; ++k)
    for (int32_t j = 1; j <= n; ++j) a[k][j] = in[(j - 1) * nn + (k - 1)];
  jacobi_sweeps(a, n, d, v, b, z);  // its result plays no part
  // in has been copied in full by now, so out may overlap it. For n = 2, out[0..1] holds the
  // eigenvalues, out[2..3] and out[4..5] their vectors.
  for (int32_t j = 1; j <= n; ++j) out[j - 1] = d[j];
  for (int32_t j = 1; j <= n; ++j)
    for (int32_t k = 1; k <= n; ++k) out[j * nn + k - 1] = v[k][j];
  return result;
}

}  // namespace quendar
