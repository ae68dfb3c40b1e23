// Portfolio-optimisation exports under arbitrary arguments, every array of
// exactly the size the export's interface requires. Besides the sanitizers,
// each call is checked for its rejected value and for leaving w untouched
// whenever it rejects.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"

using fuzz::Array;
using fuzz::count;
using fuzz::fill;
using fuzz::real;
using fuzz::size_of;

namespace {

// The solver and invert do work growing as the cube of their system's order:
// calls with accepted counts and a larger system are skipped as slow, not faulty.
constexpr int64_t max_order = 128;

// WNearestN orders all a assets by exchanges for a single attribute, a^2 steps
// by design: larger counts are skipped for the same reason.
constexpr int16_t max_ordered_assets = 4096;

// Every weight starts as this and must keep it when the export rejects the call.
constexpr double untouched = -7.25e77;

enum class Kind {
  closed_form,  // A-family weights: invert's status, 0 with w untouched when rejected
  solver,       // N-family weights: 1, w untouched when rejected
  variance,     // V exports: 0.0 when rejected, no w
  nearest,      // nearest-asset weights: 1 with w untouched when rejected or k >= a, 0 with w untouched
};

// What the harness knows of a call before making it.
struct Plan {
  Kind kind;
  int64_t length;   // elements of the input array
  int64_t weights;  // elements of w
  int64_t order;    // order of the system solved or inverted
  bool accepted;    // counts the export accepts
  bool untouched_anyway = false;  // accepted counts for which w must still be left alone (nearest: k >= a)
};

// Where a mean-covariance or covariance-constraint array holds its parts, so
// that some calls get a well-posed problem the solver has to pivot through:
// a positive definite covariance matrix, and a target inside the means.
struct Layout {
  int64_t assets = 0;
  int64_t covariance_at = -1;  // the means, if any, are the elements before it
  int64_t target_at = -1;
};

void make_well_posed(FuzzedDataProvider &in, const Layout &l, Array<double> &array) {
  const int64_t n = l.assets;
  if (n < 1 || l.covariance_at < 0) return;
  // Sigma = L L' + 0.01 I with L drawn from [-1, 1], written at covariance_at.
  Array<double> L(n * n);
  for (int64_t i = 0; i < L.size; ++i) L[i] = in.ConsumeFloatingPointInRange<double>(-1.0, 1.0);
  for (int64_t i = 0; i < n; ++i)
    for (int64_t j = 0; j < n; ++j) {
      double s = i == j ? 0.01 : 0.0;
      for (int64_t c = 0; c < n; ++c) s += L[i * n + c] * L[j * n + c];
      array[l.covariance_at + i * n + j] = s;
    }
  if (l.covariance_at == 0) return;
  double lo = 0.0, hi = 0.0;
  for (int64_t i = 0; i < n; ++i) {
    const double mu = array[i] = in.ConsumeFloatingPointInRange<double>(-0.2, 0.5);
    lo = i == 0 || mu < lo ? mu : lo;
    hi = i == 0 || mu > hi ? mu : hi;
  }
  if (l.target_at >= 0) array[l.target_at] = lo + in.ConsumeFloatingPointInRange<double>(0.0, 1.0) * (hi - lo);
}

[[noreturn]] void fail(const char *what, double result) {
  std::fprintf(stderr, "portfolio_fuzz: %s (result %.17g)\n", what, result);
  std::abort();
}

template <class Call>
void run(FuzzedDataProvider &in, const Plan &p, const Layout &layout, Call &&call) {
  if (p.length > fuzz::max_elements || p.weights > fuzz::max_elements) return;
  if (p.accepted && p.order > max_order) return;
  const bool null_array = in.ConsumeIntegralInRange<int>(0, 15) == 0;
  const bool null_w = p.kind != Kind::variance && in.ConsumeIntegralInRange<int>(0, 15) == 0;
  Array<double> array(p.length), w(p.weights);
  fill(in, array);
  if (p.accepted && in.ConsumeBool()) make_well_posed(in, layout, array);
  for (int64_t i = 0; i < w.size; ++i) w[i] = untouched;

  const double result = call(null_array ? nullptr : array.data, null_w ? nullptr : w.data);

  bool intact = true;
  for (int64_t i = 0; i < w.size; ++i) intact = intact && std::memcmp(&w[i], &untouched, sizeof untouched) == 0;
  const bool rejected = !p.accepted || null_array || null_w;
  switch (p.kind) {
    case Kind::closed_form:
      if (rejected && result != 0.0) fail("rejected closed-form call did not return 0", result);
      if (result != 0.0 && result != 1.0) fail("closed-form status neither 0 nor 1", result);
      if (result == 0.0 && !intact) fail("closed-form call returned 0 but wrote w", result);
      break;
    case Kind::solver:
      if (result != 1.0) fail("solver weights did not return 1", result);
      if (rejected && !intact) fail("rejected solver call wrote w", result);
      break;
    case Kind::variance:
      if (rejected && !(result == 0.0 && !std::signbit(result)))
        fail("rejected variance call did not return 0.0", result);
      break;
    case Kind::nearest:
      if (result != 0.0 && result != 1.0) fail("nearest-asset result neither 0 nor 1", result);
      if ((rejected || p.untouched_anyway) && result != 1.0)
        fail("rejected nearest-asset call did not return 1", result);
      if ((rejected || p.untouched_anyway || result == 0.0) && !intact) fail("nearest-asset call wrote w", result);
      break;
  }
}

template <class Call>
void run(FuzzedDataProvider &in, const Plan &p, Call &&call) {
  run(in, p, Layout{}, call);
}

int64_t sq(int64_t v) { return v * v; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int which = in.ConsumeIntegralInRange<int>(0, 24);
  const int16_t n = count<int16_t>(in), k = count<int16_t>(in), m = count<int16_t>(in);
  const int64_t n0 = size_of(n), k0 = size_of(k), m0 = size_of(m);

  // Array lengths of the layouts: mean-covariance with target and k + m blocks,
  // mean-covariance without target, covariance-constraint, asset-major (also the
  // m constraint-row blocks of a + 1 elements, and the attribute layout with k).
  const int64_t target = n0 + sq(n0) + 1, blocks_km = (k0 + m0) * (n0 + 1), blocks_k = k0 * (n0 + 1);
  const int64_t budget = n0 + sq(n0), asset_major = (n0 + 1) * m0, attributes = (n0 + 1) * k0;
  const bool n_ok = n >= 1, nk_ok = n >= 1 && k >= 0, nm_ok = n >= 1 && m >= 0, nkm_ok = nk_ok && m >= 0;
  const Layout with_target{n0, n0, n0 + sq(n0)}, means_first{n0, n0}, covariance_first{n0, 0};
  const Kind A = Kind::closed_form, N = Kind::solver, V = Kind::variance;

  switch (which) {
    // Solver path (N family and its variance twins).
    case 0:
      run(in, {N, target, n0, n0 + 4, n_ok}, with_target, [&](const double *x, double *w) { return vbWSSN(x, w, n); });
      break;
    case 1:
      run(in, {V, target, 0, n0 + 4, n_ok}, with_target, [&](const double *x, double *) { return vbVSSN(x, n); });
      break;
    case 2:
      run(in, {N, target + blocks_km, n0, n0 + 2 * k0 + m0 + 4, nkm_ok}, with_target,
          [&](const double *x, double *w) { return vbWRSSN(x, w, n, k, m); });
      break;
    case 3:
      run(in, {V, target + blocks_km, 0, n0 + 2 * k0 + m0 + 4, nkm_ok}, with_target,
          [&](const double *x, double *) { return vbVRSSN(x, n, k, m); });
      break;
    case 4:
      run(in, {N, sq(n0) + blocks_km, n0, n0 + 2 * k0 + m0, nkm_ok}, covariance_first,
          [&](const double *x, double *w) { return vbWGSSN(x, w, n, k, m); });
      break;
    case 5:
      run(in, {N, budget, n0, n0 + 2, n_ok}, means_first, [&](const double *x, double *w) { return WMVPSSN(x, w, n); });
      break;
    case 6: {
      const double lambda = real(in);
      run(in, {N, budget, n0, n0 + 2, n_ok}, means_first,
          [&](const double *x, double *w) { return WGeneralSSN(x, w, n, lambda); });
      break;
    }
    case 7:
      run(in, {N, budget, n0, n0 + 2, n_ok}, means_first,
          [&](const double *x, double *w) { return WGrowthSSN(x, w, n); });
      break;
    case 8:
      run(in, {N, asset_major, n0, n0 + 2 * m0 + 2, nm_ok},
          [&](const double *x, double *w) { return vbWRMLN(x, w, n, m); });
      break;
    case 9:
      run(in, {N, asset_major, n0, n0 + 2 * m0, nm_ok},
          [&](const double *x, double *w) { return vbQRMLN(x, w, n, m); });
      break;

    // Closed forms (A family and its variance twins).
    case 10:
      run(in, {A, target, n0, n0 + 2, n_ok}, with_target, [&](const double *x, double *w) { return vbWSSA(x, w, n); });
      break;
    case 11:
      run(in, {V, target, 0, n0 + 2, n_ok}, with_target, [&](const double *x, double *) { return vbVSSA(x, n); });
      break;
    case 12: {
      const int16_t unused = count<int16_t>(in);
      run(in, {A, target + blocks_k, n0, n0 + k0 + 2, nk_ok}, with_target,
          [&](const double *x, double *w) { return vbWRSSA(x, w, n, k, unused); });
      break;
    }
    case 13:
      run(in, {V, target + blocks_k, 0, n0 + k0 + 2, nk_ok}, with_target,
          [&](const double *x, double *) { return vbVRSSA(x, n, k); });
      break;
    case 14:
      run(in, {A, sq(n0) + blocks_k, n0, n0 + k0, nk_ok}, covariance_first,
          [&](const double *x, double *w) { return vbWGSSA(x, w, n, k); });
      break;
    case 15:
      run(in, {A, budget, n0, n0 + 1, n_ok}, means_first,
          [&](const double *x, double *w) { return WGrowthSSA(x, w, n); });
      break;
    case 16:
      run(in, {A, budget, n0, n0, n_ok}, means_first, [&](const double *x, double *w) { return WMVPSSA(x, w, n); });
      break;
    case 17:
      run(in, {A, asset_major, n0, n0 + m0 + 1, nm_ok},
          [&](const double *x, double *w) { return vbWRMLA(x, w, n, m); });
      break;
    case 18:
      run(in, {V, asset_major, 0, n0 + m0 + 1, nm_ok}, [&](const double *x, double *) { return vbVRMLA(x, n, m); });
      break;
    case 19:
      run(in, {A, asset_major, n0, n0 + m0, nm_ok}, [&](const double *x, double *w) { return vbQRMLA(x, w, n, m); });
      break;
    case 20:
      run(in, {A, asset_major, n0, n0 + m0 + 1, nm_ok},
          [&](const double *x, double *w) { return vbWRML1(x, w, n, m); });
      break;
    case 21:
      run(in, {A, asset_major, n0, n0 + m0, nm_ok}, [&](const double *x, double *w) { return vbWMLA(x, w, n, m); });
      break;
    case 22:
      run(in, {V, asset_major, 0, n0 + m0, nm_ok}, [&](const double *x, double *) { return vbVMLA(x, n, m); });
      break;

    // Nearest assets: a = n assets, k attributes.
    case 23:
      run(in, {Kind::nearest, attributes, n0, k0 + 1, nk_ok, k >= n},
          [&](const double *x, double *w) { return WNearestA(x, w, n, k); });
      break;
    case 24:
      if (k == 1 && n > max_ordered_assets) break;
      run(in, {Kind::nearest, attributes, n0, k0 + 1, nk_ok, k >= n},
          [&](const double *x, double *w) { return WNearestN(x, w, n, k); });
      break;
  }
  return 0;
}
