// Cross-product tiles in eight-lane double vectors, for processors with
// AVX-512F. The build never contracts a multiply and an add into one
// instruction, so every product and sum rounds exactly as in the two-lane tiles.
#include <cstddef>
#include <cstdint>

#include "statistics/cross_products.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC target("avx512f")
#endif
#include "statistics/cross_product_tiles.h"

namespace quendar {

void accumulate_cross_products_avx512(const double *rows, ptrdiff_t stride, int32_t count, int32_t n,
                                      double *P, bool fresh) {
  accumulate_cross_product_tiles<8, by_build(6, 2), by_build(4, 2)>(rows, stride, count, n, P, fresh);
}

}  // namespace quendar

#if defined(__clang__)
#pragma clang attribute pop
#endif
