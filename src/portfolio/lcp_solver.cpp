/*
 * Moves from basis to basis until the artificial variable leaves, no pivot row is found or the
 * passes run out. initia brings that variable in; each pass then has newbas form the entering
 * column in a, sort choose the leaving row and pivot update b, q and mbasis. What leaves in one
 * pass (nl1, nl2) decides what enters in the next (ne1, ne2), so the order is fixed. For row i,
 * mbasis holds a kind at i (1 for w, 2 for z, 3 for the artificial variable) and an index at N +
 * i, while q holds the basic variable's value.
 */
#include "portfolio/lcp_solver.h"

#include "numeric/bounded_array.h"
#include "portfolio/diagnostic_file.h"
#include "portfolio/lcp_log.h"

namespace quendar {

namespace {

constexpr int32_t status_solution = 1000;
constexpr int32_t status_ray = 1001;
// A column entry must exceed this to serve as pivot, and an artificial variable no larger counts
// as zero.
constexpr double pivot_tolerance = 1e-5;

}  // namespace

int64_t LcpPassLimit(int32_t N) {
  // Widened before multiplying so that a large N cannot overflow; N = 20 gives 1000 and N = 21
  // gives 1050.
  const int64_t scaled = 50 * static_cast<int64_t>(N);
  return scaled > 1000 ? scaled : 1000;
}

double QuadraticFormFull(double **A, const double *x, int32_t n) {
  double sum = 0.0;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) sum += (A[i][j] * x[i]) * x[j];
  return sum;
}

// Expects b to be the identity. With q = (-3, 1, -5), row 3 is lowest, t is 5 and q becomes (2, 6,
// 5), so no basic value starts negative.
int32_t initia(int32_t N, int32_t *ir, int32_t *izr, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *,
               int32_t *, double *, double *, double **b, double **, double *q, int32_t *mbasis) {
  *ir = 1;
  for (int32_t i = 2; i <= N; ++i)
    if (q[i] < q[*ir]) *ir = i;
  const double t = -q[*ir];
  // With no negative q, z = 0 already solves the problem and the basis stays all w.
  if (t <= 0.0) {
    *ir = status_solution;
    return 1;
  }
  for (int32_t i = 1; i <= N; ++i) q[i] += t;
  q[*ir] = t;
  for (int32_t i = 1; i <= N; ++i) {
    b[i][*ir] = -1.0;
    mbasis[i] = 1;
    mbasis[N + i] = i;
  }
  *izr = *ir;
  *nl1 = 1;
  *nl2 = *ir;
  mbasis[*ir] = 3;
  mbasis[N + *ir] = 0;
  *l1 = 1;
  return 1;
}

int32_t newbas(int32_t N, int32_t *ir, int32_t *, int32_t *nl1, int32_t *nl2, int32_t *, int32_t *ne1,
               int32_t *ne2, double *a, double *, double **b, double **am, double *, int32_t *) {
  if (*nl1 == 1) {
    // w of row nl2 left: z of the same index enters, its column -am[.][ne2] in the basis.
    *ne1 = 2;
    *ne2 = *nl2;
    const int32_t col = *ne2;
    for (int32_t i = 1; i <= N; ++i) {
      const double *bi = b[i];
      double s = 0.0;
      for (int32_t j = 1; j <= N; ++j) s -= bi[j] * am[j][col];
      a[i] = s;
    }
  } else if (*nl1 == 2) {
    *ne1 = 1;
    *ne2 = *nl2;
    // The column of a w is a unit vector, so its product with the basis inverse is simply column
    // ne2 of b.
    for (int32_t i = 1; i <= N; ++i) a[i] = b[i][*ne2];
  } else {
    *ir = status_solution;  // the artificial variable has left the basis
  }
  return 1;
}

int32_t sort(int32_t N, int32_t *ir, int32_t *izr, int32_t *, int32_t *, int32_t *, int32_t *, int32_t *,
             double *a, double *, double **, double **, double *q, int32_t *) {
  int32_t row = 0;
  double best = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    if (!(a[i] > pivot_tolerance)) continue;
    const double ratio = q[i] / a[i];
    // The smallest ratio keeps the other basic values from turning negative; the strict comparison
    // leaves a tie with the lowest row.
    if (row == 0 || ratio < best) {
      row = i;
      best = ratio;
    }
  }
  // With no row to pivot on, the value of the artificial variable, still in row izr, tells a ray
  // from a solution.
  if (row != 0) *ir = row;
  else *ir = q[*izr] > pivot_tolerance ? status_ray : status_solution;
  return 1;
}

