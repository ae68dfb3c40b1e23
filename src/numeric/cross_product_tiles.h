// Register tiles behind the cross-product sums of cross_products.h.
//
// Each vector unit's file includes this after its target pragma, so that the
// code below is compiled for that unit: everything here has internal linkage
// (each file keeps its own copy) and this header includes nothing, so no
// shared inline function is ever compiled for a wider unit than its callers.
// The including file provides <cstddef> and <cstdint> first.
#pragma once

namespace quendar {
namespace {

// Tile sizes: x86-64 has 16 vector registers (32 with AVX-512), the 32-bit build 8.
#if defined(__x86_64__)
constexpr int by_build(int x86_64, int) { return x86_64; }
#else
constexpr int by_build(int, int i686) { return i686; }
#endif

// The tables read: row t (from 0) with its columns from place 0.
struct StridedRows {  // rows `stride` doubles apart (a 1-based vector v is {v + 1, 1})
  const double *first;
  ptrdiff_t stride;
  const double *row(int32_t t) const { return first + static_cast<ptrdiff_t>(t) * stride; }
  StridedRows from(int32_t t) const { return StridedRows{row(t), stride}; }
};
struct TableRows {  // a 1-based row table: row t is table[t + 1], column 1 at place 0
  double *const *table;
  const double *row(int32_t t) const { return table[t + 1] + 1; }
  TableRows from(int32_t t) const { return TableRows{table + t}; }
};

// The left table of a triangle: the table read itself, whose row each tile
// then fetches once.
struct SameRows {
  SameRows from(int32_t) const { return SameRows{}; }
};

// The sums written: entry (i, j) from 0 is row(i)[j].
struct FlatSums {  // n x n, row by row
  double *first;
  int32_t n;
  double *row(int32_t i) const { return first + static_cast<ptrdiff_t>(i) * n; }
};
struct TableSums {  // a 1-based row table
  double *const *table;
  double *row(int32_t i) const { return table[i + 1] + 1; }
};
struct VectorSums {  // a 1-based vector: the one row 0 of a product with one left column
  double *v;
  double *row(int32_t) const { return v + 1; }
};

template <class A, class B>
inline constexpr bool same_type = false;
template <class A>
inline constexpr bool same_type<A, A> = true;

// W doubles in one vector; one double alone for W = 1.
template <int W>
struct Lanes {
  typedef double type __attribute__((vector_size(8 * W)));
};
template <>
struct Lanes<1> {
  typedef double type;
};

template <class V>
inline V load_lanes(const double *p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}

template <class V>
inline void store_lanes(double *p, const V &v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// Entries (i, j) for the left columns i of MR from i0 and the columns j of NV * W
// from j0: the products left(t, i) rows(t, j) of each row t are added to their
// own accumulators, t ascending, multiply then add.
template <int W, int MR, int NV, class Left, class Rows, class Sums>
inline __attribute__((always_inline)) void cross_product_tile(Left left, Rows rows, int32_t count, int32_t i0,
                                                              int32_t j0, Sums P, bool fresh) {
  typedef typename Lanes<W>::type V;
  V acc[MR][NV];
  for (int r = 0; r < MR; ++r)
    for (int v = 0; v < NV; ++v) acc[r][v] = fresh ? V{} : load_lanes<V>(P.row(i0 + r) + j0 + v * W);
  for (int32_t t = 0; t < count; ++t) {
    const double *row = rows.row(t);
    const double *left_row;
    if constexpr (same_type<Left, SameRows>)
      left_row = row;
    else
      left_row = left.row(t);
    V xj[NV];
    for (int v = 0; v < NV; ++v) xj[v] = load_lanes<V>(row + j0 + v * W);
    for (int r = 0; r < MR; ++r) {
      const double xi = left_row[i0 + r];
      for (int v = 0; v < NV; ++v) acc[r][v] = xj[v] * xi + acc[r][v];
    }
  }
  for (int r = 0; r < MR; ++r)
    for (int v = 0; v < NV; ++v) store_lanes(P.row(i0 + r) + j0 + v * W, acc[r][v]);
}

// Left columns MR from i0 and the columns from j on: tiles of NV vectors of W
// lanes while they fit, then of NV/2 vectors, and so on down to single
// vectors, then vectors of W/2 lanes, down to single columns.
template <int W, int MR, int NV, class Left, class Rows, class Sums>
inline void cross_product_columns(Left left, Rows rows, int32_t count, int32_t i0, int32_t j, int32_t n, Sums P,
                                  bool fresh) {
  for (; j <= n - NV * W; j += NV * W) cross_product_tile<W, MR, NV>(left, rows, count, i0, j, P, fresh);
  if constexpr (NV > 1)
    cross_product_columns<W, MR, NV / 2>(left, rows, count, i0, j, n, P, fresh);
  else if constexpr (W > 1)
    cross_product_columns<W / 2, MR, 1>(left, rows, count, i0, j, n, P, fresh);
}

// Blocks of rows small enough to stay in the second-level cache while every
// tile of the triangle passes over them.
inline int32_t cross_product_block_rows(int32_t n) {
  const int32_t rows = 32768 / (n > 0 ? n : 1);
  return rows < 16 ? 16 : rows > 4096 ? 4096 : rows;
}

// Strips of MR left columns while they fit, each taking the columns from its
// first left column on; then of MR/2 left columns, and so on down to one
// (whose tiles are of NV1 vectors).
template <int W, int MR, int NV, int NV1, class Left, class Rows, class Sums>
inline void cross_product_strips(Left left, int32_t left_columns, Rows rows, int32_t count, int32_t i0, int32_t n,
                                 Sums P, bool fresh) {
  constexpr int nv = MR > 1 ? NV : NV1;
  for (; i0 <= left_columns - MR; i0 += MR) cross_product_columns<W, MR, nv>(left, rows, count, i0, i0, n, P, fresh);
  if constexpr (MR > 1) cross_product_strips<W, MR / 2, NV, NV1>(left, left_columns, rows, count, i0, n, P, fresh);
}

// Entries (i, j), i < left_columns, i <= j < n, of the sums over rows
// 0..count-1 of left(t, i) rows(t, j): the triangle of a table's cross
// products when left is the table itself (left_columns = n), the products of
// one column with every column of the table when left is that column
// (left_columns = 1). Vectors of W lanes, register tiles of MR left columns by
// NV vectors, and of one left column by NV1 vectors.
template <int W, int MR, int NV, int NV1, class Left, class Rows, class Sums>
void accumulate_cross_product_tiles(Left left, int32_t left_columns, Rows rows, int32_t count, int32_t n, Sums P,
                                    bool fresh) {
  if (n <= 0) return;
  const int32_t block = cross_product_block_rows(n);
  int32_t t0 = 0;
  do {
    const int32_t kc = count - t0 < block ? count - t0 : block;
    cross_product_strips<W, MR, NV, NV1>(left.from(t0), left_columns, rows.from(t0), kc, 0, n, P, fresh);
    fresh = false;
    t0 += kc;
  } while (t0 < count);
}

// The entries of cross_products.h for one unit's tiles: vectors of W lanes,
// register tiles of MR left columns by NV vectors and of one by NV1 vectors.
template <int W, int MR, int NV, int NV1>
struct CrossProductTiles {
  static void strided(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P, bool fresh) {
    accumulate_cross_product_tiles<W, MR, NV, NV1>(SameRows{}, n, StridedRows{rows, stride}, count, n, FlatSums{P, n},
                                                   fresh);
  }
  static void row_table(double *const *A, int32_t m, int32_t n, double *const *G) {
    accumulate_cross_product_tiles<W, MR, NV, NV1>(SameRows{}, n, TableRows{A}, m, n, TableSums{G}, true);
  }
  static void column(double *const *A, const double *x, int32_t m, int32_t n, double *y) {
    accumulate_cross_product_tiles<W, MR, NV, NV1>(StridedRows{x + 1, 1}, 1, TableRows{A}, m, n, VectorSums{y},
                                                   true);
  }
};

}  // namespace
}  // namespace quendar
