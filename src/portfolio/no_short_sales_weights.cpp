/*
 * Turns each caller array into a complementarity problem, solves it and hands back either the
 * weights or x'Qx. An entry point first works out the array length and the order N for its layout
 * and has both checked, since nothing may be allocated or read before that. It then passes
 * solve_built a lambda that fills M and q through one of the Setup builders or
 * build_budget_problem. N must agree with the rows that builder writes, because M and q are sized
 * from it alone.
 */
#include "portfolio/no_short_sales_weights.h"

#include "numeric/bounded_owner.h"
#include "portfolio/diagnostic_file.h"
#include "portfolio/lcp_solver.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/problem_sizes.h"
#include "portfolio/weight_common.h"

namespace quendar {

namespace {

// Equal to the success result, so a caller can tell a refusal only by w being left as it was.
constexpr int16_t weights_rejected = 1;
constexpr double variance_rejected = 0.0;

// Counts and pointer of a problem over n assets with k and m constraint blocks
// whose array holds `length` elements and whose order is N.
bool acceptable(const double *array, int32_t n, int32_t k, int32_t m, int64_t length, int64_t N) {
  return weight_call_acceptable(array, n, k, m, length, solver_call_bytes(N, n));
}

// Allocates the problem of order N, builds it with build(M, q) (false: nothing
// to solve, the weights are 0), with hook passes it to NoopSystemHook (the
// course of vbVSSN and vbVRSSN), solves it for n weights and hands them to w
// (when not null) and x'Qx to *objective. False, with nothing written, when
// the work storage could not be had.
template <class Build>
bool solve_built(int32_t N, int32_t n, bool hook, Build &&build, double *w, double *objective) {
  OwnedMatrix<double> M(1, N, 1, N);
  OwnedVector<double> q(1, N);
  OwnedVector<double> x(1, n);
  if (!M || !q || !x) return false;
  // These zeros are the answer when build returns false, because the solver is then skipped.
  for (int32_t i = 1; i <= n; ++i) x[i] = 0.0;
  const bool built = build(M.get(), q.get());
  // Reached even when build returned false, so the hook can be handed a partly filled system.
  if (hook) NoopSystemHook(N, M, q);
  double value = 0.0;
  // A 0 from SolveLcp is treated like failed storage: the return comes before w and *objective are
  // written.
  if (built && SolveLcp(N, n, M, q, x, &value) == 0) return false;
  if (w)
    for (int32_t i = 1; i <= n; ++i) w[i - 1] = x[i];
  *objective = value;
  return true;
}

int16_t weights_result(bool done) { return done ? 1 : weights_rejected; }

template <class Build>
int16_t solve_weights(int32_t N, int32_t n, Build &&build, double *w) {
  double objective = 0.0;
  return weights_result(solve_built(N, n, false, build, w, &objective));
}

template <class Build>
double solve_variance(int32_t N, int32_t n, Build &&build) {
  double objective = 0.0;
  // The hook is on for every caller of this helper; a routine that must bypass it calls
  // solve_built itself.
  return solve_built(N, n, true, build, nullptr, &objective) ? objective : variance_rejected;
}

// n means, n^2 covariances and one target: 13 values for n = 3.
int64_t target_length(int32_t n) { return n + square(n) + 1; }
// Each constraint takes n coefficients and its right-hand side, so n = 3, k = 1, m = 2 needs 3 * 4
// = 12 values.
int64_t blocks_length(int32_t n, int32_t k, int32_t m) { return (static_cast<int64_t>(k) + m) * (n + 1); }
// An equality takes two opposite rows and an inequality one; the 4 are the full investment and
// target mean pairs. For n = 3, k = 1, m = 2 the order is 3 + 2 + 2 + 4 = 11.
int64_t restricted_order(int32_t n, int32_t k, int32_t m) { return n + 2 * static_cast<int64_t>(k) + m + 4; }
int64_t general_order(int32_t n, int32_t k, int32_t m) { return n + 2 * static_cast<int64_t>(k) + m; }

bool budget_acceptable(const double *array, const double *w, int16_t n) {
  // The means count towards the length even for WMVPSSN, which steps over them to reach the
  // covariances.
  return w && acceptable(array, n, 0, 0, n + square(n), n + 2);
}

bool asset_major_acceptable(const double *array, const double *w, int16_t a, int16_t m, int64_t N) {
  // The table holds m coefficients per asset, then m right-hand sides: 10 values for a = 4, m = 2.
  return w && acceptable(array, a, 0, m, (static_cast<int64_t>(a) + 1) * m, N);
}

// The budget problem (build_budget_problem) of order n + 2 solved into w.
int16_t budget_weights(const double *mu, const double *sigma, int16_t n, double lambda, double *w) {
  return solve_weights(
      n + 2, n,
      [&](double **M, double *q) {
        build_budget_problem(n, mu, sigma, lambda, M, q);
        return true;
      },
      w);
}

// Rewrites "Growth.txt" in the diagnostic folder: n as "%4d ", then each of the
// n + n^2 values as "\n %14.10E". Skipped silently when it cannot be opened.
void write_growth_dump(const double *array, int16_t n) {
  DiagnosticFile f;
  if (!diagnostic_open(f, "Growth.txt", true)) return;
  diagnostic_int(f, n, 4);
  diagnostic_text(f, " ");
  const int64_t count = n + square(n);
  for (int64_t i = 0; i < count; ++i) {
    // The break precedes each value, so the file ends right after the last number.
    diagnostic_text(f, "\n ");
    diagnostic_exponent(f, array[i], 14, 10);
  }
  diagnostic_close(f);
}

}  // namespace

int16_t vbWSSN(const double *array, double *w, int16_t n) {
  if (!w || !acceptable(array, n, 0, 0, target_length(n), n + 4)) return weights_rejected;
  // With means 0.05 and 0.10 and a target of 0.20, SetupSSN returns 0, so w is filled with zeros
  // and the result is still 1.
  return solve_weights(n + 4, n, [&](double **M, double *q) { return SetupSSN(n, array, M, q) == 1; }, w);
}

double vbVSSN(const double *array, int16_t n) {
  if (!acceptable(array, n, 0, 0, target_length(n), n + 4)) return variance_rejected;
  return solve_variance(n + 4, n, [&](double **M, double *q) { return SetupSSN(n, array, M, q) == 1; });
}

int16_t vbWRSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m) {
  const int64_t N = restricted_order(n, k, m);
  if (!w || !acceptable(array, n, k, m, target_length(n) + blocks_length(n, k, m), N)) return weights_rejected;
  // Narrowing N relies on the check above, whose work bound keeps the order within an int32.
  return solve_weights(
      static_cast<int32_t>(N), n, [&](double **M, double *q) { return SetupRSSN(n, k, m, array, M, q) == 1; }, w);
}

