// Scoped owners of bounded work vectors and matrices: each allocates through
// the bounded allocators (dvector, dmatrix, ... with their texts and failure
// behaviour) and releases what it holds when its scope ends, on every path out
// of the routine. A failed allocation leaves an empty owner (test it with !).
//
//   OwnedVector<double> q(1, N);
//   OwnedMatrix<double> M(1, N, 1, N);
//   if (!q || !M) return rejected;   // whatever was made is released
//   solve(M.get(), q.get());          // or pass q, M: they convert to the handle
#pragma once

#include <cstdint>

#include "numeric/bounded_array.h"

namespace quendar {

namespace bounded_owner_detail {

inline double *allocate(double *, int32_t nl, int32_t nh) { return dvector(nl, nh); }
inline int32_t *allocate(int32_t *, int32_t nl, int32_t nh) { return ivector(nl, nh); }
inline float *allocate(float *, int32_t nl, int32_t nh) { return vector(nl, nh); }
inline void release(double *v, int32_t nl, int32_t nh) { release_dvector(v, nl, nh); }
inline void release(int32_t *v, int32_t nl, int32_t nh) { release_ivector(v, nl, nh); }
inline void release(float *v, int32_t nl, int32_t nh) { release_vector(v, nl, nh); }

inline double **allocate(double **, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  return dmatrix(nrl, nrh, ncl, nch);
}
inline int32_t **allocate(int32_t **, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  return imatrix(nrl, nrh, ncl, nch);
}
inline float **allocate(float **, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  return matrix(nrl, nrh, ncl, nch);
}
inline void release(double **m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  release_dmatrix(m, nrl, nrh, ncl, nch);
}
inline void release(int32_t **m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  release_imatrix(m, nrl, nrh, ncl, nch);
}
inline void release(float **m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  release_matrix(m, nrl, nrh, ncl, nch);
}

}  // namespace bounded_owner_detail

// A vector over nl..nh of double, int32_t or float.
template <class T>
class OwnedVector {
 public:
  OwnedVector(int32_t nl, int32_t nh)
      : v_(bounded_owner_detail::allocate(static_cast<T *>(nullptr), nl, nh)), nl_(nl), nh_(nh) {}
  ~OwnedVector() { bounded_owner_detail::release(v_, nl_, nh_); }
  OwnedVector(const OwnedVector &) = delete;
  OwnedVector &operator=(const OwnedVector &) = delete;

  T *get() const { return v_; }
  operator T *() const { return v_; }
  bool operator!() const { return v_ == nullptr; }

 private:
  T *v_;
  int32_t nl_, nh_;
};

// A matrix over nrl..nrh x ncl..nch of double, int32_t or float.
template <class T>
class OwnedMatrix {
 public:
  OwnedMatrix(int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch)
      : m_(bounded_owner_detail::allocate(static_cast<T **>(nullptr), nrl, nrh, ncl, nch)),
        nrl_(nrl),
        nrh_(nrh),
        ncl_(ncl),
        nch_(nch) {}
  ~OwnedMatrix() { bounded_owner_detail::release(m_, nrl_, nrh_, ncl_, nch_); }
  OwnedMatrix(const OwnedMatrix &) = delete;
  OwnedMatrix &operator=(const OwnedMatrix &) = delete;

  T **get() const { return m_; }
  operator T **() const { return m_; }
  bool operator!() const { return m_ == nullptr; }

 private:
  T **m_;
  int32_t nrl_, nrh_, ncl_, nch_;
};

}  // namespace quendar
