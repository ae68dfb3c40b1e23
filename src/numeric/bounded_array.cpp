#include "numeric/bounded_array.h"

#include <cstdlib>

namespace quendar {

namespace {

#if defined(QUENDAR_TEST_HOOKS)
// Allocations left before the hook makes one fail, plus one; 0 when disarmed.
thread_local int64_t allocation_countdown = 0;
// The last failure text received, for the tests of the failure paths.
thread_local const char *last_failure_text = nullptr;
#endif

// Bytes for indices 0..nh of elements of the given size, or 0 when the range is
// not allocatable (negative lower bound, negative count, or too large).
size_t block_bytes(int32_t nl, int32_t nh, size_t element) {
  if (nl < 0 || static_cast<int64_t>(nh) < static_cast<int64_t>(nl) - 1) return 0;
  const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(nh) + 1);
  const uint64_t limit = static_cast<uint64_t>(PTRDIFF_MAX) / element;
  if (count > limit) return 0;
  return count == 0 ? element : static_cast<size_t>(count * element);
}

// The one heap request of this file: null for 0 bytes or when the hook fires.
void *heap_block(size_t bytes) {
  if (bytes == 0) return nullptr;
#if defined(QUENDAR_TEST_HOOKS)
  if (allocation_countdown > 0 && --allocation_countdown == 0) return nullptr;
#endif
  return std::malloc(bytes);
}

template <class T>
T *allocate_vector(int32_t nl, int32_t nh, const char *text) {
  T *v = static_cast<T *>(heap_block(block_bytes(nl, nh, sizeof(T))));
  if (!v) report_alloc_failure(text);
  return v;
}

template <class T>
void release_rows(T **m, int32_t nrl, int32_t nrh) {
  if (!m) return;
  for (int32_t i = nrh; i >= nrl; --i) std::free(m[i]);
  std::free(m);
}

// table_text is null for dmatrix, whose table failure hands over no text.
template <class T>
T **allocate_matrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch, const char *table_text,
                    const char *row_text) {
  T **m = static_cast<T **>(heap_block(block_bytes(nrl, nrh, sizeof(T *))));
  if (!m) {
    if (table_text) report_alloc_failure(table_text);
    return nullptr;
  }
  const size_t row_bytes = block_bytes(ncl, nch, sizeof(T));
  for (int32_t i = nrl; i <= nrh; ++i) {
    m[i] = static_cast<T *>(heap_block(row_bytes));
    if (!m[i]) {
      report_alloc_failure(row_text);
      release_rows(m, nrl, i - 1);
      return nullptr;
    }
  }
  return m;
}

}  // namespace

// Produces no output and keeps nothing: the caller answers the failure with its
// own rejected value. Test builds note the text for the tests of the failure paths.
#if defined(QUENDAR_TEST_HOOKS)
void report_alloc_failure(const char *text) { last_failure_text = text; }

void fail_allocation_after(int32_t skip) {
  allocation_countdown = skip < 0 ? 0 : static_cast<int64_t>(skip) + 1;
  last_failure_text = nullptr;
}

const char *last_allocation_failure() { return last_failure_text; }

bool disarm_allocation_failure() {
  const bool armed = allocation_countdown > 0;
  allocation_countdown = 0;
  return armed;
}
#else
void report_alloc_failure(const char *) {}
#endif

double *dvector(int32_t nl, int32_t nh) { return allocate_vector<double>(nl, nh, "allocation failure in dvector()"); }
int32_t *ivector(int32_t nl, int32_t nh) { return allocate_vector<int32_t>(nl, nh, "allocation failure in ivector()"); }
float *vector(int32_t nl, int32_t nh) { return allocate_vector<float>(nl, nh, "allocation failure in vector()"); }
void release_dvector(double *v, int32_t, int32_t) { std::free(v); }
void release_ivector(int32_t *v, int32_t, int32_t) { std::free(v); }
void release_vector(float *v, int32_t, int32_t) { std::free(v); }

double **dmatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  return allocate_matrix<double>(nrl, nrh, ncl, nch, nullptr, "allocation failure 2 in dmatrix()");
}
int32_t **imatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  return allocate_matrix<int32_t>(nrl, nrh, ncl, nch, "allocation failure 1 in imatrix()",
                                  "allocation failure 2 in imatrix()");
}
float **matrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  return allocate_matrix<float>(nrl, nrh, ncl, nch, "allocation failure 1 in matrix()",
                                "allocation failure 2 in matrix()");
}
void release_dmatrix(double **m, int32_t nrl, int32_t nrh, int32_t, int32_t) { release_rows(m, nrl, nrh); }
void release_imatrix(int32_t **m, int32_t nrl, int32_t nrh, int32_t, int32_t) { release_rows(m, nrl, nrh); }
void release_matrix(float **m, int32_t nrl, int32_t nrh, int32_t, int32_t) { release_rows(m, nrl, nrh); }

float **submatrix(float **a, int32_t oldrl, int32_t oldrh, int32_t oldcl, int32_t, int32_t newrl,
                  int32_t newcl) {
  // A view row points at the source row's element oldcl - newcl, so that view
  // element newcl is source element oldcl; 0 <= newcl <= oldcl keeps it inside.
  const char *text = "allocation failure in submatrix()";
  const int64_t rows = static_cast<int64_t>(oldrh) - oldrl + 1;
  const int64_t newrh = newrl + rows - 1;
  if (!a || oldrl < 0 || newcl < 0 || newcl > oldcl || newrh > INT32_MAX) {
    report_alloc_failure(text);
    return nullptr;
  }
  float **m = allocate_vector<float *>(newrl, static_cast<int32_t>(newrh), text);
  if (!m) return nullptr;
  for (int64_t k = 0; k < rows; ++k) m[newrl + k] = a[oldrl + k] + (oldcl - newcl);
  return m;
}

void release_submatrix(float **b, int32_t, int32_t, int32_t, int32_t) { std::free(b); }

float **convert_matrix(float *a, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  // View row nrl + k begins at element k * ncol of the block; with ncl == 0 that
  // element is the row handle itself.
  const char *text = "allocation failure in convert_matrix()";
  const int64_t ncol = static_cast<int64_t>(nch) - ncl + 1;
  if (!a || ncl != 0 || ncol < 0) {
    report_alloc_failure(text);
    return nullptr;
  }
  float **m = allocate_vector<float *>(nrl, nrh, text);
  if (!m) return nullptr;
  for (int64_t k = 0; k <= static_cast<int64_t>(nrh) - nrl; ++k) m[nrl + k] = a + k * ncol;
  return m;
}

void release_convert_matrix(float **b, int32_t, int32_t, int32_t, int32_t) { std::free(b); }

}  // namespace quendar
