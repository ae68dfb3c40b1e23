// Register tiles behind accumulate_cross_products (see cross_products.h).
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

// Rows MR from i0, columns NV * W from j0: the products of each row t are
// added to their own accumulators, t ascending, multiply then add.
template <int W, int MR, int NV>
inline __attribute__((always_inline)) void cross_product_tile(const double *rows, ptrdiff_t stride,
                                                              int32_t count, int32_t i0, int32_t j0,
                                                              int32_t n, double *P, bool fresh) {
  typedef typename Lanes<W>::type V;
  V acc[MR][NV];
  for (int r = 0; r < MR; ++r)
    for (int v = 0; v < NV; ++v)
      acc[r][v] = fresh ? V{} : load_lanes<V>(P + static_cast<ptrdiff_t>(i0 + r) * n + j0 + v * W);
  for (int32_t t = 0; t < count; ++t) {
    const double *row = rows + static_cast<ptrdiff_t>(t) * stride;
    V xj[NV];
    for (int v = 0; v < NV; ++v) xj[v] = load_lanes<V>(row + j0 + v * W);
    for (int r = 0; r < MR; ++r) {
      const double xi = row[i0 + r];
      for (int v = 0; v < NV; ++v) acc[r][v] = xj[v] * xi + acc[r][v];
    }
  }
  for (int r = 0; r < MR; ++r)
    for (int v = 0; v < NV; ++v) store_lanes(P + static_cast<ptrdiff_t>(i0 + r) * n + j0 + v * W, acc[r][v]);
}

// The columns from j on that full tiles leave: single vectors of W, then of
// W/2 and so on down to single columns.
template <int W, int MR>
inline void cross_product_column_tail(const double *rows, ptrdiff_t stride, int32_t count, int32_t i0,
                                      int32_t j, int32_t n, double *P, bool fresh) {
  for (; j <= n - W; j += W) cross_product_tile<W, MR, 1>(rows, stride, count, i0, j, n, P, fresh);
  if constexpr (W > 1) cross_product_column_tail<W / 2, MR>(rows, stride, count, i0, j, n, P, fresh);
}

// Rows MR from i0, every column from i0 on.
template <int W, int MR, int NV>
inline void cross_product_strip(const double *rows, ptrdiff_t stride, int32_t count, int32_t i0, int32_t n,
                                double *P, bool fresh) {
  int32_t j = i0;
  for (; j <= n - NV * W; j += NV * W) cross_product_tile<W, MR, NV>(rows, stride, count, i0, j, n, P, fresh);
  cross_product_column_tail<W, MR>(rows, stride, count, i0, j, n, P, fresh);
}

// Blocks of rows small enough to stay in the second-level cache while every
// tile of the triangle passes over them.
inline int32_t cross_product_block_rows(int32_t n) {
  const int32_t rows = 32768 / (n > 0 ? n : 1);
  return rows < 16 ? 16 : rows > 4096 ? 4096 : rows;
}

// Vectors of W lanes, register tiles of MR rows by NV vectors.
template <int W, int MR, int NV>
void accumulate_cross_product_tiles(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh) {
  if (n <= 0) return;
  const int32_t block = cross_product_block_rows(n);
  int32_t t0 = 0;
  do {
    const int32_t kc = count - t0 < block ? count - t0 : block;
    const double *first_row = rows + static_cast<ptrdiff_t>(t0) * stride;
    int32_t i0 = 0;
    for (; i0 <= n - MR; i0 += MR) cross_product_strip<W, MR, NV>(first_row, stride, kc, i0, n, P, fresh);
    for (; i0 < n; ++i0) cross_product_strip<W, 1, NV>(first_row, stride, kc, i0, n, P, fresh);
    fresh = false;
    t0 += kc;
  } while (t0 < count);
}

}  // namespace
}  // namespace quendar
