// Lanes behind lcp_entering_column and lcp_eliminate (see lcp_basis_lanes.h).
//
// Each vector unit's file includes this after its target pragma, so that the
// code below is compiled for that unit: everything here has internal linkage
// and this header includes nothing. The including file provides <cstdint>
// and LcpColumn (portfolio/lcp_basis_lanes.h).
//
// Columns go in groups of four: each stretch of rows of a and of the entering
// column being formed is read once for the group, and the group's columns are
// applied to it in ascending order, so every element still sees the plain
// loop's operations in the plain loop's order.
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
  static constexpr int32_t group = 4;

  static type load(const double *p) {
    type v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(double *p, const type &v) { __builtin_memcpy(p, &v, sizeof v); }
  // x in every lane (x - 0.0 is x for every x, -0.0 included).
  static type broadcast(double x) { return x - type{}; }

  static double entry(const LcpColumn &m, int32_t j) {
    return m.row ? m.am[j][m.col] / m.row[j] * m.factor : m.am[j][m.col];
  }

  // out[i] = out[i] - col_g[i] * m_g for g = 0..G-1 in turn, i = lo..hi.
  template <int G>
  static void subtract_multiples(double *out, double *const *col, const double *m, int32_t lo, int32_t hi) {
    type mv[G];
    for (int g = 0; g < G; ++g) mv[g] = broadcast(m[g]);
    int32_t i = lo;
    for (; i + W - 1 <= hi; i += W) {
      type o = load(out + i);
      for (int g = 0; g < G; ++g) o = o - load(col[g] + i) * mv[g];
      store(out + i, o);
    }
    for (; i <= hi; ++i)
      for (int g = 0; g < G; ++g) out[i] = out[i] - col[g][i] * m[g];
  }

  // For g = 0..G-1 in turn: col_g[i] = col_g[i] - t_g a[i], then, with next,
  // next[i] = next[i] - col_g[i] m_g; i = lo..hi. A column marked in keep is
  // left as it is (its t_g is +0 and the subtraction would change nothing).
  template <int G>
  static void eliminate_range(double *const *col, const double *a, const double *t, const bool *keep, double *next,
                              const double *m, int32_t lo, int32_t hi) {
    type tv[G], mv[G];
    for (int g = 0; g < G; ++g) {
      tv[g] = broadcast(t[g]);
      mv[g] = broadcast(next ? m[g] : 0.0);
    }
    int32_t i = lo;
    if (next) {
      for (; i + W - 1 <= hi; i += W) {
        const type av = load(a + i);
        type nv = load(next + i);
        for (int g = 0; g < G; ++g) {
          type v = load(col[g] + i);
          if (!keep[g]) {
            v = v - tv[g] * av;
            store(col[g] + i, v);
          }
          nv = nv - v * mv[g];
        }
        store(next + i, nv);
      }
      for (; i <= hi; ++i)
        for (int g = 0; g < G; ++g) {
          if (!keep[g]) col[g][i] = col[g][i] - t[g] * a[i];
          next[i] = next[i] - col[g][i] * m[g];
        }
      return;
    }
    for (; i + W - 1 <= hi; i += W) {
      const type av = load(a + i);
      for (int g = 0; g < G; ++g)
        if (!keep[g]) store(col[g] + i, load(col[g] + i) - tv[g] * av);
    }
    for (; i <= hi; ++i)
      for (int g = 0; g < G; ++g)
        if (!keep[g]) col[g][i] = col[g][i] - t[g] * a[i];
  }

  static void entering_column(double *const *b, const LcpColumn &m, int32_t N, double *a) {
    for (int32_t i = 1; i <= N; ++i) a[i] = 0.0;
    double mg[group];
    int32_t j = 1;
    for (; j + group - 1 <= N; j += group) {
      for (int g = 0; g < group; ++g) mg[g] = entry(m, j + g);
      subtract_multiples<group>(a, b + j, mg, 1, N);
    }
    for (; j <= N; ++j) {
      mg[0] = entry(m, j);
      subtract_multiples<1>(a, b + j, mg, 1, N);
    }
  }

  // Columns j..j+G-1 of the pivot on row r with element p. With keep_zero, a
  // column whose t is +0 keeps its entries (see eliminate). Clears *no_minus_zero
  // when a t of -0 is stored.
  template <int G>
  static void eliminate_columns(double *const *b, int32_t j, const double *a, int32_t N, int32_t r, double p,
                                const LcpColumn &m, double *next, bool keep_zero, bool *no_minus_zero) {
    double t[G], mg[G];
    bool keep[G];
    for (int g = 0; g < G; ++g) {
      double *column = b[j + g];
      t[g] = column[r] / p;
      column[r] = t[g];
      const bool zero = t[g] == 0.0, minus = __builtin_signbit(t[g]) != 0;
      keep[g] = keep_zero && zero && !minus;
      if (zero && minus) *no_minus_zero = false;
      mg[g] = next ? entry(m, j + g) : 0.0;
    }
    eliminate_range<G>(b + j, a, t, keep, next, mg, 1, r - 1);
    if (next)
      for (int g = 0; g < G; ++g) next[r] = next[r] - t[g] * mg[g];
    eliminate_range<G>(b + j, a, t, keep, next, mg, r + 1, N);
  }

  // A column whose t is +0 is left alone when that gives the plain loop's bits:
  // x - (+0) a[i] is x for finite a[i] unless x is -0 (the plain loop makes it
  // +0), so only when every a[i] is finite and the caller knows b has no -0.
  static bool eliminate(double *const *b, double *q, const double *a, int32_t N, int32_t r, const LcpColumn &m,
                        double *next, bool no_minus_zero) {
    const double p = a[r];
    q[r] /= p;
    // q[i] -= q[r] a[i] for i != r is the same range update on one column with no next.
    double *q_column[1] = {q};
    const double qr[1] = {q[r]};
    const bool keep_q[1] = {false};
    eliminate_range<1>(q_column, a, qr, keep_q, nullptr, nullptr, 1, r - 1);
    eliminate_range<1>(q_column, a, qr, keep_q, nullptr, nullptr, r + 1, N);
    bool keep_zero = no_minus_zero;
    for (int32_t i = 1; i <= N && keep_zero; ++i) keep_zero = __builtin_isfinite(a[i]);
    if (next)
      for (int32_t i = 1; i <= N; ++i) next[i] = 0.0;
    int32_t j = 1;
    for (; j + group - 1 <= N; j += group)
      eliminate_columns<group>(b, j, a, N, r, p, m, next, keep_zero, &no_minus_zero);
    for (; j <= N; ++j) eliminate_columns<1>(b, j, a, N, r, p, m, next, keep_zero, &no_minus_zero);
    return no_minus_zero;
  }
};

}  // namespace
}  // namespace quendar
