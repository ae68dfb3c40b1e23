// Cross-product tiles in four-lane double vectors, for processors with AVX2.
// Fused multiply-add is not enabled, so every product and sum rounds exactly
// as in the two-lane tiles.
#include <cstddef>
#include <cstdint>

#include "statistics/cross_products.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC target("avx2")
#endif
#include "statistics/cross_product_tiles.h"

namespace quendar {

void accumulate_cross_products_avx2(const double *rows, ptrdiff_t stride, int32_t count, int32_t n, double *P,
                                    bool fresh) {
  accumulate_cross_product_tiles<4, by_build(4, 2), 2>(rows, stride, count, n, P, fresh);
}

}  // namespace quendar

#if defined(__clang__)
#pragma clang attribute pop
#endif
