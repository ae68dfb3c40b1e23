#include "portfolio/closed_form_weights.h"

#include <cmath>

#include "numeric/bounded_owner.h"
#include "numeric/lu.h"
#include "numeric/matrix_products.h"
#include "portfolio/equality_check.h"
#include "portfolio/no_short_sales_problems.h"
#include "portfolio/problem_sizes.h"
#include "portfolio/weight_common.h"

namespace quendar {

namespace {

constexpr int16_t weights_rejected = 0;
constexpr double variance_rejected = 0.0;

// The counts and array of a call that solves a bordered system of order N.
bool acceptable(const double *array, int32_t n, int32_t k, int64_t length, int64_t N) {
  return weight_call_acceptable(array, n, k, 0, length, bordered_call_bytes(N));
}

// A[i][j] = Sigma(i, j) for i, j = 1..n, Sigma stored row by row from sigma.
void put_covariance_rows(int32_t n, const double *sigma, double **A) {
  // The matrix is 1-based and the array 0-based: with n = 3, Sigma(2, 1) is read from sigma[3].
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) A[i][j] = sigma[static_cast<int64_t>(i - 1) * n + (j - 1)];
}

// Border row r: coefficients coef[(i-1) * stride] into row r and column r, rhs into b[r].
void put_border(int32_t n, int32_t r, const double *coef, int64_t stride, double rhs, double **A, double *b) {
  // Writing the row and the column together keeps the system symmetric. The column carries the
  // constraint's multiplier into the asset equations.
  for (int32_t i = 1; i <= n; ++i) A[r][i] = A[i][r] = coef[(i - 1) * stride];
  b[r] = rhs;
}

void put_constant_border(int32_t n, int32_t r, double value, double rhs, double **A, double *b) {
  // Stride 0 makes put_border read the same value for each asset, so one double stands in for a
  // constant row.
  put_border(n, r, &value, 0, rhs, A, b);
}

// k constraint-row blocks of n + 1 elements from blocks, into rows r.., returns the next row.
int32_t put_blocks(int32_t n, int32_t k, int32_t r, const double *blocks, double **A, double *b) {
  for (int32_t j = 0; j < k; ++j, ++r) {
    // A block is n coefficients followed by its right-hand side. With n = 3 the second block
    // starts at blocks[4] and its right-hand side is blocks[7].
    const double *g = blocks + static_cast<int64_t>(j) * (n + 1);
    put_border(n, r, g, 1, g[n], A, b);
  }
  return r;
}

// The asset-major table's m constraints (column j, d_j) into rows r.., returns the next row.
int32_t put_asset_major(int32_t a, int32_t m, int32_t r, const double *array, double **A, double *b) {
  // The coefficients take a * m elements, with the m right-hand sides behind them. For a = 3 and m
  // = 2, constraint 1 (counting from 0) reads elements 1, 3 and 5, and its right-hand side is
  // element 7.
  const double *d = array + static_cast<int64_t>(a) * m;
  for (int32_t j = 0; j < m; ++j, ++r) put_border(a, r, array + j, m, d[j], A, b);
  return r;
}

// Allocates the system of order N over n assets, zeroes its border block and
// b[1..n], lets fill(A, b) write the rest, solves A s = b through the inverse
// and hands (A, s) to use. Result: 1 solved, 0 singular (a row of zeros or a
// zero pivot, or an answer that breaks the constraint rows n+1..N), -1 no work
// storage.
// hook: pass the built system to NoopSystemHook (vbVRSSA's course).
template <class Fill, class Use>
int32_t solve_bordered(int32_t N, int32_t n, bool hook, Fill &&fill, Use &&use) {
  OwnedMatrix<double> A(1, N, 1, N);
  OwnedMatrix<double> inverse(1, N, 1, N);
  OwnedVector<double> b(1, N);
  OwnedVector<double> s(1, N);
  if (!A || !inverse || !b || !s) return -1;
  for (int32_t r = n + 1; r <= N; ++r)
    for (int32_t c = n + 1; c <= N; ++c) A[r][c] = 0.0;
  for (int32_t i = 1; i <= n; ++i) b[i] = 0.0;
  fill(A.get(), b.get());
  if (hook) NoopSystemHook(N, A, b);
  if (invert_nonsingular(A, inverse, N) != 1) return 0;
  matrix_times_vector(inverse, b, s, N, N);
  if (!equalities_hold(A, b, s, n + 1, N, n)) return 0;
  use(A.get(), s.get());
  return 1;
}

// w is written only inside the callback, which runs only after a successful inversion, so both
// failure results leave it untouched. The multipliers in s[n+1..N] are dropped.
template <class Fill>
int16_t bordered_weights(int32_t N, int32_t n, double *w, Fill &&fill) {
  const int32_t result = solve_bordered(N, n, false, fill, [&](double **, const double *s) {
    for (int32_t i = 1; i <= n; ++i) w[i - 1] = s[i];
  });
  return result == 1 ? 1 : weights_rejected;
}

// The status needs no test: value keeps its rejected 0.0 unless the callback runs. The form is
// taken over order n, not N, so that the border rows stay out of the variance.
template <class Fill>
double bordered_form(int32_t N, int32_t n, bool hook, Fill &&fill) {
  double value = variance_rejected;
  solve_bordered(N, n, hook, fill, [&](double **A, const double *s) { value = QuadraticFormFull(A, s, n); });
  return value;
}

// Sigma row by row from element n; full investment and the target mean t at n + n^2;
// then k equality blocks behind t.
auto target_system(const double *array, int32_t n, int32_t k) {
  // Captured by value, because the returned closure outlives this function's parameters; the array
  // itself must stay valid until the solve ends.
  return [=](double **A, double *b) {
    // For n = 3 the means are elements 0..2, the covariances 3..11, the target is element 12 and
    // the first equality block starts at 13.
    const int64_t t_at = n + square(n);
    put_covariance_rows(n, array + n, A);
    put_constant_border(n, n + 1, 1.0, 1.0, A, b);
    put_border(n, n + 2, array, 1, array[t_at], A, b);
    put_blocks(n, k, n + 3, array + t_at + 1, A, b);
  };
}

// Sigma row by row from element 0, then k equality blocks.
auto general_system(const double *array, int32_t n, int32_t k) {
  return [=](double **A, double *b) {
    put_covariance_rows(n, array, A);
    put_blocks(n, k, n + 1, array + square(n), A, b);
  };
}

// Identity, the asset-major constraints, then (budget) all ones or (first) asset 1 alone, = 1.
enum class LastRow { none, budget, first };
auto asset_major_system(const double *array, int32_t a, int32_t m, LastRow last) {
  return [=](double **A, double *b) {
    put_identity(a, A);
    // r is the first row after the m constraints. The callers' N includes it for budget and first,
    // and leaves it out for none.
    const int32_t r = put_asset_major(a, m, a + 1, array, A, b);
    if (last == LastRow::budget) put_constant_border(a, r, 1.0, 1.0, A, b);
    if (last == LastRow::first) {
      put_constant_border(a, r, 0.0, 1.0, A, b);
      // Raises asset 1 alone in the zero row just written, on both sides of the diagonal, so the
      // row reads w1 = 1.
      A[r][1] = A[1][r] = 1.0;
    }
  };
}

// Identity and m constraint-row blocks of a + 1 elements.
auto row_block_system(const double *array, int32_t a, int32_t m) {
  return [=](double **A, double *b) {
    put_identity(a, A);
    put_blocks(a, m, a + 1, array, A, b);
  };
}

// For n = 3 and k = 2 this is 3 + 9 + 1 + 8 = 21 elements.
int64_t target_length(int32_t n, int32_t k) { return n + square(n) + 1 + static_cast<int64_t>(k) * (n + 1); }
// The row-block layout holds the same number of elements, m blocks of a + 1, so vbWMLA and vbVMLA
// use this length too.
int64_t asset_major_length(int32_t a, int32_t m) { return (static_cast<int64_t>(a) + 1) * m; }

}  // namespace

