// Pieces every family of weight routines uses: the check of a call's counts
// and array before anything is allocated or written, and the identity block.
#pragma once

#include <cstdint>

namespace quendar {

// n^2 without overflow.
inline int64_t square(int32_t n) { return static_cast<int64_t>(n) * n; }

// A call over n assets (n, a) with constraint counts k and m: true when array
// is not null, n >= 1, k >= 0 and m >= 0, an array of `length` doubles can
// exist and the call's work storage (work_bytes, totalled from the counts)
// stays within the work bound.
bool weight_call_acceptable(const double *array, int32_t n, int32_t k, int32_t m, int64_t length,
                            uint64_t work_bytes);

// A[1..n][1..n] = the identity.
void put_identity(int32_t n, double **A);

}  // namespace quendar
