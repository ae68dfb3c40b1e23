#include "numeric/vector_unit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace quendar {

namespace {

struct WideUnits {
  bool avx2, avx512;
};

// Both wide units from one reading of the processor: three cpuid instructions
// (each can cost microseconds under a hypervisor) and the saved register state.
WideUnits wide_units() {
  WideUnits units{false, false};
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7) return units;
  __cpuid(1, a, b, c, d);
  const bool osxsave = (c >> 27) & 1, avx = (c >> 28) & 1;
  if (!osxsave || !avx) return units;
  // Register state the operating system saves on a switch (XCR0).
  uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  const uint64_t state = (static_cast<uint64_t>(hi) << 32) | lo;
  __cpuid_count(7, 0, a, b, c, d);
  units.avx2 = (state & 0x6) == 0x6 && ((b >> 5) & 1);
  // AVX-512 also needs the mask and upper register state saved.
  units.avx512 = (state & 0xE6) == 0xE6 && ((b >> 16) & 1);
#endif
  return units;
}

}  // namespace

bool vector_unit_available(VectorUnit unit) {
  if (unit == VectorUnit::sse2) return true;
  const WideUnits units = wide_units();
  return unit == VectorUnit::avx2 ? units.avx2 : units.avx512;
}

VectorUnit widest_vector_unit() {
  const WideUnits units = wide_units();
  return units.avx512 ? VectorUnit::avx512 : units.avx2 ? VectorUnit::avx2 : VectorUnit::sse2;
}

}  // namespace quendar
