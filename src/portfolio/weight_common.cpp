#include "portfolio/weight_common.h"

#include "numeric/work_bound.h"
#include "portfolio/problem_sizes.h"

namespace quendar {

bool weight_call_acceptable(const double *array, int32_t n, int32_t k, int32_t m, int64_t length,
                            uint64_t work_bytes) {
  // Work within the bound also keeps every index of the call's system, 2N included, well inside an int32.
  return array && n >= 1 && k >= 0 && m >= 0 && array_length_fits(length) && work_fits({work_bytes});
}

void put_identity(int32_t n, double **A) {
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) A[i][j] = i == j ? 1.0 : 0.0;
}

}  // namespace quendar
