#include "portfolio/nearest_asset.h"

#include <cmath>

#include "numeric/bounded_owner.h"
#include "numeric/lu.h"
#include "numeric/matrix_products.h"
#include "portfolio/equality_check.h"
#include "portfolio/problem_sizes.h"
#include "portfolio/weight_common.h"

namespace quendar {

namespace {

constexpr int16_t unusable = 1;

// The ranking's P, D and r, and for WNearestA its system of order k + 1.
uint64_t ranking_work_bytes(int16_t a, int16_t k, bool system) {
  const uint64_t ranking = work_sum({dmatrix_bytes(1, a, 1, k), dvector_bytes(1, a), ivector_bytes(1, a)});
  return work_add(ranking, system ? bordered_call_bytes(static_cast<int64_t>(k) + 1) : 0);
}

// The counts and pointers of a call; k >= a is refused too (it names no nearest set).
bool acceptable(const double *array, const double *w, int16_t a, int16_t k, bool system) {
  return w && weight_call_acceptable(array, a, k, 0, (static_cast<int64_t>(a) + 1) * k,
                                     ranking_work_bytes(a, k, system)) && k < a;
}

// Standardises the attributes into P (a x k), forms the distances D and orders
// the first L positions of r by nearness. False when an attribute has zero spread.
bool rank_assets(const double *array, int32_t a, int32_t k, int32_t L, double **P, double *D, int32_t *r) {
  const double *target = array + static_cast<int64_t>(a) * k;
  bool spread = true;
  for (int32_t i = 1; i <= k; ++i) {
    double s1 = 0.0, s2 = 0.0;
    const double first = array[i - 1];
    bool all_equal = true;
    for (int32_t j = 1; j <= a; ++j) {
      const double x = array[static_cast<int64_t>(j - 1) * k + (i - 1)];
      P[j][i] = x;
      s1 += x;
      s2 += x * x;
      all_equal = all_equal && x == first;
    }
    const double variance = (s2 - s1 * s1 / a) / a;
    // Equal values can leave a tiny variance of either sign from rounding: zero spread all the same.
    if (all_equal || !(variance > 0.0)) {
      spread = false;
      continue;
    }
    const double sd = std::sqrt(variance);
    for (int32_t j = 1; j <= a; ++j) P[j][i] = (P[j][i] - target[i - 1]) / sd;
  }
  if (!spread) return false;
  for (int32_t j = 1; j <= a; ++j) {
    double d = 0.0;
    for (int32_t i = 1; i <= k; ++i) d += std::sqrt(P[j][i] * P[j][i]);
    D[j] = d;
    r[j] = j;
  }
  for (int32_t p = 1; p <= L; ++p)
    for (int32_t q = p + 1; q <= a; ++q)
      if (D[p] > D[q]) {
        const double dt = D[p];
        D[p] = D[q];
        D[q] = dt;
        const int32_t rt = r[p];
        r[p] = r[q];
        r[q] = rt;
      }
  return true;
}

// Runs the common steps with work storage, then finish(P, r); releases everything.
template <class Finish>
int16_t with_ranking(const double *array, int16_t a, int16_t k, int32_t L, Finish &&finish) {
  OwnedMatrix<double> P(1, a, 1, k);
  OwnedVector<double> D(1, a);
  OwnedVector<int32_t> r(1, a);
  if (!P || !D || !r) return unusable;
  return rank_assets(array, a, k, L, P, D, r) ? finish(P.get(), r.get()) : 0;
}

void zero_weights(double *w, int32_t a) {
  for (int32_t j = 0; j < a; ++j) w[j] = 0.0;
}

}  // namespace

int16_t WNearestA(const double *array, double *w, int16_t a, int16_t k) {
  if (!acceptable(array, w, a, k, true)) return unusable;
  return with_ranking(array, a, k, k + 1, [&](double **, const int32_t *r) -> int16_t {
    const int32_t N = k + 1;
    OwnedMatrix<double> S(1, N, 1, N);
    OwnedMatrix<double> inverse(1, N, 1, N);
    OwnedVector<double> c(1, N);
    OwnedVector<double> s(1, N);
    if (!S || !inverse || !c || !s) return unusable;
    const double *target = array + static_cast<int64_t>(a) * k;
    for (int32_t j = 1; j <= N; ++j) S[1][j] = 1.0;
    c[1] = 1.0;
    for (int32_t i = 2; i <= N; ++i) {
      for (int32_t j = 1; j <= N; ++j) S[i][j] = array[static_cast<int64_t>(r[j] - 1) * k + (i - 2)];
      c[i] = target[i - 2];
    }
    // A singular system (a row of zeros, a zero pivot, or an answer that does not reproduce
    // the targets and the full investment) has no weights.
    if (invert_nonsingular(S, inverse, N) != 1) return 0;
    matrix_times_vector(inverse, c, s, N, N);
    if (!equalities_hold(S, c, s, 1, N, N)) return 0;
    zero_weights(w, a);
    for (int32_t j = 1; j <= N; ++j) w[r[j] - 1] = s[j];
    return 1;
  });
}

int16_t WNearestN(const double *array, double *w, int16_t a, int16_t k) {
  if (!acceptable(array, w, a, k, false)) return unusable;
  // The full ordering costs a^2 exchanges and only the one-attribute mix reads it:
  // other counts keep the spread test and zero weights, which do not depend on it.
  const int32_t ordered = k == 1 ? a : 0;
  return with_ranking(array, a, k, ordered, [&](double **P, const int32_t *r) -> int16_t {
    if (k != 1) {
      zero_weights(w, a);
      return 1;
    }
    const int32_t g = r[1];
    int32_t h = r[a];
    for (int32_t q = 2; q <= a; ++q)
      if (P[g][1] * P[r[q]][1] < 0.0) {
        h = r[q];
        break;
      }
    const double pg = P[g][1], ph = P[h][1];
    // Equal deviations (possible only through rounding) give no mix: treated as a zero spread.
    if (ph == pg) return 0;
    zero_weights(w, a);
    w[g - 1] = ph / (ph - pg);
    w[h - 1] = 1.0 - w[g - 1];
    return 1;
  });
}

}  // namespace quendar
