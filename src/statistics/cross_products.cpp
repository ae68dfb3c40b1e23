/*
 * Forwards a cross-product summation, arguments unchanged, to the version compiled for the
 * requested vector unit.
 */
#include "statistics/cross_products.h"

namespace quendar {

void accumulate_cross_products(VectorUnit unit, const double *rows, ptrdiff_t stride, int32_t count,
                               int32_t n, double *P, bool fresh) {
  switch (unit) {
    case VectorUnit::avx512:
      accumulate_cross_products_avx512(rows, stride, count, n, P, fresh);
      return;
    case VectorUnit::avx2:
      accumulate_cross_products_avx2(rows, stride, count, n, P, fresh);
      return;
    case VectorUnit::sse2:
      break;
  }
  // Reached for sse2 and for a value outside the enumerators, so a sum is made either way.
  accumulate_cross_products_sse2(rows, stride, count, n, P, fresh);
}

}  // namespace quendar
