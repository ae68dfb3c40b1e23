// Cross-product tiles in eight-lane double vectors, for processors with
// AVX-512F. The build never contracts a multiply and an add into one
// instruction, so every product and sum rounds exactly as in the two-lane tiles.
#include <cstddef>
#include <cstdint>

#include "numeric/cross_products.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC target("avx512f")
#endif
#include "numeric/cross_product_tiles.h"

namespace quendar {

namespace {
using Tiles = CrossProductTiles<8, by_build(6, 2), by_build(4, 2), by_build(8, 4)>;
}  // namespace

void accumulate_cross_products_avx512(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                      bool fresh) {
  Tiles::strided(rows, stride, count, n, P, fresh);
}

void row_table_cross_products_avx512(double *const *A, int32_t m, int32_t n, double *const *G) {
  Tiles::row_table(A, m, n, G);
}

void row_table_column_products_avx512(double *const *A, const double *x, int32_t m, int32_t n, double *y) {
  Tiles::column(A, x, m, n, y);
}

}  // namespace quendar

#if defined(__clang__)
#pragma clang attribute pop
#endif
