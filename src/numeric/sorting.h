// Sorting of 1-based double arrays: an ascending heap-sort index and an
// in-place insertion sort.
#pragma once

#include <cstdint>

namespace quendar {

// Fills indx[1..n] with a permutation of 1..n such that a[indx[1]] <= ... <=
// a[indx[n]]; a is not changed. Equal values come in the order of the heap
// steps (not stable). n of 0 or 1 gives the trivial index without sorting.
void sort_index(int32_t n, const double *a, int32_t *indx);

// Routines of the family that nothing calls.
// Sorts a[1..n] ascending in place; equal values keep their order.
void insertion_sort(int32_t n, double *a);

}  // namespace quendar