void NoopHookA() {}
void NoopHookB() {}
void NoopHookC() {}

int16_t vbWSSA(const double *array, double *w, int16_t n) {
  if (!w || !acceptable(array, n, 0, target_length(n, 0), n + 2)) return weights_rejected;
  return bordered_weights(n + 2, n, w, target_system(array, n, 0));
}

double vbVSSA(const double *array, int16_t n) {
  if (!acceptable(array, n, 0, target_length(n, 0), n + 2)) return variance_rejected;
  return bordered_form(n + 2, n, false, target_system(array, n, 0));
}

int16_t vbWRSSA(const double *array, double *w, int16_t n, int16_t k, int16_t) {
  const int64_t N = n + static_cast<int64_t>(k) + 2;
  if (!w || !acceptable(array, n, k, target_length(n, k), N)) return weights_rejected;
  return bordered_weights(static_cast<int32_t>(N), n, w, target_system(array, n, k));
}

double vbVRSSA(const double *array, int16_t n, int16_t k) {
  const int64_t N = n + static_cast<int64_t>(k) + 2;
  if (!acceptable(array, n, k, target_length(n, k), N)) return variance_rejected;
  // The one routine here that asks for the hook; the others pass false or go through
  // bordered_weights, which does.
  return bordered_form(static_cast<int32_t>(N), n, true, target_system(array, n, k));
}

