// Weights of at least 0 through the complementary-pivot solver: the routines
// behind the N exports, with the exports' arguments. w receives the weights
// (w[i-1] for asset i); the V routines return x'Qx of the solution instead.
//
// Rejections, before anything is allocated, dumped or written: a count below 1
// (n, a), k or m below 0, sizes the process cannot address or work storage
// beyond the work bound, a null pointer; and failed work storage: the W
// routines return 1 with w untouched, the V routines 0.0. A problem without a
// solution gives weights 0 (result 1) or 0.0.
#pragma once

#include <cstdint>

namespace quendar {

int16_t vbWSSN(const double *array, double *w, int16_t n);
double vbVSSN(const double *array, int16_t n);
int16_t vbWRSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m);
double vbVRSSN(const double *array, int16_t n, int16_t k, int16_t m);
int16_t vbWGSSN(const double *array, double *w, int16_t n, int16_t k, int16_t m);
int16_t WMVPSSN(const double *array, double *w, int16_t n);
int16_t WGeneralSSN(const double *array, double *w, int16_t n, double lambda);
// WGeneralSSN with lambda 1.0, after rewriting "Growth.txt" in the diagnostic
// folder with its inputs: n as "%4d ", then each of the n + n^2 values as
// "\n %14.10E" (skipped silently when the file cannot be opened).
int16_t WGrowthSSN(const double *array, double *w, int16_t n);
int16_t vbWRMLN(const double *array, double *w, int16_t a, int16_t m);
int16_t vbQRMLN(const double *array, double *w, int16_t a, int16_t m);

// Routines of the family that nothing calls.
// The variance twin of vbWGSSN.
double vbVGSSN(const double *array, int16_t n, int16_t k, int16_t m);

}  // namespace quendar
