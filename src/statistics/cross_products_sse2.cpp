// Cross-product tiles in two-lane double vectors: the baseline of both builds.
#include <cstddef>
#include <cstdint>

#include "statistics/cross_product_tiles.h"
#include "statistics/cross_products.h"

namespace quendar {

void accumulate_cross_products_sse2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh) {
  accumulate_cross_product_tiles<2, by_build(4, 2), 2>(rows, stride, count, n, P, fresh);
}

}  // namespace quendar
