// The complementary-pivot solver's two steps of order N^2, on the inverse of
// the basis held by columns (b[j][i] is its element in row i, column j), so
// that both run along contiguous storage in vector lanes. Every element sees
// the same operations in the same order as in a plain loop, each product and
// difference rounded on its own, so every vector unit gives the same bits.
#pragma once

#include <cstdint>

#include "numeric/vector_unit.h"

namespace quendar {

// Column col of M in the solver's units: entry j is am[j][col] / row[j] * factor
// (am[j][col] itself when row is null).
struct LcpColumn {
  double *const *am;
  int32_t col;
  const double *row;
  double factor;
};

// a[i] = -sum_j b(i, j) m_j over the column m, i = 1..N: from 0.0, subtracting
// the terms for j ascending (the entering z_col expressed in the basis).
void lcp_entering_column(VectorUnit unit, double *const *b, const LcpColumn &m, int32_t N, double *a);

// The pivot on row r with element p = a[r]: row r of b and q[r] are divided by
// p, then every other row i loses a[i] times row r (b and q alike). With next
// not null it also forms next as lcp_entering_column(m) would over the updated
// b, while each column is at hand. no_minus_zero tells that b holds no -0:
// columns whose multiplier row r / p is +0 are then left as they are, which
// the plain loop gives too. Returns whether b still holds no -0 (false also
// when it did not before).
bool lcp_eliminate(VectorUnit unit, double *const *b, double *q, const double *a, int32_t N, int32_t r,
                   const LcpColumn &m, double *next, bool no_minus_zero);

// One unit each; each lives in a file compiled for that unit. A processor with
// AVX-512 runs the AVX2 code: its eight lanes measured slower on these unaligned columns.
void lcp_entering_column_sse2(double *const *b, const LcpColumn &m, int32_t N, double *a);
void lcp_entering_column_avx2(double *const *b, const LcpColumn &m, int32_t N, double *a);
bool lcp_eliminate_sse2(double *const *b, double *q, const double *a, int32_t N, int32_t r,
                        const LcpColumn &m, double *next, bool no_minus_zero);
bool lcp_eliminate_avx2(double *const *b, double *q, const double *a, int32_t N, int32_t r,
                        const LcpColumn &m, double *next, bool no_minus_zero);

}  // namespace quendar
