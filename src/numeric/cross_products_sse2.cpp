// Cross-product tiles in two-lane double vectors: the baseline of both builds.
#include <cstddef>
#include <cstdint>

#include "numeric/cross_product_tiles.h"
#include "numeric/cross_products.h"

namespace quendar {

namespace {
using Tiles = CrossProductTiles<2, by_build(4, 2), 2, by_build(8, 4)>;
}  // namespace

void accumulate_cross_products_sse2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh) {
  Tiles::strided(rows, stride, count, n, P, fresh);
}

void row_table_cross_products_sse2(double *const *A, int32_t m, int32_t n, double *const *G) {
  Tiles::row_table(A, m, n, G);
}

void row_table_column_products_sse2(double *const *A, const double *x, int32_t m, int32_t n, double *y) {
  Tiles::column(A, x, m, n, y);
}

}  // namespace quendar
