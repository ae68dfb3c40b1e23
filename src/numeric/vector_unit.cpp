#include "numeric/vector_unit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace quendar {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Register state the operating system saves on a switch (XCR0).
uint64_t saved_register_state() {
  uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (static_cast<uint64_t>(hi) << 32) | lo;
}
#endif

}  // namespace

bool vector_unit_available(VectorUnit unit) {
  if (unit == VectorUnit::sse2) return true;
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7 || !__get_cpuid(1, &a, &b, &c, &d)) return false;
  const bool osxsave = (c >> 27) & 1, avx = (c >> 28) & 1;
  if (!osxsave || !avx) return false;
  const uint64_t state = saved_register_state();
  __cpuid_count(7, 0, a, b, c, d);
  if (unit == VectorUnit::avx2) return (state & 0x6) == 0x6 && ((b >> 5) & 1);
  // AVX-512 also needs the mask and upper register state saved.
  return (state & 0xE6) == 0xE6 && ((b >> 16) & 1);
#else
  return false;
#endif
}

VectorUnit widest_vector_unit() {
  if (vector_unit_available(VectorUnit::avx512)) return VectorUnit::avx512;
  if (vector_unit_available(VectorUnit::avx2)) return VectorUnit::avx2;
  return VectorUnit::sse2;
}

}  // namespace quendar