double vbVRSSN(const double *array, int16_t n, int16_t k, int16_t m) {
  const int64_t N = restricted_order(n, k, m);
  if (!acceptable(array, n, k, m, target_length(n) + blocks_length(n, k, m), N)) return variance_rejected;
  return solve_variance(static_cast<int32_t>(N), n,
                        [&](double **M, double *q) { return SetupRSSN(n, k, m, array, M, q) == 1; });
}

int16_t vbWGSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m) {
  const int64_t N = general_order(n, k, m);
  if (!w || !acceptable(array, n, k, m, square(n) + blocks_length(n, k, m), N)) return weights_rejected;
  return solve_weights(
      static_cast<int32_t>(N), n, [&](double **M, double *q) { return SetupGSSN(n, k, m, array, M, q) == 1; }, w);
}

double vbVGSSN(const double *array, int16_t n, int16_t k, int16_t m) {
  const int64_t N = general_order(n, k, m);
  if (!acceptable(array, n, k, m, square(n) + blocks_length(n, k, m), N)) return variance_rejected;
  double objective = 0.0;
  // Goes to solve_built directly with the hook off, unlike the other two variance routines.
  const bool done = solve_built(static_cast<int32_t>(N), n, false,
                                [&](double **M, double *q) { return SetupGSSN(n, k, m, array, M, q) == 1; },
                                nullptr, &objective);
  return done ? objective : variance_rejected;
}

int16_t WMVPSSN(const double *array, double *w, int16_t n) {
  if (!budget_acceptable(array, w, n)) return weights_rejected;
  // Null means make the linear term zero, leaving variance alone to be minimised under full
  // investment.
  return budget_weights(nullptr, array + n, n, 1.0, w);
}

int16_t WGeneralSSN(const double *array, double *w, int16_t n, double lambda) {
  if (!budget_acceptable(array, w, n)) return weights_rejected;
  // lambda multiplies the covariances and not the means, so a larger value gives variance more
  // weight against mean return.
  return budget_weights(array, array + n, n, lambda, w);
}

int16_t WGrowthSSN(const double *array, double *w, int16_t n) {
  if (!budget_acceptable(array, w, n)) return weights_rejected;
  // Dumped after the check, so all n + n^2 values may be read, and before the solve, so the file
  // is written even if work storage then fails.
  write_growth_dump(array, n);
  return budget_weights(array, array + n, n, 1.0, w);
}

int16_t vbWRMLN(const double *array, double *w, int16_t a, int16_t m) {
  // Two rows for each of the m equalities plus two for full investment; with the identity as Q,
  // the sum of squared weights is minimised.
  const int64_t N = a + 2 * static_cast<int64_t>(m) + 2;
  if (!asset_major_acceptable(array, w, a, m, N)) return weights_rejected;
  return solve_weights(
      static_cast<int32_t>(N), a, [&](double **M, double *q) { return SetupWRMLN(a, m, array, M, q) == 1; }, w);
}

int16_t vbQRMLN(const double *array, double *w, int16_t a, int16_t m) {
  // No full investment rows here, so the weights sum to 1 only if the caller's constraints require
  // it.
  const int64_t N = a + 2 * static_cast<int64_t>(m);
  if (!asset_major_acceptable(array, w, a, m, N)) return weights_rejected;
  return solve_weights(
      static_cast<int32_t>(N), a, [&](double **M, double *q) { return SetupQRMLN(a, m, array, M, q) == 1; }, w);
}

}  // namespace quendar
