// Lanes behind lcp_entering_column and lcp_eliminate (see lcp_basis_lanes.h).
//
// Each vector unit's file includes this after its target pragma, so that the
// code below is compiled for that unit: everything here has internal linkage
// and this header includes nothing. The including file provides <cstdint>
// and LcpColumn (portfolio/lcp_basis_lanes.h).
#pragma once

namespace quendar {
namespace {

template <int W>
struct BasisVector {
  typedef double type __attribute__((vector_size(8 * W)));
};

template <int W>
struct BasisLanes {
  typedef typename BasisVector<W>::type type;

  static type load(const double *p) {
    type v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(double *p, const type &v) { __builtin_memcpy(p, &v, sizeof v); }
  static type broadcast(double x) {
    type v;
    for (int k = 0; k < W; ++k) v[k] = x;
    return v;
  }

  // out[i] = out[i] - col[i] * m, i = lo..hi.
  static void subtract_multiple(double *out, const double *col, double m, int32_t lo, int32_t hi) {
    const type mv = broadcast(m);
    int32_t i = lo;
    for (; i + W - 1 <= hi; i += W) store(out + i, load(out + i) - load(col + i) * mv);
    for (; i <= hi; ++i) out[i] = out[i] - col[i] * m;
  }

  // col[i] = col[i] - t * a[i], then, with next, next[i] = next[i] - col[i] * m, i = lo..hi.
  static void eliminate_range(double *col, const double *a, double t, double *next, double m, int32_t lo,
                              int32_t hi) {
    const type tv = broadcast(t);
    int32_t i = lo;
    if (next) {
      const type mv = broadcast(m);
      for (; i + W - 1 <= hi; i += W) {
        const type v = load(col + i) - tv * load(a + i);
        store(col + i, v);
        store(next + i, load(next + i) - v * mv);
      }
      for (; i <= hi; ++i) {
        col[i] = col[i] - t * a[i];
        next[i] = next[i] - col[i] * m;
      }
      return;
    }
    for (; i + W - 1 <= hi; i += W) store(col + i, load(col + i) - tv * load(a + i));
    for (; i <= hi; ++i) col[i] = col[i] - t * a[i];
  }

  static double entry(const LcpColumn &m, int32_t j) {
    return m.row ? m.am[j][m.col] / m.row[j] * m.factor : m.am[j][m.col];
  }

  static void entering_column(double *const *b, const LcpColumn &m, int32_t N, double *a) {
    for (int32_t i = 1; i <= N; ++i) a[i] = 0.0;
    for (int32_t j = 1; j <= N; ++j) subtract_multiple(a, b[j], entry(m, j), 1, N);
  }

  static void eliminate(double *const *b, double *q, const double *a, int32_t N, int32_t r, const LcpColumn &m,
                        double *next) {
    const double p = a[r];
    q[r] /= p;
    const double qr = q[r];
    // q[i] -= q[r] a[i] for i != r is the same range update with no next.
    eliminate_range(q, a, qr, nullptr, 0.0, 1, r - 1);
    eliminate_range(q, a, qr, nullptr, 0.0, r + 1, N);
    if (next)
      for (int32_t i = 1; i <= N; ++i) next[i] = 0.0;
    for (int32_t j = 1; j <= N; ++j) {
      double *column = b[j];
      const double t = column[r] / p;
      column[r] = t;
      const double mj = next ? entry(m, j) : 0.0;
      eliminate_range(column, a, t, next, mj, 1, r - 1);
      if (next) next[r] = next[r] - t * mj;
      eliminate_range(column, a, t, next, mj, r + 1, N);
    }
  }
};

}  // namespace
}  // namespace quendar
