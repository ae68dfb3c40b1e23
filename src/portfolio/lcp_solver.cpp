#include "portfolio/lcp_solver.h"

#include "numeric/bounded_owner.h"
#include "numeric/matrix_products.h"
#include "portfolio/diagnostic_file.h"
#include "portfolio/lcp_basis_lanes.h"
#include "portfolio/lcp_log.h"
#include "portfolio/lcp_units.h"

namespace quendar {

namespace {

constexpr int32_t run_goes_on = 1;
constexpr int32_t status_solution = 1000;
constexpr int32_t status_ray = 1001;
constexpr double pivot_tolerance = 1e-5;
// Below this order the solve is too short to gain from asking the processor for
// a wider unit (unless the C library answers the question).
constexpr int32_t small_order = vector_unit_question_is_cheap ? 0 : 64;

// Column col of the problem in the solver's units.
LcpColumn problem_column(double **am, int32_t col, const LcpUnits *units) {
  if (!units) return {am, col, nullptr, 1.0};
  return {am, col, units->row, units->column[col]};
}

// newbas on a unit, over am in the units (null: am's own). prepared, when not
// null, is the entering column the last pivot has already formed for the
// variable that left it.
int32_t newbas_on(VectorUnit unit, int32_t N, int32_t *ir, int32_t *nl1, int32_t *nl2, int32_t *ne1,
                  int32_t *ne2, double *a, double **b, double **am, const LcpUnits *units, const double *prepared) {
  if (*nl1 != 1 && *nl1 != 2) {
    *ir = status_solution;  // the artificial variable has left the basis
    return status_solution;
  }
  // w of row nl2 left: z of the same index enters, its column -am[.][ne2] in the basis;
  // z left: w enters, its column is column ne2 of the inverse.
  *ne1 = *nl1 == 1 ? 2 : 1;
  *ne2 = *nl2;
  if (prepared) {
    for (int32_t i = 1; i <= N; ++i) a[i] = prepared[i];
  } else if (*ne1 == 2) {
    lcp_entering_column(unit, b, problem_column(am, *ne2, units), N, a);
  } else {
    for (int32_t i = 1; i <= N; ++i) a[i] = b[*ne2][i];
  }
  return run_goes_on;
}

// pivot on a unit, over am in the units (null: am's own). With next not null
// it also forms there the entering column of the variable that this pivot
// makes leave (for the next newbas). *no_minus_zero tells, and is kept
// telling, that b holds no -0 (see lcp_eliminate).
int32_t pivot_on(VectorUnit unit, int32_t N, int32_t *ir, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
                 int32_t *ne2, const double *a, double **b, double **am, const LcpUnits *units, double *q,
                 int32_t *mbasis, double *next, bool *no_minus_zero) {
  const int32_t r = *ir;
  const int32_t leaving_kind = mbasis[r], leaving_index = mbasis[N + r];
  const bool fused = next && leaving_kind == 1;
  *no_minus_zero = lcp_eliminate(unit, b, q, a, N, r, problem_column(am, leaving_index, units),
                                 fused ? next : nullptr, *no_minus_zero);
  if (next && leaving_kind == 2)
    for (int32_t i = 1; i <= N; ++i) next[i] = b[leaving_index][i];
  *nl1 = leaving_kind;
  *nl2 = leaving_index;
  mbasis[r] = *ne1;
  mbasis[N + r] = *ne2;
  *l1 += 1;
  return run_goes_on;
}

// The caller's q from the solver's: each row's value in the unit of its basic variable.
void restore_units(int32_t N, const LcpUnits &units, const int32_t *mbasis, double *q) {
  for (int32_t r = 1; r <= N; ++r) q[r] *= lcp_variable_unit(units, mbasis[r], mbasis[N + r]);
}

}  // namespace

int64_t lcp_pass_limit(int32_t N) {
  const int64_t scaled = 50 * static_cast<int64_t>(N);
  return scaled > 1000 ? scaled : 1000;
}

int32_t initia(int32_t N, int32_t *ir, int32_t *izr, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *,
               int32_t *, double *, double *, double **b, double **, double *q, int32_t *mbasis) {
  *ir = 1;
  for (int32_t i = 2; i <= N; ++i)
    if (q[i] < q[*ir]) *ir = i;
  const double t = -q[*ir];
  if (t <= 0.0) {
    *ir = status_solution;
    return status_solution;
  }
  for (int32_t i = 1; i <= N; ++i) q[i] += t;
  q[*ir] = t;
  for (int32_t i = 1; i <= N; ++i) {
    b[*ir][i] = -1.0;  // column ir of the inverse
    mbasis[i] = 1;
    mbasis[N + i] = i;
  }
  *izr = *ir;
  *nl1 = 1;
  *nl2 = *ir;
  mbasis[*ir] = 3;
  mbasis[N + *ir] = 0;
  *l1 = 1;
  return run_goes_on;
}

int32_t newbas(int32_t N, int32_t *ir, int32_t *, int32_t *nl1, int32_t *nl2, int32_t *, int32_t *ne1,
               int32_t *ne2, double *a, double *, double **b, double **am, double *, int32_t *) {
  return newbas_on(VectorUnit::sse2, N, ir, nl1, nl2, ne1, ne2, a, b, am, nullptr, nullptr);
}

int32_t sort(int32_t N, int32_t *ir, int32_t *izr, int32_t *, int32_t *, int32_t *, int32_t *, int32_t *,
             double *a, double *, double **, double **, double *q, int32_t *) {
  int32_t row = 0;
  double best = 0.0;
  for (int32_t i = 1; i <= N; ++i) {
    if (!(a[i] > pivot_tolerance)) continue;
    const double ratio = q[i] / a[i];
    if (row == 0 || ratio < best) {
      row = i;
      best = ratio;
    }
  }
  if (row != 0) {
    *ir = row;
    return run_goes_on;
  }
  *ir = q[*izr] > pivot_tolerance ? status_ray : status_solution;
  return *ir;
}

int32_t pivot(int32_t N, int32_t *ir, int32_t *, int32_t *nl1, int32_t *nl2, int32_t *l1, int32_t *ne1,
              int32_t *ne2, double *a, double *, double **b, double **am, double *q, int32_t *mbasis) {
  bool no_minus_zero = false;  // a caller's b may hold anything
  return pivot_on(VectorUnit::sse2, N, ir, nl1, nl2, l1, ne1, ne2, a, b, am, nullptr, q, mbasis, nullptr,
                  &no_minus_zero);
}

int32_t solve_lcp_on_unit(VectorUnit unit, int32_t N, int32_t n, double **am, double *q, double *x,
                          double *objective, int64_t pass_limit) {
  if (N < 1 || n < 1 || n > N || N > INT32_MAX / 2 || !am || !q || !x || !objective ||
      !work_fits({lcp_work_bytes(N, n)}))
    return 0;
  OwnedMatrix<double> asset(1, n, 1, n);
  OwnedVector<double> a(1, N);
  OwnedVector<double> next(1, N);
  OwnedVector<double> z(1, N);
  OwnedMatrix<double> b(1, N, 1, N);
  OwnedVector<int32_t> mbasis(1, 2 * N);
  OwnedVector<double> row_unit(1, N);
  OwnedVector<double> column_unit(1, N);
  if (!asset || !a || !next || !z || !b || !mbasis || !row_unit || !column_unit) return 0;
  LcpUnits units = {false, 1.0, row_unit, column_unit};
  for (int32_t i = 1; i <= n; ++i) {
    x[i] = 0.0;
    for (int32_t j = 1; j <= n; ++j) asset[i][j] = am[i][j];
  }
  choose_lcp_units(N, n, am, q, units);
  // The steps read am in the units as they go; q is put in them here and back at the end.
  const LcpUnits *in_units = units.scaled ? &units : nullptr;
  if (in_units)
    for (int32_t i = 1; i <= N; ++i) q[i] /= units.row[i];
  for (int32_t i = 1; i <= N; ++i) {
    a[i] = 0.0;
    z[i] = 0.0;
    for (int32_t j = 1; j <= N; ++j) b[j][i] = i == j ? 1.0 : 0.0;
    // The starting basis (w_i in row i): what the start record shows when initia ends the run.
    mbasis[i] = 1;
    mbasis[N + i] = i;
  }
  int32_t ir = 0, izr = 0, nl1 = 0, nl2 = 0, l1 = 0, ne1 = 0, ne2 = 0, iter = 0;
  // One probe of the folder per call: without it the solve does no file work at all.
  const bool logging = diagnostic_folder_present();
  int32_t a_pivot_row = 0;  // a is still in the basis before the pivot on this row
  auto log = [&](const char *label) {
    if (logging)
      log_lcp_state_in_units(iter, label, "a", N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, b, am, a, q, z,
                             mbasis, in_units, a_pivot_row);
  };

  int32_t state = initia(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a, z, b, am, q, mbasis);
  log("after initia");
  bool prepared = false;
  // The starting inverse (ones, zeros and initia's column of -1) holds no -0; pivots
  // divide by elements above the tolerance, so only an underflow can make one.
  bool no_minus_zero = true;
  // Bounded: ties in the ratio test can make the lowest-row rule cycle.
  while (state == run_goes_on && iter < pass_limit) {
    ++iter;
    state = newbas_on(unit, N, &ir, &nl1, &nl2, &ne1, &ne2, a, b, am, in_units, prepared ? next.get() : nullptr);
    if (state == run_goes_on) a_pivot_row = 0;
    if (iter <= 100) log("after newbas ");
    if (state == run_goes_on) state = sort(N, &ir, &izr, &nl1, &nl2, &l1, &ne1, &ne2, a, z, b, am, q, mbasis);
    log("after sort ");
    if (state == run_goes_on) {
      pivot_on(unit, N, &ir, &nl1, &nl2, &l1, &ne1, &ne2, a, b, am, in_units, q, mbasis, next, &no_minus_zero);
      prepared = true;
      a_pivot_row = ir;
    }
    log("after pivot ");
  }

  const bool solved = state == status_solution;
  if (solved) {
    // Asset variables have the unit 1: their values need no conversion.
    for (int32_t j = 1; j <= N; ++j) {
      const int32_t kind = mbasis[j], e = mbasis[N + j];
      if (e >= 1 && e <= n && kind != 1) x[e] = q[j] >= 0.0 ? q[j] : 0.0;
    }
  }
  // A run without a solution leaves x at zero and reports the objective 0.0.
  *objective = solved ? QuadraticFormFull(asset, x, n) : 0.0;
  if (in_units) restore_units(N, units, mbasis, q);
  return solved ? 1 : -1;
}

int32_t solve_lcp_with_pass_limit(int32_t N, int32_t n, double **am, double *q, double *x, double *objective,
                                  int64_t pass_limit) {
  // AVX2 when the processor has it: its four lanes beat AVX-512's eight on these
  // unaligned columns (measured), and SSE2's two.
  const VectorUnit unit =
      N >= small_order && vector_unit_available(VectorUnit::avx2) ? VectorUnit::avx2 : VectorUnit::sse2;
  return solve_lcp_on_unit(unit, N, n, am, q, x, objective, pass_limit);
}

int32_t SolveLcp(int32_t N, int32_t n, double **am, double *q, double *x, double *objective) {
  return solve_lcp_with_pass_limit(N, n, am, q, x, objective, lcp_pass_limit(N));
}

}  // namespace quendar