int32_t pivot(int32_t N, int32_t *ir, int32_t *, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
              int32_t *ne2, double *a, double *, double **b, double **, double *q, int32_t *mbasis) {
  const int32_t r = *ir;
  const double p = a[r];
  double *br = b[r];
  for (int32_t j = 1; j <= N; ++j) br[j] /= p;
  q[r] /= p;
  for (int32_t i = 1; i <= N; ++i) {
    if (i == r) continue;
    const double ai = a[i];
    // Uses q[r] and row r as already divided by the pivot, so the scaling above must come first.
    q[i] -= q[r] * ai;
    double *bi = b[i];
    for (int32_t j = 1; j <= N; ++j) bi[j] -= br[j] * ai;
  }
  *nl1 = mbasis[r];
  *nl2 = mbasis[N + r];
  // The leaving pair has to be read out before this overwrites it, as newbas picks its complement
  // next.
  mbasis[r] = *ne1;
  mbasis[N + r] = *ne2;
  *l1 += 1;
  return 1;
}

// For N = n = 1, M = 2 and q = -4, initia sets q to 4 and b to -1; the first pass gets a = 2 and
// pivots to q = 2 with z basic. The second finds the artificial variable gone, giving x = 2 and
// objective 8.
int32_t SolveLcpWithPassLimit(int32_t N, int32_t n, double **am, double *q, double *x, double *objective,
                              int64_t pass_limit) {
  // The upper bound keeps 2 * N, the length of mbasis, within int32_t.
  if (N < 1 || n < 1 || n > N || N > INT32_MAX / 2) return 0;
  double **asset = dmatrix(1, n, 1, n);
  double *a = dvector(1, N);
  double *z = dvector(1, N);
  double **b = dmatrix(1, N, 1, N);
  int32_t *mbasis = ivector(1, 2 * N);
  if (!asset || !a || !z || !b || !mbasis) {
    release_ivector(mbasis, 1, 2 * N);
    release_dmatrix(b, 1, N, 1, N);
    release_dvector(z, 1, N);
    release_dvector(a, 1, N);
    release_dmatrix(asset, 1, n, 1, n);
    return 0;
  }
  for (int32_t i = 1; i <= n; ++i) {
    x[i] = 0.0;
    for (int32_t j = 1; j <= n; ++j) asset[i][j] = am[i][j];
  }
  for (int32_t i = 1; i <= N; ++i) {
    a[i] = 0.0;
    z[i] = 0.0;
    for (int32_t j = 1; j <= N; ++j) b[i][j] = i == j ? 1.0 : 0.0;
    // The starting basis (w_i in row i): what the start record shows when initia ends the run.
    mbasis[i] = 1;
    mbasis[N + i] = i;
  }
  int32_t ir = 0, izr = 0, nl1 = 0, nl2 = 0, l1 = 0, ne1 = 0, ne2 = 0, iter = 0;
  // One probe of the folder per call: without it the solve does no file work at all.
  const bool logging = diagnostic_folder_present();
  auto log = [&](const char *label) {
    if (logging) LogLcpState(iter, label, "a", N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, b, am, a, q, z, mbasis);
  };

  initia(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a, z, b, am, q, mbasis);
  log("after initia");
  // Bounded: ties in the ratio test can make the lowest-row rule cycle.
  while (ir < status_solution && iter < pass_limit) {
    ++iter;
    newbas(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a, z, b, am, q, mbasis);
    if (iter <= 100) log("after newbas ");
    // newbas may just have ended the run; sort would then replace the status in ir with a row.
    if (ir < status_solution) sort(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a, z, b, am, q, mbasis);
    log("after sort ");
    if (ir < status_solution) pivot(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a, z, b, am, q, mbasis);
    log("after pivot ");
  }

  // A run stopped by the pass limit still has a row number in ir, so it counts as unsolved like a
  // ray.
  const bool solved = ir == status_solution;
  if (solved) {
    for (int32_t j = 1; j <= N; ++j) {
      const int32_t kind = mbasis[j], e = mbasis[N + j];
      // Only z variables within 1..n are copied: the artificial one has index 0. Values below zero
      // are raised to zero.
      if (e >= 1 && e <= n && kind != 1) x[e] = q[j] >= 0.0 ? q[j] : 0.0;
    }
  }
  // A run without a solution leaves x at zero and reports the objective 0.0.
  *objective = solved ? QuadraticFormFull(asset, x, n) : 0.0;

  release_dmatrix(b, 1, N, 1, N);
  release_ivector(mbasis, 1, 2 * N);
  release_dmatrix(asset, 1, n, 1, n);
  release_dvector(a, 1, N);
  release_dvector(z, 1, N);
  return solved ? 1 : -1;
}

int32_t SolveLcp(int32_t N, int32_t n, double **am, double *q, double *x, double *objective) {
  return SolveLcpWithPassLimit(N, n, am, q, x, objective, LcpPassLimit(N));
}

}  // namespace quendar