// No budget row is added: if the weights are to sum to 1, one of the k blocks has to say so.
int16_t vbWGSSA(const double *array, double *w, int16_t n, int16_t k) {
  const int64_t N = n + static_cast<int64_t>(k);
  if (!w || !acceptable(array, n, k, square(n) + static_cast<int64_t>(k) * (n + 1), N)) return weights_rejected;
  return bordered_weights(static_cast<int32_t>(N), n, w, general_system(array, n, k));
}

double vbVGSSA(const double *array, int16_t n, int16_t k) {
  const int64_t N = n + static_cast<int64_t>(k);
  if (!acceptable(array, n, k, square(n) + static_cast<int64_t>(k) * (n + 1), N)) return variance_rejected;
  return bordered_form(static_cast<int32_t>(N), n, false, general_system(array, n, k));
}

int16_t WGrowthSSA(const double *array, double *w, int16_t n) {
  if (!w || !acceptable(array, n, 0, n + square(n), n + 1)) return weights_rejected;
  return bordered_weights(n + 1, n, w, [&](double **A, double *b) {
    put_covariance_rows(n, array + n, A);
    // The leading n elements become the linear term, so the asset equations read Sigma w +
    // multiplier = mean instead of having zero on the right. The only border row is full
    // investment.
    for (int32_t i = 1; i <= n; ++i) b[i] = array[i - 1];
    put_constant_border(n, n + 1, 1.0, 1.0, A, b);
  });
}

int16_t WMVPSSA(const double *array, double *w, int16_t n) {
  // Its system of order n and the inverse, the weights and invert's own storage: within the bordered total.
  if (!w || !acceptable(array, n, 0, n + square(n), n)) return weights_rejected;
  OwnedMatrix<double> A(1, n, 1, n);
  OwnedMatrix<double> inverse(1, n, 1, n);
  OwnedVector<double> x(1, n);
  if (!A || !inverse || !x) return weights_rejected;
  // The covariance matrix read column by column.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) A[i][j] = array[n + static_cast<int64_t>(j - 1) * n + (i - 1)];
  if (invert_nonsingular(A, inverse, n) != 1) return weights_rejected;
  double total = 0.0;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) total += inverse[i][j];
  double sum = 0.0;
  for (int32_t j = 1; j <= n; ++j) {
    double row = 0.0;
    for (int32_t c = 1; c <= n; ++c) row += inverse[j][c];
    x[j] = row / total;
    sum += x[j];
  }
  // An inverse summing to 0, or one that is not finite, gives no weights that sum to 1.
  if (!(total != 0.0 && std::fabs(sum - 1.0) <= equality_tolerance * (1.0 + n))) return weights_rejected;
  for (int32_t j = 1; j <= n; ++j) w[j - 1] = x[j];
  return 1;
}

