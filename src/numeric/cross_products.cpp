#include "numeric/cross_products.h"

namespace quendar {

namespace {

// Below this many products the vector unit is not worth asking the processor
// about: under a hypervisor the question takes some 15 us (its cpuid
// instructions trap), about what the widest unit saves on 2^18 products. A
// question the C library answers costs nothing, and every sum takes the widest.
constexpr int64_t small_product_count = vector_unit_question_is_cheap ? 0 : 1 << 18;

}  // namespace

VectorUnit cross_product_unit(int64_t products) {
  return products < small_product_count ? VectorUnit::sse2 : widest_vector_unit();
}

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
  accumulate_cross_products_sse2(rows, stride, count, n, P, fresh);
}

void row_table_cross_products(VectorUnit unit, double *const *A, int32_t m, int32_t n, double *const *G) {
  switch (unit) {
    case VectorUnit::avx512:
      row_table_cross_products_avx512(A, m, n, G);
      return;
    case VectorUnit::avx2:
      row_table_cross_products_avx2(A, m, n, G);
      return;
    case VectorUnit::sse2:
      break;
  }
  row_table_cross_products_sse2(A, m, n, G);
}

void row_table_column_products(VectorUnit unit, double *const *A, const double *x, int32_t m, int32_t n,
                               double *y) {
  switch (unit) {
    case VectorUnit::avx512:
      row_table_column_products_avx512(A, x, m, n, y);
      return;
    case VectorUnit::avx2:
      row_table_column_products_avx2(A, x, m, n, y);
      return;
    case VectorUnit::sse2:
      break;
  }
  row_table_column_products_sse2(A, x, m, n, y);
}

}  // namespace quendar
