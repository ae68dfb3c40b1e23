// Vectors and matrices indexed over a caller-chosen range nl..nh (0 <= nl).
//
// A handle is the start of a block that holds indices 0..nh, so every index of
// nl..nh lies inside the block and no pointer is ever formed outside it; the
// few entries below nl are slack. Elements are not initialised.
//
// Failure (exhausted heap, a negative lower bound, a negative count or a size
// that overflows) reports the allocator's text (dmatrix has none for its row
// table) and yields a null handle with nothing left allocated; callers test for it. A count of 0 is a valid handle.
// Releases accept a null handle and do nothing with it.
#pragma once

#include <cstdint>

namespace quendar {

double *dvector(int32_t nl, int32_t nh);
int32_t *ivector(int32_t nl, int32_t nh);
float *vector(int32_t nl, int32_t nh);
void release_dvector(double *v, int32_t nl, int32_t nh);
void release_ivector(int32_t *v, int32_t nl, int32_t nh);
void release_vector(float *v, int32_t nl, int32_t nh);

// Row table over nrl..nrh, each row a separate block over ncl..nch. When a row
// cannot be had, the rows already made and the table are freed: null handle.
double **dmatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
void release_dmatrix(double **m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);

// Routines of the family that nothing calls.
// The int32 and float matrices, made as dmatrix makes its own.
int32_t **imatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
float **matrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
void release_imatrix(int32_t **m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
void release_matrix(float **m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
// Views: a new row table over float storage the view does not own.
// submatrix needs 0 <= newcl <= oldcl, so that every view row starts inside its
// source row; other column bounds are refused (text reported, null handle).
float **submatrix(float **a, int32_t oldrl, int32_t oldrh, int32_t oldcl, int32_t oldch, int32_t newrl,
                  int32_t newcl);
void release_submatrix(float **b, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
// convert_matrix needs ncl == 0: a lower column bound above 0 would make the
// first row's handle point before the caller's block, so it is refused.
float **convert_matrix(float *a, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
void release_convert_matrix(float **b, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);

// Receives an allocator's failure text; reports nothing and keeps nothing.
void report_alloc_failure(const char *text);

#if defined(QUENDAR_TEST_HOOKS)
// Test builds only. Hooks for the failure paths, per thread: they act on the
// allocations of the thread that sets them.
// After `skip` more allocations of this file succeed, the next one fails (one
// shot; skip 0 fails the very next one).
void fail_allocation_after(int32_t skip);
// Disarms the hook; true when it was still armed, i.e. no allocation failed by it.
bool disarm_allocation_failure();
// The last text handed to report_alloc_failure since the hook was armed, or null.
const char *last_allocation_failure();
#endif

}  // namespace quendar