// With the identity in place of a covariance matrix, the result is the constrained weight vector
// with the smallest sum of squares. For a = 2, m = 1 and array = {1, 0, 0.3}, the constraint fixes
// w1 = 0.3 and the budget row leaves 0.7 for asset 2.
int16_t vbWRMLA(const double *array, double *w, int16_t a, int16_t m) {
  const int64_t N = a + static_cast<int64_t>(m) + 1;
  if (!w || !acceptable(array, a, m, asset_major_length(a, m), N)) return weights_rejected;
  return bordered_weights(static_cast<int32_t>(N), a, w, asset_major_system(array, a, m, LastRow::budget));
}

double vbVRMLA(const double *array, int16_t a, int16_t m) {
  const int64_t N = a + static_cast<int64_t>(m) + 1;
  if (!acceptable(array, a, m, asset_major_length(a, m), N)) return variance_rejected;
  return bordered_form(static_cast<int32_t>(N), a, false, asset_major_system(array, a, m, LastRow::budget));
}

int16_t vbQRMLA(const double *array, double *w, int16_t a, int16_t m) {
  const int64_t N = a + static_cast<int64_t>(m);
  if (!w || !acceptable(array, a, m, asset_major_length(a, m), N)) return weights_rejected;
  return bordered_weights(static_cast<int32_t>(N), a, w, asset_major_system(array, a, m, LastRow::none));
}

int16_t vbWRML1(const double *array, double *w, int16_t a, int16_t m) {
  const int64_t N = a + static_cast<int64_t>(m) + 1;
  if (!w || !acceptable(array, a, m, asset_major_length(a, m), N)) return weights_rejected;
  return bordered_weights(static_cast<int32_t>(N), a, w, asset_major_system(array, a, m, LastRow::first));
}

int16_t vbWMLA(const double *array, double *w, int16_t a, int16_t m) {
  const int64_t N = a + static_cast<int64_t>(m);
  if (!w || !acceptable(array, a, m, asset_major_length(a, m), N)) return weights_rejected;
  return bordered_weights(static_cast<int32_t>(N), a, w, row_block_system(array, a, m));
}

double vbVMLA(const double *array, int16_t a, int16_t m) {
  const int64_t N = a + static_cast<int64_t>(m);
  if (!acceptable(array, a, m, asset_major_length(a, m), N)) return variance_rejected;
  return bordered_form(static_cast<int32_t>(N), a, false, row_block_system(array, a, m));
}

int16_t vbArrayLength(const double *array, int16_t n) {
  if (n < 1 || !array) return 1;
  // volatile keeps the reads from being optimised away, though their values are not used.
  volatile double last = 0.0;
  for (int32_t i = 0; i < n; ++i) last = array[i];
  (void)last;
  return n;
}

// Off-diagonal terms count once, not twice as in quadratic_form. For v = (1, 2) and K = [2 1; 1 3]
// the sum is 2 + 2 + 12 = 16, where the full form gives 18.
double vbUpperTriangleForm(const double *array, int16_t n) {
  if (n < 1 || !array) return 0.0;
  const double *v = array;
  const double *K = array + n;
  double sum = 0.0;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i; j <= n; ++j) sum += v[i - 1] * v[j - 1] * K[static_cast<int64_t>(i - 1) * n + (j - 1)];
  return sum;
}

// The same sum as dot_product with its arguments exchanged (terms y_i x_i).
double DotProductAlt(const double *x, const double *y, int32_t n) { return dot_product(y, x, n); }

}  // namespace quendar
